#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/base/file_stream.h"
#include "platform/base/open_document.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "tests/support/temp_folder.h"
#include "tests/support/write_targets.h"

namespace fs = std::filesystem;

namespace wfc {
namespace {

// The test's own folder, seen as a filesystem path.
struct TempDir {
  kvr_test::TempFolder folder;
  fs::path path() const { return fs::path(folder.path()).parent_path(); }
  fs::path operator/(const std::string& n) const { return path() / n; }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(WFilePath, SplitsAndChangesParts) {
  WFilePath p("C:\\KVR\\Games\\Battle.OPS");
  EXPECT_EQ(p.path(), "C:/KVR/Games/Battle.OPS");
  EXPECT_EQ(p.folder(), "C:/KVR/Games/");
  EXPECT_EQ(p.name(), "Battle");
  EXPECT_EQ(p.extension(), ".OPS");
  EXPECT_TRUE(p.has_drive());
  p.set_extension("MAP");
  EXPECT_EQ(p.file_name(), "Battle.MAP");
  p.set_name("Other");
  p.set_folder("/tmp/x");
  EXPECT_EQ(p.path(), "/tmp/x/Other.MAP");
  p.set_extension("");
  EXPECT_EQ(p.path(), "/tmp/x/Other");
  EXPECT_EQ(WFilePath("noext").extension(), "");
  EXPECT_EQ(WFilePath("a.b/c").extension(), "");
  EXPECT_FALSE(WFilePath("relative/x").is_absolute());
}

TEST(WFilePath, ResolvesIgnoringCaseOnlyWhenUnambiguous) {
  TempDir d;
  fs::create_directories(d / "Game Sets");
  std::ofstream(d / "Game Sets" / "Europe.set") << "x";
  std::ofstream(d / "Game Sets" / "Europe.SDX") << "x";
  EXPECT_EQ(resolve_existing((d / "Game Sets" / "Europe.set").string()), (d / "Game Sets" / "Europe.set").string());
  EXPECT_EQ(resolve_existing((d / "GAME SETS" / "EUROPE.SET").string()), (d / "Game Sets" / "Europe.set").string());
  EXPECT_EQ(resolve_existing((d.path().string() + "\\game sets\\europe.sdx")),
            (d / "Game Sets" / "Europe.SDX").string());
  EXPECT_EQ(resolve_existing((d / "Game Sets" / "Missing.set").string()), "");
  EXPECT_EQ(resolve_existing((d / "Game Sets" / "EUROPE.SET").string()), (d / "Game Sets" / "Europe.set").string());
  EXPECT_EQ(resolve_existing((d / "No Sets" / "Europe.set").string()), "");
  EXPECT_EQ(resolve_existing((d / "game sets").string()), "");  // a folder is no file
  EXPECT_EQ(resolve_existing((d / "Game Sets").string()), "");
  // Two files that differ only in case: no guess.
  std::ofstream(d / "Game Sets" / "a.map") << "1";
  std::ofstream(d / "Game Sets" / "A.MAP") << "2";
  EXPECT_EQ(resolve_existing((d / "Game Sets" / "a.Map").string()), "");
  EXPECT_EQ(resolve_existing((d / "Game Sets" / "a.map").string()), (d / "Game Sets" / "a.map").string());
}

// Letters outside ASCII have their letter case too, as the system names them (UTF-8): a name typed in
// capitals, or sent from a disk blind to letter case, finds the file and the folder as they are spelt; a
// letter composed of two characters is the letter itself. Two different letters are never one, whatever
// their bytes share.
TEST(WFilePath, LettersOutsideAsciiHaveTheirLetterCase) {
  TempDir d;
  fs::create_directories(d / "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6");
  std::ofstream(d / "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6" / "S\xC3\xA4tz.SET") << "x";
  std::ofstream(d / "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6" / "\xC4\x8A.map") << "x";
  const std::string set = (d / "Ordner \xC3\xA4\xC3\xA9 \xD0\xB6" / "S\xC3\xA4tz.SET").string();
  const struct {
    const char* folder;
    const char* name;
    bool found;
  } rows[] = {
      {"Ordner \xC3\xA4\xC3\xA9 \xD0\xB6", "S\xC3\x84TZ.set", true},   // SÄTZ
      {"ORDNER \xC3\x84\xC3\x89 \xD0\x96", "s\xC3\xA4tz.set", true},   // ORDNER ÄÉ Ж
      {"Ordner \xC3\xA4\xC3\xA9 \xD0\xB6", "Sa\xCC\x88tz.SET", true},  // a and a combining diaeresis
      {"Ordner \xC3\xA4\xC3\xA9 \xD0\xB6", "S\xC3\xA0tz.SET", false},  // \xC3\xA0 is another letter
      {"Ordner \xC3\xA4\xC3\xA9 \xD0\xB6", "\xC4\x9A.map", false},     // not the same letter as \xC4\x8A
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + "/" + row.name);
    const std::string found = resolve_existing((d / row.folder / row.name).string());
    if (!row.found)
      EXPECT_EQ(found, "");
    else
      EXPECT_EQ(found, set);
  }
}

TEST(ByteReader, NeverReadsPastTheEnd) {
  ByteReader r(std::vector<std::uint8_t>{1, 2, 3});
  EXPECT_EQ(r.get(), 1);
  std::uint8_t buf[4] = {9, 9, 9, 9};
  EXPECT_FALSE(r.read(buf, 4));
  EXPECT_EQ(buf[0], 2);
  EXPECT_EQ(buf[1], 3);
  EXPECT_EQ(buf[2], 0);
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.get(), -1);
  r.seek(1);
  EXPECT_FALSE(r.eof());
  EXPECT_EQ(r.get(), 2);
  ByteReader missing;
  EXPECT_FALSE(missing.open("/nonexistent/kvr/file"));
}

TEST(SafeFileWriter, ReplacesTheTargetOnlyOnCommit) {
  TempDir d;
  auto target = (d / "GAME.OPS").string();
  std::ofstream(target) << "old";
  {
    SafeFileWriter w;
    ASSERT_TRUE(w.open(target));
    w.write(std::string("new contents"));
    EXPECT_EQ(slurp(target), "old");
    // Leaving without commit keeps the old file and no temporary behind.
  }
  EXPECT_EQ(slurp(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 1);

  SafeFileWriter w;
  ASSERT_TRUE(w.open(target));
  w.put(0x41);
  w.put(0x142);  // only the low byte is written
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(slurp(target), "AB");
}

TEST(SafeFileWriter, FailureInUnwritableFolderLeavesNothing) {
  SafeFileWriter w;
  EXPECT_FALSE(w.open("/nonexistent/folder/GAME.OPS"));
  EXPECT_TRUE(w.failed());
  EXPECT_FALSE(w.commit());
  EXPECT_FALSE(write_file_safely("/nonexistent/folder/x", {1, 2}));
}

// A group of files is written as one: a replaced file, a new one and one taken away. A rename that fails
// at any step, or a folder in a target's way, leaves every file as it was and nothing beside them; without a
// fault all three changes are made.
TEST(WriteFilesTogether, AllOrNothing) {
  TempDir d;
  const auto contents = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(d.path())) all[e.path().filename().string()] = slurp(e.path());
    return all;
  };
  std::ofstream(d / "A.SET") << "old set";
  std::ofstream(d / "A.T0") << "another game's page";
  const auto before = contents();
  const std::vector<FileToPut> group = {{(d / "A.SET").string(), {'n', 'e', 'w'}},
                                        {(d / "A-C1.BMP").string(), {'b', 'm', 'p'}},
                                        {(d / "A.T0").string(), {}, true},
                                        {(d / "A.OPS").string(), {'g', 'a', 'm', 'e'}}};
  for (int fault = 1; fault <= 4; ++fault) {
    SCOPED_TRACE(fault);
    fail_group_rename_for_tests(fault);
    std::string failed;
    EXPECT_FALSE(write_files_together(group, failed));
    EXPECT_EQ(failed, group[static_cast<std::size_t>(fault - 1)].path);
    EXPECT_EQ(contents(), before);
  }
  fs::create_directory(d / "A.OPS");
  std::string failed;
  EXPECT_FALSE(write_files_together(group, failed));
  EXPECT_EQ(failed, (d / "A.OPS").string());
  fs::remove(d / "A.OPS");
  EXPECT_EQ(contents(), before);

