/*
 * Tests the info-page windows against a game folder made in a temporary directory. SetUp resets
 * global program state, points game_file_path at GAME.OPS in that folder, saves text page 0 and
 * loads the page list, so each test starts with exactly one stored page. Windows are opened with
 * show_info_page and reached through info_page_forms. Tests drive the controls directly while a
 * wfc::testing::Script records message boxes and supplies answers. TearDown resets the state again
 * so the globals do not carry into the next test.
 */
#include <gtest/gtest.h>

#include "game/main/program_state.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/forms/info_page_form.h"
#include "platform/testing/script.h"
#include "platform/base/file_stream.h"
#include "fixtures/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;

class InfoPageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    // dir_ is a member, so it is constructed before SetUp runs. The GAME.IPX index read in the
    // second test ends up in this same folder.
    game_file_path = wfc::WFilePath(dir_.path() + "GAME.OPS");
    // An ASSERT here stops the test before any window is opened if page 0 cannot be written.
    ASSERT_TRUE(save_info_text_page(0, "Rules", "First line\r\nSecond line", 30, 40, 400, 300));
    load_info_pages();
  }
  void TearDown() override { reset_program_state(); }
  kvr_test::TempFolder dir_;
};

// Page 0 has a saved record and page 1 does not, so the two windows start in different layouts.
TEST_F(InfoPageWindowTest, ASavedPageOpensInTheViewLayoutAndANewOneInTheEditLayout) {
  wfc::testing::Script s;
  show_info_page(0);
  show_info_page(1);
  info_page* saved = info_page_forms[0];
  info_page* fresh = info_page_forms[1];
  // Both pointers are dereferenced below, so a missing window must end the test here.
  ASSERT_TRUE(saved && fresh);

  EXPECT_TRUE(saved->present());
  // Layout 2 is the view layout, where b1 shows and the name field is hidden. Layout 1 is the edit
  // layout.
  EXPECT_EQ(saved->layout(), 2);
  EXPECT_TRUE(saved->b1.visible());
  EXPECT_FALSE(saved->pagename.visible());
  EXPECT_EQ(saved->caption().bytes(), "Rules");
  EXPECT_EQ(saved->textbox.text().bytes(), "First line\r\nSecond line");

  EXPECT_FALSE(fresh->present());
  EXPECT_EQ(fresh->layout(), 1);
  EXPECT_TRUE(fresh->pagename.visible());
  EXPECT_FALSE(fresh->b1.visible());
  EXPECT_EQ(fresh->caption().bytes(), "(Not Named)");
  // A page that was never saved cannot be deleted.
  EXPECT_FALSE(fresh->del_page.enabled());

  // Edit More: the edit layout, 75 pixels taller; the other window is untouched.
  int height = saved->rect().height;
  saved->b1.click();
  EXPECT_EQ(saved->layout(), 1);
  // For example, a view height h becomes h + info_page_edit_height.
  EXPECT_EQ(saved->rect().height, height + info_page_edit_height);
  EXPECT_TRUE(saved->pagename.visible());
  EXPECT_EQ(fresh->layout(), 1);
  EXPECT_FALSE(fresh->present());
  EXPECT_FALSE(fresh->modified());
  // Switching layout raises no message box.
  EXPECT_TRUE(s.boxes().empty());
}

// The height stored is the edit-layout height minus info_page_edit_height, and reopening uses that
// stored height.
TEST_F(InfoPageWindowTest, ANewPageSavedFromTheEditLayoutStoresTheViewHeight) {
  wfc::testing::Script s;
  show_info_page(2);
  info_page* w = info_page_forms[2];
  ASSERT_TRUE(w);
  w->resize(400, 400);
  w->pagename.set_text("Orders; turn 2");
  w->pagename.set_modified(true);
  w->textbox.set_text("Hold the bridge.");
  const int saved_height = w->rect().height;
  w->ok.click();
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(ip_array[2].kind, 'T');
  wfc::ByteReader in;
  ASSERT_TRUE(in.open(dir_.path() + "GAME.IPX"));
  // There are two records: page 0 from SetUp and then page 2, in that order.
  auto records = parse_info_index(in.bytes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].page, 2);
  EXPECT_EQ(records[1].name, "Orders; turn 2");
  // For example, if the edit window is H pixels tall, the record holds H − info_page_edit_height.
  EXPECT_EQ(records[1].height, saved_height - info_page_edit_height);
  // Set up again from its file, the page shows in the view layout at the height stored.
  EXPECT_EQ(w->layout(), 2);
  EXPECT_EQ(w->rect().height, records[1].height);
  EXPECT_TRUE(w->present());
  EXPECT_FALSE(w->modified());
  // After OK the window stays present but is hidden.
  EXPECT_FALSE(w->visible());
}

TEST_F(InfoPageWindowTest, CancelOfAChangedPageAsksAndReloadsIt) {
  show_info_page(0);
  info_page* w = info_page_forms[0];
  w->textbox.set_text("scribbled over");
  ASSERT_TRUE(w->modified());
  // The Script is made after the edit, so only the box raised by Cancel is scripted.
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Changes Will Be Lost!");
  w->small_cancel.click();
  // The answer being used proves that the warning box appeared. OK there discards the edit and
  // rereads the page from its file.
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_FALSE(w->modified());
  EXPECT_EQ(w->textbox.text().bytes(), "First line\r\nSecond line");
}

}  // namespace
