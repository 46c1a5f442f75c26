// The symbol editor loses nothing it was not asked to lose: every command that leaves the symbol in edit
// asks the save question first and stops on Cancel with the changes still there, the region export asks
// before it replaces a file and never writes over the open set's, a set just saved asks nothing while its
// grid is only looked at, and Save Symbol Set As that fails part way leaves every file of the set it was to
// replace as it was. Every row goes through its menu item or button; every file of the sets'
// folders is compared byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "symbols/forms/form_entries.h"
#include "symbols/set/set_change.h"
#include "tests/support/symbol_editor_open.h"
#include "tests/symbols/forms/editor_fixture.h"
#include "tests/symbols/set/set_test_support.h"

namespace {

using kvrsym_test::Bytes;
using kvrsym_test::EditorWindow;
using kvrsym_test::FileSizeLimit;
using kvrsym_test::read_all;
using wfc::testing::Script;
using wfc::testing::VclForm;
namespace fs = std::filesystem;

class EditorsLoseNothingUnasked : public EditorWindow {
 protected:
  // Every file under the test's folder (both sets, the demo game, what an export wrote), with its bytes: a
  // file changed, added (a temporary left behind) or gone shows.
  std::map<std::string, Bytes> files() const {
    std::map<std::string, Bytes> all;
    for (const auto& e : fs::recursive_directory_iterator(folder_))
      if (e.is_regular_file()) all[e.path().string()] = read_all(e.path().string());
    return all;
  }

