// The Printouts menu on the demo, through the main window: the class and piece lists written to text files
// and printed to PDF, the board printed in pages and saved as a bitmap, and their settings dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/main/main_form.h"
#include "game/main/program_state.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/printouts/print_board.h"
#include "game/printouts/print_lists.h"
#include "game/printouts/print_pieces_options_form.h"
#include "game/printouts/print_screen_attributes.h"
#include "game/printouts/print_settings.h"
#include "game/replay/record/turns.h"
#include "game/view/board_geometry.h"
#include "game/view/draw_board.h"
#include "game/view/location_names.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/application.h"
#include "tests/support/demo_window.h"
#include "tests/support/main_fixture.h"
#include "tests/support/pieces_by_name.h"
#include "tests/support/recent_demo.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using kvr_test::piece_named;

namespace fs = std::filesystem;
using wfc::testing::Script;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The pages of a PDF: its page objects.
int pdf_pages(const std::string& path) {
  const std::string pdf = read_all(path);
  int n = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (at + 11 < pdf.size() && pdf[at + 11] != 's') ++n;
  return n;
}

class Printouts : public test::DemoWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(open_demo());
    out = dir.folder() + "out/";
    fs::create_directories(out);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(out, fs::perms::owner_all, ec);
    reset_program_state();
  }
  void print_to_text(int menu, const std::string& path) {
    wfc::testing::PrintAnswer a;
    a.print_to_file = true;
    script.answer_print(a).answer_file(path);
    window().pick_menu(menu);
  }
  void print_to_pdf(int menu, const std::string& path, int from = 0, int to = 0, int copies = 1) {
    wfc::testing::PrintAnswer a;
    a.pdf_path = path;
    a.from_page = from;
    a.to_page = to;
    a.copies = copies;
    script.answer_print(a);
    window().pick_menu(menu);
  }
  void all_pieces() {
    script.on_open("ID_print_pieces_options_form", [](wfc::testing::Form& f) { f.click("ok"); });
  }
  // The board settings at a scale position, accepted.
  void board_settings(int position) {
    script.on_open("ID_print_screen_attributes",
                   [position](wfc::testing::Form& f) { f.slide("scale", position).click("ok"); });
  }

  Script script;
  std::string out;
};


const char* const expected_classes =
    "DEMO\n"
    "Current Defined Piece Classes\n"
    "As Of Turn:  1  (Turn 1 - Dawn)\n"
    "\n\n"
    "Blue Infantry    (Blue)  Values:4-4-4\n"
    "Symbol: Blue Infantry  No Facing  Hidden Symbol: Hidden Unit\n\n"
    "Blue Armour    (Blue)  Values:8-5-8\n"
    "Symbol: Blue Armour  No Facing  Hidden Symbol: Hidden Unit\n\n"
    "Blue Artillery    (Blue)  Values:6-2-3\n"
    "Symbol: Blue Artillery  No Facing  Hidden Symbol: 'Invisible'\n\n"
    "Red Infantry    (Red)  Values:4-5-4\n"
    "Symbol: Red Infantry  No Facing  Hidden Symbol: Hidden Unit\n\n"
    "Red Armour    (All Players)  Values:9-4-7\n"
    "Symbol: Red Armour  No Facing  Hidden Symbol: Player Default\n\n"
    "Red Artillery    Un-named Player  Values:7-2-3\n"
    "Symbol: Red Artillery  No Facing  Hidden Symbol: 'Invisible'\n\n";

