#include "basemaps/default_dirs.h"

#include <filesystem>

#include "basemaps/base_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"

namespace kvrbase {

void read_default_dirs() {
  default_path_names_struct& d = default_path_names;
  d = default_path_names_struct{};
  d.program_dir = wfc::program_folder();
  wfc::ByteReader in;
  // The list where the suite keeps its lists: the user's own folder when the program folder is read-only.
  const std::string list = wfc::list_to_read("KVR_DIRS.LST", d.program_dir);
  if (list.empty() || !in.open(list)) return;
  std::string* fields[5] = {&d.pictures_dir, &d.sounds_dir, &d.games_dir, &d.player_pictures_dir,
                            &d.video_dir};
  // Every byte but ';' belongs to the field, line breaks included: the list is written without them.
  int field = 0;
  std::string text;
  for (int c = in.get(); c >= 0 && field < 5; c = in.get()) {
    if (c == ';') {
      *fields[field++] = text;
      text.clear();
    } else {
      text += static_cast<char>(c);
    }
  }
  for (std::string* f : fields) {
    if (f->empty()) continue;
    std::error_code ec;
    if (!std::filesystem::is_directory(wfc::normalize_separators(*f), ec)) f->clear();
  }
}

std::string scan_picker_folder() {
  std::error_code ec;
  if (!last_scan_folder.empty() && std::filesystem::is_directory(last_scan_folder, ec))
    return last_scan_folder;
  return default_path_names.games_dir;
}

void remember_scan_folder(const std::string& picked) {
  last_scan_folder = wfc::WFilePath(wfc::normalize_separators(picked)).folder();
}

}  // namespace kvrbase
