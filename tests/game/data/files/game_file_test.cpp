#include "game/data/files/game_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "demo/demo_game.h"
#include "game/data/model/random.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/script.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;
using Bytes = std::vector<std::uint8_t>;

Bytes encode_seeded(std::uint32_t seed, std::vector<std::size_t>* ends = nullptr) {
  seed_random(seed);
  return encode_game_file(ends);
}

bool decode(const Bytes& bytes) {
  wfc::ByteReader in(bytes);
  return decode_game_file(in);
}

// Whatever a damaged file did, every table still has its end record where the rest of the program looks.
void expect_consistent_model() {
  ASSERT_TRUE(class_array);
  ASSERT_TRUE(unit_info);
  ASSERT_GE(unit_count, 0);
  ASSERT_LT(static_cast<std::size_t>(unit_count), unit_info.size());
  EXPECT_EQ(unit_info[unit_count].location, unit_end_location);
  EXPECT_EQ(class_array[class_array.size() - 1].symbol, class_end_symbol);
  EXPECT_EQ(player_array[player_array.size() - 1].name[0], 0);
  EXPECT_EQ(pool_array[pool_array.size() - 1].count, pool_end_count);
  EXPECT_EQ(turn_name_array[turn_name_array.size() - 1].name[0], 0);
  EXPECT_FALSE(alliance_array.empty());
}

class GameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvr_test::fill_saved_game(dir_.file("ROUND.OPS"));
    original_ = encode_seeded(42, &ends_);
  }
  kvr_test::TempFolder dir_;
  Bytes original_;
  std::vector<std::size_t> ends_;  // behind each section's 254, section 1 first
};

// The 28 sections, the makers, the sizes of the replay's actions and, last, the board size (none here: the
// game is written without a board).
TEST_F(GameFileTest, StartsWithTheVersionAndEndsWithTheBoardSection) {
  ASSERT_EQ(ends_.size(), 31u);
  EXPECT_EQ(original_[0], 253);
  EXPECT_EQ(original_[1], 2);
  EXPECT_EQ(original_[2], 9);
  EXPECT_EQ(ends_.back(), original_.size());
  const Bytes sizes_section = {'S', 'I', 'Z', 'E', 'S'};
  EXPECT_TRUE(std::equal(sizes_section.begin(), sizes_section.end(),
                         original_.begin() + static_cast<long>(ends_[28])));
  const Bytes board_section = {'B', 'O', 'A', 'R', 'D', 0, 0, 0, 0, 254};
  EXPECT_TRUE(std::equal(board_section.begin(), board_section.end(), original_.end() - 10));
}

TEST_F(GameFileTest, WrittenReadAndWrittenAgainGivesTheSameBytes) {
  ASSERT_TRUE(decode(original_));
  // What the reader rebuilt, beside the bytes: removed pieces keep their slots, passwords come back plain
  // (the blank and digits included), alliances stay mutual.
  EXPECT_EQ(unit_count, 6);
  EXPECT_EQ(unit_info[2].location, unit_free_location);
  EXPECT_EQ(std::string(unit_info[1].name, 25), "A piece with a long name!");
  EXPECT_EQ(player_array[0].password[0], 0);
  EXPECT_EQ(std::string(player_array[1].password, 20), "OPEN SESAME 12345678");
  EXPECT_STREQ(player_array[2].password, "X-RAY");
  EXPECT_TRUE(players_allied(2, 0));
  EXPECT_EQ(alliance_array[0].ally_count, 1);
  EXPECT_EQ(info_page_index_path.file_name(), "NOTES.IPX");
  EXPECT_EQ(card_set_path.name(), "CARDS");
  EXPECT_EQ(pool_array[0].owner, 1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_EQ(los_check_mode, -2);
  EXPECT_EQ(replay_stream_length() + 1, static_cast<int>(replay_array.size()));
  EXPECT_EQ(game_changed, 0);

  EXPECT_EQ(encode_seeded(42), original_);
}

// The alliance matrix of a file may be larger than the player table: an alliance with the table's end record
// (no player) is not counted, so the next save writes counts its entries give, and the game reads back the
// same.
TEST_F(GameFileTest, AnAllianceWithTheEndOfThePlayerTableIsNotCounted) {
  ASSERT_TRUE(decode(original_));
  std::size_t players = 0;
  while (players < player_array.size() && player_array[players].name[0] != 0) ++players;
  const std::size_t n = players + 1;
  Bytes section = {0, static_cast<std::uint8_t>(n)};
  for (std::size_t r = 0; r < n; ++r) {
    section.insert(section.end(), {0, 0});  // the row's count, which the reader works out
    for (std::size_t o = 0; o < n; ++o) {
      const bool allied = o == players || (r < players && o < players && alliance_array[r].allies[o] != 0);
      section.insert(section.end(), {0, static_cast<std::uint8_t>(allied ? 1 : 0)});
    }
  }
  section.push_back(254);
  Bytes patched(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(ends_[24]));
  patched.insert(patched.end(), section.begin(), section.end());
  patched.insert(patched.end(), original_.begin() + static_cast<std::ptrdiff_t>(ends_[25]), original_.end());
  ASSERT_TRUE(decode(patched));
  EXPECT_EQ(alliance_array[0].ally_count, 1);
  EXPECT_EQ(encode_seeded(42), original_);
}

// The piece and class records come back byte for byte as they were made, padding included: names of every
// length from none to the full 25 (stored without their 0, the next field right behind), and values that
// hold the bytes the file uses as markers.
TEST_F(GameFileTest, PieceAndClassRecordsReadBackByteForByte) {
  kvr_test::SavedGameSizes sizes;
  sizes.classes = 27;
  sizes.pieces = 27;
  kvr_test::fill_saved_game(dir_.file("NAMES.OPS"), sizes);
  for (int i = 0; i <= 25; ++i) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(i)];
    class_struct& c = class_array[static_cast<std::size_t>(i)];
    std::memset(u.name, 0, sizeof u.name);
    std::memset(c.name, 0, sizeof c.name);
    for (int k = 0; k < i; ++k) {
      u.name[k] = static_cast<char>('A' + k);
      c.name[k] = static_cast<char>(k % 2 ? 0xFD : 'a' + k);
    }
    u.values[i % value_count][i % 4] = static_cast<std::uint8_t>(253 + i % 3);
    c.values[(i + 1) % value_count][i % 4] = static_cast<std::uint8_t>(253 + i % 3);
  }
  const std::vector<unit_info_struct> pieces(unit_info.get(), unit_info.get() + unit_info.size());
  const std::vector<class_struct> classes(class_array.get(), class_array.get() + class_array.size());
  ASSERT_TRUE(decode(encode_seeded(3)));
  ASSERT_EQ(unit_info.size(), pieces.size());
  ASSERT_EQ(class_array.size(), classes.size());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(std::memcmp(&unit_info[i], &pieces[i], sizeof(unit_info_struct)), 0) << "piece " << i;
  for (std::size_t i = 0; i < classes.size(); ++i)
    EXPECT_EQ(std::memcmp(&class_array[i], &classes[i], sizeof(class_struct)), 0) << "class " << i;
}

