#pragma once
// The summary lines `kvrfile game` prints for a saved game: what the play program's own reader makes of
// the file, seen from outside the test's process. KVRFILE_PATH names the command in the test programs that
// run it (tests/CMakeLists.txt).

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

#include "tests/support/kvrfile_run.h"

namespace kvr_test {

inline std::vector<std::string> kvrfile_summary(const std::string& game) {
  const KvrfileRun run = run_kvrfile(QStringList{"game", QString::fromStdString(game)});
  EXPECT_EQ(run.exit_code, 0) << run.describe();
  std::vector<std::string> lines;
  const std::string& out = run.out;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (line.rfind("box: ", 0) != 0 && line.rfind("dialog: ", 0) != 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace kvr_test
