#pragma once
// Where tests leave files for people to look at (renders, screenshots): <build>/test-output.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvr_test {

inline std::filesystem::path output_dir() {
  const char* env = std::getenv("KVR_TEST_OUTPUT");
#ifdef KVR_TEST_OUTPUT_DIR
  const char* fallback = KVR_TEST_OUTPUT_DIR;
#else
  const char* fallback = nullptr;
#endif
  std::filesystem::path p = env && *env          ? std::filesystem::path(env)
                            : fallback && *fallback ? std::filesystem::path(fallback)
                                                    : std::filesystem::temp_directory_path() / "kvr-test-output";
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace kvr_test
