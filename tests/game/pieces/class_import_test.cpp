// Class definitions read from text files: the record layouts as a table of small files, the bad records and
// files each with its message, Cancel putting the table back byte for byte, quote marks, code pages, and
// the dialog through the main window's menu.
#include "game/pieces/class_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/import_form.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "tests/game/players/players_fixture.h"
#include "tests/support/main_fixture.h"
#include "tests/support/table_allocation.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

// One delimited record of 21 fields: name, symbol, eight type/value pairs, owner, hidden symbol
// and facing style, ended by CR LF. The first two pairs are numeric (type 1) with values 4 and 3;
// the rest are type 0 with empty values.
const char* const rifles = "Rifles,12,1,4,1,3,0,,0,,0,,0,,0,,0,,0,30000,0\r\n";

// Pads s with spaces up to n characters: on the left by default, on the right when right is true.
// A string already n long or longer comes back unchanged, never cut. For example, pad("12", 5)
// gives "   12".
std::string pad(std::string s, std::size_t n, bool right = false) {
  while (s.size() < n) s = right ? s + " " : " " + s;
  return s;
}

// A fixed-width record: name, symbol, eight type/value pairs, owner, hidden symbol, facing style.
std::string fixed_record(const std::string& name, int symbol,
                         std::vector<std::pair<char, std::string>> values, int owner, int hidden,
                         int facing) {
  // The widths add up to 25 + 5 + 8 × (1 + 5) + 5 + 5 + 3 = 91 characters. The owner column
  // therefore starts at offset 25 + 5 + 48 = 78, which the owner-text case edits.
  std::string s = pad(name, 25, true) + pad(std::to_string(symbol), 5);
  // Missing pairs become type '0' with an empty value, which pad turns into five spaces. More than
  // eight pairs are cut to eight.
  values.resize(8, {'0', ""});
  // Each pair is its one type character followed by its value right-aligned in five columns.
  for (auto& [t, v] : values) s += std::string(1, t) + pad(v, 5);
  return s + pad(std::to_string(owner), 5) + pad(std::to_string(hidden), 5) + pad(std::to_string(facing), 3);
}

// The name field is read as a C string, so the result ends at its terminator. Fixed-layout names
// keep their trailing spaces.
std::string name_of(int k) {
  return class_array[static_cast<std::size_t>(k)].name;
}
// Copies the four stored bytes of value slot v in memory order. The tests expect numbers with the
// high byte first: 4 is {0, 0, 0, 4} and -2 is {255, 255, 255, 254}.
std::vector<std::uint8_t> value_of(int k, int v) {
  const auto& b = class_array[static_cast<std::size_t>(k)].values[v];
  return {b[0], b[1], b[2], b[3]};
}

// Raw bytes of the whole class table, taken before and after a failed or cancelled import to prove
// it put back every byte. For an empty table, memcpy is skipped.
std::vector<std::uint8_t> table_bytes() {
  std::vector<std::uint8_t> out(class_array.size() * sizeof(class_struct));
  if (!out.empty()) std::memcpy(out.data(), class_array.get(), out.size());
  return out;
}

class ClassDataImport : public ::testing::Test {
 protected:
  // A two-player game with classes "Old 0" to "Old 2", so class_end_index() starts at 3 and the
  // first appended class lands at index 3.
  void SetUp() override {
    test::make_small_game({"Blue", "Red"});
    // The imports make and replace classes of every owner: the gamemaster's to do.
    player_array[0].flags = 8;
    // Player 0 is logged on, the one whose flags were just set.
    logged_on_player = 0;
    for (int i = 0; i < 3; ++i) test::add_test_class(("Old " + std::to_string(i)).c_str());
  }
  void TearDown() override { test::clear_small_game(); }
  // Binary mode keeps CR LF and other bytes exactly as given. The temporary stream is closed at
  // the end of the statement, so the file is complete before its path is returned.
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
    return dir.file(name);
  }
  kvr_test::TempFolder dir;
};

