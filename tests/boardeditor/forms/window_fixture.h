#pragma once
// The main window driven as a user drives it: a copy of the demo board, the point of a hex in the board
// view, clicks on it, the scroll bars back at the board's top-left corner, and the kvrfile program run
// on a saved board.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/render/board_render.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/event_ids.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/temp_folder.h"

namespace kvrmap::window_test {

using wfc::testing::VclForm;

// The demo board with its set, strips and base maps, copied into `dir`; returns the board's path.
inline std::string copy_demo(const kvr_test::TempFolder& dir) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(DEMO_GAME_DIR)) {
    const std::string ext = e.path().extension().string();
    if (ext == ".OPS" || ext == ".IPX") continue;
    fs::copy_file(e.path(), dir.path() + e.path().filename().string(), fs::copy_options::overwrite_existing);
  }
  return dir.file("DEMO.MAP");
}

struct ViewPoint {
  int x, y;
};
// The middle of a hex's cell in the board view.
inline ViewPoint centre_of(int hex) {
  HexPixel(hex, false);
  return {hex_pixel_x + hex_x_step[zoom_level] / 2, hex_pixel_y + hex_y_step[zoom_level] / 2};
}

inline void click(VclForm& f, int hex, int button = wfc::button_left) {
  const ViewPoint p = centre_of(hex);
  f.mouse_move("MapWin", p.x, p.y);
  f.mouse_down("MapWin", p.x, p.y, button);
  f.mouse_up("MapWin", p.x, p.y, button);
}

// The scroll bars that can move taken to their top: the view starts at the board's first hex.
inline void scroll_to_top_left(VclForm& f) {
  for (const char* bar : {"ScrollHorz", "ScrollVert"})
    if (f.enabled(bar)) f.scroll(bar, wfc::sb::top);
}

inline int hex_of(int column, int row) {
  return row * map_cols + column;
}

using kvr_test::KvrfileRun;
using kvr_test::run_kvrfile;

}  // namespace kvrmap::window_test
