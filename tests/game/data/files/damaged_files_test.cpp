// Every fixture file cut short at each offset and with bytes changed: each read fails cleanly or gives a
// well-formed result, and the full board load either loads a consistent board or leaves the loaded one.
// Meant to run under the sanitizers (make test SAN=1), which turn any read outside a buffer into a failure.
#include <gtest/gtest.h>

#include <functional>

#include "game/data/files/base_map_list.h"
#include "game/data/files/board_file.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/map_file.h"
#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/gdi/bmp_file.h"
#include "platform/testing/script.h"
#include "platform/wfc/file_stream.h"
#include "fixtures/fixtures.h"

namespace kvrgame {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes file_bytes(const std::string& path) {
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
  for_each_damage(file_bytes(files_.board_path), [&](const Bytes& bytes) {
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
  for_each_damage(file_bytes(files_.set_path), [&](const Bytes& bytes) {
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
  for_each_damage(file_bytes(files_.sdx_path), [&](const Bytes& bytes) {
    std::vector<int> order;
    if (parse_sdx_piece_order(std::string(bytes.begin(), bytes.end()), kvr_test::fixture_terrain_count,
                              kvr_test::fixture_unit_count, order)) {
      for (int k : order) EXPECT_TRUE(k >= 0 && k < kvr_test::fixture_unit_count);
    }
  });
}

TEST_F(DamagedFiles, BaseMapListAndBitmaps) {
  for_each_damage(file_bytes(files_.sml_path), [&](const Bytes& bytes) {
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
        file_bytes(dir_.path() + strip),
        [&](const Bytes& bytes) {
          gdi::Bitmap bmp;
          gdi::read_bmp(bytes, bmp);
        },
        3);
  }
}

// The whole load, with whatever boxes it shows answered OK (a question then reads as No).
TEST_F(DamagedFiles, FullLoadKeepsTheModelConsistent) {
  wfc::testing::Script script;
  ASSERT_TRUE(kvr_test::load_fixture(files_));
  const Board good = current_board;
  const Bytes board_bytes = file_bytes(files_.board_path);
  const Bytes set_bytes = file_bytes(files_.set_path);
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
        ASSERT_TRUE(wfc::write_file_safely(files_.board_path, bytes));
        check_load();
        // A load that succeeded may have replaced the good board; start each case from it.
        if (!(current_board == good)) {
          ASSERT_TRUE(wfc::write_file_safely(files_.board_path, board_bytes));
          check_load();
        }
      },
      19);
  ASSERT_TRUE(wfc::write_file_safely(files_.board_path, board_bytes));
  for_each_damage(
      set_bytes,
      [&](const Bytes& bytes) {
        ASSERT_TRUE(wfc::write_file_safely(files_.set_path, bytes));
        check_load();
      },
      31);
  wfc::testing::set_failure_reporter([](const std::string& what) { ADD_FAILURE() << what; });
}

}  // namespace
}  // namespace kvrgame
