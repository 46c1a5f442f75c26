#pragma once
// The background board utility's main window open in a program folder of the test's own, with a games
// folder named in its "KVR_DIRS.LST", and the scans the tests feed it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "basemaps/application.h"
#include "basemaps/base_state.h"
#include "basemaps/form1.h"
#include "fixtures/scanned_map.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "tests/support/test_output.h"

namespace kvrbase::test {

inline std::string program_folder() {
  return wfc::program_folder();
}

// "KVR_DIRS.LST" naming `games` as the Game Sets folder (made on disk).
inline void write_dirs_list(const std::string& games) {
  std::filesystem::create_directories(games);
  std::ofstream(program_folder() + "KVR_DIRS.LST", std::ios::binary) << "pics;snds;" << games << ";pp;vid;";
}

inline bool exists(const std::string& path) {
  return std::filesystem::exists(path);
}

inline gdi::Bitmap read_bitmap(const std::string& path) {
  gdi::Bitmap b;
  EXPECT_TRUE(gdi::read_bmp_file(path, b)) << path;
  return b;
}

inline std::vector<std::uint8_t> read_all(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

inline std::string shot_path(const std::string& name) {
  return (kvr_test::output_dir() / name).string();
}

// The main window as the program opens it, and a driver acting on it as the user.
class BaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    games = program_folder() + "games/";
    write_dirs_list(games);
    ASSERT_TRUE(create_main_window());
    user = std::make_unique<wfc::testing::Form>(*main_window);
  }
  void TearDown() override {
    user.reset();
    delete_main_window();
  }
  Form1& form() { return *main_window; }
  // A scan of the scanned-map fixture in the games folder.
  std::string scan(const std::string& name, int width, int height) {
    const std::string path = games + name;
    EXPECT_TRUE(kvr_test::write_scanned_map(path, width, height));
    return path;
  }
  // "Change" answered with `path`.
  void choose(wfc::testing::Script& script, const std::string& path) {
    script.answer_file(path);
    user->click("cb_1");
  }

  std::string games;
  std::unique_ptr<wfc::testing::Form> user;
};

}  // namespace kvrbase::test