// Blue's list of Red's pieces on the demo's map sheets: one INFO Hidden, one HIDDEN, one by a place name,
// one removed from the game and one hidden in Red's pool (both left out), and the demo's own hidden Red
// infantry. The pieces Blue does not see fully come last, in the order of their lines.
const char* const expected_red_pieces =
    "DEMO\n"
    "Current Piece Positions and Information\n"
    "Known to Blue\n"
    "As Of Turn:  1  (Turn 1 - Dawn)\n"
    "\n\n"
    "Red 3. Inf  Red Infantry  (Red)\n"
    "Location: A 0603  'Kingswood'   Piece Values:2\n\n"
    "Red 5. Inf  Red Infantry  (Red)\n"
    "Location: B 0306   Piece Values:2\n\n"
    "Generic Hidden Unit  (Red)\n"
    "Location: B 0418   Piece Values Unknown\n\n"
    "Generic Hidden Unit  (Red)\n"
    "Location: B 0611   Piece Values Unknown\n\n"
    "Unknown Piece  Red Infantry  (Red)\n"
    "Location: B 0510   Piece Values Unknown\n\n";

// The text files of both lists, through the menu items, byte for byte.
TEST_F(Printouts, TheListsWrittenToTextFilesReadAsExpected) {
  class_array[4].owner = owner_all_players;
  class_array[4].hidden_symbol = player_default_symbol;
  class_array[5].owner = 7;
  class_array[5].hidden_symbol = no_symbol;
  print_to_text(1109, out + "Class List.TXT");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // The print dialog under its title, and the file named once, in the save dialog.
  EXPECT_EQ(script.print_dialogs(), std::vector<std::string>{"Print Job Setup"});
  ASSERT_EQ(script.file_dialogs().size(), 1u);
  EXPECT_EQ(script.file_dialogs().back().title, "Save File As:");
  EXPECT_EQ(read_all(out + "Class List.TXT"), expected_classes);

  class_array[4].owner = 2;
  class_array[5].owner = 2;
  player_array[2].flags |= 4;  // Red's hidden pieces in its pool are hidden from the others
  unit_info[static_cast<std::size_t>(piece_named("Red 1. Inf"))].hidden = 1;
  unit_info[static_cast<std::size_t>(piece_named("Red 2. Inf"))].hidden = 2;
  unit_info[static_cast<std::size_t>(piece_named("Red 4. Inf"))].location = unit_free_location;
  unit_info[static_cast<std::size_t>(piece_named("Red 3. Inf"))].location = placename_array[0].hex;
  unit_info[static_cast<std::size_t>(piece_named("Red 7. Inf"))].hidden = 2;
  // Infantry only: Red's armour and artillery are another owner's for this list.
  class_array[4].owner = class_array[5].owner = 0;
  script.on_open("ID_print_pieces_options_form",
                 [](wfc::testing::Form& f) { f.select("player", 3).click("ok"); });
  print_to_text(1108, out + "Piece List.TXT");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(read_all(out + "Piece List.TXT"), expected_red_pieces);
}

// Two of Red's pieces turned into cards lying face down on the board, each of its own class and so of its
// own card number: Blue's list prints both as the piece box shows them, neither by the piece symbol at its
// number nor by its class's owner; face up they are listed as any piece is.
TEST_F(Printouts, FaceDownCardsOnTheBoardCannotBeToldApart) {
  const int cards[2] = {piece_named("Red 1. Arm"), piece_named("Red 1. Art")};
  for (int c : cards) {
    ASSERT_GE(c, 0);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(c)];
    u.value_types[0] = card_value_type;
    u.hidden = 1;
    class_array[static_cast<std::size_t>(u.class_index)].value_types[0] = card_value_type;
  }
  ASSERT_NE(class_array[4].symbol, class_array[5].symbol);
  class_array[5].owner = owner_all_players;
  all_pieces();
  print_to_text(1108, out + "face down.txt");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const std::string text = read_all(out + "face down.txt");
  for (int c : cards) {
    const std::string record =
        "Card (Face Down)\nLocation: " + hex_location_text(unit_info[static_cast<std::size_t>(c)].location) +
        "   Piece Values Unknown\n\n";
    EXPECT_NE(text.find(record), std::string::npos) << record << text;
  }
  // The one piece listed by the hidden symbol is the demo's hidden Red infantry, not a card.
  const int hidden_infantry = piece_named("Red 6. Inf");
  ASSERT_GE(hidden_infantry, 0);
  const std::string generic = "Generic Hidden Unit  (Red)\nLocation: " +
                              hex_location_text(unit_info[static_cast<std::size_t>(hidden_infantry)].location) +
                              "   ";
  EXPECT_NE(text.find(generic), std::string::npos) << text;
  EXPECT_EQ(text.find("Generic"), text.rfind("Generic")) << text;

  for (int c : cards) unit_info[static_cast<std::size_t>(c)].hidden = 0;
  all_pieces();
  print_to_text(1108, out + "face up.txt");
  const std::string up = read_all(out + "face up.txt");
  EXPECT_EQ(up.find("Card (Face Down)"), std::string::npos);
  EXPECT_NE(up.find("Red 1. Arm  Red Armour  (Red)\n"), std::string::npos) << up;
}