  ASSERT_TRUE(write_files_together(group, failed));
  EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"A.SET", "new"}, {"A-C1.BMP", "bmp"}, {"A.OPS", "game"}}));
}

// The two ways a file is replaced, each given one file's path and its new bytes.
struct Writer {
  const char* name;
  bool (*write)(const std::string& path, const std::string& bytes);
};
const Writer writers[] = {
    {"write_file_safely",
     [](const std::string& path, const std::string& bytes) {
       return write_file_safely(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
     }},
    {"write_files_together",
     [](const std::string& path, const std::string& bytes) {
       std::string failed;
       return write_files_together({{path, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}}, failed);
     }},
};

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// A game kept through a link in another folder is updated there and the link stays; a private file stays
// private; a write-protected file and a file in a read-only folder are refused with their reason, unchanged.
// Write-protection is judged by the mode bits: the tests run as the administrator, whom the system lets write
// anything.
TEST(SafeFileWriter, WritesThroughLinksKeepsPermissionsAndRefusesWriteProtection) {
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir d;
    fs::create_directory(d / "shared");
    std::ofstream(d / "shared" / "GAME.OPS") << "old";
    fs::create_symlink("shared/GAME.OPS", d / "GAME.OPS");
    ASSERT_TRUE(w.write((d / "GAME.OPS").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(d / "GAME.OPS"));
    EXPECT_EQ(slurp(d / "shared" / "GAME.OPS"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "shared"), fs::directory_iterator()), 1);

    std::ofstream(d / "PRIVATE.OPS") << "old";
    fs::permissions(d / "PRIVATE.OPS", fs::perms(0600));
    ASSERT_TRUE(w.write((d / "PRIVATE.OPS").string(), "new"));
    EXPECT_EQ(slurp(d / "PRIVATE.OPS"), "new");
    EXPECT_EQ(mode_of(d / "PRIVATE.OPS"), 0600u);

    std::ofstream(d / "LOCKED.OPS") << "old";
    fs::permissions(d / "LOCKED.OPS", fs::perms(0444));
    EXPECT_FALSE(w.write((d / "LOCKED.OPS").string(), "new"));
    EXPECT_EQ(last_write_failure_reason(), "The file is write-protected.");
    EXPECT_EQ(slurp(d / "LOCKED.OPS"), "old");

    fs::create_directory(d / "closed");
    std::ofstream(d / "closed" / "GAME.OPS") << "old";
    fs::permissions(d / "closed", fs::perms(0555));
    EXPECT_FALSE(w.write((d / "closed" / "GAME.OPS").string(), "new"));
    EXPECT_EQ(last_write_failure_reason(), "The folder is read-only.");
    fs::permissions(d / "closed", fs::perms(0755));
    EXPECT_EQ(slurp(d / "closed" / "GAME.OPS"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(d / "closed"), fs::directory_iterator()), 1);
  }
}