// A game without card classes has no cards: a piece still marked as a card is taken out as it opens, the
// other pieces staying as they were.
TEST_F(GameFileTest, ACardPieceWithoutCardClassesIsTakenOutOnOpening) {
  unit_info[4].value_types[0] = card_value_type;
  const unit_info_struct other = unit_info[5];
  ASSERT_TRUE(decode(encode_seeded(5)));
  EXPECT_EQ(unit_info[4].location, unit_free_location);
  EXPECT_EQ(unit_info[4].value_types[0], 0);
  EXPECT_EQ(std::memcmp(&unit_info[5], &other, sizeof other), 0);
}

TEST_F(GameFileTest, TheSamePasswordIsStoredDifferentlyEachSaveAndReadsBackTheSame) {
  Bytes other = encode_seeded(7);
  EXPECT_NE(other, original_);
  ASSERT_TRUE(decode(other));
  EXPECT_EQ(std::string(player_array[1].password, 20), "OPEN SESAME 12345678");
  EXPECT_STREQ(player_array[2].password, "X-RAY");
  EXPECT_EQ(player_array[0].password[0], 0);
}

TEST_F(GameFileTest, SavesToDiskAndReadsBack) {
  game_changed = 1;
  seed_random(42);
  ASSERT_TRUE(write_game_file());
  EXPECT_EQ(game_changed, 0);
  ASSERT_TRUE(read_game_file());
  EXPECT_EQ(encode_seeded(42), original_);
}

TEST_F(GameFileTest, AWriteThatFailsSaysSoAndKeepsTheGameChanged) {
  game_changed = 1;
  game_file_path = dir_.file("no-such-folder/GAME.OPS");
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Game File Error");
  EXPECT_FALSE(write_game_file());
  EXPECT_EQ(game_changed, 1);
  EXPECT_TRUE(s.all_answers_used());
}

// The section behind the 28th names who recorded each replay action. Damaged, the game opens knowing no
// maker, the rest of it whole, and the user is told in a box what the unknown makers mean for a clear and
// for undo. Without it, or cut inside it, the file was cut short (or written by a program that does not
// keep it) and is told so; taken, it opens knowing no maker.
TEST_F(GameFileTest, ADamagedReplayMakersSectionOpensTheGameWithTheMakersUnknown) {
  const std::size_t makers = ends_[27];  // start of the makers section
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 4u);
  ASSERT_EQ(ends_[28], makers + 4 + 3 * openers.size() + 1);
  struct Row {
    const char* what;
    std::size_t cut_at;   // 0: not cut
    std::size_t changed;  // offset from the section's start, 0 for none
    std::uint8_t to;
    bool known;  // the makers read
    const char* box;
  };
  const Row rows[] = {
      {"as written", 0, 0, 0, true, nullptr},
      {"without the section", makers, 0, 0, false, "Game File Cut Short"},
      {"cut inside its entries", makers + 8, 0, 0, false, "Game File Cut Short"},
      {"cut inside its count", makers + 3, 0, 0, false, "Game File Cut Short"},
      {"cut behind its entries", makers + 16, 0, 0, true, "Game File Cut Short"},
      {"an entry's kind not its action's", 0, 4, 22, false, "Replay Makers Unknown"},
      {"a count that is not the actions'", 0, 3, 3, false, "Replay Makers Unknown"},
      {"a count larger than the file", 0, 0, 200, false, "Replay Makers Unknown"},
      {"a player past the table", 0, 5, 200, false, "Replay Makers Unknown"},
      {"not closed by its 254", 0, 16, 0, false, "Replay Makers Unknown"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Bytes file = original_;
    if (row.changed || row.to) file[makers + row.changed] = row.to;
    if (row.cut_at) file.resize(row.cut_at);
    wfc::testing::Script s;
    const bool cut = row.box && std::string(row.box) == "Game File Cut Short";
    if (row.box) s.answer_box(cut ? wfc::id_yes : wfc::id_ok, row.box);
    EXPECT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(s.boxes().size(), row.box ? 1u : 0u);
    if (row.box) {
      EXPECT_EQ(s.boxes()[0].text.find("Clear Replay") != std::string::npos, !row.known) << s.boxes()[0].text;
      EXPECT_EQ(s.boxes()[0].text.find("who made each replay action is unknown") != std::string::npos,
                cut && !row.known)
          << s.boxes()[0].text;
    }
    if (cut) {
      EXPECT_NE(s.boxes()[0].text.find(std::string(row.cut_at == makers ? "before" : "inside") +
                                       " its part \"REPLAY MAKERS\""),
                std::string::npos)
          << s.boxes()[0].text;
    }
    EXPECT_EQ(replay_action_openers().size(), 4u);
    EXPECT_GT(unit_count, 0);
    for (int opener : replay_action_openers())
      EXPECT_EQ(replay_action_maker(opener).standing,
                row.known ? replay_standing::nobody : replay_standing::unknown);
    expect_consistent_model();
  }
}

