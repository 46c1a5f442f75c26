// Classes and pieces taken over from another saved game: the source read section by section, the merge's
// options, the slots the classes really get, what stays behind, cut and damaged sources, and the dialog
// through the main window's menu on the demo game, saved and reopened.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/new_game.h"
#include "game/data/files/save_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/pieces/import_from_another_game_form.h"
#include "game/pools/tables/pool_table.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/main_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

struct SourceClass {
  const char* name;
  int symbol;
  int hidden = player_default_symbol;
  bool card = false;
};
struct SourcePiece {
  const char* name;
  int class_index;
  int location;
  bool pooled = false;
  bool card = false;
  std::uint8_t hidden = 0;
};

void put_name(char* to, const char* name) {
  std::memset(to, 0, 26);
  std::memcpy(to, name, strnlen(name, 25));
}

// The bytes of a saved game holding these classes and pieces (made with the game writer).
std::vector<std::uint8_t> source_game(const std::vector<SourceClass>& classes,
                                      const std::vector<SourcePiece>& pieces) {
  new_empty_game();
  class_array.allocate(classes.size() + 1);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    class_struct& c = class_array[i];
    put_name(c.name, classes[i].name);
    c.symbol = classes[i].symbol;
    c.hidden_symbol = classes[i].hidden;
    c.owner = 1;
    c.values[0][3] = static_cast<std::uint8_t>(i + 1);
    c.value_types[0] = classes[i].card ? card_value_type : 1;
  }
  class_array[classes.size()].symbol = class_end_symbol;
  unit_info.allocate(pieces.size() + 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    unit_info_struct& u = unit_info[i];
    put_name(u.name, pieces[i].name);
    u.class_index = pieces[i].class_index;
    u.location = pieces[i].location;
    u.flags = pieces[i].pooled ? unit_in_pool : 0;
    u.value_types[0] = pieces[i].card ? card_value_type : 0;
    u.hidden = pieces[i].hidden;
    u.facing = 3;
  }
  unit_info[pieces.size()].location = unit_end_location;
  unit_count = static_cast<int>(pieces.size());
  auto bytes = encode_game_file();
  new_empty_game();
  return bytes;
}

bool read_source(std::vector<std::uint8_t> bytes, ImportSource& source) {
  wfc::ByteReader in(std::move(bytes));
  return read_import_sections(in, source);
}

class AnotherGame : public ::testing::Test {
 protected:
  // The target: classes on a board of 20 locations, one pool. Made after the source, whose bytes are
  // written from the model.
  void make_target(int classes) {
    test::make_small_game({"Blue", "Red"}, 20);
    for (int i = 0; i < classes; ++i) test::add_test_class(("Here " + std::to_string(i)).c_str());
    pool_array.allocate(2);
    pool_array[0].count = 0;
    pool_array[0].type = pool_type_force_pool;
    pool_array[1].count = pool_end_count;
    game_changed = 0;
    // The gamemaster imports: every owner's pieces are his to bring in.
    player_array[0].flags |= 8;
    logged_on_player = 0;
  }
  void TearDown() override {
    pool_array.allocate(0);
    test::clear_small_game();
  }
  static std::string class_name(int k) { return class_array[static_cast<std::size_t>(k)].name; }
};

TEST_F(AnotherGame, ThreeClassesIntoTenWithConvertedLinks) {
  const auto bytes = source_game({{"A", 1}, {"B", 2}, {"C", 3}}, {{"P", 2, 4}, {"Q", 0, 5}});
  make_target(10);
  ImportSource src;
  ASSERT_TRUE(read_source(bytes, src));
  EXPECT_TRUE(merge_import_source(src, {}).empty());
  ASSERT_EQ(class_end_index(), 13u);
  EXPECT_EQ(class_name(10), "A");
  EXPECT_EQ(class_name(12), "C");
  EXPECT_EQ(class_array[12].symbol, 3);
  ASSERT_EQ(unit_count, 2);
  EXPECT_EQ(unit_info[0].class_index, 12);
  EXPECT_EQ(unit_info[1].class_index, 10);
  EXPECT_EQ(unit_info[0].facing, 3);
  EXPECT_EQ(hex_piece_count[4], 1);
  EXPECT_EQ(game_changed, 1);
}