// A write failing as on a full disk leaves the target and no temporary, and says why.
TEST(SafeFileWriter, AFullDiskIsNamedAndChangesNothing) {
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir d;
    std::ofstream(d / "GAME.OPS") << "old";
    fail_writes_for_tests(ENOSPC);
    EXPECT_FALSE(w.write((d / "GAME.OPS").string(), "new"));
    fail_writes_for_tests(0);
    EXPECT_EQ(last_write_failure_reason(), "The disk is full.");
    EXPECT_EQ(slurp(d / "GAME.OPS"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(w.write((d / "GAME.OPS").string(), "new"));
  }
}

// The files of what a program has open are written only by that document's own save, whatever letter case
// or link the name reaches them by; any other write is refused with the name of the document's file, which
// stays byte for byte, and a group it is in changes nothing.
TEST(SafeFileWriter, AFileOfTheOpenDocumentIsWrittenOnlyByItsOwnSave) {
  TempDir d;
  std::ofstream(d / "DEMO.SET") << "set";
  std::ofstream(d / "DEMO-T1.BMP") << "strip";
  std::ofstream(d / "S\xC3\xA4tz-T1.BMP") << "strip";
  fs::create_directory(d / "elsewhere");
  fs::create_symlink(d / "DEMO-T1.BMP", d / "elsewhere" / "picture.bmp");
  const std::vector<std::string> own = {(d / "DEMO.SET").string(), (d / "DEMO-T1.BMP").string(),
                                        (d / "S\xC3\xA4tz-T1.BMP").string()};
  set_open_document("the open test document", [&] { return own; });
  const struct {
    const char* written;
    const char* real;  // the document's file it reaches
  } rows[] = {{"DEMO-T1.BMP", "DEMO-T1.BMP"},
              {"demo-t1.bmp", "DEMO-T1.BMP"},
              {"elsewhere/picture.bmp", "DEMO-T1.BMP"},
              {"demo.set", "DEMO.SET"},
              {"S\xC3\x84TZ-T1.bmp", "S\xC3\xA4tz-T1.BMP"}};
  for (const Writer& w : writers) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(w.name) + ", " + row.written);
      const std::string old = slurp(d / row.real);
      EXPECT_FALSE(w.write((d / row.written).string(), "new"));
      EXPECT_EQ(last_write_failure_reason(), shown_path(row.real) + " is a file of the open test document.");
      EXPECT_EQ(slurp(d / row.real), old);
      {
        // Another file's own save does not open this one.
        const OwnSave other(
            {(d / (std::string(row.real) == "DEMO.SET" ? "DEMO-T1.BMP" : "DEMO.SET")).string()});
        EXPECT_FALSE(w.write((d / row.written).string(), "new"));
      }
      {
        const OwnSave own_save({(d / row.real).string()});
        EXPECT_TRUE(w.write((d / row.written).string(), std::string("new ") + row.written));
      }
      EXPECT_EQ(slurp(d / row.real), std::string("new ") + row.written);
    }
  }
  // Taken away in a group, or written in one with other files: the group changes nothing.
  std::ofstream(d / "OTHER.BMP") << "other";
  std::string failed;
  const std::string set_before = slurp(d / "DEMO.SET");
  EXPECT_FALSE(write_files_together(
      {{(d / "OTHER.BMP").string(), {'n'}}, {(d / "DEMO.SET").string(), {}, true}}, failed));
  EXPECT_EQ(failed, (d / "DEMO.SET").string());
  EXPECT_EQ(slurp(d / "OTHER.BMP"), "other");
  EXPECT_EQ(slurp(d / "DEMO.SET"), set_before);
  set_open_document("the open test document", nullptr);
  EXPECT_TRUE(write_file_safely((d / "DEMO.SET").string(), {'f', 'r', 'e', 'e'}));
}

