#pragma once
// Where tests leave files for people to look at (renders, screenshots): <build>/test-output, or the folder
// KVR_TEST_OUTPUT names. Files a test only works with go to its own TempFolder (temp_folder.h).
#include "tests/support/build_paths.h"
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvr_test {

inline std::filesystem::path output_dir() {
  const char* env = std::getenv("KVR_TEST_OUTPUT");
  std::filesystem::path p =
      env && *env ? std::filesystem::path(env) : std::filesystem::path(KVR_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace kvr_test
