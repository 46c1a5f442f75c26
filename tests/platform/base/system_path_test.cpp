#include "platform/base/system_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"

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
      // Letters of the code page whose bytes would read back as UTF-8 ("A tilde", "copyright" as one
      // "e acute"; "i diaeresis" and two quotes as a byte-order mark) are stored as letters it cannot hold.
      {"/tmp/Caf\xC3\x83\xC2\xA9.OPS", "/tmp/Caf??.OPS", false},
      {"/tmp/NOTE\xC3\xAF\xC2\xBB\xC2\xBFS.IPX", "/tmp/NOTE???S.IPX", false},
      // Beside one that is not, they are kept.
      {"/tmp/\xC3\xA4 \xC3\x83\xC2\xA9.OPS", "/tmp/\xE4 \xC3\xA9.OPS", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(path_from_qt(qt_path(row.path)), row.path);
    EXPECT_EQ(stored_path(row.path), row.stored);
    // Shown, every letter is as the system names it, those outside the code page included.
    EXPECT_EQ(from_cp1252(shown_path(row.path)), qt_path(row.path));
    EXPECT_EQ(path_fits_code_page(row.path), row.fits);
    if (row.fits) {
      EXPECT_EQ(path_from_stored(row.stored), row.path);
    }
    // A file that holds the system's bytes already gives them back unchanged.
    EXPECT_EQ(path_from_stored(row.path), row.path);
  }
}

// The limits are the system's, in its bytes: a name of 255 bytes fits and one of 256 does not, whatever
// letters make it; a path as long as PATH_MAX with its NUL does not fit.
TEST(SystemPath, LimitsAreTheSystemsCountedInBytes) {
  const std::string cyrillic = "\xD0\xB6";  // two bytes
  std::string long_folder;
  for (int i = 0; i < 127; ++i) long_folder += cyrillic;
  struct Row {
    std::string path;
    bool fits;
  };
  // Names of 99 bytes up to a path of PATH_MAX - 1 bytes, which takes its NUL within the limit.
  std::string deep;
  while (deep.size() + 100 < max_path_bytes) deep += "/" + std::string(99, 'a');
  deep += "/" + std::string(max_path_bytes - 2 - deep.size(), 'b');
  const Row rows[] = {
      {"/tmp/" + long_folder + "/x.MAP", true},              // a name of 254 bytes
      {"/tmp/" + long_folder + "a/x.MAP", true},             // 255
      {"/tmp/" + long_folder + cyrillic + "/x.MAP", false},  // 256
      {deep, true},
      {deep + "c", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path.size());
    EXPECT_EQ(path_within_system_limits(row.path), row.fits);
  }
}

}  // namespace
}  // namespace wfc