// What a writer that keeps only the 28 sections of the format writes for the game `full` (whose sections end
// at `ends`) holds: its sections up to the 28th, the pools' owners one byte a pool, nothing behind.
Bytes as_the_28_sections(const Bytes& full, const std::vector<std::size_t>& ends, std::size_t pools) {
  Bytes out(full.begin(), full.begin() + static_cast<long>(ends[19] + pools));
  out.push_back(254);
  out.insert(out.end(), full.begin() + static_cast<long>(ends[20]), full.begin() + static_cast<long>(ends[27]));
  return out;
}

// A game of a writer that keeps only the 28 sections of the format, and the forms this program wrote
// before it said that its own sections follow them (ending with the makers, the sizes, or the board size),
// are whole: each opens with no question and reads as the game written, its makers unknown; its save tells
// nobody of a cut. A game this program writes today is still told as cut short when it ends behind any of
// its sections before the last.
TEST_F(GameFileTest, AWholeFileIsTakenAsWhole) {
  kvr_test::TempFolder demo_dir;
  kvr_demo::DemoFiles demo;
  ASSERT_TRUE(kvr_demo::write_demo_game(demo_dir.path(), demo));
  Bytes demo_file;
  ASSERT_TRUE(wfc::read_whole_file(demo.game_path, demo_file));
  for (const auto& [game, written] : {std::pair<const char*, Bytes>{"the demo", demo_file},
                                      std::pair<const char*, Bytes>{"a played game", original_}}) {
    SCOPED_TRACE(game);
    wfc::testing::Script quiet;
    ASSERT_TRUE(decode(written));
    std::vector<std::size_t> ends;
    const Bytes full = encode_seeded(42, &ends);
    ASSERT_EQ(ends.size(), 31u);
    const auto pools = static_cast<std::size_t>(pool_end_index());
    const std::size_t actions = replay_action_openers().size();
    ASSERT_GT(actions, 0u);
    const Bytes parts = as_the_28_sections(full, ends, pools);
    // This program's earlier forms: without the mark behind the pools' owners, each ending at one of its
    // sections.
    Bytes unmarked = full;
    const std::size_t mark_at = ends[19] + pools;
    ASSERT_EQ(std::string(full.begin() + static_cast<long>(mark_at), full.begin() + static_cast<long>(mark_at + 5)),
              "TAIL1");
    unmarked.erase(unmarked.begin() + static_cast<long>(mark_at), unmarked.begin() + static_cast<long>(mark_at + 5));
    const auto up_to = [&](std::size_t end) { return Bytes(unmarked.begin(), unmarked.begin() + static_cast<long>(end - 5)); };
    const std::pair<const char*, Bytes> forms[] = {{"the 28 sections", parts},
                                                   {"ending with the makers", up_to(ends[28])},
                                                   {"ending with the sizes", up_to(ends[29])},
                                                   {"ending with the board size", unmarked}};
    for (const auto& [form, file] : forms) {
      SCOPED_TRACE(form);
      wfc::testing::Script s;
      ASSERT_TRUE(decode(file));
      EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].text;
      EXPECT_EQ(taken_from_cut_file.part, 0);
      std::vector<std::size_t> read_ends;
      const Bytes read = encode_seeded(42, &read_ends);
      EXPECT_EQ(as_the_28_sections(read, read_ends, pools), parts);
      ASSERT_EQ(replay_action_openers().size(), actions);
      if (file.size() < ends[28] - 5) {
        for (int opener : replay_action_openers())
          EXPECT_EQ(replay_action_maker(opener).standing, replay_standing::unknown);
      }
      // Saved, it is a game of today's form, which nobody is told was cut.
      ASSERT_TRUE(decode(read));
      EXPECT_TRUE(s.boxes().empty());
      EXPECT_EQ(taken_from_cut_file.part, 0);
      EXPECT_EQ(encode_seeded(42), read);
    }
    // Today's form says that its own sections follow: cut behind any of them, it is told.
    for (std::size_t k = 27; k + 1 < ends.size(); ++k) {
      SCOPED_TRACE(k);
      wfc::testing::Script s;
      s.answer_box(wfc::id_no, "Game File Cut Short");
      EXPECT_FALSE(decode(Bytes(full.begin(), full.begin() + static_cast<long>(ends[k]))));
      EXPECT_TRUE(s.all_answers_used());
    }
  }
}