TEST_F(ClassDataImport, TheRiflesLineGivesItsClass) {
  Script s;
  s.answer_box(wfc::id_ok, "Import Completed.", "No apparent errors were encountered.");
  // The third argument false appends. The return value is the count of classes imported.
  EXPECT_EQ(import_classes_delimited(write("r.txt", rifles), ',', false), 1);
  ASSERT_EQ(class_end_index(), 4u);
  const class_struct& c = class_array[3];
  EXPECT_STREQ(c.name, "Rifles");
  EXPECT_EQ(c.symbol, 12);
  // Numeric type 1 stores 4 in the four value bytes, low byte last.
  EXPECT_EQ(value_of(3, 0), (std::vector<std::uint8_t>{0, 0, 0, 4}));
  EXPECT_EQ(value_of(3, 1), (std::vector<std::uint8_t>{0, 0, 0, 3}));
  EXPECT_EQ(c.value_types[0], 1);
  EXPECT_EQ(c.value_types[2], 0);
  // The record's owner field 0 is kept as 0.
  EXPECT_EQ(c.owner, 0);
  EXPECT_EQ(c.hidden_symbol, 30000);
  EXPECT_EQ(c.facing_style, 0);
  // A successful import marks the game as changed.
  EXPECT_EQ(game_changed, 1);
}

// One record and the class it should give at index 3: name, symbol, first value type, first value
// bytes and owner.
struct FieldCase {
  const char* what;
  std::string line;  // one record, delimited by ',' unless it is 91 characters or more
  const char* name;
  int symbol;
  int type0;
  std::vector<std::uint8_t> value0;
  int owner;
};

