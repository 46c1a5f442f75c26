/*
 * Builds the loaders' service table once, on first use, with fallbacks. The form entries report a
 * cancel, the base-bitmap choice runs the platform's open dialog and the set conversion fails. The
 * progress entries stay empty. LoaderProgress checks each progress entry before calling it, so
 * nothing shows until those entries are assigned.
 */
#include "game/data/model/loader_services.h"

#include "game/data/model/hand_over.h"
#include "platform/wfc/file_dialog.h"

namespace kvrgame {

LoaderServices& loader_services() {
  // A function-local static filled by the lambda on the first call; later assignments through the
  // returned reference replace its entries for every caller.
  static LoaderServices services = [] {
    LoaderServices s;
    // A cancel leaves dialog_param and file_resolved at 0 and no path global is written.
    auto cancelled = [] {
      dialog_param = 0;
      file_resolved = 0;
    };
    s.open_sym_form = cancelled;
    s.get_sym_file_to_link = cancelled;
    s.open_map_form = cancelled;
    s.map_save_file_name = cancelled;
    s.choose_base_bitmap = [](const std::string& initial_file, const std::string& initial_folder) {
      wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
      dialog.set_title(wfc::WString("Select Base Bitmap File"));
      dialog.set_filters({{"Bitmap Files (*.BMP)", "*.BMP"}, {"All Files (*>*)", "*.*"}});
      dialog.set_initial_folder(initial_folder);
      dialog.set_initial_name(initial_file);
      return dialog.run() ? dialog.path() : std::string();
    };
    s.convert_v1_set = [] { return false; };
    return s;
  }();
  return services;
}

LoaderProgress::LoaderProgress(const std::string& caption, const std::string& text) {
  // An empty std::function is skipped here, because calling one would throw.
  if (loader_services().progress_open) loader_services().progress_open(caption, text);
}

LoaderProgress::~LoaderProgress() {
  if (loader_services().progress_close) loader_services().progress_close();
}

void LoaderProgress::set(int position) {
  // Clamped to 0..100, so advance(30) at position 90 stores and passes 100.
  position_ = position < 0 ? 0 : position > 100 ? 100 : position;
  if (loader_services().progress_set) loader_services().progress_set(position_);
}

void LoaderProgress::text(const std::string& t) {
  if (loader_services().progress_text) loader_services().progress_text(t);
}

}  // namespace kvrgame