// One damaged byte in the sizes of the replay's actions or in the record of the cut file a game was taken
// from (a tag's letter, a body's byte, a closing byte) loses nothing behind it: the game opens with the cut
// still told, as it was, or, when the record itself cannot be read, with all that such a cut can take; and
// saved again it reads back the same.
TEST_F(GameFileTest, ADamagedByteInTheSizesOrTheCutRecordLosesNothingBehindIt) {
  ASSERT_TRUE(decode(original_));
  taken_from_cut_file = {21, true};
  std::vector<std::size_t> ends;
  const Bytes bytes = encode_seeded(42, &ends);
  ASSERT_EQ(ends.size(), 32u);
  const std::size_t sizes_at = ends[28], short_at = ends[29], board_at = ends[30];
  ASSERT_EQ(std::string(bytes.begin() + static_cast<long>(short_at), bytes.begin() + static_cast<long>(short_at + 5)),
            "SHORT");
  for (std::size_t at = sizes_at; at < board_at; ++at) {
    for (std::uint8_t to : {std::uint8_t{0}, std::uint8_t{'X'}, std::uint8_t{254}}) {
      if (bytes[at] == to) continue;
      SCOPED_TRACE(at - sizes_at);
      SCOPED_TRACE(int{to});
      Bytes file = bytes;
      file[at] = to;
      // The record's part, or where it fell, damaged; the byte that says it fell inside its part changed to
      // one that says before it, which no check can tell.
      const bool part_damaged = at == short_at + 5;
      const bool inside_damaged = at == short_at + 6;
      const bool unknown = part_damaged || (inside_damaged && to != 0);
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Game Taken From a Cut File");
      ASSERT_TRUE(decode(file));
      EXPECT_TRUE(s.all_answers_used());
      ASSERT_EQ(s.boxes().size(), 1u);
      const std::string& text = s.boxes()[0].text;
      EXPECT_NE(text.find(unknown ? "All that such a cut can take" : "What the cut took"), std::string::npos) << text;
      if (!unknown) {
        EXPECT_NE(text.find(inside_damaged ? "before its part \"POOL PLAYER DEFS\"" : "inside its part \"POOL PLAYER DEFS\""),
                  std::string::npos)
            << text;
      }
      EXPECT_EQ(taken_from_cut_file.place_unknown, unknown);
      EXPECT_EQ(taken_from_cut_file.part, unknown ? 18 : 21);
      EXPECT_EQ(replay_action_openers().size(), 4u);
      const CutFileTaken read = taken_from_cut_file;
      const Bytes again = encode_seeded(42);
      wfc::testing::Script s2;
      s2.answer_box(wfc::id_ok, "Game Taken From a Cut File");
      ASSERT_TRUE(decode(again));
      EXPECT_EQ(s2.boxes().size(), 1u);
      EXPECT_EQ(taken_from_cut_file.part, read.part);
      EXPECT_EQ(taken_from_cut_file.inside, read.inside);
      EXPECT_EQ(taken_from_cut_file.place_unknown, read.place_unknown);
      EXPECT_EQ(encode_seeded(42), again);
    }
  }
}

// The last section keeps the size of the board the game was saved on, found also from the file's end alone.
// A file without it or cut inside it was cut short, and says so; one with other bytes there knows no size,
// but one letter of its tag damaged is still its tag. Nothing else of it is lost.
TEST_F(GameFileTest, TheBoardSizeTheGameWasSavedOnReadsBackOrIsUnknown) {
  int cols = 0, rows = 0;
  // Written without a board, the game says nothing of one.
  EXPECT_FALSE(board_size_at_end_of_game(original_, cols, rows));
  map_cols = 32;
  map_rows = 20;
  const Bytes saved = encode_seeded(42);
  ASSERT_EQ(saved.size(), original_.size());
  const std::size_t size_at = saved.size() - 10;  // "BOARD", two pairs, 254
  ASSERT_TRUE(board_size_at_end_of_game(saved, cols, rows));
  EXPECT_EQ(cols, 32);
  EXPECT_EQ(rows, 20);
  struct Row {
    const char* what;
    std::size_t cut_at;   // 0: not cut
    std::vector<std::size_t> changed;  // offsets from the section's start
    bool known;
    const char* told;  // where the cut fell, as the box says it; null for no box
  };
  const Row rows_[] = {
      {"as written", 0, {}, true, nullptr},
      {"without the section", size_at, {}, false, "behind its part \"SIZES\""},
      {"cut inside it", size_at + 7, {}, false, "inside its part \"BOARD\""},
      {"one letter of its tag damaged", 0, {1}, true, nullptr},
      {"another tag", 0, {1, 3}, false, nullptr},
      {"not closed by its 254", 0, {9}, false, nullptr},
  };
  for (const Row& row : rows_) {
    SCOPED_TRACE(row.what);
    Bytes file = saved;
    for (std::size_t at : row.changed) file[size_at + at] = 'X';
    if (row.cut_at) file.resize(row.cut_at);
    EXPECT_EQ(board_size_at_end_of_game(file, cols, rows), row.known);
    wfc::testing::Script s;
    if (row.told) s.answer_box(wfc::id_yes, "Game File Cut Short");
    EXPECT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), row.told ? 1u : 0u);
    if (row.told) {
      EXPECT_NE(s.boxes()[0].text.find(row.told), std::string::npos) << s.boxes()[0].text;
      EXPECT_NE(s.boxes()[0].text.find("the size of the map/board it was saved on is unknown"),
                std::string::npos);
      EXPECT_EQ(s.boxes()[0].text.find("who made each replay action"), std::string::npos);
    }
    EXPECT_EQ(saved_board_cols, row.known ? 32 : -1);
    EXPECT_EQ(saved_board_rows, row.known ? 20 : -1);
    EXPECT_EQ(replay_action_openers().size(), 4u);
    expect_consistent_model();
  }
  // The answers to "Two Files of One Name" stand before it: both are found from the end alone, and read
  // back with the game.
  const auto same = [](const RememberedFileChoice& a, const RememberedFileChoice& b) {
    return a.kind == b.kind && a.named == b.named && a.beside_hash == b.beside_hash &&
           a.named_hash == b.named_hash;
  };
  const std::vector<RememberedFileChoice> choices = {{0, true, 0x0123456789ABCDEFull, 42},
                                                     {3, false, 7, 0xFFFFFFFFFFFFFFFFull}};
  map_cols = 32;
  map_rows = 20;
  remembered_file_choices = choices;
  const Bytes with_choices = encode_seeded(42);
  ASSERT_TRUE(board_size_at_end_of_game(with_choices, cols, rows));
  EXPECT_EQ(cols, 32);
  const std::vector<RememberedFileChoice> found = file_choices_at_end_of_game(with_choices);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(same(found[0], choices[0]) && same(found[1], choices[1]));
  remembered_file_choices.clear();
  ASSERT_TRUE(decode(with_choices));
  ASSERT_EQ(remembered_file_choices.size(), 2u);
  EXPECT_TRUE(same(remembered_file_choices[0], choices[0]) && same(remembered_file_choices[1], choices[1]));
  EXPECT_EQ(saved_board_cols, 32);
  EXPECT_TRUE(file_choices_at_end_of_game(saved).empty());
  // Cut behind them, the choices are read and the size is not.
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    ASSERT_TRUE(decode(Bytes(with_choices.begin(), with_choices.end() - 10)));
    EXPECT_NE(s.boxes().at(0).text.find("behind its part \"CHOSE\""), std::string::npos) << s.boxes()[0].text;
    EXPECT_EQ(remembered_file_choices.size(), 2u);
    EXPECT_EQ(saved_board_cols, -1);
  }
}