TEST_F(ClassDataImport, FieldsOfBothLayouts) {
  const std::string thirty(30, 'N');
  // Worked results: a 30-letter name keeps 25 letters, and symbol 123456 keeps its first five
  // digits, 12345. Types 7 and x become type 0 with a zero value. Owner 250 is kept and 251
  // becomes 0. Yes/no "1" gives {1, 0, 0, 0}, while "Yes" gives {0, 'e', 's', 0}.
  const FieldCase cases[] = {
      {"long name and six-digit symbol",
       thirty + ",123456,0,,0,,0,,0,,0,,0,,0,,0,,5,30000,0\n",
       "NNNNNNNNNNNNNNNNNNNNNNNNN",
       12345,
       0,
       {0, 0, 0, 0},
       5},
      {"type 7", "A,1,7,99,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 0, {0, 0, 0, 0}, 0},
      {"type x", "A,1,x,99,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 0, {0, 0, 0, 0}, 0},
      {"owner 250", "A,1,0,,0,,0,,0,,0,,0,,0,,0,,250,30000,0\n", "A", 1, 0, {0, 0, 0, 0}, 250},
      {"owner 251", "A,1,0,,0,,0,,0,,0,,0,,0,,0,,251,30000,0\n", "A", 1, 0, {0, 0, 0, 0}, 0},
      {"yes/no 1", "A,1,3,1,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 3, {1, 0, 0, 0}, 0},
      {"yes/no Yes", "A,1,3,Yes,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 3, {0, 'e', 's', 0}, 0},
      {"alpha", "A,1,2,Hello,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 2, {'H', 'e', 'l', 'l'}, 0},
      {"negative number", "A,1,1,-2,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", "A", 1, 1, {255, 255, 255, 254}, 0},
      {"fixed type 7",
       fixed_record("Fixed", 3, {{'7', "9"}}, 250, 30001, 2) + "\r\n",
       "Fixed",
       3,
       0,
       {0, 0, 0, 0},
       250},
      {"fixed owner 251",
       fixed_record("F", 3, {{'1', "  42"}}, 251, 30000, 0) + "\n",
       "F",
       3,
       1,
       {0, 0, 0, 42},
       0},
      {"fixed yes/no Yes",
       fixed_record("F", 3, {{'3', "Yes  "}}, 0, 30000, 0) + "\n",
       "F",
       3,
       3,
       {0, 'e', 's', ' '},
       0},
  };
  // Each case rebuilds the three-class game, so the imported class is again at index 3. The case
  // then tears the game down before the next.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Script s;
    // Only the title is checked, since the message text may differ from case to case.
    s.answer_box(wfc::id_ok, "Import Completed.");
    const std::string path = write("f.txt", c.line);
    // Lines of the 91-character fixed width or longer, counting their line end, are read as fixed
    // layout. The delimited cases are all shorter.
    const bool fixed = c.line.size() >= fixed_record_length;
    EXPECT_EQ(fixed ? import_classes_fixed(path, false) : import_classes_delimited(path, ',', false), 1);
    ASSERT_EQ(class_end_index(), 4u);
    // The fixed layout keeps the name's 25 columns with their trailing spaces. The delimited
    // layout stores the name as written.
    const std::string expected_name = fixed ? pad(c.name, 25, true) : c.name;
    EXPECT_EQ(name_of(3), expected_name);
    EXPECT_EQ(class_array[3].symbol, c.symbol);
    EXPECT_EQ(class_array[3].value_types[0], c.type0);
    EXPECT_EQ(value_of(3, 0), c.value0);
    EXPECT_EQ(class_array[3].owner, c.owner);
    TearDown();
  }
}

TEST_F(ClassDataImport, ReplaceFortyWithTenLeavesTheTenInFileOrder) {
  // Brings the table to 40 classes, indexes 0 to 39.
  for (int i = 3; i < 40; ++i) test::add_test_class("More");
  // A piece of class 30 loses its class; a flip and a stack definition naming class 30 go.
  test::add_test_piece(30, 2);
  // A piece of class 5, an index that still exists after the replace with ten classes.
  test::add_test_piece(5, 3);
  // Three entries, the last of them the end marker.
  flip_def_array.allocate(3);
  flip_def_array[0] = {30, 1};
  flip_def_array[1] = {2, 3};
  flip_def_array[2] = {flip_end_class, 0};
  std::string text;
  // Ten records, "New 0" to "New 9", each with symbol 0.
  for (int i = 0; i < 10; ++i) text += "New " + std::to_string(i) + ",0,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n";
  Script s;
  // A replace that strands a piece shows this list before the completion box.
  s.answer_box(wfc::id_ok, "Information Item List");
  s.answer_box(wfc::id_ok, "Import Completed.");
  // The third argument true replaces the table instead of appending.
  EXPECT_EQ(import_classes_delimited(write("ten.txt", text), ',', true), 10);
  ASSERT_EQ(class_end_index(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(name_of(i), "New " + std::to_string(i));
  // The piece whose class 30 is gone is expected at index 0.
  EXPECT_EQ(unit_info[0].class_index, 0);
  EXPECT_EQ(unit_info[1].class_index, 5);
  // The definition naming class 30 is removed, and the next one moves up to the first slot.
  EXPECT_EQ(flip_def_array[0].parent_class, 2);
  EXPECT_EQ(flip_def_array[1].parent_class, flip_end_class);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Appended classes go to the table's end, past a deleted class's slot, which records may still name.
TEST_F(ClassDataImport, AppendGoesPastAFreeSlotToTheEndAndACutRecordLeavesTheTableAsItWas) {
  // Marks slot 1 as a deleted class.
  class_array[1].symbol = class_free_symbol;
  const std::string two = std::string(rifles) + "Scouts,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n";
  {
    Script s;
    s.answer_box(wfc::id_ok, "Import Completed.");
    // Two records go to indexes 3 and 4, and slot 1 stays free.
    EXPECT_EQ(import_classes_delimited(write("two.txt", two), ',', false), 2);
  }
  EXPECT_EQ(class_array[1].symbol, class_free_symbol);
  EXPECT_EQ(name_of(3), "Rifles");
  EXPECT_EQ(name_of(4), "Scouts");
  EXPECT_EQ(class_end_index(), 5u);

  // Both layouts with their only record cut: the free slot stays free, nothing else changes.
  class_array[1].symbol = class_free_symbol;
  // The snapshot includes the free slot, so refilling it would show up as a difference.
  const auto before = table_bytes();
  {
    Script s;
    s.answer_box(wfc::id_ok, "Conversion Error Warning!");
    // The record stops after its eighth field. OK at the warning still leaves nothing imported.
    EXPECT_EQ(import_classes_delimited(write("cut.txt", "Rifles,12,1,4,1,3,0,,0"), ',', false), 0);
  }
  EXPECT_EQ(table_bytes(), before);
  {
    Script s;
    s.answer_box(wfc::id_ok, "Conversion Error Warning!");
    EXPECT_EQ(
        import_classes_fixed(write("cutf.txt", fixed_record("F", 1, {}, 0, 30000, 0).substr(0, 60)), false),
        0);
  }
  EXPECT_EQ(table_bytes(), before);
}

TEST_F(ClassDataImport, ALastLineWithoutItsLineEnd) {
  {
    // Fixed width: complete.
    Script s;
    s.answer_box(wfc::id_ok, "Import Completed.", "No apparent errors were encountered.");
    const std::string f =
        fixed_record("A", 1, {}, 0, 30000, 0) + "\r\n" + fixed_record("B", 2, {}, 0, 30000, 0);
    // In the fixed layout, the last record counts even without its line end.
    EXPECT_EQ(import_classes_fixed(write("f.txt", f), false), 2);
  }
  {
    // Delimited: the last record is dropped on OK; a name alone is discarded without a question.
    Script s;
    // In the delimited layout, a last record without its line end is reported as a conversion
    // error naming its line.
    s.answer_box(wfc::id_ok, "Conversion Error Warning!");
    EXPECT_EQ(
        import_classes_delimited(
            write("d.txt", std::string(rifles) + "Last,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0"), ',', false),
        1);
    EXPECT_NE(s.boxes()[0].text.find("Line 2"), std::string::npos) << s.boxes()[0].text;
  }
  {
    Script s;
    // A trailing fragment too short for a record is dropped silently, and the completion box says
    // so.
    s.answer_box(wfc::id_ok, "Import Completed.", "The End Of File (EOF) characters were discarded.");
    EXPECT_EQ(import_classes_delimited(write("e.txt", std::string(rifles) + "Nam"), ',', false), 1);
  }
}

TEST_F(ClassDataImport, BadRecordsAreNamedByTheirLineAndCancelRestoresTheTable) {
  const std::string good = rifles;
  const std::string fixed_good = fixed_record("A", 1, {}, 0, 30000, 0) + "\n";
  // One bad file: "named" is text the final warning must contain, and delimiter_error means a
  // "Delimiter Error!" box comes first.
  struct Case {
    const char* what;
    std::string text;
    bool fixed;
    const char* named;
    bool delimiter_error;
  } cases[] = {
      {"too few fields", good + "A,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000\n" + good, false, "Line 2: 20 fields",
       false},
      {"too many fields", good + good + "A,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0,7,8\n", false,
       "Line 3: 23 fields", false},
      {"symbol abc", "A,abc,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", false, "Line 1: the symbol \"abc\"", false},
      {"numeric value 4x", good + "A,1,1,4x,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", false, "Line 2: value 1",
       false},
      {"type of two characters", "A,1,11,4,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n", false, "Line 1: the type",
       true},
      {"fixed too long", fixed_good + fixed_record("B", 1, {}, 0, 30000, 0) + "X\n", true,
       "Line 2: 92 characters", false},
      {"fixed too short", fixed_good + fixed_good.substr(0, 80) + "\n", true, "Line 2: 80 characters", false},
      {"fixed owner text", fixed_record("A", 1, {}, 0, 30000, 0).replace(78, 5, "  ab ") + "\n", true,
       "Line 1: the owner", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = table_bytes();
    const std::uint8_t changed = game_changed;
    Script s;
    if (c.delimiter_error)
      s.answer_box(wfc::id_ok, "Delimiter Error!", "Expected delimiter not found in values!");
    s.answer_box(wfc::id_cancel, "Conversion Error Warning!");
    const std::string path = write("bad.txt", c.text);
    // A cancelled import reports zero classes.
    EXPECT_EQ(c.fixed ? import_classes_fixed(path, true) : import_classes_delimited(path, ',', true), 0);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(s.boxes().back().text.find(c.named), std::string::npos) << s.boxes().back().text;
    EXPECT_EQ(table_bytes(), before);
    EXPECT_EQ(game_changed, changed);
  }
}

TEST_F(ClassDataImport, SymbolsTheSetLacksAreResetAsOpeningResetsThem) {
  // A symbol set of five: symbols 0 to 4 exist, so symbol 12 does not.
  unit_sym_count = 5;
  Script s;
  s.answer_box(wfc::id_ok, "Information Item List");
  s.answer_box(wfc::id_ok, "Import Completed.");
  EXPECT_EQ(import_classes_delimited(
                write("r.txt", std::string(rifles) + "Ok,4,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n"), ',', false),
            2);
  // Set back to 0 once the import has run.
  unit_sym_count = 0;
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // The information list names the class whose symbol was reset.
  EXPECT_NE(s.boxes()[0].text.find("Rifles"), std::string::npos);
  // Rifles' symbol 12 is reset to 0, and symbol 4 is kept.
  EXPECT_EQ(class_array[3].symbol, 0);
  EXPECT_EQ(class_array[4].symbol, 4);
}

// Classes for all players imported from a file named in any letters: the record (and the agreement, which
// asks with the same words) names the file in the code page the replay keeps, as its reader shows it.
TEST_F(ClassDataImport, TheRecordNamesTheFileAsTyped) {
  // The file name holds two non-ASCII letters written as UTF-8.
  Script s;
  s.answer_box(wfc::id_ok, "Import Completed.");
  EXPECT_EQ(
      import_classes_delimited(
          write("Klassen \xC3\xA4 \xD0\xB6.txt", "Alle,1,0,,0,,0,,0,,0,,0,,0,,0,,200,30000,0\n"), ',', false),
      1);
  // The replay record as raw bytes, so both the single-byte and the UTF-8 forms can be searched.
  const std::string stream(reinterpret_cast<const char*>(replay_array.get()), replay_array.size());
  // Owner 200 is recorded as a class for all players. The name's letters appear in the replay's
  // single-byte code page, and a letter that page lacks becomes '?'.
  EXPECT_NE(stream.find("1 class for all players imported from Klassen \xE4 ?.txt"), std::string::npos);
  EXPECT_EQ(stream.find("\xC3\xA4"), std::string::npos) << "the record holds the system's bytes";
}

TEST_F(ClassDataImport, OkAtTheQuestionKeepsTheRecordsBeforeTheBadLine) {
  Script s;
  s.answer_box(wfc::id_ok, "Conversion Error Warning!");
  // A good record, a record with a non-numeric symbol, then another good record.
  const std::string text = std::string(rifles) + "A,abc,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n" + rifles;
  // OK at the warning keeps the first record and stops reading, so the third record is never
  // imported.
  EXPECT_EQ(import_classes_delimited(write("b.txt", text), ',', false), 1);
  EXPECT_EQ(class_end_index(), 4u);
}

TEST_F(ClassDataImport, WithoutTheCopyForCancelTheImportDoesNotStart) {
  const auto before = table_bytes();
  // Makes the next table allocation fail, which is the copy kept for Cancel.
  test::refuse_next_table_allocation();
  Script s;
  s.answer_box(wfc::id_ok, "Error Creating Buffer!");
  // Without that copy, the import reports the error and reads nothing.
  EXPECT_EQ(import_classes_delimited(write("r.txt", rifles), ',', false), 0);
  EXPECT_EQ(table_bytes(), before);
}

// Each block appends to the same table, so the names land at indexes 3, 4 and 5.
TEST_F(ClassDataImport, CodePages) {
  {
    Script s;
    s.answer_box(wfc::id_ok, "Import Completed.");
    // "Café" in UTF-8 with a byte-order mark.
    EXPECT_EQ(import_classes_delimited(write("u8.txt",
                                             "\xEF\xBB\xBF"
                                             "Caf\xC3\xA9,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n"),
                                       ',', false),
              1);
    // The UTF-8 text is stored converted to single bytes, without the mark.
    EXPECT_EQ(name_of(3), "Caf\xE9");
  }
  {
    Script s;
    s.answer_box(wfc::id_ok, "Import Completed.");
    // UTF-8 without a mark: only valid multi-byte sequences.
    EXPECT_EQ(import_classes_delimited(write("u8b.txt",
                                             "\xC3\x9C"
                                             "ber,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n"),
                                       ',', false),
              1);
    EXPECT_EQ(name_of(4),
              "\xDC"
              "ber");
  }
  {
    Script s;
    s.answer_box(wfc::id_ok, "Import Completed.");
    // Windows-1252 as it is.
    EXPECT_EQ(import_classes_delimited(write("cp.txt", "Caf\xE9,1,0,,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n"), ',',
                                       false),
              1);
    // Bytes that are not valid UTF-8 are taken as Windows-1252 and stored unchanged.
    EXPECT_EQ(name_of(5), "Caf\xE9");
  }
  {
    const auto before = table_bytes();
    Script s;
    s.answer_box(wfc::id_ok, "Import File Error");
    std::string utf16 = "\xFF\xFE";
    // Each ASCII character followed by a zero byte, after the FF FE mark: UTF-16 little-endian,
    // which is refused with the table untouched.
    for (char ch : std::string(rifles)) utf16 += std::string(1, ch) + '\0';
    EXPECT_EQ(import_classes_delimited(write("u16.txt", utf16), ',', false), 0);
    EXPECT_EQ(table_bytes(), before);
  }
}

TEST_F(ClassDataImport, QuoteMarksRemovedOnYesKeptOnNo) {
  const std::string quoted = "\"Rifles\",12,1,4,1,3,0,,0,,0,,0,,0,,0,,0,30000,0\r\n";
  const std::string path = write("q.txt", quoted);
  {
    Script s;
    s.answer_box(wfc::id_no, "Remove Quote Marks");
    // No returns false and leaves the file byte for byte as written.
    EXPECT_FALSE(remove_quote_marks(path));
  }
  std::ifstream kept(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), quoted);
  {
    Script s;
    s.answer_box(wfc::id_yes, "Remove Quote Marks");
    EXPECT_TRUE(remove_quote_marks(path));
  }
  std::ifstream rewritten(path, std::ios::binary);
  // Yes rewrites the file without the quote marks and keeps its CR LF ending.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rewritten), {}), rifles);
}

// The dialog through the menu of the main window, on the demo game.
class ImportFormCommand : public test::DemoPlayers {
 protected:
  // Logged on as player 0 before the demo game opens, so the menu command runs as that player.
  void SetUp() override {
    DemoPlayers::SetUp();
    Script s;
    test::log_in_as(s, 0, "umpire");
    open_demo(s);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
    return dir.file(name);
  }
  test::ProgramFolder dir;
};

TEST_F(ImportFormCommand, DelimitedWithQuoteMarksAnsweredYes) {
  // Class count before the import; the new class should land at this index.
  const std::size_t classes = class_end_index();
  const std::string path = write("q.txt", "\"Scouts\",0,1,4,0,,0,,0,,0,,0,,0,,0,,0,30000,0\n");
  Script s;
  s.answer_file(path);
  s.answer_box(wfc::id_yes, "Remove Quote Marks");
  s.answer_box(wfc::id_ok, "Import Completed.");
  // OK stays disabled until new_file has picked a file through the queued file answer.
  s.on_open("ID_import_form", [](Form& f) {
    EXPECT_FALSE(f.enabled("ok"));
    f.click("new_file");
    EXPECT_TRUE(f.enabled("ok"));
    f.screenshot((kvr_test::output_dir() / "import_form.png").string());
    f.click("ok");
  });
  // Menu command 1113 opens the import dialog, and the handler above drives it.
  Form(window()).pick_menu(1113);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  ASSERT_EQ(class_end_index(), classes + 1);
  // The quote marks answered Yes are gone from the stored name.
  EXPECT_EQ(name_of(static_cast<int>(classes)), "Scouts");
}

TEST_F(ImportFormCommand, DelimiterChecksAndFixedReplace) {
  const std::string semicolons = write("s.txt", "A;0;0;;0;;0;;0;;0;;0;;0;;0;;0;30000;0\n");
  const std::string colons = write("c.txt", "B:0:0::0::0::0::0::0::0::0::0:30000:0\n");
  {
    // ';' and ':' go without a warning; 'x' asks, and Cancel leaves the dialog open; an empty one is refused.
    Script s;
    s.answer_file(semicolons);
    s.answer_box(wfc::id_ok, "Delimiter Error!");
    s.answer_box(wfc::id_cancel, "Delimiter Warning!");
    s.answer_box(wfc::id_cancel, "Delimiter Warning!");
    s.answer_box(wfc::id_ok, "Import Completed.");
    s.on_open("ID_import_form", [](Form& f) {
      f.click("new_file");
      // The boxes are answered in click order: the empty delimiter gets the error, and "x" and " "
      // each get a warning.
      f.type("textb_2", "");
      f.click("ok");
      f.type("textb_2", "x");
      f.click("ok");
      f.type("textb_2", " ");
      f.click("ok");
      EXPECT_TRUE(f.is_open());
      f.type("textb_2", ";");
      f.click("ok");
    });
    Form(window()).pick_menu(1113);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  {
    Script s;
    s.answer_file(colons);
    s.answer_box(wfc::id_ok, "Import Completed.");
    s.on_open("ID_import_form", [](Form& f) {
      f.click("new_file");
      f.type("textb_2", ":");
      f.click("ok");
    });
    Form(window()).pick_menu(1113);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  {
    Script s;
    s.answer_file(write("f.txt", fixed_record("Only", 0, {}, 0, 30000, 0) + "\n"));
    // The list of affected pieces may open more than once. Each time, it is closed with cb_1, and
    // any other box is answered OK.
    s.on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
    s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
    s.on_open("ID_import_form", [](Form& f) {
      f.click("new_file");
      f.check("fixed");
      f.check("replace");
      f.click("ok");
    });
    Form(window()).pick_menu(1113);
  }
  // The replace leaves one class, and every piece of the demo game now points to it.
  EXPECT_EQ(class_end_index(), 1u);
  EXPECT_EQ(name_of(0), pad("Only", 25, true));
  for (int p = 0; p < unit_count; ++p) EXPECT_EQ(unit_info[static_cast<std::size_t>(p)].class_index, 0);
}

// The board shown after a Replace import is the board drawn from the new classes, without pressing R.
TEST_F(ImportFormCommand, AReplaceRedrawsTheBoard) {
  // Copies the board bitmap's bytes for comparison.
  auto shown = [] {
    const gdi::Bitmap& b = map_view_bitmap;
    return std::vector<std::uint8_t>(b.data(), b.data() + b.size_bytes());
  };
  // Draws the board once first, so "before" shows the classes as they were.
  redraw_board();
  const std::vector<std::uint8_t> before = shown();
  Script s;
  s.answer_file(write("f.txt", fixed_record("Only", 0, {}, 0, 30000, 0) + "\n"));
  s.on_every_open("ID_generic_list_display_form", [](Form& f) { f.click("cb_1"); });
  s.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_ok; });
  s.on_open("ID_import_form", [](Form& f) {
    f.click("new_file");
    f.check("fixed");
    f.check("replace");
    f.click("ok");
  });
  Form(window()).pick_menu(1113);
  ASSERT_EQ(class_end_index(), 1u);
  const std::vector<std::uint8_t> after = shown();
  EXPECT_NE(after, before);
  // A second explicit redraw gives the same bytes, so the import had already redrawn the board
  // from the new classes.
  redraw_board();
  EXPECT_TRUE(after == shown());
}

TEST_F(ImportFormCommand, AMissingFileKeepsTheDialogOpen) {
  Script s;
  s.answer_file(dir.file("gone.txt"));
  // The file dialog's answer names a file that does not exist.
  s.answer_box(wfc::id_ok, "File Not Found!");
  s.on_open("ID_import_form", [](Form& f) {
    f.click("new_file");
    f.click("ok");
    EXPECT_TRUE(f.is_open());
    f.click("cancel");
  });
  Form(window()).pick_menu(1113);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Blue replaces the class table with one class. Every piece of another class would then be linked to none
// and named in the list of such pieces, Red's hidden ones too: a player who may not change every piece is
// refused the replace, and nothing he is shown names a piece he sees only under its hidden symbol.
class ImportAsBlue : public test::DemoPlayers {
 protected:
  // Logged on as player 1 instead of the gamemaster.
  void SetUp() override {
    DemoPlayers::SetUp();
    Script s;
    test::log_in_as(s, 1, "blue");
    open_demo(s);
  }
  test::ProgramFolder dir;
};

TEST_F(ImportAsBlue, TheReplaceThatWouldListHiddenPiecesIsRefusedAndNamesNone) {
  ASSERT_EQ(logged_on_player, 1);
  std::vector<std::string> hidden_names;
  // Marks each of Red's pieces that is not in the pool as hidden and collects its name.
  for (int p = 0; p < unit_count; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    const bool red = class_array[static_cast<std::size_t>(u.class_index)].owner == 2;
    if (red && !(u.flags & unit_in_pool)) {
      u.hidden = 2;
      hidden_names.emplace_back(u.name);
    }
  }
  // At least two hidden pieces, so the box text check has names to look for.
  ASSERT_GT(hidden_names.size(), 1u);
  ASSERT_EQ(unit_visibility(12), 1);  // Red's first piece on the board
  const std::size_t classes = class_end_index();
  // One class owned by player 1, in the fixed layout.
  std::ofstream(dir.file("one.txt"), std::ios::binary) << fixed_record("Only", 0, {}, 1, 30000, 0) << "\n";
  Script s;
  s.answer_file(dir.file("one.txt"));
  s.answer_box(wfc::id_ok, "Import Refused");
  s.on_open("ID_import_form", [](Form& f) {
    f.click("new_file");
    f.check("fixed");
    f.check("replace");
    f.click("ok");
    // The dialog is still open after the refusal, so it is closed here.
    f.click("cancel");
  });
  Form(window()).pick_menu(1113);
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  // A refused replace leaves the table at its old size.
  EXPECT_EQ(class_end_index(), classes);
  // No box shown during the attempt may contain a hidden piece's name.
  for (const wfc::BoxRecord& box : s.boxes())
    for (const std::string& name : hidden_names) EXPECT_EQ(box.text.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace kvrgame
