// Every fixture file cut short at each offset and with bytes changed: each read fails cleanly or gives a
// well-formed result, and the full board load either loads a consistent board or leaves the loaded one.
// Meant to run under the sanitizers (make test SAN=1), which turn any read outside a buffer into a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "game/data/files/base_map_list.h"
#include "game/data/files/board_file.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/map_file.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/main/program_state.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

namespace kvrgame {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes existing_file_bytes(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

// Calls `check` with every cut of `bytes` (each length below the whole) and with each byte replaced in
// turn by a few values that mean something to the readers (0, 253, 254, 255, and the byte's complement).
void for_each_damage(const Bytes& bytes, const std::function<void(const Bytes&)>& check, std::size_t stride = 1) {
  for (std::size_t n = 0; n < bytes.size(); n += stride) check(Bytes(bytes.begin(), bytes.begin() + n));
  for (std::size_t i = 0; i < bytes.size(); i += stride) {
    for (int v : {0, 253, 254, 255, 0x100 | (~bytes[i] & 0xFF)}) {
      Bytes damaged = bytes;
      damaged[i] = static_cast<std::uint8_t>(v);
      check(damaged);
    }
  }
}

template <class Record, class IsEnd>
void expect_ended(const std::vector<Record>& list, IsEnd is_end, const char* what) {
  ASSERT_FALSE(list.empty()) << what;
  EXPECT_TRUE(is_end(list.back())) << what;
}

void expect_well_formed(const Board& b) {
  ASSERT_GT(b.hex_count, 0);
  ASSERT_LE(b.hex_count, max_board_locations);
  EXPECT_EQ(b.hex_count, b.map_cols * b.map_rows);
  EXPECT_EQ(static_cast<int>(b.hex_array.size()), b.hex_count);
  auto at_end = [](const auto& r) { return r.hex == end_location; };
  expect_ended(b.placename_array, at_end, "place names");
  expect_ended(b.hexside_array, at_end, "hexsides");
  expect_ended(b.hex_attribute_array, at_end, "attributes");
  expect_ended(b.hexline_array, at_end, "hex lines");
  expect_ended(b.hexline_type_array, [](const auto& r) { return r.pen_style == 0; }, "line types");
  expect_ended(b.mapsheet_array, [](const auto& r) { return r.style == 0; }, "map sheets");
  EXPECT_LE(b.hexline_type_array.size(), 255u);
  EXPECT_GE(b.grid_type, 1);
  EXPECT_LE(b.grid_type, 3);
  EXPECT_LE(b.zoom_level, 2);
  bool seen[8] = {};
  for (int v : b.draw_order) {
    ASSERT_TRUE(v >= 0 && v < 8);
    EXPECT_FALSE(seen[v]);
    seen[v] = true;
  }
}

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    kvr_test::FixtureOptions o;
    o.cols = 8;
    o.rows = 4;
    files_ = kvr_test::write_fixture(dir_.path(), o);
  }
  kvr_test::TempFolder dir_;
  kvr_test::FixtureFiles files_;
};

TEST_F(DamagedFiles, BoardReader) {
  int loaded = 0, refused = 0;
  for_each_damage(existing_file_bytes(files_.board_path), [&](const Bytes& bytes) {
    wfc::ByteReader in(bytes);
    Board b;
    BoardReadReport report;
    if (!read_board(in, b, report)) {
      EXPECT_NE(report.error, BoardReadError::none);
      ++refused;
      return;
    }
    ++loaded;
    expect_well_formed(b);
    // What was read writes and reads again.
    wfc::ByteReader again(encode_board(b, report.set_name));
    Board b2;
    BoardReadReport report2;
    EXPECT_TRUE(read_board(again, b2, report2));
    board_set_name_for_link(bytes);
  });
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(DamagedFiles, SetReaderAndDisplayOrder) {
  for_each_damage(existing_file_bytes(files_.set_path), [&](const Bytes& bytes) {
    wfc::ByteReader in(bytes);
    SymbolSet set;
    SetReadError error;
    if (!read_set(in, set, error)) {
      EXPECT_NE(error, SetReadError::none);
      return;
    }
    EXPECT_EQ(static_cast<int>(set.hex_sym_dat.size()), set.sym_set_sizes.terrain.count);
    EXPECT_EQ(static_cast<int>(set.unit_sym_dat.size()), set.sym_set_sizes.units.count);
    EXPECT_EQ(static_cast<int>(set.mask_sym_dat.size()), set.sym_set_sizes.masks.count);
  });
  for_each_damage(existing_file_bytes(files_.sdx_path), [&](const Bytes& bytes) {
    std::vector<int> order;
    if (parse_sdx_piece_order(std::string(bytes.begin(), bytes.end()), kvr_test::fixture_terrain_count,
                              kvr_test::fixture_unit_count, order)) {
      for (int k : order) EXPECT_TRUE(k >= 0 && k < kvr_test::fixture_unit_count);
    }
  });
}

TEST_F(DamagedFiles, BaseMapListAndBitmaps) {
  for_each_damage(existing_file_bytes(files_.sml_path), [&](const Bytes& bytes) {
    wfc::ByteReader in(bytes);
    std::vector<base_maps_struct> list;
    BaseMapListError error;
    if (!read_base_map_list(in, list, error)) {
      EXPECT_TRUE(list.empty());
      return;
    }
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.back().name[0], 0);
    for (const auto& m : list) EXPECT_LT(strnlen(m.name, sizeof m.name), sizeof m.name);
  });
  for (const char* strip : {"FIXTURE-M1.BMP", "FIXTURE-U1.BMP"}) {
    for_each_damage(
        existing_file_bytes(dir_.path() + strip),
        [&](const Bytes& bytes) {
          gdi::Bitmap bmp;
          gdi::read_bmp(bytes, bmp);
        },
        3);
  }
}

