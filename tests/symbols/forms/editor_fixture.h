#pragma once
// The symbol editor's window on copies of the demo set and of a fixture set, each in a temporary folder of
// its own, with a symbol opened in edit and helpers that work the grid by mouse events on its cells.
//
//   TEST_F(EditorWindow, Something) {
//     Script s;
//     run(s, [&](VclForm& f) {
//       open_set(s, f, demo_, 2, 0);       // the demo set, "Game Pieces", the list's first row
//       press(f, 1, 2); drag_to(f, 3, 4); release(f, 3, 4);
//       EXPECT_EQ(work(1, 2), kvrsym::PrimaryColor);
//     });
//   }
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "demo/demo_game.h"
#include "fixtures/fixtures.h"
#include "platform/gdi/bitmap.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/wfc/event_ids.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "tests/support/test_output.h"

namespace kvrsym_test {

// Where a kvrsym screenshot of this name goes.
inline std::string shot(const std::string& name) {
  return (kvr_test::output_dir() / ("kvrsym-" + name + ".png")).string();
}

using wfc::testing::Script;
using wfc::testing::VclForm;

class EditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kvrsym::SetStartFolder();
    // A folder of the test's own, removed after it.
    char pattern[] = "/tmp/ke-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = std::string(pattern) + "/";
    kvr_demo::DemoFiles demo;
    ASSERT_TRUE(kvr_demo::write_demo_game(folder_ + "demo/", demo));
    demo_ = demo.set_path;
    std::filesystem::create_directories(folder_ + "fixture/");
    kvr_test::FixtureOptions o;
    o.grid_type = fixture_grid_;
    o.base_maps = false;
    fixture_ = kvr_test::write_fixture(folder_ + "fixture/", o).set_path;
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  // Runs the program; `body` drives the main window, which is then closed (pending changes dropped).
  void run(Script& s, std::function<void(VclForm&)> body) {
    wfc::testing::on_show(s, "Form1", [&s, body](VclForm& f) {
      body(f);
      if (kvrsym::SymChanged[0] || kvrsym::SymChanged[1] || kvrsym::IsNewSet)
        wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("NoBtn"); });
      f.close();
    });
    char name[] = "kvrsym";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  }

  // Opens a set through "Open Symbol Set" and its file dialog, answers the kind chooser with `kind` (1
  // terrain, 2 pieces) and picks row `row` of the symbol list for edit.
  void open_set(Script& s, VclForm& f, const std::string& set, int kind, int row) {
    s.answer_file(set);
    wfc::testing::on_show(s, "GetChoice", [kind](VclForm& c) { c.click(kind == 1 ? "TerBtn" : "UnitBtn"); });
    wfc::testing::on_show(s, "Symbols", [row](VclForm& l) {
      l.select_rows("SymList", row, row);
      l.click("OpenSym");
    });
    f.pick("Load");
  }

  // The pixel of DrwGrd in the middle of a grid cell.
  static int at(int cell) { return cell * kvrsym::CellSize + kvrsym::CellSize / 2; }
  static void press(VclForm& f, int cx, int cy, int button = wfc::button_left) {
    f.mouse_down("DrwGrd", at(cx), at(cy), button);
  }
  static void drag_to(VclForm& f, int cx, int cy) { f.mouse_move("DrwGrd", at(cx), at(cy)); }
  static void release(VclForm& f, int cx, int cy, int button = wfc::button_left) {
    f.mouse_up("DrwGrd", at(cx), at(cy), button);
  }
  static void click(VclForm& f, int cx, int cy, int button = wfc::button_left) {
    press(f, cx, cy, button);
    release(f, cx, cy, button);
  }
  // Press at one cell, move to the other, let go there.
  static void drag(VclForm& f, int x0, int y0, int x1, int y1, int button = wfc::button_left) {
    press(f, x0, y0, button);
    drag_to(f, x1, y1);
    release(f, x1, y1, button);
  }
  static gdi::Color work(int x, int y) { return kvrsym::WorkImage.pixel(x, y); }
  static std::string shot(const std::string& name) { return kvrsym_test::shot(name); }

  int fixture_grid_ = kvr_test::hex_columns;  // set before SetUp by a fixture that wants another grid
  std::string folder_, demo_, fixture_;
};

}  // namespace kvrsym_test