// Red's list of every piece, printed on copies of the game that differ only in where Blue's pieces that Red
// does not see fully lie in the piece table: the same text. Their places among Blue's open pieces would
// tell Red which kind each is likely to be.
TEST_F(Printouts, PiecesNotSeenFullyAreListedWhereTheirPlaceInTheTableTellsNothing) {
  ASSERT_NO_FATAL_FAILURE(reopen_as(2));
  const char* const hidden[] = {"Blue 1. Inf", "Blue 3. Inf", "Blue 1. Arm", "Blue 2. Arm"};
  for (const char* name : hidden) {
    const int p = piece_named(name);
    ASSERT_GE(p, 0) << name;
    unit_info[static_cast<std::size_t>(p)].hidden = name[8] == 'A' ? 1 : 2;
  }
  const auto listed = [this](const std::string& name) {
    all_pieces();
    print_to_text(1108, out + name);
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    return read_all(out + name);
  };
  const std::string as_made = listed("as made.txt");
  ASSERT_NE(as_made.find("Generic Hidden Unit  (Blue)"), std::string::npos) << as_made;
  ASSERT_NE(as_made.find("Unknown Piece  Blue Armour  (Blue)"), std::string::npos) << as_made;
  // Each of them moved elsewhere in the table: to its start, its end, among Red's pieces.
  const int places[] = {0, unit_count - 1, unit_count / 2, 1};
  for (int i = 0; i < 4; ++i) move_unit_in_array(piece_named(hidden[i]), places[i], false);
  EXPECT_EQ(listed("moved.txt"), as_made);
  for (int i = 3; i >= 0; --i) move_unit_in_array(piece_named(hidden[i]), unit_count - 1 - i, false);
  EXPECT_EQ(listed("moved again.txt"), as_made);
  // The pieces on the board come first, then each pool's; in each part the pieces Red sees fully come first,
  // in the table's order, the others after them.
  std::vector<std::string> parts;
  bool unknown_seen = false;
  for (std::size_t at = as_made.find("Location: "); at != std::string::npos;
       at = as_made.find("Location: ", at + 1)) {
    const std::string line = as_made.substr(at, as_made.find('\n', at) - at);
    const std::string part = line.rfind("Location: Pool (", 0) == 0 ? line.substr(0, line.find(')') + 1) : "";
    if (parts.empty() || parts.back() != part) {
      EXPECT_EQ(std::count(parts.begin(), parts.end(), part), 0) << part << " comes twice:\n" << as_made;
      parts.push_back(part);
      unknown_seen = false;
    }
    const bool unknown = line.find("Piece Values Unknown") != std::string::npos;
    EXPECT_FALSE(unknown_seen && !unknown) << line << " comes after a piece Red does not see fully";
    unknown_seen = unknown_seen || unknown;
  }
  ASSERT_GE(parts.size(), 2u) << as_made;
  EXPECT_EQ(parts.front(), "") << "a pool's pieces before the board's";
}

