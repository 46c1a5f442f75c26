// Program starts: argument lists reach the program unchanged, in the working folder asked for; names are
// found as the programs give them; tests record starts instead of running them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace shell {
namespace {

// A temporary folder, addressed as the parent of TempFolder's path and joined to names with "/".
class Folder {
 public:
  std::string operator/(const std::string& n) const { return (dir_ / n).string(); }
  std::string str() const { return dir_.string(); }

 private:
  kvr_test::TempFolder folder_;
  fs::path dir_ = fs::path(folder_.path()).parent_path();
};

void make_executable(const std::string& path) {
  std::ofstream(path) << "#!/bin/sh\nexit 0\n";
  fs::permissions(path, fs::perms::owner_all);
}

// Reads the whole file; a file that cannot be opened yields an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The program folder pointed at a test folder for the test's length.
class ProgramFolder {
 public:
  // Sets the global program folder; the destructor clears it so later tests do not search this
  // one.
  explicit ProgramFolder(const std::string& f) { wfc::set_program_folder(f); }
  ~ProgramFolder() { wfc::set_program_folder(""); }
};

TEST(StartProgram, ArgumentsArriveAsGivenInTheWorkingFolder) {
  Folder work;
  // With true, each start is recorded and also run for real, so exit codes are real. Without it,
  // starts are only recorded.
  testing::StartRecorder rec(true);
  // The program prints its folder and each argument in brackets: nothing is split, joined or expanded.
  const std::vector<std::string> args{
      "-c", "pwd > out.txt; for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> out.txt; done; exit 3", "sh",
      "two words", "semi;colon && echo no", "$HOME", "'quoted'", "", "C:\\Games\\Europe.OPS"};
  // "sh" after the -c script becomes $0, so "$@" starts at "two words". The empty argument must
  // survive as "[]". Waiting returns the script's exit code, 3.
  const StartResult r = start_program("/bin/sh", args, work.str(), true);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 3);
  // Compared with the canonical path because pwd in the started shell reports the folder with
  // links resolved.
  EXPECT_EQ(slurp(work / "out.txt"), fs::canonical(work.str()).string() +
                                         "\n[two words]\n[semi;colon && echo no]\n[$HOME]\n['quoted']\n[]\n"
                                         "[C:\\Games\\Europe.OPS]\n");
  ASSERT_EQ(rec.starts().size(), 1u);
  EXPECT_EQ(rec.starts()[0].found, "/bin/sh");
  EXPECT_TRUE(rec.starts()[0].wait);
}

TEST(StartProgram, MissingProgramsAreNotStarted) {
  Folder work;
  testing::StartRecorder rec(true);
  EXPECT_FALSE(start_program(work / "nothing-here", {}, work.str(), true).started);
  EXPECT_FALSE(start_program("nothing-here", {}, work.str(), false).started);
  EXPECT_FALSE(start_program("", {}, {}, false).started);
  // A file that is not executable is not a program.
  std::ofstream(work / "data.txt") << "x";
  EXPECT_FALSE(start_program(work / "data.txt", {}, {}, true).started);
}

TEST(StartProgram, StartsWithoutWaiting) {
  testing::StartRecorder rec(true);
  const StartResult r = start_program("/bin/true", {}, {}, false);
  EXPECT_TRUE(r.started);
  // When the caller does not wait, no exit code is known and -1 is reported.
  EXPECT_EQ(r.exit_code, -1);
}

// Bare names and relative paths resolve against the given working folder or the program folder.
// Case and ".exe" are ignored, backslashes act as separators, and absolute paths also match
// ignoring case.
TEST(FindProgram, BareNamesComeFromTheProgramFolderIgnoringCaseAndExe) {
  Folder home;
  Folder work;
  make_executable(home / "kvrstrip");
  make_executable(work / "helper");
  fs::create_directories(work / "sub");
  make_executable(work / "sub/Tool");
  ProgramFolder pf(home.str());
  EXPECT_EQ(find_program("kvrstrip.EXE"), home / "kvrstrip");
  EXPECT_EQ(find_program("KVRSTRIP"), home / "kvrstrip");
  EXPECT_EQ(find_program("helper", work.str()), work / "helper");
  // Without a working folder, only the program folder is searched.
  EXPECT_EQ(find_program("helper"), "");
  EXPECT_EQ(find_program("sub\\tool.exe", work.str()), work / "sub/Tool");
  EXPECT_EQ(find_program(work / "SUB/TOOL"), work / "sub/Tool");
  EXPECT_EQ(find_program("ls"), "");  // the search path is not used
}

