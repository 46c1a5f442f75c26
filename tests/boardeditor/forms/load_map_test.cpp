// Boards and sets are read and written in the "Load Map" window, which names each job; set bitmaps that
// are there but cannot be made into bitmaps are reported as the set is loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/forms/main_form.h"
#include "boardeditor/forms/program_start.h"
#include "fixtures/fixtures.h"
#include "platform/testing/script.h"
#include "platform/wfc/message_box.h"
#include "tests/boardeditor/forms/window_fixture.h"

namespace kvrmap::window_test {
namespace {

void damage(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "BM not a bitmap";
}

// The titles of the visible windows.
std::vector<std::string> window_titles() {
  std::vector<std::string> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out.push_back(w->windowTitle().toStdString());
  return out;
}

// Records, around the window the program installed, each job's captions and whether a window with the
// caption was showing while the job ran.
struct JobWatch {
  std::vector<std::string> captions;
  int shown = 0;
  void install() {
    const FileJobWindow real = InstalledFileJobWindow();
    ASSERT_TRUE(real.run) << "the window runs the jobs in it";
    FileJobWindow w = real;
    w.run = [this, real](const std::string& caption, const std::function<bool()>& job) {
      captions.push_back(caption);
      return real.run(caption, [this, caption, &job] {
        const auto titles = window_titles();
        shown += std::find(titles.begin(), titles.end(), caption) != titles.end();
        return job();
      });
    };
    w.caption = [this, real](const std::string& text) {
      captions.push_back(text);
      real.caption(text);
    };
    SetFileJobWindow(w);
  }
};

TEST(LoadMapWindow, EachJobShowsItWithItsCaption) {
  kvr_test::TempFolder dir;
  const kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path());
  JobWatch watch;
  wfc::testing::Script s;
  on_show(s, "MainForm", [&](VclForm& f) {
    watch.install();
    s.answer_file(files.board_path);
    f.pick("OpenMapFile1");
    ASSERT_EQ(board_ready, 1);
    EXPECT_EQ(digital_map_loaded[2], 1);
    f.pick("SaveMapFile");
    f.close();
  });
  start_program(nullptr);
  vcl::Application().Run();
  end_program();
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(watch.captions,
            (std::vector<std::string>{"Loading Map/Board File...", "Loading Symbol Set...",
                                      "Loading Digital Maps...", "Saving Map/Board File..."}));
  EXPECT_EQ(watch.shown, 3) << "each job ran in its window";
}

TEST(LoadMapWindow, SetBitmapsThatCannotBeMadeAreReported) {
  struct Case {
    const char* file;
    std::vector<const char*> messages;
    bool opens;
  };
  const Case cases[] = {
      {"FIXTURE-T2.BMP", {"Ter Sym Mem Allocation Error.", "Terrain File Load Error."}, false},
      {"FIXTURE-M1.BMP", {"Ter Msk Mem Allocation Error.", "Mask File Load Error."}, false},
      // The digital maps end at the first that cannot be made; the board opens without them.
      {"FIXTURE-Z2.BMP", {"Digital Map Buffer Allocation Error."}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    kvr_test::TempFolder dir;
    const kvr_test::FixtureFiles files = kvr_test::write_fixture(dir.path());
    damage(dir.file(c.file));
    wfc::testing::Script s;
    for (const char* m : c.messages) s.answer_box(wfc::id_ok, "Warning", m);
    on_show(s, "MainForm", [&](VclForm& f) {
      s.answer_file(files.board_path);
      f.pick("OpenMapFile1");
      EXPECT_EQ(board_ready, c.opens ? 1 : 0);
      if (c.opens) {
        EXPECT_EQ(digital_map_loaded[0], 1);
        EXPECT_EQ(digital_map_loaded[1], 0);
        EXPECT_EQ(digital_map_loaded[2], 0) << "the maps after the one that failed are not loaded";
      }
      f.close();
    });
    start_program(nullptr);
    vcl::Application().Run();
    end_program();
    EXPECT_TRUE(s.all_answers_used());
  }
}

}  // namespace
}  // namespace kvrmap::window_test
