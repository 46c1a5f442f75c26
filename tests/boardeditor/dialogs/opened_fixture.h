#pragma once
// The fixture board with its set, opened as the editor opens a board.
#include "boardeditor/board/board_commands.h"
#include "tests/boardeditor/dialogs/dialog_fixture.h"

namespace kvrmap_test {

// The fixture board and its set, opened as the editor opens a board.
struct OpenedFixture {
  kvr_test::TempFolder dir;
  kvr_test::FixtureFiles files;
  explicit OpenedFixture(int grid = kvr_test::hex_columns) {
    kvr_test::FixtureOptions o;
    o.grid_type = grid;
    files = kvr_test::write_fixture(dir.path(), o);
    EXPECT_EQ(kvrmap::OpenBoardPath(files.board_path), kvrmap::OpenResult::opened);
    kvrmap::map_changed = 0;
  }
};

}  // namespace kvrmap_test