TEST_F(Printouts, TheVisitorsListIsKnownToAllPlayersAndATurnWithoutANameAddsNothing) {
  logged_on_player = -1;
  game_turn = 40;
  all_pieces();
  print_to_text(1108, out + "visitor.txt");
  const std::string text = read_all(out + "visitor.txt");
  EXPECT_EQ(text.substr(0, text.find("\n\n\n")),
            "DEMO\nCurrent Piece Positions and Information\nKnown to All Players\nAs Of Turn:  40");
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(Printouts, NoPiecesMeetTheCriteria) {
  // Nothing has moved: asked again, the second choice takes every piece.
  script.on_open("ID_print_pieces_options_form", [](wfc::testing::Form& f) { f.check("moved").click("ok"); });
  script.answer_box(wfc::id_yes, "No Pieces Meet Criteria");
  all_pieces();
  print_to_text(1108, out + "after_yes.txt");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_NE(read_all(out + "after_yes.txt").find("Blue 1. Inf"), std::string::npos);
  // No ends the printout: no print dialog, no file.
  script.on_open("ID_print_pieces_options_form", [](wfc::testing::Form& f) { f.check("moved").click("ok"); });
  script.answer_box(wfc::id_no, "No Pieces Meet Criteria");
  window().pick_menu(1108);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // Cancelled options end it too.
  script.on_open("ID_print_pieces_options_form", [](wfc::testing::Form& f) { f.click("cancel"); });
  window().pick_menu(1108);
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(print_owner_filter, -1);
}

// Both lists on paper: as many pages as the layout computes; a range prints only its pages.
TEST_F(Printouts, TheListsPrintTheirPagesAndOnlyTheChosenOnes) {
  for (int i = 0; i < 70; ++i) {
    const int k = add_class();
    ASSERT_GE(k, 0);
    class_array[static_cast<std::size_t>(k)] = class_array[0];
  }
  const int classes = static_cast<int>(class_end_index());
  const std::string pdf = (kvr_test::output_dir() / "print_class_list.pdf").string();
  print_to_pdf(1109, pdf);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const int lines = list_lines_per_page();
  ASSERT_GE(lines, 8);
  const int class_pages = list_record_places(classes, 5, lines).back().page;
  ASSERT_GE(class_pages, 3);
  EXPECT_EQ(pdf_pages(pdf), class_pages);
  // Pages 2 to 3 only: laid out from page 1, printed from page 2.
  print_to_pdf(1109, out + "classes_2_3.pdf", 2, 3);
  EXPECT_EQ(pdf_pages(out + "classes_2_3.pdf"), 2);
  print_to_pdf(1109, out + "classes_3.pdf", 3, 99);
  EXPECT_EQ(pdf_pages(out + "classes_3.pdf"), class_pages - 2);

  all_pieces();
  print_to_pdf(1108, out + "pieces.pdf");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  const int pieces = static_cast<int>(selected_pieces().size());
  EXPECT_EQ(pdf_pages(out + "pieces.pdf"), list_record_places(pieces, 6, lines).back().page);
}

// This screen in tiles: the pages the settings compute, each copy its own page, a range only its pages.
TEST_F(Printouts, ThisScreenPrintsItsTilesCopiesAndRange) {
  const int top_left = view_top_left_hex;
  board_settings(20);
  print_to_pdf(1105, out + "screen.pdf");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(print_scale_position, 20);
  EXPECT_EQ(print_image_width, map_view_width);
  int down = 0, across = 0;
  count_print_pages(down, across);
  ASSERT_GT(down * across, 1);
  EXPECT_EQ(pdf_pages(out + "screen.pdf"), down * across);
  EXPECT_EQ(view_top_left_hex, top_left);

  board_settings(20);
  print_to_pdf(1105, out + "screen_twice.pdf", 1, 99, 2);
  EXPECT_EQ(pdf_pages(out + "screen_twice.pdf"), 2 * down * across);
  board_settings(20);
  print_to_pdf(1105, out + "screen_2.pdf", 2, 2, 2);
  EXPECT_EQ(pdf_pages(out + "screen_2.pdf"), 2);
  // The settings cancelled: nothing printed, nothing asked.
  script.on_open("ID_print_screen_attributes", [](wfc::testing::Form& f) { f.click("cancel"); });
  window().pick_menu(1105);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(print_scale_position, -1);
}

TEST_F(Printouts, TheEntireBoardPrintsItsPages) {
  const int top_left = view_top_left_hex;
  // Left in the test output for people to look at.
  const std::string pdf = (kvr_test::output_dir() / "print_entire_board.pdf").string();
  board_settings(18);
  print_to_pdf(1106, pdf);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(print_image_width, (map_cols + 2) * hex_x_step[zoom_level]);
  EXPECT_EQ(print_image_height, (map_rows + 2) * hex_y_step[zoom_level]);
  int down = 0, across = 0;
  count_print_pages(down, across);
  EXPECT_EQ(pdf_pages(pdf), down * across);
  EXPECT_GT(print_page_columns(), 0);
  EXPECT_EQ(view_top_left_hex, top_left);
  EXPECT_EQ(table_color, 13);
}

// The entire board saved as a bitmap: the board's size; an existing file asked about; a file that cannot
// be written leaves the old one.
TEST_F(Printouts, TheEntireBoardSavedAsABitmap) {
  auto save_board = [&](const std::string& path) {
    board_settings(15);
    print_to_text(1106, path);
  };
  script.answer_box(wfc::id_ok, "File Saved", "The screen was saved successfully.");
  save_board(out + "board");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  ASSERT_FALSE(script.file_dialogs().empty());
  EXPECT_EQ(script.file_dialogs().back().title, "Save Board As:");
  gdi::Bitmap read;
  ASSERT_TRUE(gdi::read_bmp_file(out + "board.BMP", read));
  EXPECT_EQ(read.width(), (map_cols + 2) * hex_x_step[zoom_level]);
  EXPECT_EQ(read.height(), (map_rows + 2) * hex_y_step[zoom_level]);
  const std::string first = read_all(out + "board.BMP");
  // The bytes of the whole picture drawn into one bitmap and written at once.
  {
    gdi::Canvas canvas;
    gdi::Bitmap whole;
    ASSERT_TRUE(draw_board_to_canvas(canvas, whole));
    const std::vector<std::uint8_t> bytes = gdi::write_bmp(whole);
    EXPECT_TRUE(first == std::string(bytes.begin(), bytes.end()));
  }

  // No: nothing saved.
  { std::ofstream(out + "old.BMP", std::ios::binary) << "old"; }
  script.answer_box(wfc::id_no, "File Exists!", "old.BMP already exists.  \n\rReplace existing file?");
  save_board(out + "old.bmp");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(read_all(out + "old.BMP"), "old");
  // Cancel: another name is asked for.
  board_settings(15);
  wfc::testing::PrintAnswer to_file;
  to_file.print_to_file = true;
  script.answer_print(to_file).answer_file(out + "old");
  script.answer_box(wfc::id_cancel, "File Exists!").answer_file(out + "other");
  script.answer_box(wfc::id_ok, "File Saved");
  window().pick_menu(1106);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(read_all(out + "old.BMP"), "old");
  EXPECT_EQ(read_all(out + "other.BMP"), first);
  // Yes: replaced.
  script.answer_box(wfc::id_yes, "File Exists!").answer_box(wfc::id_ok, "File Saved");
  save_board(out + "old");
  EXPECT_EQ(read_all(out + "old.BMP"), first);

  // A folder that cannot be written: the error, and the old file as it was.
  const std::string locked = out + "locked/";
  fs::create_directories(locked);
  { std::ofstream(locked + "kept.BMP", std::ios::binary) << "kept"; }
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string target = locked + "kept";
  if (access(locked.c_str(), W_OK) == 0) {
    // Permissions do not stop this user: an old "file" that nothing can be renamed over stands in.
    fs::permissions(locked, fs::perms::owner_all);
    fs::create_directories(locked + "dir.BMP/inside");
    target = locked + "dir";
  }
  script.answer_box(wfc::id_yes, "File Exists!").answer_box(wfc::id_ok, "File Creation Error!");
  save_board(target);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  // What failed, why, and what is safe.
  const std::string told = script.boxes().back().text;
  EXPECT_EQ(told.rfind(
                "The picture could not be saved as " + fs::path(target).filename().string() + ".BMP.\n\r", 0),
            0u)
      << told;
  EXPECT_NE(told.find(wfc::last_write_failure_reason()), std::string::npos) << told;
  EXPECT_NE(told.find("Any file of that name is as it was."), std::string::npos) << told;
  EXPECT_EQ(read_all(locked + "kept.BMP"), "kept");
  EXPECT_TRUE(fs::is_directory(locked + "dir.BMP/inside") || !fs::exists(locked + "dir.BMP"));
  fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(Printouts, ThisScreenSavedAsABitmapHasTheViewsSize) {
  script.answer_box(wfc::id_ok, "File Saved");
  board_settings(15);
  print_to_text(1105, out + "screen.bmp");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(script.print_dialogs(), std::vector<std::string>{"Print Job Setup"});
  ASSERT_EQ(script.file_dialogs().size(), 1u);
  EXPECT_EQ(script.file_dialogs().back().title, "Save Screen As:");
  gdi::Bitmap read;
  ASSERT_TRUE(gdi::read_bmp_file(out + "screen.BMP", read));
  EXPECT_EQ(read.width(), screen_save_bitmap.width());
  EXPECT_EQ(read.height(), screen_save_bitmap.height());
}

// The settings: a typed resolution must be a whole number from 1, the aspect values stay within 1 to
// 50, Reset puts back what the dialog opened with, and Cancel leaves everything as it was.
TEST_F(Printouts, TheBoardSettingsDialog) {
  print_scale = 300;
  print_aspect_x = print_aspect_y = 10;
  ASSERT_TRUE(run_page_setup());
  print_image_width = (map_cols + 2) * hex_x_step[zoom_level];
  print_image_height = (map_rows + 2) * hex_y_step[zoom_level];
  script.on_open("ID_print_screen_attributes", [this](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("b300"));
    EXPECT_EQ(f.text("xtext"), "10");
    f.type("other", "0").click("b_other");
    EXPECT_EQ(print_scale, 300);
    f.type("other", "12x").click("b_other");
    EXPECT_EQ(print_scale, 300);
    EXPECT_TRUE(f.checked("b300"));
    f.type("other", "450").click("b_other");
    EXPECT_EQ(print_scale, 450);
    EXPECT_TRUE(f.checked("b_other"));
    f.click("b600");
    EXPECT_EQ(print_scale, 600);
    for (int i = 0; i < 60; ++i) f.spin("x_updown", 1);
    EXPECT_EQ(print_aspect_x, 50);
    for (int i = 0; i < 60; ++i) f.spin("y_updown", -1);
    EXPECT_EQ(print_aspect_y, 1);
    f.click("init_vals");
    EXPECT_EQ(print_scale, 300);
    EXPECT_EQ(print_aspect_x, 10);
    f.spin("x_updown", 1).spin("x_updown", 1).slide("scale", 22);
    int down = 0, across = 0;
    count_print_pages(down, across);
    EXPECT_EQ(f.text("total_pages"), total_pages_text(down * across));
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "print_screen_attributes.png").string()));
    f.click("cancel");
  });
  script.answer_box(wfc::id_ok, "Invalid Resolution").answer_box(wfc::id_ok, "Invalid Resolution");
  run_print_screen_attributes(form);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(print_scale, 300);
  EXPECT_EQ(print_aspect_x, 10);
  EXPECT_EQ(print_scale_position, -1);

  script.on_open("ID_print_screen_attributes", [](wfc::testing::Form& f) {
    f.click("b150").spin("y_updown", 1).slide("scale", 16).click("ok");
  });
  run_print_screen_attributes(form);
  EXPECT_EQ(print_scale, 150);
  EXPECT_EQ(print_aspect_y, 11);
  EXPECT_EQ(print_scale_position, 16);
}

