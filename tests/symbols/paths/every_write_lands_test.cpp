// The symbol editor's Save and Export Image Region against targets that a plain rename would betray: a
// symbolic link into another folder (the link's target gets the new bytes, the link stays), a private file
// (it stays private), a write-protected file and a full disk (refused with a box that says why, every file
// as it was).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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
#include "tests/support/symbol_editor_open.h"
#include "tests/support/write_targets.h"

namespace kvrsym_every_write {
namespace {

namespace fs = std::filesystem;
using wfc::testing::Script;
using wfc::testing::VclForm;

using kvr_test::WriteTarget;
using kvr_test::WriteTargetRow;

TEST(EveryWriteLandsWhereTheUserMeant, SymbolEditorLinksPermissionsAndFullDisks) {
  kvrsym::SetStartFolder();
  char pattern[] = "/tmp/ks-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string top = std::string(pattern) + "/";
  kvr_demo::DemoFiles files;
  ASSERT_TRUE(kvr_demo::write_demo_game(top + "sets/", files));
  fs::create_directories(top + "shared");
  const auto all_files = [&] { return kvr_test::files_below({top}); };
  Script s;
  kvr_test::answer_yes_to_every_question(s);
  wfc::testing::on_show(s, "Form1", [&](VclForm& f) {
    kvr_test::open_set_from_menu(s, f, files.set_path);
    // A region to export: a strip of the set read in as one.
    const std::string strip = wfc::resolve_existing(top + "sets/DEMO-T1.BMP");
    ASSERT_FALSE(strip.empty());
    s.answer_file(strip);
    f.pick("OpenImgReg");
    for (const bool export_region : {false, true}) {
      for (const WriteTargetRow& row : kvr_test::write_target_rows) {
        SCOPED_TRACE(std::string(export_region ? "Export Image Region, " : "Save, ") + row.what);
        const fs::path target = export_region ? fs::path(top + "region.bmp") : fs::path(files.set_path);
        const fs::path real = row.target == WriteTarget::link ? fs::path(top + "shared/linked.bin") : target;
        kvr_test::stage_write_target(row, target, real, export_region ? fs::path(strip) : target);
        const std::string old_bytes = kvr_test::file_bytes(real);
        const auto before = all_files();
        const std::size_t boxes = s.boxes().size();

        if (export_region) {
          s.answer_file(target.string());
          f.pick("SaveImgReg");
        } else {
          f.pick("SaveSymbolSet1");
        }
        kvr_test::end_write_target();
        // The set's order file and the recent list may be written with the set; nothing else changes.
        kvr_test::expect_write_landed(row, target, real, old_bytes, before, all_files(), s, boxes,
                                      [](const std::string& path) {
                                        const fs::path ext = fs::path(path).extension();
                                        return ext == ".sdx" || ext == ".SDX";
                                      });
        if (row.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0644));
        if (row.target == WriteTarget::link) {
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
  kvr_test::end_write_target();
  std::error_code ec;
  fs::remove_all(top, ec);
}

}  // namespace
}  // namespace kvrsym_every_write