// A write to a name that differs only in letter case from a file there replaces that file under its own
// name: no second file stands beside it that a disk blind to letter case would take for the same one. A
// group that takes the other spelling away (a set replaced in a new letter case) writes its own.
// Two programs with one board open, each replacing it through either writer: a program's own save replaces
// the file only while it is the one the program read or last wrote; one the other program saved since is
// asked about, naming the file and the program that may have changed it. No leaves it as it is with the
// reason for the failure box; Yes keeps the other program's file under its (BACKUP) name first, and refuses
// when that copy cannot be kept. A file neither read nor wrote is not asked about.
TEST(TwoProgramsOneFile, EachProgramReplacesOnlyTheFileItReadOrWrote) {
  std::vector<std::pair<std::string, std::string>> asked;
  std::vector<std::string> asked_backups;
  bool answer = false;
  const ChangedFileQuestion kept = set_changed_file_question(
      [&](const std::string& path, const std::string& owner, const std::string& copy, const std::string&) {
        asked.emplace_back(fs::path(path).filename().string(), owner);
        asked_backups.push_back(fs::path(copy).filename().string());
        return answer;
      });
  const std::string game = "the open game", editor = "the open map/board";
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir d;
    const std::string board = (d / "DEMO.MAP").string(), backup = (d / "DEMO(BACKUP).MAP").string();
    std::ofstream(board) << "read by both";
    note_file_read(board);
    const auto save_as = [&](const std::string& owner, const std::string& path, const std::string& bytes) {
      const OwnSave own({path}, owner);
      return w.write(path, bytes);
    };
    asked.clear();
    EXPECT_TRUE(save_as(editor, board, "the editor's"));
    EXPECT_TRUE(asked.empty());

    EXPECT_FALSE(save_as(game, board, "the game's"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"DEMO.MAP", game}}));
    EXPECT_EQ(last_write_failure_reason(),
              "DEMO.MAP was changed on disk since the open game was read or saved (perhaps by the Map/Board "
              "Editor) and was left as it is.");
    EXPECT_EQ(slurp(board), "the editor's");
    EXPECT_FALSE(fs::exists(backup));

    // The copy of the other program's file cannot be kept (the disk is full): nothing is replaced.
    answer = true;
    fail_writes_for_tests(ENOSPC);
    EXPECT_FALSE(save_as(game, board, "the game's"));
    fail_writes_for_tests(0);
    EXPECT_NE(last_write_failure_reason().find("its copy could not be kept as DEMO(BACKUP).MAP"),
              std::string::npos)
        << last_write_failure_reason();
    EXPECT_EQ(slurp(board), "the editor's");
    EXPECT_FALSE(fs::exists(backup));

    EXPECT_TRUE(save_as(game, board, "the game's"));
    EXPECT_EQ(slurp(board), "the game's");
    EXPECT_EQ(slurp(backup), "the editor's");
    // The game's own file now; the editor's copy is behind it.
    asked.clear();
    EXPECT_TRUE(save_as(game, board, "the game's again"));
    EXPECT_TRUE(asked.empty());
    // Only touched since: still its own. Rewritten in place with other bytes of the same length: asked.
    fs::last_write_time(board, fs::last_write_time(board) - std::chrono::minutes(5));
    EXPECT_TRUE(save_as(game, board, "the game's third"));
    EXPECT_TRUE(asked.empty());
    {
      std::fstream f(board, std::ios::in | std::ios::out | std::ios::binary);
      f << "THE GAME'S THIRD";
    }
    fs::last_write_time(board, fs::last_write_time(board) + std::chrono::minutes(5));
    answer = false;
    EXPECT_FALSE(save_as(game, board, "the game's fourth"));
    EXPECT_EQ(asked.size(), 1u);
    asked.clear();
    EXPECT_FALSE(save_as(editor, board, "the editor's again"));
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"DEMO.MAP", editor}}));
    EXPECT_EQ(slurp(board), "THE GAME'S THIRD");
    // A second Yes keeps the file it replaces beside the first backup, under a name of its own (a name
    // taken in another letter case counts as taken), and the question names it.
    std::ofstream(d / "demo(backup 2).map") << "someone's file";
    answer = true;
    asked_backups.clear();
    EXPECT_TRUE(save_as(editor, board, "the editor's again"));
    EXPECT_EQ(asked_backups, std::vector<std::string>{"DEMO(BACKUP 3).MAP"});
    EXPECT_EQ(slurp(backup), "the editor's");
    EXPECT_EQ(slurp(d / "demo(backup 2).map"), "someone's file");
    EXPECT_EQ(slurp(d / "DEMO(BACKUP 3).MAP"), "THE GAME'S THIRD");
    answer = false;

    // A board no program here read: written without a question.
    std::ofstream(d / "OTHER.MAP") << "someone's";
    asked.clear();
    EXPECT_TRUE(save_as(game, (d / "OTHER.MAP").string(), "the game's"));
    EXPECT_TRUE(asked.empty());
  }
  set_changed_file_question(kept);
}