// Rectangle edges far outside any strip: widths and heights worked out from them would overflow, and a cell
// without width could never be drawn. The set is refused with its box and the loaded one stays.
TEST_F(DamagedFiles, ASetWithRectanglesNoStripCanHoldIsRefused) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::function<void(SymbolSet&)> damage;
  };
  const Case cases[] = {
      {"a piece as wide as an int can count",
       [](SymbolSet& s) {
         s.unit_sym_dat[1].left[0] = lowest;
         s.unit_sym_dat[1].right[0] = highest;
       }},
      {"a piece standing upside down across the whole range",
       [](SymbolSet& s) {
         s.unit_sym_dat[0].top[2] = highest;
         s.unit_sym_dat[0].bottom[2] = lowest;
       }},
      {"a cell one past the widest",
       [](SymbolSet& s) {
         s.hex_sym_dat[0].left[1] = -highest;
         s.hex_sym_dat[0].right[1] = highest;
       }},
      {"a cell whose right edge is left of its left edge",
       [](SymbolSet& s) {
         s.hex_sym_dat[0].left[0] = 100;
         s.hex_sym_dat[0].right[0] = 10;
       }},
      {"a cell without width",
       [](SymbolSet& s) { s.hex_sym_dat[0].right[2] = s.hex_sym_dat[0].left[2] - 1; }},
  };
  wfc::testing::Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files_));
  const Board board = current_board;
  const SymbolSet set = current_set;
  const Bytes set_bytes = existing_file_bytes(files_.set_path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wfc::ByteReader in(set_bytes);
    SymbolSet damaged;
    SetReadError error;
    ASSERT_TRUE(read_set(in, damaged, error));
    c.damage(damaged);
    ASSERT_TRUE(kvr_test::write_behind(files_.set_path, encode_set(damaged, 1)));
    script
        .answer_box(wfc::id_ok, "Symbol File Error",
                    "Error Code: The symbol SET file holds a count or size out of range.")
        .answer_box(wfc::id_ok, "Execution message:", "Symbol loading failed");
    EXPECT_FALSE(kvr_test::load_fixture(files_));
    EXPECT_TRUE(script.all_answers_used());
    EXPECT_TRUE(current_board == board);
    EXPECT_TRUE(current_set.same_records(set));
    EXPECT_EQ(current_set.max_unit_sym_width[0], set.max_unit_sym_width[0]);
  }
}