// An auto-save copy is the game file with one section more before the BOARD section, naming the run that
// wrote it: the copy reads as its game, and the next save of that game holds no such section; the mark, the
// choices and the board size are all found from the file's end. A copy cut anywhere from that section on is
// told as cut, never taken as whole; one damaged byte in it, or in the choices before it, loses nothing of
// the game.
TEST_F(GameFileTest, AnAutoSaveCopyReadsAsItsGameWithItsRunFoundFromTheEnd) {
  map_cols = 32;
  map_rows = 20;
  remembered_file_choices = {{0, true, 0x0123456789ABCDEFull, 42}};
  const Bytes game = encode_seeded(42);
  SittingMark mark;
  mark.continues = 0xFEDCBA9876543210ull;
  mark.written = 1796000000;
  mark.turn = 251;
  mark.unsaved = {{2, 3}, {-1, 250}, {0, 1}};
  seed_random(42);
  const Bytes copy = encode_autosave_copy(mark);
  // The game's bytes with the section put in before the last 10, the BOARD section's.
  const std::size_t section = 5 + 16 + 16 + 2 + 3 * 3 + 1 + 1;
  ASSERT_EQ(copy.size(), game.size() + section);
  EXPECT_TRUE(std::equal(game.begin(), game.end() - 10, copy.begin()));
  EXPECT_TRUE(std::equal(game.end() - 10, game.end(), copy.end() - 10));
  const std::size_t at = game.size() - 10;
  EXPECT_EQ(std::string(copy.begin() + static_cast<long>(at), copy.begin() + static_cast<long>(at + 5)), "AUTOS");

  SittingMark read;
  ASSERT_TRUE(sitting_mark_at_end_of_game(copy, read));
  EXPECT_EQ(read.continues, mark.continues);
  EXPECT_EQ(read.written, mark.written);
  EXPECT_EQ(read.turn, mark.turn);
  EXPECT_EQ(read.unsaved, mark.unsaved);
  EXPECT_FALSE(sitting_mark_at_end_of_game(game, read));
  EXPECT_EQ(file_choices_at_end_of_game(copy).size(), 1u);
  int cols = 0, rows = 0;
  ASSERT_TRUE(board_size_at_end_of_game(copy, cols, rows));
  EXPECT_EQ(cols, 32);
  {
    wfc::testing::Script s;
    ASSERT_TRUE(decode(copy));
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_EQ(saved_board_cols, 32);
    EXPECT_EQ(remembered_file_choices.size(), 1u);
    EXPECT_EQ(encode_seeded(42), game);
  }
  for (std::size_t end = at - 1; end < copy.size(); ++end) {
    SCOPED_TRACE(end - at);
    wfc::testing::Script s;
    s.answer_box(wfc::id_no, "Game File Cut Short");
    EXPECT_FALSE(decode(Bytes(copy.begin(), copy.begin() + static_cast<long>(end))));
    EXPECT_TRUE(s.all_answers_used());
  }
  const std::size_t choices_at = at - (5 + 34 + 1 + 1);
  ASSERT_EQ(std::string(copy.begin() + static_cast<long>(choices_at), copy.begin() + static_cast<long>(choices_at + 5)),
            "CHOSE");
  for (std::size_t byte = choices_at; byte < at + section; ++byte) {
    for (std::uint8_t to : {std::uint8_t{0}, std::uint8_t{'X'}, std::uint8_t{254}}) {
      if (copy[byte] == to) continue;
      SCOPED_TRACE(byte - at);
      SCOPED_TRACE(int{to});
      Bytes file = copy;
      file[byte] = to;
      wfc::testing::Script s;
      ASSERT_TRUE(decode(file));
      EXPECT_TRUE(s.boxes().empty()) << s.boxes()[0].caption;
      EXPECT_EQ(replay_action_openers().size(), 4u);
      EXPECT_EQ(saved_board_cols, 32);
      // A choice whose own bytes are damaged is asked again.
      if (byte < choices_at + 5 || byte >= at - 1) {
        EXPECT_EQ(remembered_file_choices.size(), 1u);
      }
      expect_consistent_model();
    }
  }
  remembered_file_choices.clear();
}

