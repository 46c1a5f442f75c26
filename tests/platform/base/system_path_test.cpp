#include "platform/base/system_path.h"

#include <gtest/gtest.h>

#include <string>

namespace wfc {
namespace {

// A path keeps the system's bytes through Qt both ways; it takes the texts' code page only where a file
// stores it or a window shows it, and what a file stored comes back as the system's path, whether the file
// holds it in the code page or (written before paths crossed here) in UTF-8.
TEST(SystemPath, CrossesIntoTheCodePageOnlyWhereStoredOrShown) {
  struct Row {
    const char* path;    // UTF-8, as the file system takes it
    const char* stored;  // the bytes a suite file holds
    bool fits;           // the stored bytes give the path back
  };
  const Row rows[] = {
      {"/home/anna/Spiel \xC3\xA4/Zug 1.OPS", "/home/anna/Spiel \xE4/Zug 1.OPS", true},
      {"/tmp/Partie \xC3\xA9/Tour \xC3\xA9.OPS", "/tmp/Partie \xE9/Tour \xE9.OPS", true},
      {"/tmp/\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xD0\xB6/DEMO.MAP", "/tmp/???? ?/DEMO.MAP", false},
      {"C:\\GAMES\\DEMO.MAP", "C:\\GAMES\\DEMO.MAP", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(path_from_qt(qt_path(row.path)), row.path);
    EXPECT_EQ(stored_path(row.path), row.stored);
    EXPECT_EQ(shown_path(row.path), row.stored);
    EXPECT_EQ(path_fits_code_page(row.path), row.fits);
    if (row.fits) {
      EXPECT_EQ(path_from_stored(row.stored), row.path);
    }
    // A file that holds the system's bytes already gives them back unchanged.
    EXPECT_EQ(path_from_stored(row.path), row.path);
  }
}

}  // namespace
}  // namespace wfc