TEST_F(Printouts, ThePieceOptionsSetTheSelection) {
  script.on_open("ID_print_pieces_options_form", [](wfc::testing::Form& f) {
    EXPECT_TRUE(f.checked("all_locs") && f.checked("all_move") && f.checked("all_combat"));
    EXPECT_EQ(f.count("player"), 4);
    EXPECT_EQ(f.item("player", 0), "All Players");
    EXPECT_EQ(f.item("player", 2), "Blue");
    f.check("on_board").check("not_moved").check("combat").select("player", 2);
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / "print_pieces_options_form.png").string()));
    f.click("ok");
  });
  run_print_pieces_options();
  EXPECT_EQ(print_pool_pieces, 0);
  EXPECT_EQ(print_board_pieces, 1);
  EXPECT_EQ(print_moved_pieces, 0);
  EXPECT_EQ(print_unmoved_pieces, 1);
  EXPECT_EQ(print_combat_pieces, 1);
  EXPECT_EQ(print_noncombat_pieces, 0);
  EXPECT_EQ(print_owner_filter, 1);
}

// A text file that cannot be written: the message, and the old file as it was.
TEST_F(Printouts, AListFileThatCannotBeWrittenLeavesTheOldOne) {
  script.answer_box(
      wfc::id_ok, "Execution message:",
      "The list could not be saved as Class List.TXT.\n\rThe folder does not exist.\n\rAny file of "
      "that name is as it was.");
  print_to_text(1109, out + "no such folder/Class List.TXT");
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_FALSE(fs::exists(out + "no such folder"));
  // A cancelled save dialog writes nothing.
  wfc::testing::PrintAnswer a;
  a.print_to_file = true;
  script.answer_print(a).cancel_file();
  window().pick_menu(1109);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

TEST(ListPages, APageTooShortForAHeadingAndARecordIsRefused) {
  Script script;
  script.answer_box(wfc::id_ok, "Page Too Small");
  EXPECT_FALSE(list_page_holds_a_record(7));
  EXPECT_TRUE(list_page_holds_a_record(8));
  EXPECT_TRUE(script.all_answers_used());
}

// The piece list judges a piece in a pool as every pool list does: one shown by its hidden symbol with its
// owner named is listed so there as on the board, and an open one whose owner keeps his pool pieces from the
// others is not listed at all.
TEST(PieceRecords, APooledPieceIsListedAsThePoolListsShowIt) {
  reset_program_state();
  test::make_small_game({"A", "B"});
  const int k = test::add_test_class("Tank");
  class_array[static_cast<std::size_t>(k)].owner = 1;
  class_array[static_cast<std::size_t>(k)].hidden_symbol = 0;
  player_array[1].flags = 1;
  const int hidden = test::add_test_piece(k, 0, false, true);
  unit_info[static_cast<std::size_t>(hidden)].hidden = 2;
  const int open = test::add_test_piece(k, 0, false, true);
  const int on_board = test::add_test_piece(k, 3);
  logged_on_player = 0;
  const std::vector<std::pair<int, int>> expected = {{hidden, 1}, {open, 3}, {on_board, 3}};
  EXPECT_EQ(selected_pieces(), expected);
  list_record r;
  ASSERT_TRUE(piece_list_record(hidden, 1, r));
  EXPECT_EQ(r.a_bold.rfind("Generic ", 0), 0u) << r.a_bold;
  EXPECT_NE(r.a.find("(B)"), std::string::npos) << r.a;
  EXPECT_NE(r.b.find("Piece Values Unknown"), std::string::npos) << r.b;
  EXPECT_TRUE(piece_list_record(open, 3, r));
  // B keeps his pool pieces from the others: neither is listed to A, the one on the board still is.
  player_array[1].flags |= 4;
  const std::vector<std::pair<int, int>> board_only = {{on_board, 3}};
  EXPECT_EQ(selected_pieces(), board_only);
  EXPECT_EQ(owner_part(owner_all_players), "  (All Players)");
  EXPECT_EQ(owner_part(owner_no_player), "  Un-named Player");
  EXPECT_EQ(owner_part(1), "  (B)");
  test::clear_small_game();
  reset_program_state();
}

}  // namespace
}  // namespace kvrgame
