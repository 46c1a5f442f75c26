#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kvr_test {
namespace {

// "Suite.Name" of the running test with only letters, digits, "-", "_" and "." kept (parameterised names hold
// "/"), or "none" outside a test.
std::string test_label() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "none";
  std::string label = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : label)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return label.substr(0, 120);
}

}  // namespace

TempFolder::TempFolder() {
  static unsigned made = 0;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  const std::string stem = "kvr-" + test_label() + "-" + std::to_string(::getpid()) + "-";
  for (;;) {
    std::filesystem::path p = base / (stem + std::to_string(++made));
    // create_directory is false when the folder was there already: that name is someone else's.
    if (std::filesystem::create_directory(p)) {
      path_ = p.string() + "/";
      return;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::touch(const std::string& name) const {
  const std::filesystem::path p(file(name));
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary);
}

}  // namespace kvr_test