// The imported classes go to the table's end, past a deleted class's slot (which records may still name),
// and the links follow them there.
TEST_F(AnotherGame, ConvertedLinksFollowTheSlotsTheClassesReallyGot) {
  const auto bytes = source_game({{"A", 1}, {"B", 2}}, {{"P", 0, 1}, {"Q", 1, 1}});
  make_target(10);
  class_array[3].symbol = class_free_symbol;
  ImportSource src;
  ASSERT_TRUE(read_source(bytes, src));
  merge_import_source(src, {});
  EXPECT_EQ(class_name(3), "Here 3");
  EXPECT_EQ(class_array[3].symbol, class_free_symbol);
  EXPECT_EQ(class_name(10), "A");
  EXPECT_EQ(class_name(11), "B");
  EXPECT_EQ(unit_info[0].class_index, 10);
  EXPECT_EQ(unit_info[1].class_index, 11);
}

TEST_F(AnotherGame, SymbolOptions) {
  const std::vector<SourceClass> classes = {{"Five", 5, 30000}, {"Hidden", 7, 4}, {"None", 9, 30001}};
  struct Case {
    const char* what;
    ClassImport option;
    std::vector<int> symbols, hidden;
  } cases[] = {
      {"keep", ClassImport::keep_symbols, {5, 7, 9}, {30000, 4, 30001}},
      {"start at 40", ClassImport::symbols_from, {45, 47, 49}, {30000, 44, 30001}},
      {"reset", ClassImport::reset_symbols, {0, 0, 0}, {30000, 30000, 30001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = source_game(classes, {});
    make_target(10);
    ImportSource src;
    ASSERT_TRUE(read_source(bytes, src));
    MergeOptions o;
    o.classes = c.option;
    o.first_symbol = 40;
    merge_import_source(src, o);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(class_array[static_cast<std::size_t>(10 + i)].symbol, c.symbols[static_cast<std::size_t>(i)]);
      EXPECT_EQ(class_array[static_cast<std::size_t>(10 + i)].hidden_symbol,
                c.hidden[static_cast<std::size_t>(i)]);
    }
    TearDown();
  }
}

TEST_F(AnotherGame, LinkOptionsAndNoClasses) {
  const std::vector<SourceClass> classes = {{"A", 1}, {"B", 2}};
  struct Case {
    const char* what;
    ClassImport classes;
    PieceImport pieces;
    int link;
    std::size_t class_end;
  } cases[] = {
      {"keep", ClassImport::keep_symbols, PieceImport::keep_links, 1, 12},
      {"reset", ClassImport::keep_symbols, PieceImport::reset_links, 0, 12},
      {"no classes, convert", ClassImport::none, PieceImport::convert_links, 0, 10},
      {"no pieces", ClassImport::keep_symbols, PieceImport::none, -1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = source_game(classes, {{"P", 1, 2}});
    make_target(10);
    ImportSource src;
    ASSERT_TRUE(read_source(bytes, src));
    merge_import_source(src, {c.classes, 0, c.pieces});
    EXPECT_EQ(class_end_index(), c.class_end);
    if (c.link < 0) {
      EXPECT_EQ(unit_count, 0);
    } else {
      ASSERT_EQ(unit_count, 1);
      EXPECT_EQ(unit_info[0].class_index, c.link);
    }
    TearDown();
  }
}

TEST_F(AnotherGame, TwentyFiveCharacterNamesKeepTwentyFour) {
  const auto bytes = source_game({{"ABCDEFGHIJKLMNOPQRSTUVWXY", 1}}, {{"abcdefghijklmnopqrstuvwxy", 0, 1}});
  make_target(10);
  ImportSource src;
  ASSERT_TRUE(read_source(bytes, src));
  merge_import_source(src, {});
  EXPECT_EQ(class_name(10), "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(unit_info[0].name, "abcdefghijklmnopqrstuvwx");
}

TEST_F(AnotherGame, CardsAndPiecesWithoutAPlaceStayBehindInOneList) {
  const auto bytes = source_game({{"A", 1}, {"Deck card", 0, 30000, true}}, {{"On board", 0, 3},
                                                                             {"Off board", 0, 25},
                                                                             {"Pooled", 0, 0, true},
                                                                             {"Lost pool", 0, 4, true},
                                                                             {"A card", 1, 0, true, true}});
  make_target(10);
  ImportSource src;
  ASSERT_TRUE(read_source(bytes, src));
  std::size_t records_left = 0;
  const auto left = merge_import_source(src, {}, &records_left);
  // The card lies in a deck or hand of the source, whose owners the import does not read: it is neither
  // named nor counted, as a count would tell how much another player hides.
  EXPECT_EQ(left, (std::vector<std::string>{"Card class (cards come only with their deck): Deck card",
                                            "Piece off this board: Off board",
                                            "Piece in a pool this game lacks: Lost pool"}));
  EXPECT_EQ(records_left, 3u);
  ASSERT_EQ(unit_count, 2);
  EXPECT_EQ(hex_piece_count[3], 1);
  EXPECT_EQ(pool_array[0].count, 1);
  EXPECT_EQ(class_end_index(), 11u);
}

TEST_F(AnotherGame, AVersionOneFileIsRefused) {
  make_target(10);
  Script s;
  s.answer_box(wfc::id_ok, "", "");
  ImportSource src;
  EXPECT_FALSE(read_source({1, 2, 3, 254}, src));
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_NE(s.boxes()[0].text.find("Can not import from KVR-1 files!"), std::string::npos);
  EXPECT_FALSE(src.classes);
}

TEST_F(AnotherGame, APiecesSectionWithoutItsSeparatorKeepsWhatWasRead) {
  std::vector<std::size_t> ends;
  std::vector<std::uint8_t> bytes;
  {
    new_empty_game();
    class_array.allocate(2);
    put_name(class_array[0].name, "A");
    class_array[0].symbol = 1;
    class_array[1].symbol = class_end_symbol;
    unit_info.allocate(2);
    unit_info[0].location = 1;
    unit_info[1].location = unit_end_location;
    unit_count = 1;
    bytes = encode_game_file(&ends);
    new_empty_game();
  }
  bytes[ends[4] - 1] = 0;  // the PIECES separator
  Script s;
  s.answer_box(wfc::id_ok);
  ImportSource src;
  make_target(10);
  EXPECT_FALSE(read_source(bytes, src));
  EXPECT_NE(s.boxes()[0].text.find("PIECES"), std::string::npos);
  merge_import_source(src, {});
  EXPECT_EQ(class_end_index(), 11u);
  EXPECT_EQ(unit_count, 1);
}

TEST_F(AnotherGame, CutAndDamagedSourcesFailCleanly) {
  const auto bytes =
      source_game({{"A", 1}, {"B", 2}, {"C", 3}}, {{"P", 2, 4}, {"Q", 0, 5}, {"R", 1, 0, true}});
  make_target(10);
  for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
    Script s;
    for (int k = 0; k < 4; ++k) s.answer_box(wfc::id_ok);
    ImportSource src;
    read_source(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), src);
  }
  std::mt19937 rng(26);
  for (int round = 0; round < 200; ++round) {
    auto flipped = bytes;
    for (int k = 0; k < 4; ++k)
      flipped[1 + rng() % (flipped.size() - 1)] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    Script s;
    for (int k = 0; k < 4; ++k) s.answer_box(wfc::id_ok);
    ImportSource src;
    read_source(flipped, src);
    make_target(10);
    merge_import_source(src, {});
    // Whatever came in, every piece names a class and the counts agree.
    for (int p = 0; p < unit_count; ++p) {
      const int k = unit_info[static_cast<std::size_t>(p)].class_index;
      EXPECT_TRUE(k >= 0 && static_cast<std::size_t>(k) < class_end_index());
    }
  }
}

// The dialog through the menu, on the demo game; the game saved afterwards reopens with everything.
class AnotherGameCommand : public test::DemoPlayers {
 protected:
  void SetUp() override {
    DemoPlayers::SetUp();
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
};

TEST_F(AnotherGameCommand, ImportNowThenSaveAndReopen) {
  // The source is the demo itself, copied: its classes and pieces come in a second time.
  const std::string source = files.folder + "SOURCE.OPS";
  std::filesystem::copy_file(files.game_path, source);
  const std::size_t classes = class_end_index();
  const int pieces = unit_count;
  {
    Script s;
    s.answer_file(source);
    s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
    s.on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
    s.on_open("ID_import_from_another_game_form", [&](Form& f) {
      EXPECT_EQ(f.text("label_1"), "   " + source);
      EXPECT_FALSE(f.enabled("cb_1"));
      EXPECT_TRUE(f.checked("optb_2"));
      EXPECT_TRUE(f.checked("optb_7"));
      EXPECT_EQ(f.text("textb_1"), std::to_string(classes));
      f.screenshot((kvr_test::output_dir() / "import_from_another_game_form.png").string());
      f.click("ok");
    });
    Form(window()).pick_menu(1114);
  }
  ASSERT_GT(class_end_index(), classes);
  ASSERT_GT(unit_count, pieces);
  std::vector<std::string> names;
  for (std::size_t k = 0; k < class_end_index(); ++k) names.push_back(class_array[k].name);
  std::vector<std::pair<int, int>> placed;
  for (int p = 0; p < unit_count; ++p)
    placed.push_back({unit_info[static_cast<std::size_t>(p)].class_index,
                      unit_info[static_cast<std::size_t>(p)].location});
  ASSERT_TRUE(write_game_file());

  main_form_ptr->destroy();
  delete_main_form();
  test::clear_small_game();
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  ASSERT_EQ(class_end_index(), names.size());
  for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(class_array[k].name, names[k]);
  ASSERT_EQ(unit_count, static_cast<int>(placed.size()));
  for (int p = 0; p < unit_count; ++p) {
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].class_index, placed[static_cast<std::size_t>(p)].first);
    EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].location, placed[static_cast<std::size_t>(p)].second);
  }
}

