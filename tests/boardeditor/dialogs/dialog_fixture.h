/*
 * Holds inline helpers shared by the dialog tests. They build an empty board on a grid, add line
 * types and hexsides through the model's staging records, and name screenshot paths in the test
 * output folder. Each add helper first resets a global staging record, then fills it, calls the
 * model's Add function and asserts success. Because the helpers return void, a failed ASSERT
 * leaves only the helper, and the calling test goes on.
 */
#pragma once
// Boards for the dialog tests: a small empty board of a grid, or the fixture board with its set opened.
#include <gtest/gtest.h>

#include <string>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "fixtures/fixtures.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_output.h"

namespace kvrmap_test {

using wfc::testing::Script;
using wfc::testing::VclForm;

// An empty board of cols x rows on the grid.
inline void EmptyBoard(int grid, int cols, int rows) {
  kvrmap::map_cols = cols;
  kvrmap::map_rows = rows;
  ASSERT_TRUE(kvrmap::NewBoard());
  kvrmap::grid_type = static_cast<std::uint8_t>(grid);
  // Clearing map_changed lets tests check that a dialog set it to 1.
  kvrmap::map_changed = 0;
}

inline void AddLineType(const std::string& name, int colour = 12, int pen = 1) {
  // The reset keeps fields from an earlier add from carrying into this one.
  kvrmap::staging_line_type = {};
  kvrmap::SetField(kvrmap::staging_line_type.name, name);
  kvrmap::staging_line_type.colour = static_cast<std::uint8_t>(colour);
  // Widths 1, 2 and 3 are used for zoom levels 1 to 3.
  kvrmap::staging_line_type.width[0] = 1;
  kvrmap::staging_line_type.width[1] = 2;
  kvrmap::staging_line_type.width[2] = 3;
  kvrmap::staging_line_type.pen_style = static_cast<std::uint8_t>(pen);
  ASSERT_TRUE(kvrmap::AddLineType());
}

inline void AddSide(int hex, int bits, int type) {
  kvrmap::staging_hexside = {};
  kvrmap::staging_hexside.hex = hex;
  // sides is a bitmask of the record's hexsides. For example, hex_info_test stores 1 | 2 | 4.
  kvrmap::staging_hexside.sides = static_cast<std::uint8_t>(bits);
  kvrmap::staging_hexside.line_type = static_cast<std::uint8_t>(type);
  ASSERT_TRUE(kvrmap::AddHexSide());
}

inline std::string Shot(const std::string& name) { return (kvr_test::output_dir() / name).string(); }

}  // namespace kvrmap_test