// Older versions, made from the current file by taking out what they lack.
TEST_F(GameFileTest, VersionRules) {
  const std::size_t s18 = ends_[16];            // start of the line-of-sight section
  const std::size_t hex_size_at = s18 + 34;     // behind "10 feet" and the settings before it
  const std::size_t dots_copy = ends_[26];      // start of section 28
  const std::size_t grid_byte = ends_[26] - 2;  // last draw option
  // Section 15's dots differ from the copy, so that it shows which one was taken.
  Bytes current = original_;
  current[ends_[13]] = 5;  // first dot's kind in section 15

  struct Case {
    const char* name;
    int version;
    std::size_t cut_at;  // 0: not cut
    bool drop_dots_copy;
    bool drop_207;
    int expect_dot_kind;
    int expect_hex_size;
    int expect_grid;
  };
  const Case cases[] = {
      {"209 takes the copy of the dots", 209, 0, false, false, 0, 200, 1},
      {"210 loads after the notice", 210, 0, false, false, 0, 200, 1},
      {"208 has no dots copy", 208, 0, true, false, 5, 200, 1},
      {"207 has no hex size, units or grid byte", 207, 0, true, true, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = current;
    file[2] = static_cast<std::uint8_t>(c.version % 100);
    if (c.drop_dots_copy) file.resize(dots_copy);
    if (c.drop_207) {
      file.erase(file.begin() + static_cast<long>(grid_byte));
      file.erase(file.begin() + static_cast<long>(hex_size_at), file.begin() + static_cast<long>(hex_size_at + 12));
    }
    grid_display = 0;
    wfc::testing::Script s;
    if (c.version > 209) s.answer_box(wfc::id_ok, "File is A Later Version!");
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(loaded_game_version, c.version);
    EXPECT_EQ(status_dot_defs[0].kind, c.expect_dot_kind);
    EXPECT_EQ(los_hex_size, c.expect_hex_size);
    EXPECT_EQ(grid_display, c.expect_grid);
    EXPECT_EQ(use_elevations, 1);
    EXPECT_EQ(rmb_mode, 3);
  }
}

// A file of version 208 may end anywhere after the turn names; one of 209 that does so was cut short.
TEST_F(GameFileTest, AFileEndingAfterTheTurnNamesTakesTheNewGameLineOfSight) {
  Bytes file(original_.begin(), original_.begin() + static_cast<long>(ends_[16]));
  file[2] = 8;
  wfc::testing::Script s;
  ASSERT_TRUE(decode(file));
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(los_check_mode, 1);
  EXPECT_EQ(los_points_to_block, 100);
  ASSERT_EQ(los_vals_array.size(), 5u);
  EXPECT_EQ(los_vals_array[3].spot_percent, 30);
  EXPECT_EQ(los_vals_array[3].target_percent, 60);
  EXPECT_EQ(use_elevations, 0);
  EXPECT_EQ(rmb_mode, 0);
  EXPECT_EQ(auto_reveal_moving_los, 0);
  EXPECT_TRUE(card_set_path.empty() || card_set_path.name() == "CARDS");
  EXPECT_EQ(std::string(turn_name_array[1].name), "Turn 1: June 6th, 1944 (Day 1)");
}

// Before 2.03 the replay's length was a pair and the gamemaster was known by name.
TEST(GameFileVersions, GamemasterByNameGainsItsFlagUpTo202Only) {
  kvr_test::TempFolder dir;
  for (int version : {202, 203}) {
    SCOPED_TRACE(version);
    kvr_test::fill_saved_game(dir.file("OLD.OPS"));
    kvrgame::player_array[0].flags = 0;
    kvr_test::put_text(kvrgame::player_array[0].name, 25, "gamemaster");
    std::vector<std::size_t> ends;
    Bytes file = encode_seeded(1, &ends);
    file[2] = static_cast<std::uint8_t>(version % 100);
    // What files before 2.08 lack: the dots copy, the grid byte, the line of sight's hex size and units.
    file.resize(ends[26]);
    file.erase(file.begin() + static_cast<long>(ends[26] - 2));
    file.erase(file.begin() + static_cast<long>(ends[16] + 34), file.begin() + static_cast<long>(ends[16] + 46));
    const std::size_t replay = ends[6];
    const int length = ((file[replay] * 250 + file[replay + 1]) * 250 + file[replay + 2]) * 250 + file[replay + 3];
    ASSERT_LT(length, 64000);
    file.erase(file.begin() + static_cast<long>(replay), file.begin() + static_cast<long>(replay + 4));
    file.insert(file.begin() + static_cast<long>(replay),
                {static_cast<std::uint8_t>(length / 250), static_cast<std::uint8_t>(length % 250)});
    wfc::testing::Script s;
    if (version == 202) s.answer_box(wfc::id_ok, "Current Version Update Notice", "Updating Gamemaster Authorization Code.");
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), version == 202 ? 1u : 0u);
    EXPECT_EQ((kvrgame::player_array[0].flags & 8) != 0, version == 202);
    EXPECT_GT(kvrgame::replay_stream_length(), 0);
  }
}

TEST_F(GameFileTest, PoolOwnerBeyondTheMarkersReadsAsAllPlayers) {
  Bytes file = original_;
  file[ends_[19]] = 230;  // the first pool's owner byte
  ASSERT_TRUE(decode(file));
  EXPECT_EQ(pool_array[0].owner, owner_all_players);
  EXPECT_EQ(pool_array[1].owner, owner_all_players);
}