// The imported classes and pieces are on the board shown once the import ends, without pressing R.
TEST_F(AnotherGameCommand, TheImportRedrawsTheBoard) {
  auto shown = [] {
    const gdi::Bitmap& b = map_view_bitmap;
    return std::vector<std::uint8_t>(b.data(), b.data() + b.size_bytes());
  };
  const std::string source = files.folder + "SOURCE.OPS";
  std::filesystem::copy_file(files.game_path, source);
  redraw_board();
  const std::vector<std::uint8_t> before = shown();
  const int pieces = unit_count;
  Script s;
  s.answer_file(source);
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
  s.on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
  Form(window()).pick_menu(1114);
  ASSERT_GT(unit_count, pieces);
  const std::vector<std::uint8_t> after = shown();
  EXPECT_NE(after, before);
  redraw_board();
  EXPECT_TRUE(after == shown());
}

// The list of what stayed behind counts its records as the import counted them: names that read like its
// last line's count of hidden records are names like any other.
TEST_F(AnotherGameCommand, TheListOfRecordsLeftBehindCountsNamesThatReadLikeItsLastLine) {
  const std::string source = files.folder + "SOURCE.OPS";
  {
    main_form_ptr->destroy();
    delete_main_form();
    const auto bytes = source_game({{"A", 1}, {"2 hidden from you", 0, 30000, true}},
                                   {{"Scout hidden from you", 0, 5000}, {"3 hidden from you", 0, 40, true}});
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  {
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  std::string title;
  std::vector<std::string> lines;
  Script s;
  s.answer_file(source);
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_every_open("ID_generic_list_display_form", [&](Form& f) {
    if (f.text("label_1").find("not imported") != std::string::npos) {
      title = f.text("label_1");
      for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
    }
    f.click("cb_1");
  });
  s.on_open("ID_import_from_another_game_form", [](Form& f) { f.click("ok"); });
  Form(window()).pick_menu(1114);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Card class (cards come only with their deck): 2 hidden from you",
                                      "Piece off this board: Scout hidden from you",
                                      "Piece in a pool this game lacks: 3 hidden from you"}));
  EXPECT_EQ(title, "3  records were not imported.");
}

