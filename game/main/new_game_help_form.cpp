#include "game/main/new_game_help_form.h"

#include <algorithm>

#include "game/data/files/program_lists.h"
#include "game/main/main_form.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/screen.h"

namespace kvrgame {

new_game_help_form* new_game_help_window = nullptr;

const wfc::DialogTemplate ID_new_game_help_form{
    "ID_new_game_help_form",
    "Tips For Making a New Game",
    {0, 0, 300, 260},
    wfc::sizing_frame,
    "8.MS Sans Serif",
    {{103, "label_1", wfc::label, {6, 4, 288, 10},
      "Note: This window does not need to be closed to access the Play Game Module.", {}},
     {101, "rtb_1", wfc::rich_text, {6, 16, 288, 222}, "", wfc::read_only | wfc::vertical_scroll},
     {102, "checkbox_1", wfc::check_box, {6, 242, 288, 12}, "After Closing, do not show this help screen again.",
      {}}}};

new_game_help_form::new_game_help_form() : wfc::Form(ID_new_game_help_form, wfc::FormKind::modeless) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    label_1.set_text_color(wfc::rgb(0, 0, 128));
    rtb_1.set_back_color(wfc::system_color(wfc::SystemColor::info_background));
    rtb_1.set_read_only(true);
    checkbox_1.set_checked(false);
    // A missing or unreadable help file leaves the box empty; nothing is reported.
    const std::string wanted = wfc::program_folder() + first_time_help_file;
    const std::string found = wfc::resolve_existing(wanted);
    if (!found.empty() && rtb_1.load_rtf_file(found)) rtb_1.caret_to_start();
    return false;
  });
  checkbox_1.bind(wfc::ev::click, [this](wfc::Event&) {
    show_new_game_help = checkbox_1.checked() ? 0 : 1;
    return false;
  });
  // The choice reaches the preferences file when the window closes; the object stays for the model reset.
  bind(wfc::ev::close, [](wfc::Event&) {
    write_preferences();
    return false;
  });
}

new_game_help_form::~new_game_help_form() {
  if (created()) destroy();
}

namespace {

// The new game's board is drawn from the top left of the main window's view: the tips go beside the main
// window, or, where the screen has no room there, against the screen's right edge, so that a small board
// stays in sight.
void place_beside_main_window(wfc::Form& tips) {
  if (!main_form_ptr || !main_form_ptr->created()) return;
  constexpr int gap = 8;
  const wfc::Rect main = main_form_ptr->rect();
  const wfc::Rect own = tips.rect();
  const wfc::ScreenSize screen = wfc::screen_size();
  int x = main.right() + gap;
  if (x + own.width > screen.width) x = std::max(0, screen.width - own.width);
  const int y = std::max(0, std::min(main.y, screen.height - own.height));
  tips.place_at(x, y);
}

}  // namespace

void open_new_game_help() {
  if (show_new_game_help == 0) return;
  // New Game resets the model before this step, which deletes an earlier window; one left over from
  // elsewhere is replaced the same way.
  delete new_game_help_window;
  new_game_help_window = new new_game_help_form;
  new_game_help_window->create(nullptr);
  place_beside_main_window(*new_game_help_window);
}

}  // namespace kvrgame
