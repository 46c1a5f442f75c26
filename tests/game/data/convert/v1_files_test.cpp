/*
 * Checks the version-1 file helpers against bytes written into a temporary folder. It covers four
 * things: whether a file's link names a given old file, how a byte copy is relinked, how a whole
 * folder is relinked with one box per rewritten file, and how nested journal scopes keep or undo
 * file changes. The fixture resets the global program state before and after each test, so a
 * journal left by one test cannot reach the next.
 */
#include "game/data/convert/v1_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/main/program_state.h"
#include "platform/testing/script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/v1_files.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;
using kvr_test::Bytes;

// Copies each char into one byte, so escapes such as \xFE keep their byte values in the binary
// contents built from literals.
Bytes bytes_of(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

class V1Files : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
  kvr_test::TempFolder dir;
};

TEST_F(V1Files, MarkedCurrentAndOtherFilesAreNeverRelinked) {
  // The link is the name between the two 0xFE bytes after the title, with other bytes behind it.
  const std::string game = std::string("\x01War\xFE") + "OLDMAP.MAP\xFE" + "rest";
  struct Case {
    const char* file;
    std::string bytes;
    bool links;
  };
  // Only a case-blind match of the whole name counts: CASE matches oldmap, and OTHER's OLDMAPS
  // does not. A (Conv) name in any case gives false, and so do a first byte 0xFD, a file with no
  // 0xFE and a 25-letter name.
  for (const Case& c :
       {Case{"WAR.OPS", game, true}, Case{"WAR(Conv).OPS", game, false}, Case{"WAR(conv).OPS", game, false},
        Case{"CURRENT.OPS", "\xFD" + game.substr(1), false},
        Case{"OTHER.OPS", std::string("\x01War\xFE") + "OLDMAPS.MAP\xFE", false},
        Case{"CASE.OPS", std::string("\x01War\xFE") + "oldmap.MAP\xFE", true},
        Case{"NOLINK.OPS", "\x01War", false},
        Case{"LONG.OPS", std::string("\x01War\xFE") + std::string(25, 'A') + ".MAP\xFE", false}}) {
    kvr_test::write_bytes(dir.file(c.file), bytes_of(c.bytes));
    EXPECT_EQ(v1_file_links_to(dir.file(c.file), "OLDMAP"), c.links) << c.file;
  }
}

// A relinked file is the old one with only its link replaced, every byte behind the link kept.
TEST_F(V1Files, RelinkingReplacesTheLinkAlone) {
  Bytes game = bytes_of(std::string("\x05Title\xFE") + "OLDMAP.MAP\xFE");
  // The tail repeats 253 and 254, the bytes used at the start and around the link, to show that
  // nothing after the closing 0xFE is taken as another link.
  game.insert(game.end(), {0, 1, 2, 253, 254, 255, 254});
  Bytes expected = bytes_of(std::string("\x05Title\xFE") + "NEWMAP.MAP\xFE");
  expected.insert(expected.end(), {0, 1, 2, 253, 254, 255, 254});
  EXPECT_EQ(relinked_v1_bytes(game, "NEWMAP", 'O'), expected);

  // A board's link ends with ':' rather than 0xFE.
  const Bytes board = bytes_of(std::string("T{\x02\x02\xFE") + "OLDSET.SYM:" + "\x01\x02\x03");
  EXPECT_EQ(relinked_v1_bytes(board, "NEWSET", 'M'),
            bytes_of(std::string("T{\x02\x02\xFE") + "NEWSET.SYM:" + "\x01\x02\x03"));
  // An empty result means no relinking, both for a leading 0xFD and for a link with no closing
  // ':'.
  EXPECT_TRUE(relinked_v1_bytes(bytes_of("\xFD\xFE"
                                         "OLDSET.SYM:"),
                                "NEWSET", 'M')
                  .empty());
  EXPECT_TRUE(relinked_v1_bytes(bytes_of("\x01\xFE"
                                         "OLDSET.SYM"),
                                "NEWSET", 'M')
                  .empty());
}

TEST_F(V1Files, RelinkingAFolderRewritesOnlyTheFilesThatNameTheOldOne) {
  const std::string link = std::string("\x01G\xFE") + "OLDMAP.MAP\xFE" + "x";
  const std::string other = std::string("\x01G\xFE") + "ELSE.MAP\xFE" + "x";
  kvr_test::write_bytes(dir.file("A.OPS"), bytes_of(link));
  kvr_test::write_bytes(dir.file("B.ops"), bytes_of(link));
  kvr_test::write_bytes(dir.file("C.OPS"), bytes_of(other));
  kvr_test::write_bytes(dir.file("D(Conv).OPS"), bytes_of(link));
  kvr_test::write_bytes(dir.file("E.MAP"), bytes_of(link));
  // One box per rewritten file, A.OPS before B.ops, and all_answers_used shows none other was
  // reported. C.OPS, D(Conv).OPS and E.MAP stay as written.
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Additional File Modification",
               "The following file was modified to use the new link:\n\rA.OPS");
  s.answer_box(wfc::id_ok, "Additional File Modification",
               "The following file was modified to use the new link:\n\rB.ops");
  relink_v1_files(dir.file("OLDMAP.MAP"), dir.file("NEWMAP.MAP"), 'O');
  EXPECT_TRUE(s.all_answers_used());
  const Bytes relinked = bytes_of(std::string("\x01G\xFE") + "NEWMAP.MAP\xFE" + "x");
  EXPECT_EQ(kvr_test::read_bytes(dir.file("A.OPS")), relinked);
  EXPECT_EQ(kvr_test::read_bytes(dir.file("B.ops")), relinked);
  EXPECT_EQ(kvr_test::read_bytes(dir.file("C.OPS")), bytes_of(other));
  EXPECT_EQ(kvr_test::read_bytes(dir.file("D(Conv).OPS")), bytes_of(link));
  EXPECT_EQ(kvr_test::read_bytes(dir.file("E.MAP")), bytes_of(link));
}

// Outside an open's scope each conversion's own scope undoes what it did; inside one, only the outermost
// scope decides.
TEST_F(V1Files, TheOutermostScopeKeepsOrPutsBackEveryFile) {
  kvr_test::write_bytes(dir.file("OLD.OPS"), {1, 2, 3});
  {
    // outer never calls keep, so leaving it undoes everything done inside, even what inner kept.
    V1JournalScope outer;
    {
      V1JournalScope inner;
      ASSERT_TRUE(v1_write_file(dir.file("NEW.OPS"), {9}));
      ASSERT_TRUE(mark_v1_files_converted({dir.file("OLD.OPS")}, {{1, 2, 3}}, dir.file("NEW.OPS")));
      // Inside an open outer scope this keep decides nothing; the (Conv) rename lasts only until
      // outer closes.
      inner.keep();
    }
    EXPECT_TRUE(fs::exists(dir.file("OLD(Conv).OPS")));
  }
  EXPECT_FALSE(fs::exists(dir.file("NEW.OPS")));
  EXPECT_FALSE(fs::exists(dir.file("OLD(Conv).OPS")));
  EXPECT_EQ(kvr_test::read_bytes(dir.file("OLD.OPS")), (Bytes{1, 2, 3}));

  {
    // With no enclosing scope, keep on this one makes the write last.
    V1JournalScope only;
    ASSERT_TRUE(v1_write_file(dir.file("OLD.OPS"), {7}));
    only.keep();
  }
  EXPECT_EQ(kvr_test::read_bytes(dir.file("OLD.OPS")), (Bytes{7}));
}

}  // namespace
}  // namespace kvrgame
