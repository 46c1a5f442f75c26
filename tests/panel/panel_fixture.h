#pragma once
// A program folder of its own for each panel test, one level down in the test's temporary folder so that
// the slides folder beside it ("First_Timer") is the test's too; and the files the panel reads, made on
// demand: list files, pictures, slides, programs that can be started.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel/form1.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"

namespace kvr2::test {

class PanelFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = wfc::program_folder();
    program = root + "KVR2/";
    std::filesystem::create_directories(program);
    // The test main puts KVR_HOME back after the test.
    setenv("KVR_HOME", program.c_str(), 1);
  }
  void TearDown() override { reset_program_state(); }

  static void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void touch(const std::string& path) { write_bytes(path, {}); }

  // A picture whose width tells which one it is.
  static void write_picture(const std::string& path, int width, int height = 20) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    gdi::Bitmap b;
    ASSERT_TRUE(b.create(width, height, 24));
    ASSERT_TRUE(gdi::write_bmp_file(path, b));
  }
  // Slide n is 100 + n pixels wide.
  static void write_slide(const std::string& folder, int n) {
    write_picture(folder + "Intro" + std::to_string(n) + ".bmp", 100 + n);
  }

  // An executable file of the program folder, for the scripted starts to find.
  void install(const std::string& name) const {
    touch(program + name);
    chmod((program + name).c_str(), 0755);
  }

  // A list file of paths each ended by a 0 byte, after `head` (the board list's count byte).
  static void write_list(const std::string& path, const std::vector<std::string>& paths,
                         std::vector<std::uint8_t> head = {}) {
    for (const std::string& p : paths) {
      head.insert(head.end(), p.begin(), p.end());
      head.push_back(0);
    }
    write_bytes(path, head);
  }

  std::string root;     // the test's own folder, above the program folder
  std::string program;  // the program folder, with its "/"
};

}  // namespace kvr2::test