  // The demo set open with terrain symbol "Woods" in edit and four cells drawn on it.
  void edit_woods(Script& s, VclForm& f) {
    open_set(s, f, demo_, 1, 1);
    ASSERT_EQ(kvrsym::Form1->Panel4.Caption(), "Woods");
    draw_cells(f);
  }
  static void draw_cells(VclForm& f) {
    f.click("SetDrwMde");
    // Four cells in the middle of the hex.
    for (int cell : {9, 10})
      for (int row : {9, 10}) click(f, cell, row);
    ASSERT_EQ(kvrsym::SymChanged[0], 1);
  }
  // "Woods" is still in edit with the picture `drawn` and its changes unsaved.
  static void expect_edits_kept(const gdi::Bitmap& drawn) {
    EXPECT_EQ(kvrsym::SymKind, 1);
    EXPECT_EQ(kvrsym::Form1->Panel4.Caption(), "Woods");
    EXPECT_EQ(kvrsym::SymChanged[0], 1);
    EXPECT_TRUE(kvrsym::Form1->SaveImg.Enabled());
    EXPECT_TRUE(kvrsym::WorkImage.same_pixels(drawn));
  }
};

// Each command that leaves the symbol in edit asks about its changes first. Cancel and the question's
// close box stop the command before anything opens or changes; No lets it go on, and when it ends without
// leaving after all (a tool or list closed with nothing changed) the changes are still there, unsaved; Yes
// stores the symbol first.
TEST_F(EditorsLoseNothingUnasked, EveryCommandThatLeavesTheSymbolAsksFirst) {
  struct Row {
    const char* command;  // the menu item or button
    bool about_set;       // the question about the whole set ("Save symbol set?") rather than the symbol
    // What the command shows before its question; and, for No, what closes it without a change.
    std::function<void(Script&)> before, close_unchanged;
  };
  const auto none = [](Script&) {};
  const auto closes = [](const char* form, const char* button) {
    return [form, button](Script& s) {
      wfc::testing::on_show(s, form, [button](VclForm& d) { d.click(button); });
    };
  };
  const Row rows[] = {
      {"XUnitSyms", false, none, closes("XSymbols", "CanSym")},
      {"XTerSyms", false, none, closes("XSymbols", "CanSym")},
      {"OptimizeSet", false, none, closes("DefragSet", "Button2")},
      {"ReSizeSyms", false, none, closes("ReSizeLv", "Button2")},
      {"ReMaskSyms", false, none, closes("ReMaskSet", "CancelBtn")},
      {"TerrainSymbols1", false, none, closes("Symbols", "CanSym")},
      {"UnitSymbols1", false, none, closes("Symbols", "CanSym")},
      {"NxtSym", false, none, closes("Symbols", "CanSym")},
      {"Load", true, [this](Script& s) { s.answer_file(fixture_); }, nullptr},
      {"NewSet", true, closes("GetNewSet", "Button1"), nullptr},
      {"SetA", true, none, nullptr},
      {"Exit1", true, none, nullptr},
  };
  Script s;
  run(s, [&](VclForm& f) {
    edit_woods(s, f);
    const gdi::Bitmap drawn = kvrsym::WorkImage.clone();
    const auto before = files();
    const std::string text_symbol = "Save changes to symbol Woods?",
                      text_set = "Save changes to symbol set DEMO?";
    for (const Row& row : rows) {
      for (const char* answer : {"CancelBtn", "close box", "NoBtn"}) {
        const bool no = std::string(answer) == "NoBtn";
        if (no && !row.close_unchanged) continue;  // No to a set's question goes on to leave the set
        SCOPED_TRACE(std::string(row.command) + ", " + answer);
        row.before(s);
        int asked = 0;
        wfc::testing::on_show(s, "GetUsr", [&](VclForm& q) {
          ++asked;
          EXPECT_EQ(q.text("Label1"), row.about_set ? text_set : text_symbol);
          if (std::string(answer) == "close box")
            q.close();
          else
            q.click(answer);
        });
        if (no) row.close_unchanged(s);
        if (std::string(row.command) == "NxtSym")
          f.click("NxtSym");
        else
          f.pick(row.command);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
        EXPECT_TRUE(kvrsym::Form1->Visible());
        expect_edits_kept(drawn);
        EXPECT_EQ(files(), before);
      }
    }
    // Yes stores "Woods" before the removal window opens; closed with nothing removed, "Woods" stays in
    // edit, its changes saved.
    const int woods_left = kvrsym::TerrainSyms[1].left[0], woods_top = kvrsym::TerrainSyms[1].top[0];
    const auto stored_pixel = [&] {
      gdi::Bitmap strip;
      EXPECT_TRUE(gdi::read_bmp_file(folder_ + "demo/DEMO-T1.BMP", strip));
      return strip.empty() ? gdi::black : strip.pixel(woods_left + 9, woods_top + 9);
    };
    ASSERT_NE(stored_pixel(), drawn.pixel(9, 9));
    for (const char* command : {"XUnitSyms", "XTerSyms"}) {
      SCOPED_TRACE(std::string(command) + ", YesBtn");
      if (!kvrsym::SymChanged[0]) draw_cells(f);
      wfc::testing::on_show(s, "GetUsr", [](VclForm& q) { q.click("YesBtn"); });
      wfc::testing::on_show(s, "XSymbols", [&](VclForm& d) {
        EXPECT_EQ(kvrsym::SymChanged[0], 0);
        EXPECT_EQ(stored_pixel(), drawn.pixel(9, 9));
        d.click("CanSym");
      });
      f.pick(command);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(kvrsym::Form1->Panel4.Caption(), "Woods");
      EXPECT_EQ(kvrsym::SymChanged[0], 0);
      EXPECT_TRUE(kvrsym::WorkImage.same_pixels(drawn));
    }
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Export Image Region onto a file that exists (another set's zoom-2 terrain strip, named as typed, in lower
// case and without ".bmp") asks the layer's replace question. No and its close box replace nothing and the
// dialog comes again; Yes replaces the file; a Yes whose write fails shows the error box and keeps the old
// file, leaving no temporary behind.
TEST_F(EditorsLoseNothingUnasked, ExportImageRegionAsksBeforeItReplacesAFile) {
  struct Row {
    const char* what;
    int answer;        // to the replace question; its close box answers No
    const char* then;  // after No, the dialog comes again: "" cancelled, else the name chosen
    bool disk_full;    // the write fails
  };
  const Row rows[] = {{"No", wfc::id_no, "", false},
                      {"close box, then another name", wfc::id_no, "other", false},
                      {"Yes on a full disk", wfc::id_yes, "", true},
                      {"Yes", wfc::id_yes, "", false}};
  const std::string strip = folder_ + "fixture/FIXTURE-T2.BMP";
  ASSERT_TRUE(fs::exists(strip));
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    f.click("SetGrbMde");
    drag(f, 0, 0, 9, 9);
    ASSERT_EQ(kvrsym::RegionBmp.width(), 10);
    ASSERT_TRUE(kvrsym::Form1->SaveImgReg.Enabled());
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      auto expected = files();
      const std::size_t boxes = s.boxes().size();
      s.answer_file(folder_ + "fixture/fixture-t2");
      s.answer_box(row.answer, "Save Image Region",
                   "FIXTURE-T2.BMP already exists.\n\rDo you want to replace it?");
      if (row.answer == wfc::id_no) {
        if (*row.then)
          s.answer_file(folder_ + row.then);
        else
          s.cancel_file();
      }
      if (row.disk_full) {
        s.answer_box(wfc::id_ok, "Error");
        // Far less than the region's file.
        FileSizeLimit limit(100);
        f.pick("SaveImgReg");
      } else {
        f.pick("SaveImgReg");
      }
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(s.boxes().size(), boxes + (row.disk_full ? 2u : 1u));
      if (*row.then) {
        gdi::Bitmap written;
        ASSERT_TRUE(gdi::read_bmp_file(folder_ + row.then + ".bmp", written));
        EXPECT_TRUE(written.same_pixels(kvrsym::RegionBmp));
        expected[folder_ + row.then + ".bmp"] = read_all(folder_ + row.then + ".bmp");
      }
      if (row.answer == wfc::id_yes && !row.disk_full) {
        gdi::Bitmap written;
        ASSERT_TRUE(gdi::read_bmp_file(strip, written));
        EXPECT_TRUE(written.same_pixels(kvrsym::RegionBmp));
        expected[strip] = read_all(strip);
      }
      EXPECT_EQ(files(), expected);
    }
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Export Image Region onto a strip of the open set (named in any letters, with or without ".bmp") is
// refused with a box that names the file, and the dialog comes again: every file stays byte for byte, the set
// and the symbol in edit as they were. A name of its own then takes the region.
TEST_F(EditorsLoseNothingUnasked, ExportNeverWritesOverTheOpenSet) {
  const struct {
    const char* typed;
    const char* named;  // in the box
  } rows[] = {{"demo/demo-t2", "DEMO-T2.BMP"}, {"demo/DEMO-U1.BMP", "DEMO-U1.BMP"}, {"demo/Demo-m3.bmp", "DEMO-M3.BMP"}};
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    f.click("SetGrbMde");
    drag(f, 0, 0, 9, 9);
    ASSERT_EQ(kvrsym::RegionBmp.width(), 10);
    const auto before = files();
    const std::string symbol = kvrsym::Form1->Panel4.Caption();
    for (const auto& row : rows) {
      SCOPED_TRACE(row.typed);
      s.answer_file(folder_ + row.typed);
      s.answer_box(
          wfc::id_ok, "File In Use",
          std::string(row.named) +
              " is a file of the open symbol set and cannot be replaced.  \n\rPlease choose another name.");
      s.cancel_file();
      f.pick("SaveImgReg");
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      EXPECT_EQ(files(), before);
      EXPECT_EQ(kvrsym::SetPath, demo_);
      EXPECT_EQ(kvrsym::Form1->Panel4.Caption(), symbol);
    }
    // Refused, then a name of its own: the region goes there, the set's files untouched.
    s.answer_file(folder_ + "demo/DEMO-T1.BMP");
    s.answer_box(wfc::id_ok, "File In Use");
    s.answer_file(folder_ + "region");
    f.pick("SaveImgReg");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    gdi::Bitmap written;
    ASSERT_TRUE(gdi::read_bmp_file(folder_ + "region.bmp", written));
    EXPECT_TRUE(written.same_pixels(kvrsym::RegionBmp));
    auto after = files();
    EXPECT_EQ(after.erase(folder_ + "region.bmp"), 1u);
    EXPECT_EQ(after, before);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// A set just saved under a new name is not changed by what only looks at its symbol: picking a colour from
// the grid and grabbing a region leave it saved, so opening another set asks nothing. A stroke drawn is a
// change again.
TEST_F(EditorsLoseNothingUnasked, ASetJustSavedAsStaysSavedWhileTheGridIsOnlyLookedAt) {
  Script s;
  run(s, [&](VclForm& f) {
    edit_woods(s, f);
    s.answer_file(folder_ + "copy");
    f.pick("SaveSymbolSetAs1");
    ASSERT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_EQ(kvrsym::SetPath, folder_ + "copy.set");
    ASSERT_EQ(kvrsym::SymChanged[0], 0);
    struct Row {
      const char* what;
      std::function<void()> look;
    };
    const Row rows[] = {{"a colour picked", [&] {
                           // Each pick goes back to drawing.
                           f.click("SetGrbClr");
                           click(f, 9, 9);
                           f.click("SetGrbClr");
                           click(f, 2, 2, wfc::button_right);
                         }},
                        {"a region grabbed", [&] {
                           f.click("SetGrbMde");
                           drag(f, 1, 1, 6, 6);
                         }}};
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      row.look();
      EXPECT_EQ(kvrsym::SymChanged[0], 0);
      EXPECT_FALSE(kvrsym::Form1->SaveImg.Enabled());
    }
    ASSERT_EQ(kvrsym::RegionBmp.width(), 6);
    // No save question: one shown would find no answer and fail the test.
    s.answer_file(fixture_);
    wfc::testing::on_show(s, "GetChoice", [](VclForm& c) { c.click("CancelBtn"); });
    f.pick("Load");
    EXPECT_EQ(kvrsym::SetPath, wfc::resolve_existing(fixture_));
    // A stroke is a change: leaving the symbol asks again.
    open_set(s, f, fixture_, 1, 0);
    f.click("SetDrwMde");
    click(f, 4, 4);
    EXPECT_EQ(kvrsym::SymChanged[0], 1);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Save Symbol Set As onto another set, answered Yes, that fails part way (a rename of the commit fails, or
// the disk fills up while the files are written): the error box, every file of both sets byte for byte as
// before with no temporary left, and the open set still open with its symbol's changes unsaved. Without a
// fault the other set then becomes the open one, whole.
TEST_F(EditorsLoseNothingUnasked, SaveSymbolSetAsThatFailsPartWayLeavesTheOtherSetAsItWas) {
  struct Row {
    const char* what;
    int failing_rename;  // 1-based file of the commit whose rename fails; 0 none
    bool disk_full;
  };
  const Row rows[] = {{"the disk fills up", 0, true},
                      {"the sixth rename fails", 6, false},
                      {"the last rename fails", 11, false},
                      {"no fault", 0, false}};
  const std::string set_file = folder_ + "demo/DEMO.SET";
  // Room for the set file but not for the strips.
  const auto room = fs::file_size(set_file) + 1;
  ASSERT_GT(fs::file_size(folder_ + "demo/DEMO-T1.BMP"), room);
  Script s;
  run(s, [&](VclForm& f) {
    edit_woods(s, f);
    const gdi::Bitmap drawn = kvrsym::WorkImage.clone();
    const auto before = files();
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const bool fails = row.failing_rename > 0 || row.disk_full;
      const std::size_t boxes = s.boxes().size();
      s.answer_file(fixture_);
      s.answer_box(wfc::id_yes, "Save Symbol Set As...");
      if (fails) s.answer_box(wfc::id_ok, "Error");
      kvrsym::FailRenameForTests(row.failing_rename);
      if (row.disk_full) {
        FileSizeLimit limit(room);
        f.pick("SaveSymbolSetAs1");
      } else {
        f.pick("SaveSymbolSetAs1");
      }
      kvrsym::FailRenameForTests(0);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.boxes().size(), boxes + (fails ? 2u : 1u));
      if (!fails) break;
      EXPECT_EQ(s.boxes().back().text.rfind("The file ", 0), 0u) << s.boxes().back().text;
      EXPECT_EQ(files(), before);
      EXPECT_EQ(kvrsym::SetPath, demo_);
      EXPECT_EQ(f.caption(), "Symbol Editor KVR 2:DEMO");
      expect_edits_kept(drawn);
    }
    // The other set's files are the open set's now, the symbol's changes stored in them; the open set's own
    // files are as they were.
    EXPECT_EQ(kvrsym::SetPath, fixture_);
    EXPECT_EQ(kvrsym::SymChanged[0], 0);
    const std::string other = fixture_.substr(0, fixture_.size() - 4);
    EXPECT_EQ(read_all(other + "-U2.BMP"), before.at(folder_ + "demo/DEMO-U2.BMP"));
    EXPECT_NE(read_all(other + "-T1.BMP"), before.at(folder_ + "demo/DEMO-T1.BMP"));
    for (const auto& [path, bytes] : before) {
      if (path.rfind(folder_ + "demo/", 0) != 0) continue;
      EXPECT_EQ(read_all(path), bytes) << path;
    }
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// Opening a set or a symbol writes only what the editor does of its own accord (the demo's older set in the
// newer version, its order file when the list closes, the recent sets): on a full disk the set and its
// symbols open without a box, every file as it was. A save the user asks for still says why it failed.
TEST_F(EditorsLoseNothingUnasked, AFullDiskShowsNoWriteErrorOnOpeningASetOrASymbol) {
  Script s;
  run(s, [&](VclForm& f) {
    const auto before = files();
    wfc::fail_writes_for_tests(ENOSPC);
    open_set(s, f, demo_, 2, 0);
    const std::string first = kvrsym::Form1->Panel4.Caption();
    wfc::testing::on_show(s, "Symbols", [](VclForm& l) {
      l.select_rows("SymList", 1, 1);
      l.click("OpenSym");
    });
    f.pick("UnitSymbols1");
    EXPECT_NE(kvrsym::Form1->Panel4.Caption(), first);
    EXPECT_TRUE(s.boxes().empty()) << s.boxes().front().caption << ": " << s.boxes().front().text;
    EXPECT_EQ(files(), before);
    s.answer_box(wfc::id_ok, "Error");
    f.pick("SaveSymbolSet1");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(s.boxes().back().text.find("The disk is full."), std::string::npos) << s.boxes().back().text;
    wfc::fail_writes_for_tests(0);
    EXPECT_EQ(files(), before);
  });
  wfc::fail_writes_for_tests(0);
}

// A name refused after the dialog is given back to be mended: the dialog comes again at the folder and name
// refused, not empty. Export Image Region onto a file there answered No, or onto a strip of the open set;
// Save Symbol Set As onto another set answered No; and a new set's Save As onto the file where it waits for
// its name, which a box refuses.
TEST_F(EditorsLoseNothingUnasked, ARefusedNameComesBackInTheDialog) {
  struct Row {
    const char* what;
    const char* command;  // the menu item
    std::string typed;
    const char* box;
    int answer;
    std::string given_back;  // the folder and name the dialog comes back at
  };
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    f.click("SetGrbMde");
    drag(f, 0, 0, 9, 9);
    ASSERT_TRUE(kvrsym::Form1->SaveImgReg.Enabled());
    const auto before = files();
    const Row rows[] = {
        {"region onto a file there", "SaveImgReg", folder_ + "fixture/fixture-t2", "Save Image Region",
         wfc::id_no, folder_ + "fixture/FIXTURE-T2.BMP"},
        {"region onto a strip of the open set", "SaveImgReg", folder_ + "demo/demo-t2", "File In Use",
         wfc::id_ok, folder_ + "demo/demo-t2"},
        {"set onto another set", "SaveSymbolSetAs1", folder_ + "fixture/fixture", "Save Symbol Set As...",
         wfc::id_no, fixture_},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      const std::size_t dialogs = s.file_dialogs().size();
      s.answer_file(row.typed).answer_box(row.answer, row.box).cancel_file();
      f.pick(row.command);
      EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
      ASSERT_EQ(s.file_dialogs().size(), dialogs + 2);
      const wfc::testing::FileDialogRecord& again = s.file_dialogs().back();
      EXPECT_EQ(again.folder, wfc::WFilePath(row.given_back).folder());
      EXPECT_EQ(again.name, wfc::WFilePath(row.given_back).file_name());
      EXPECT_EQ(files(), before);
    }

    kvr_test::make_new_set_from_menu(s, f);
    ASSERT_TRUE(kvrsym::IsNewSet);
    const std::string waiting = kvrsym::SetPath;
    s.answer_file(waiting).answer_box(wfc::id_ok, "Warning").cancel_file();
    f.pick("SaveSymbolSetAs1");
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
    EXPECT_EQ(s.boxes().back().text, wfc::WFilePath(waiting).file_name() +
                                         " is where a new set waits for a name of its own.\rPlease choose "
                                         "another name.");
    EXPECT_EQ(s.file_dialogs().back().folder, wfc::WFilePath(waiting).folder());
    EXPECT_EQ(s.file_dialogs().back().name, wfc::WFilePath(waiting).file_name());
    EXPECT_TRUE(kvrsym::IsNewSet);
    EXPECT_EQ(kvrsym::SetPath, waiting);
  });
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

}  // namespace
