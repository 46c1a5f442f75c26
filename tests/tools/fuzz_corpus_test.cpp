// The fuzz corpus is the repository's: no input in it names a folder of the machine that made it (the build's
// demo folder, the repository, a test's temporary folder), as the golden files name a neutral one. A game,
// board or list made from the build's demo keeps its paths under "C:/KVR/".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, NoInputNamesAFolderOfTheMachineThatMadeIt) {
  const fs::path corpus = fs::path(KVR_SOURCE_DIR) / "fuzz" / "corpus";
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  // Any build's demo folder and any test's temporary one, as well as this machine's own folders.
  const std::vector<std::string> folders = {DEMO_GAME_DIR, KVR_SOURCE_DIR + "/", "/demo-game/",
                                            (fs::temp_directory_path() / "kvr-").string(), "/tmp/kvr-"};
  std::size_t inputs = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(corpus)) {
    if (!e.is_regular_file()) continue;
    ++inputs;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    for (const std::string& folder : folders)
      EXPECT_EQ(bytes.find(folder), std::string::npos) << e.path().string() << " names " << folder;
  }
  EXPECT_GT(inputs, 50u);
}

}  // namespace