TEST_F(GameFileTest, AnInfoPageNameCannotLeadOutOfTheGamesFolder) {
  // Section 24 holds the index's base name and a 0; a damaged one with folders in it is cut to its name.
  Bytes file(original_.begin(), original_.begin() + static_cast<long>(ends_[22]));
  const std::string stored = "../../up/EVIL";
  file.insert(file.end(), stored.begin(), stored.end());
  file.push_back(0);
  file.push_back(254);
  file.insert(file.end(), original_.begin() + static_cast<long>(ends_[23]), original_.end());
  ASSERT_TRUE(decode(file));
  EXPECT_EQ(info_page_index_path.folder(), wfc::WFilePath(dir_.file("ROUND.OPS")).folder());
  EXPECT_EQ(info_page_index_path.file_name(), "EVIL.IPX");
}

// The optional sections at the end of a file of an older version: one that is whole but lacks its closing
// 254, the file ending there, keeps what it holds. (Every writer of 209 writes them all, closed.)
TEST_F(GameFileTest, ALastSectionWithoutItsClosing254KeepsItsValues) {
  struct Case {
    const char* what;
    int section;  // 1-based
    std::function<void()> clear;
    std::function<bool()> kept;
  };
  const Case cases[] = {
      {"25 info-box sizes", 25, [] { info_box_height = info_box_width = -7; },
       [] { return info_box_height == 120 && info_box_width == 210; }},
      {"26 alliances", 26, [] {}, [] { return players_allied(2, 0); }},
      {"27 draw options", 27, [] { show_hexsides = grid_display = 9; },
       [] { return show_hexsides == 0 && grid_display == 1 && stack_display_by_zoom[0] == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t closing = ends_[static_cast<std::size_t>(c.section - 1)] - 1;
    ASSERT_EQ(original_[closing], 254);
    Bytes file(original_.begin(), original_.begin() + static_cast<long>(closing));
    file[2] = 8;
    c.clear();
    wfc::testing::Script s;
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_TRUE(c.kept());
  }
}

// One action whose count runs past the end of the stream: the game opens with the stream cut before it,
// and a box says how many actions went with it.
TEST_F(GameFileTest, AReplayActionRunningPastTheEndIsDroppedWithWhatFollowsAndTheLossIsTold) {
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 4u);            // three dice rolls, then the comment
  const std::size_t stream = ends_[6] + 4;  // behind the REPLAY section's length
  struct Case {
    const char* what;
    std::size_t action;
    int count_at;  // the high byte of the count the action's size follows from, from its opener
    const char* text;
  };
  const Case cases[] = {
      {"the first roll's dice", 0, 2,
       "A replay action is damaged: action 1 of the 4 recorded.\n\rIt and the 3 actions after it could not "
       "be read whole and were dropped.\n\rNo action before it is kept."},
      {"the third roll's dice", 2, 2,
       "A replay action is damaged: action 3 of the 4 recorded.\n\rIt and the 1 action after it could not be "
       "read whole and were dropped.\n\rThe 2 actions before it are kept, with who made each."},
      {"the comment's length", 3, 4,
       "A replay action is damaged: action 4 of the 4 recorded.\n\rIt was the last one and was dropped.\n\r"
       "The 3 actions before it are kept, with who made each."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = original_;
    file[stream + static_cast<std::size_t>(openers[c.action] + c.count_at)] = 200;
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Replay Damaged", c.text);
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(s.boxes().at(0).icon, wfc::Icon::exclamation);
    EXPECT_EQ(replay_stream_length(), openers[c.action]);
    EXPECT_EQ(replay_action_openers().size(), c.action);
  }
}

// A comment whose length was damaged so that it takes in the roll behind it whole walks to the end: the
// makers, which count one action more, tell where the history went wrong, and the damage is told as the
// replay's, not the makers'.
TEST_F(GameFileTest, AnActionThatTookInTheNextIsToldAsTheReplaysDamage) {
  replay_record_comment(comment_text_kind, "Over the river.");
  const int rolls[] = {2, 6};
  replay_record_die_roll(2, 6, rolls);
  replay_record_comment(comment_text_kind, "Done.");
  std::vector<std::size_t> ends;
  Bytes file = encode_seeded(7, &ends);
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 7u);
  ASSERT_EQ(replay_array[static_cast<std::size_t>(openers[4]) + 1], replay_kind_comment);
  // The comment's length, the pair four bytes behind its opener, grows by the roll's bytes.
  const std::size_t at = ends[6] + 4 + static_cast<std::size_t>(openers[4]) + 4;
  const int grown = file[at] * 250 + file[at + 1] + (openers[6] - openers[5]);
  file[at] = static_cast<std::uint8_t>(grown / 250);
  file[at + 1] = static_cast<std::uint8_t>(grown % 250);
  wfc::testing::Script s;
  s.answer_box(
      wfc::id_ok, "Replay Damaged",
      "A replay action is damaged: action 5 of the 7 recorded.\n\rIt and the 2 actions after it could not be "
      "read whole and were dropped.\n\rThe 4 actions before it are kept, with who made each.");
  ASSERT_TRUE(decode(file));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(replay_stream_length(), openers[4]);
  EXPECT_EQ(replay_action_openers().size(), 4u);
}

// A file without the makers (cut short behind the 28th section, or written by a program that does not keep
// them, and taken all the same) is walked as the replay player walks it: bytes between its actions and an
// action of a kind no writer of ours knows are passed over. Saved, the game holds only the actions walked,
// with their makers, and reads back as the same game: the next read finds nothing to cut, and tells that
// the game was taken from a cut file.
TEST_F(GameFileTest, AReplayWithoutMakersKeepsTheActionsThePlayerWalksThroughASaveAndARead) {
  const std::vector<int> openers = replay_action_openers();
  ASSERT_EQ(openers.size(), 4u);
  std::vector<int> kinds;
  for (int opener : openers) kinds.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
  const std::size_t section = ends_[6];  // the REPLAY section's length, then the stream
  const Bytes stream(original_.begin() + static_cast<std::ptrdiff_t>(section) + 4,
                     original_.begin() + static_cast<std::ptrdiff_t>(section) + 4 + replay_stream_length());
  struct Row {
    const char* what;
    std::size_t before;  // the action the bytes go before; 4 for behind the last
    Bytes bytes;
  };
  const Row rows[] = {
      {"bytes before the first action", 0, {0xF3, 6, 0, 2}},
      {"bytes between two actions", 2, {1, 2, 3}},
      {"an action of a kind unknown here", 1, {253, 40, 9, 9}},
      {"bytes behind the last action", 4, {7, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::size_t at =
        row.before < openers.size() ? static_cast<std::size_t>(openers[row.before]) : stream.size();
    Bytes changed = stream;
    changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), row.bytes.begin(), row.bytes.end());
    ByteBuffer file;
    file.bytes.assign(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(section));
    put_quad(file, static_cast<int>(changed.size()) + 1);
    file.bytes.insert(file.bytes.end(), changed.begin(), changed.end());
    // The rest of the file as written, but for the makers, which a file of an older writer lacks.
    file.bytes.insert(file.bytes.end(),
                      original_.begin() + static_cast<std::ptrdiff_t>(section + 4 + stream.size()),
                      original_.begin() + static_cast<std::ptrdiff_t>(ends_[27]));
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    ASSERT_TRUE(decode(file.bytes));
    EXPECT_EQ(s.boxes().size(), 1u);
    std::vector<int> read;
    for (int opener : replay_action_openers()) read.push_back(replay_array[static_cast<std::size_t>(opener) + 1]);
    EXPECT_EQ(read, kinds);
    const Bytes saved = encode_seeded(42);
    s.answer_box(wfc::id_ok, "Game Taken From a Cut File");
    ASSERT_TRUE(decode(saved));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), 2u);
    EXPECT_EQ(replay_action_openers().size(), kinds.size());
    EXPECT_EQ(encode_seeded(42), saved);
  }
  // A byte put in between two actions of such a file, its length left as it was: nothing tells which
  // actions are the recorded ones, and the box says what is known.
  {
    Bytes file(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(ends_[27]));
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(section + 4) + openers[2], 7);
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    s.answer_box(wfc::id_ok, "Replay Damaged");
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_NE(s.boxes().at(1).text.find("1 byte was put into the replay"), std::string::npos) << s.boxes()[1].text;
    expect_consistent_model();
  }
}

