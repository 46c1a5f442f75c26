#pragma once
// The summary lines `kvrfile game` prints for a saved game: what the play program's own reader makes of
// the file, seen from outside the test's process. KVRFILE_PATH names the command in the test programs that
// run it (tests/CMakeLists.txt).

#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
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

// `summary` with one more "Game Saved" at the end of its replay, recorded by `maker` as the makers line
// names him ("Blue (own password)"): what a Save As of the saved game writes.
inline std::vector<std::string> with_one_more_save(std::vector<std::string> summary,
                                                   const std::string& maker) {
  for (std::string& line : summary) {
    if (line.rfind("replay length: ", 0) == 0)
      line = "replay length: " + std::to_string(std::stoi(line.substr(15)) + 2);
    if (line.rfind("replay actions: ", 0) == 0)
      line = "replay actions: " + std::to_string(std::stoi(line.substr(16)) + 1);
    if (line.rfind("replay makers: ", 0) != 0) continue;
    std::string makers = line.substr(15);
    if (makers == "none") makers.clear();
    const std::size_t at = makers.find(maker + " ");
    if (at == std::string::npos) {
      makers += (makers.empty() ? "" : ", ") + maker + " 1";
    } else {
      const std::size_t count = at + maker.size() + 1;
      const std::size_t end = std::min(makers.find(',', count), makers.size());
      makers.replace(count, end - count, std::to_string(std::stoi(makers.substr(count, end - count)) + 1));
    }
    line = "replay makers: " + makers;
  }
  return summary;
}

}  // namespace kvr_test
