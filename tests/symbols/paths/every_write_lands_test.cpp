// The symbol editor's Save and Export Image Region against targets that a plain rename would betray: a
// symbolic link into another folder (the link's target gets the new bytes, the link stays), a private file
// (it stays private), a write-protected file and a full disk (refused with a box that says why, every file
// as it was).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "demo/demo_game.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym_every_write {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;
using wfc::testing::VclForm;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_bits(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(EveryWriteLandsWhereTheUserMeant, SymbolEditorLinksPermissionsAndFullDisks) {
  kvrsym::SetStartFolder();
  char pattern[] = "/tmp/ks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string top = std::string(pattern) + "/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top + "sets/", files));
  fs::create_directories(top + "shared");
  const auto all_files = [&] {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
      if (e.is_symlink())
        all[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        all[e.path().string()] = contents(e.path());
    }
    return all;
  };
  enum class Target { link, private_file, write_protected, full_disk };
  struct Row {
    const char* what;
    Target target;
    const char* reason;  // in the box of a refused write
  };
  const Row rows[] = {{"a link into another folder", Target::link, nullptr},
                      {"a private file", Target::private_file, nullptr},
                      {"a write-protected file", Target::write_protected, "The file is write-protected."},
                      {"a full disk", Target::full_disk, "The disk is full."}};
  Script s;
  s.answer_unqueued([](const wfc::BoxRecord& b) {
    return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                         : wfc::id_ok;
  });
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    s.answer_file(files.set_path);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("Load");
    // A region to export: a strip of the set read in as one.
    const std::string strip = wfc::resolve_existing(top + "sets/DEMO-T1.BMP");
    ASSERT_FALSE(strip.empty());
    s.answer_file(strip);
    f.pick("OpenImgReg");
    for (const bool export_region : {false, true}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(export_region ? "Export Image Region, " : "Save, ") + row.what);
        const fs::path target = export_region ? fs::path(top + "region.bmp") : fs::path(files.set_path);
        const fs::path real = row.target == Target::link ? fs::path(top + "shared/linked.bin") : target;
        if (!fs::exists(real)) fs::copy_file(export_region ? fs::path(strip) : target, real);
        std::ofstream(real, std::ios::binary | std::ios::app) << "old";
        if (row.target == Target::link) {
          fs::remove(target);
          fs::create_symlink(real, target);
        }
        if (row.target == Target::private_file) fs::permissions(real, fs::perms(0600));
        if (row.target == Target::write_protected) fs::permissions(real, fs::perms(0444));
        const auto before = all_files();
        const std::size_t boxes = s.boxes().size();

        if (row.target == Target::full_disk) wfc::fail_writes_for_tests(ENOSPC);
        if (export_region) {
          s.answer_file(target.string());
          f.pick("SaveImgReg");
        } else {
          f.pick("SaveSymbolSet1");
        }
        wfc::fail_writes_for_tests(0);

        const auto after = all_files();
        if (!row.reason) {
          EXPECT_TRUE(contents(real) != before.at(real.string())) << "the target holds its old bytes";
          if (row.target == Target::link) {
            EXPECT_TRUE(fs::is_symlink(target));
            EXPECT_EQ(fs::read_symlink(target), real);
          }
          if (row.target == Target::private_file) {
            EXPECT_EQ(mode_bits(real), 0600u);
          }
          // The set's order file and the recent list may be written with the set; nothing else changes.
          for (const auto& [path, bytes] : before)
            if (path != real.string() && fs::path(path).extension() != ".sdx" &&
                fs::path(path).extension() != ".SDX") {
              EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", bytes) << path;
            }
        } else {
          EXPECT_EQ(after, before);
          bool told = false;
          for (std::size_t i = boxes; i < s.boxes().size(); ++i)
            if (s.boxes()[i].text.find(row.reason) != std::string::npos) told = true;
          EXPECT_TRUE(told) << "no box says: " << row.reason;
        }
        if (row.target == Target::write_protected) fs::permissions(real, fs::perms(0644));
        if (row.target == Target::link) {
          fs::remove(target);
          fs::copy_file(real, target);
          fs::remove(real);
        }
      }
    }
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    f.close();
  });
  char name[] = "kvrsym";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(kvrsym::kvrsym_main(1, argv), 0);
  wfc::fail_writes_for_tests(0);
  std::error_code ec;
  fs::remove_all(top, ec);
}

}  // namespace
}  // namespace kvrsym_every_write