TEST(StartRecorder, RecordsInsteadOfRunningAndAnswersInOrder) {
  Folder home;
  make_executable(home / "kvrgame");
  ProgramFolder pf(home.str());
  testing::StartRecorder rec;
  // The queued answer is used by the first start. A later start of a found program reports
  // started. "kvrmap.exe" is not found, so it is not started, yet it is still recorded with an
  // empty found path.
  rec.answer({true, 7});
  EXPECT_EQ(start_program("kvrgame.exe", {"2"}, home.str(), true).exit_code, 7);
  const StartResult next = start_program("kvrgame.exe", {}, home.str(), false);
  EXPECT_TRUE(next.started);
  EXPECT_FALSE(start_program("kvrmap.exe", {"C:\\maps\\a b.MAP"}, home.str(), false).started);
  ASSERT_EQ(rec.starts().size(), 3u);
  EXPECT_EQ(rec.starts()[0].program, "kvrgame.exe");
  EXPECT_EQ(rec.starts()[0].found, home / "kvrgame");
  EXPECT_EQ(rec.starts()[0].arguments, std::vector<std::string>{"2"});
  EXPECT_EQ(rec.starts()[0].working_folder, home.str());
  EXPECT_FALSE(rec.starts()[1].wait);
  EXPECT_EQ(rec.starts()[2].found, "");
  EXPECT_EQ(rec.starts()[2].arguments, std::vector<std::string>{"C:\\maps\\a b.MAP"});
}

TEST(StartRecorder, StandInRunsInPlaceOfItsProgramEvenWhenOthersRunForReal) {
  // A program's windows driven in this process while the programs it starts in turn run for real.
  Folder home;
  ProgramFolder pf(home.str());
  testing::StartRecorder rec(true);
  int runs = 0;
  // The function registered here runs in place of kvrbase, matched by bare name ignoring case and
  // ".exe" or by full path, and its return value is the exit code. Its own start of /bin/sh goes
  // through the recorder and runs for real. "kvrbase-old" does not match it.
  rec.stand_in("kvrbase", [&] {
    ++runs;
    return start_program("/bin/sh", {"-c", "exit 4"}, {}, true).exit_code;
  });
  EXPECT_EQ(start_program("KVRBASE.EXE", {}, home.str(), true).exit_code, 4);
  EXPECT_EQ(start_program(home / "kvrbase", {}, home.str(), true).exit_code, 4);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(start_program("kvrbase-old", {}, home.str(), true).started);
  // Five starts in order: KVRBASE.EXE, its /bin/sh, the full kvrbase path, its /bin/sh, and
  // kvrbase-old.
  ASSERT_EQ(rec.starts().size(), 5u);
  EXPECT_EQ(rec.starts()[0].program, "KVRBASE.EXE");
  EXPECT_EQ(rec.starts()[1].program, "/bin/sh");  // the stand-in's own start, recorded and run
}

TEST(StartRecorder, AStartWithNoRecorderFailsTheTest) {
  std::vector<std::string> failures;
  // Captures failure reports, then restores reporting through ADD_FAILURE before the checks so
  // that later failures reach gtest; the single report must name the program.
  wfc::testing::set_failure_reporter([&](const std::string& what) { failures.push_back(what); });
  const StartResult r = start_program("/bin/true");
  wfc::testing::set_failure_reporter([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_FALSE(r.started);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("/bin/true"), std::string::npos);
}

TEST(ProgramPath, IsTheRunningExecutable) {
  const std::string self = wfc::program_file_path();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(fs::path(self).filename(), "test_platform_shell");
  EXPECT_TRUE(fs::exists(self));
}

}  // namespace
}  // namespace shell