// Once the reader has had to skip damaged bytes, a record read from the bytes of another can stand at a
// real location out of order, or behind the end record. Every location list is then left as the order check
// leaves a list it sorts, and the sorted board is offered for saving.
TEST_F(DamagedFiles, ListsARecoveredBoardKeepsAreSorted) {
  // The fixture's lists, as written: place names at 1 and 11, hexsides at 2, 10, 21, attributes at 12, 12,
  // 31, each closed by its end record and 254.
  struct Case {
    const char* what;
    Bytes written;
    Bytes damaged;
    const char* section;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a byte more before the second place name moves it to location 0",
       {0, 11, 252, 0, 'T'},
       {0, 0, 11, 252, 0, 'T'},
       "PLACENAMES",
       [] {
         ASSERT_EQ(placename_array.size(), 3u);
         EXPECT_EQ(placename_array[0].hex, 0);
         EXPECT_EQ(placename_array[1].hex, 1);
         EXPECT_STREQ(placename_array[1].text, "Abbeville");
         EXPECT_EQ(placename_array[2].hex, end_location);
       }},
      {"a byte more before the third attribute moves it to location 0",
       {0, 12, 0, 5, 0, 31, 0, 2, 252, 0, 0, 0, 254},
       {0, 12, 0, 5, 0, 0, 31, 0, 2, 252, 0, 0, 0, 254},
       "ADDITIONAL HEX ATTRIBUTES",
       [] {
         ASSERT_EQ(hex_attribute_array.size(), 4u);
         EXPECT_EQ(hex_attribute_array[0].hex, 0);
         EXPECT_EQ(hex_attribute_array[1], (hex_attr_struct{12, 4}));
         EXPECT_EQ(hex_attribute_array[2], (hex_attr_struct{12, 5}));
         EXPECT_EQ(hex_attribute_array[3].hex, end_location);
       }},
      // The end record before the last names no location and is dropped: the record for location 3 behind
      // it is kept (and sorted in), the one off the board goes.
      {"a hexside count that runs past the end record onto a record for location 3",
       {0, 4, 0, 2, 0, 4, 0, 10, 0, 6, 0, 21, 1, 4, 252, 0, 0, 0, 254},
       {0, 6, 0, 2, 0, 4, 0, 10, 0, 6, 0, 21, 1, 4, 252, 0, 0, 0, 0, 3, 0, 1, 9, 9, 9, 9, 7, 254},
       "HEXSIDES",
       [] {
         ASSERT_EQ(hexside_array.size(), 5u);
         EXPECT_EQ(hexside_array[0].hex, 2);
         EXPECT_EQ(hexside_array[1].hex, 3);
         EXPECT_EQ(hexside_array[2].hex, 10);
         EXPECT_EQ(hexside_array[3].hex, 21);
         EXPECT_EQ(hexside_array[4].hex, end_location);
         EXPECT_EQ(hexside_count, 5);
       }},
  };
  const Bytes board_bytes = existing_file_bytes(files_.board_path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = board_bytes;
    auto at = std::search(bytes.begin(), bytes.end(), c.written.begin(), c.written.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), c.written.begin(), c.written.end()), bytes.end());
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(c.written.size()));
    bytes.insert(at, c.damaged.begin(), c.damaged.end());
    ASSERT_TRUE(kvr_test::write_behind(files_.board_path, bytes));
    wfc::testing::Script script;
    script
        .answer_box(wfc::id_ok, "Map File Error",
                    std::string("Error Code: ") + c.section + ": Will try to correct the error...")
        .answer_box(wfc::id_no, "Save File");
    ASSERT_TRUE(kvr_test::load_fixture(files_));
    EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
    c.check();
  }
}

// The whole load, with whatever boxes it shows answered OK (a question then reads as No).
TEST_F(DamagedFiles, FullLoadKeepsTheModelConsistent) {
  wfc::testing::Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files_));
  const Board good = current_board;
  const Bytes board_bytes = existing_file_bytes(files_.board_path);
  const Bytes set_bytes = existing_file_bytes(files_.set_path);
  wfc::testing::set_failure_reporter([](const std::string&) {});
  auto check_load = [&] {
    // More answers than any load shows boxes; what they answer does not matter here.
    // A file the load asks for (a set or a base bitmap that a damaged name leaves unfound) is cancelled.
    wfc::testing::Script answers;
    answers.answer_unqueued([](const wfc::testing::BoxRecord&) { return wfc::id_ok; });
    for (int i = 0; i < 30; ++i) answers.answer_box(wfc::id_ok);
    if (load_map_file()) {
      expect_well_formed(current_board);
      EXPECT_EQ(static_cast<int>(hex_sym_dat.size()), terrain_sym_count);
    } else {
      EXPECT_TRUE(current_board == good);
    }
    map_file_path = files_.board_path;
    file_resolved = 1;
  };
  for_each_damage(
      board_bytes,
      [&](const Bytes& bytes) {
        ASSERT_TRUE(kvr_test::write_behind(files_.board_path, bytes));
        check_load();
        // A load that succeeded may have replaced the good board; start each case from it.
        if (!(current_board == good)) {
          ASSERT_TRUE(kvr_test::write_behind(files_.board_path, board_bytes));
          check_load();
        }
      },
      19);
  ASSERT_TRUE(kvr_test::write_behind(files_.board_path, board_bytes));
  for_each_damage(
      set_bytes,
      [&](const Bytes& bytes) {
        ASSERT_TRUE(kvr_test::write_behind(files_.set_path, bytes));
        check_load();
      },
      31);
  wfc::testing::set_failure_reporter([](const std::string& what) { ADD_FAILURE() << what; });
}

}  // namespace
}  // namespace kvrgame