// Every cut of the file: a file that ends inside one of the first 17 sections fails with a message naming
// the section and leaves an empty game; one that ends later, wherever, loads what it holds once the user,
// told that it was cut short, takes it.
TEST_F(GameFileTest, CutFilesFailCleanly) {
  const std::size_t after17 = ends_[16];
  for (std::size_t n = 0; n < original_.size(); ++n) {
    SCOPED_TRACE(n);
    Bytes file(original_.begin(), original_.begin() + static_cast<long>(n));
    wfc::testing::Script s;
    if (n < after17) {
      for (int i = 0; i < 4; ++i) s.answer_box(wfc::id_ok);
    } else {
      s.answer_box(wfc::id_yes, "Game File Cut Short");
    }
    bool ok = decode(file);
    EXPECT_EQ(ok, n >= after17);
    if (!ok) {
      EXPECT_EQ(unit_count, 0);
      EXPECT_EQ(s.boxes().size() > 0, n > 0);
    } else {
      ASSERT_EQ(s.boxes().size(), 1u);
      EXPECT_EQ(s.boxes()[0].caption, "Game File Cut Short");
    }
    expect_consistent_model();
  }
}

// Reads a damaged file answering each box as a user who takes what he can (Yes to a cut file): a first read
// learns which boxes come, the second answers them.
void decode_taking_what_it_can(const Bytes& file) {
  std::vector<int> answers;
  {
    wfc::testing::Script probe;
    probe.answer_unqueued([](const wfc::BoxRecord&) { return wfc::id_yes; });
    decode(file);
    for (const wfc::BoxRecord& b : probe.boxes()) answers.push_back(b.answer);
  }
  wfc::testing::Script s;
  for (int answer : answers) s.answer_box(answer);
  decode(file);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(GameFileTest, FlippedFilesNeverReadOutsideTheFileOrTheTables) {
  std::mt19937 gen(2024);
  for (std::size_t i = 0; i < original_.size(); ++i) {
    for (std::uint8_t mask : {std::uint8_t{0xFF}, std::uint8_t{0x01}, std::uint8_t{0x80}}) {
      SCOPED_TRACE(i);
      Bytes file = original_;
      file[i] ^= mask;
      decode_taking_what_it_can(file);
      expect_consistent_model();
    }
  }
  for (int round = 0; round < 300; ++round) {
    Bytes file = original_;
    for (int k = 0; k < 6; ++k) file[3 + gen() % (file.size() - 3)] = static_cast<std::uint8_t>(gen());
    decode_taking_what_it_can(file);
    expect_consistent_model();
  }
}

}  // namespace