TEST(SafeFileWriter, AFileOfAnotherLetterCaseIsReplacedUnderItsOwnName) {
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir d;
    std::ofstream(d / "OTHER.MAP") << "old";
    ASSERT_TRUE(w.write((d / "other.map").string(), "new"));
    EXPECT_EQ(slurp(d / "OTHER.MAP"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 1);
    // KARTE Ä.MAP replaces Karte ä.map.
    std::ofstream(d / "Karte \xC3\xA4.map") << "old";
    ASSERT_TRUE(w.write((d / "KARTE \xC3\x84.MAP").string(), "new"));
    EXPECT_EQ(slurp(d / "Karte \xC3\xA4.map"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 2);
  }
  TempDir d;
  std::ofstream(d / "brett-t1.bmp") << "old";
  std::string failed;
  ASSERT_TRUE(write_files_together(
      {{(d / "Brett-T1.BMP").string(), {'n', 'e', 'w'}}, {(d / "brett-t1.bmp").string(), {}, true}}, failed));
  EXPECT_EQ(slurp(d / "Brett-T1.BMP"), "new");
  EXPECT_FALSE(fs::exists(d / "brett-t1.bmp"));
}

// Write protection is what the system says for the user who runs the program: a file of another user that
// only its owner may write is refused in a folder anyone may write, as is another's file in a shared folder
// whose files only their owners may replace; a folder he may not write in is read-only to him.
TEST(SafeFileWriter, WriteProtectionIsJudgedForTheUserWhoRunsTheProgram) {
  if (!kvr_test::can_act_as_another_user())
    GTEST_SKIP() << "only the administrator makes files of another user";
  const unsigned owner = kvr_test::AsAnotherUser::owner;
  const struct {
    const char* what;
    unsigned file_mode, folder_mode, folder_owner;
    const char* reason;  // none: written
  } rows[] = {
      {"another's file only he may write", 0644, 0777, 0, "The file is write-protected."},
      {"another's file anyone may write", 0666, 0777, 0, nullptr},
      {"another's file in a shared folder", 0666, 01777, 0, "The file is write-protected."},
      {"a folder of another user", 0666, 0755, owner, "The folder is read-only."},
  };
  for (const Writer& w : writers) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(w.name) + ", " + row.what);
      TempDir d;
      fs::permissions(d.path(), fs::perms(0755));
      fs::create_directory(d / "games");
      std::ofstream(d / "games" / "GAME.OPS") << "old";
      kvr_test::give_to_user(d / "games" / "GAME.OPS", owner, row.file_mode);
      kvr_test::give_to_user(d / "games", row.folder_owner, row.folder_mode);
      bool written;
      {
        kvr_test::AsAnotherUser as;
        written = w.write((d / "games" / "GAME.OPS").string(), "new");
      }
      EXPECT_EQ(written, row.reason == nullptr);
      EXPECT_EQ(slurp(d / "games" / "GAME.OPS"), row.reason ? "old" : "new");
      if (row.reason) {
        EXPECT_EQ(last_write_failure_reason(), row.reason);
        EXPECT_EQ(std::distance(fs::directory_iterator(d / "games"), fs::directory_iterator()), 1);
      }
    }
  }
}

// A save notes the hash of the bytes it wrote from memory: fed in pieces of any size, as the writers feed
// it, the hash is the one of all the bytes at once, and the file it noted is known as written (a file only
// touched since is still its own).
TEST(ByteHash, PiecesOfAnySizeHashAsTheWhole) {
  std::vector<std::uint8_t> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 1000u}) {
    const std::uint64_t whole = hash_of_bytes(bytes.data(), n);
    for (const std::size_t piece : {1u, 3u, 8u, 13u, 40u}) {
      ByteHash h;
      for (std::size_t at = 0; at < n; at += piece) {
        if (piece == 1)
          h.add_byte(bytes[at]);
        else
          h.add(bytes.data() + at, std::min(piece, n - at));
      }
      EXPECT_EQ(h.value(), whole) << n << " bytes in pieces of " << piece;
    }
  }
  EXPECT_NE(hash_of_bytes(bytes.data(), 999), hash_of_bytes(bytes.data(), 1000));
}

}  // namespace
}  // namespace wfc
