// A session of dialogs on a copy of the demo board: every change is saved and read back by the editor and
// by the play program's reader.
#include "tests/support/build_paths.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include "boardeditor/board/hex_location.h"
#include "game/data/files/board_file.h"
#include "tests/boardeditor/dialogs/opened_fixture.h"

namespace kvrmap_test {
namespace {

using namespace kvrmap;

TEST(DialogSession, DemoBoardChangesAreSavedAndReadByBothPrograms) {
  kvr_test::TempFolder dir;
  for (const auto& e : std::filesystem::directory_iterator(DEMO_GAME_DIR))
    std::filesystem::copy_file(e.path(), dir.file(e.path().filename().string()));
  ASSERT_EQ(OpenBoardPath(dir.file("DEMO.MAP")), OpenResult::opened);
  const int types_before = line_type_count();
  const int names_before = placename_count();
  const int sheets_before = mapsheet_count();
  const int h = map_cols + 2;  // second row, third column

  Script s;
  wfc::testing::on_show(s, "AddLocation", [](VclForm& f) {
    f.type("LocText", "Newtown");
    f.click("UpdteBtn");
  });
  ASSERT_TRUE(ShowAddLocation(h));

  wfc::testing::on_show(s, "HexLines", [](VclForm& f) {
    f.click("NewBtn");
    f.type("LNam", "Canal");
    f.spin("DPUpDown", 1);
    f.click("CancelBtn");
  });
  ASSERT_TRUE(ShowHexLines(1));
  const int canal = current_line_type;
  ASSERT_EQ(canal, types_before - 1);
  HexNeighbours(h, grid_type);
  const int next = neighbour_list[2] != no_hex ? neighbour_list[2] : neighbour_list[1];
  StartHexLines();
  HexLineClick(h);
  ASSERT_TRUE(HexLineClick(next));

  // Hexsides of the new type: chosen in the line-type dialog opened from the hexside dialog.
  wfc::testing::on_show(s, "HexLines", [canal](VclForm& f) {
    f.grid_click("LinLst", canal, 0);
    f.click("CancelBtn");
  });
  wfc::testing::on_show(s, "HexSides", [](VclForm& f) {
    f.click("SetStyle");
    f.click("Btn1");
    f.click("Btn5");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowHexSides(h));

  s.answer_box(wfc::id_yes).answer_box(wfc::id_yes);
  wfc::testing::on_show(s, "MpSheets", [](VclForm& f) {
    // The demo's own sheets A and B go first, so that North alone names the locations it holds.
    for (int i = 0; i < 2; ++i) {
      f.grid_click("ShtLst", 0, 0);
      f.click("RemBtn");
    }
    f.click("NewBtn");
    f.type("MSName", "North");
    f.type("HtL", "3");
    f.type("WdL", "3");
    f.click("AlCl");
    f.type("TLCV", "C");
    f.type("TLRV", "7");
    f.click("SaveBtn");
    f.click("ExitBtn");
  });
  ASSERT_TRUE(ShowMapSheets());

  for (int i = 0; i < 8; ++i) draw_order[i] = i;
  wfc::testing::on_show(s, "kvrSetDrawOrder", [](VclForm& f) {
    f.grid_click("ListBox", 1, 0);
    f.click("Up");
    f.click("OK");
  });
  ASSERT_TRUE(ShowSetDrawOrder());
  ASSERT_EQ(map_changed, 1);
  ASSERT_TRUE(SaveBoardTo(dir.file("DEMO.MAP"), false));

  // Reopened in the editor.
  ResetBoardModel();
  ASSERT_EQ(OpenBoardPath(dir.file("DEMO.MAP")), OpenResult::opened);
  EXPECT_EQ(placename_count(), names_before + 1);
  EXPECT_EQ(line_type_count(), types_before + 1);
  EXPECT_EQ(LineTypeName(canal), "Canal");
  EXPECT_EQ(mapsheet_count(), sheets_before - 2 + 1);
  EXPECT_EQ(draw_order[6], 7);
  EXPECT_EQ(HexLocationText(0).substr(0, 5), "North") << HexLocationText(0);
  EXPECT_NE(HexLocationText(0).find('C'), std::string::npos) << HexLocationText(0);

  // Read by the play program.
  std::ifstream in(dir.file("DEMO.MAP"), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  wfc::ByteReader reader(bytes);
  kvrgame::Board b;
  kvrgame::BoardReadReport report;
  ASSERT_TRUE(kvrgame::read_board(reader, b, report));
  bool name = false, line = false, side = false;
  for (const auto& p : b.placename_array) name |= p.hex == h && FieldText(p.text) == "Newtown";
  for (const auto& l : b.hexline_array) line |= l.hex == h && l.line_type == canal;
  for (const auto& r : b.hexside_array) side |= r.line_type == canal && r.sides != 0;
  EXPECT_TRUE(name);
  EXPECT_TRUE(line);
  EXPECT_TRUE(side);
  EXPECT_EQ(b.hexline_priorities[9], canal);
  EXPECT_EQ(b.draw_order[7], 6);
}

}  // namespace
}  // namespace kvrmap_test