TEST_F(AnotherGameCommand, CancellingTheFirstChoiceClosesWithoutChange) {
  const std::size_t classes = class_end_index();
  Script s;
  s.cancel_file();
  Form(window()).pick_menu(1114);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(class_end_index(), classes);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(AnotherGameCommand, DoNotImportClassesForcesResetLinks) {
  Script s;
  s.answer_file(files.game_path);
  s.answer_file(files.folder + "OTHER.OPS");
  s.answer_box(wfc::id_ok, "Game File Error");
  s.on_open("ID_import_from_another_game_form", [&](Form& f) {
    // Another source can be chosen; one that cannot be read is named, and the dialog stays.
    f.click("cb_2");
    EXPECT_EQ(f.text("label_1"), "   " + files.folder + "OTHER.OPS");
    f.check("optb_1");
    EXPECT_TRUE(f.checked("optb_8"));
    EXPECT_FALSE(f.enabled("optb_7"));
    f.click("cancel");
  });
  Form(window()).pick_menu(1114);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Red imports from a game whose pieces keep links to classes this game lacks: the list of those pieces
// names only what Red may see of them and counts the rest, whose names would give hidden forces away.
TEST_F(AnotherGameCommand, PiecesLinkedToNoClassAreNamedOnlyAsFarAsTheImporterSees) {
  // Six classes come in after the demo's six; links to 40 stay without a class.
  const std::string source = files.folder + "SOURCE.OPS";
  {
    main_form_ptr->destroy();
    delete_main_form();
    const auto bytes = source_game({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}},
                                   {{"Fourth Secret Pikes", 40, 4, false, false, 2},
                                    {"Open Scouts", 40, 5},
                                    {"Third Secret Archers", 40, 6, false, false, 1}});
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  {
    Script s;
    test::log_in_as(s, 2, "red");
    open_demo(s);
  }
  ASSERT_EQ(logged_on_player, 2);
  // The repair links the pieces to the first class, here one open to all in a game without a gamemaster:
  // they are the game's, which Red imports with every other player's agreement.
  class_array[0].owner = owner_all_players;
  player_array[0].flags &= static_cast<std::uint8_t>(~player_is_gamemaster);
  std::vector<std::string> lines, asked;
  Script s;
  s.on_every_open("ID_password_form", [&asked](Form& f) {
    asked.push_back(f.caption());
    f.type("textbox", f.caption() == "Password Verification: Blue" ? "BLUE" : "UMPIRE");
    f.click("ok_button");
  });
  s.answer_file(source);
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_every_open("ID_generic_list_display_form", [&](Form& f) {
    if (f.text("label_1").find("nonexistent class") != std::string::npos)
      for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
    f.click("cb_1");
  });
  s.on_open("ID_import_from_another_game_form", [](Form& f) {
    f.check("optb_6");
    f.click("ok");
  });
  Form(window()).pick_menu(1114);
  // The mended pieces Red does not see are neither named nor counted.
  EXPECT_EQ(lines, (std::vector<std::string>{"Open Scouts"}));
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Password Verification: Gamemaster", "Password Verification: Blue"}));
}

}  // namespace
}  // namespace kvrgame
