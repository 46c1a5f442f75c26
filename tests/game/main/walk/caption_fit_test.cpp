// Every window of the play program shows its captions whole: the main window, every form the menu bar's
// items open as the gamemaster and as the visitor, the deck and hand windows, and the windows only other
// windows open (the openers' table).
#include "tests/support/caption_fit.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/model/preferences.h"
#include "game/pools/card_windows.h"
#include "game/replay/set_replay_delay_form.h"
#include "platform/shell/help.h"
#include "tests/game/pools/card_demo_fixture.h"
#include "tests/support/menu_items.h"

namespace kvrgame::test {
namespace {

class CaptionFit : public CardDemo {
 protected:
  // Opens the demo anew with `player` logged on (-1 the visitor), measuring the log-on form on the way.
  void reopen_as(int player) {
    reset_program_state();
    ASSERT_NO_FATAL_FAILURE(make_demo_the_recent_game(dir.folder() + "game/", files));
    wfc::testing::Script log_on;
    static const char* const passwords[] = {"umpire", "blue", "red"};
    log_on.on_open("ID_log_on_form", [&](wfc::testing::Form& f) {
      check.measure(f.form());
      if (player < 0) {
        f.click("visitor_b");
        return;
      }
      f.select("playerbox", player);
      f.click("log_in");
    });
    if (player >= 0)
      log_on.on_open("ID_password_form", [&](wfc::testing::Form& d) {
        check.measure(d.form());
        d.type("textbox", passwords[player]);
        d.click("ok_button");
      });
    wfc::set_command_line("0");
    form = create_main_form();
    wfc::set_command_line("");
    ASSERT_NE(form, nullptr);
    wfc::process_pending();
    ASSERT_EQ(logged_on_player, player);
  }

  void close_extra_windows() {
    shell::close_help();
    for (auto* d : deck_forms)
      if (d && d->visible()) d->hide();
    for (auto* h : hand_forms)
      if (h && h->visible()) h->hide();
  }

  // Chooses every item of the bar that can be chosen with `player` logged on, measuring what opens.
  void walk_bar_as(int player) {
    ASSERT_NO_FATAL_FAILURE(reopen_as(player));
    // Elevations on: the line-of-sight items open their dialogs.
    use_elevations = 1;
    check.measure_open_windows();
    std::vector<int> ids;
    form->Mainmenu.raise(wfc::ev::menu_init);
    kvr_test::add_enabled_items(form->Mainmenu, ids);
    for (int id : ids) {
      if (!unit_info || logged_on_player != player || main_form_ptr != form) {
        ASSERT_NO_FATAL_FAILURE(reopen_as(player));
        use_elevations = 1;
      }
      if (!form->Mainmenu.find(id)) continue;
      close_extra_windows();
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      check.measure_and_close_whatever_opens(s);
      s.cancel_print();
      s.answer_page_setup(false);
      form->Mainmenu.choose(id);
      script.deliver_posted();
      if (std::getenv("KVR_FIT_LOG")) {
        std::string names;
        for (const std::string& n : s.opened_forms()) names += " " + n;
        std::printf("item %d:%s\n", id, names.c_str());
      }
      check.measure_open_windows();
    }
    close_extra_windows();
  }

  kvr_test::CaptionCheck check{"kvrgame"};
};

TEST_F(CaptionFit, EveryCaptionFits) {
  // Windows that only other windows open.
  const int deck = make_deck(2);
  const std::vector<kvr_test::WindowOpener> others{
      {"deck window",
       [this, deck](kvr_test::CaptionCheck& c) {
         open_deck_window(deck_number_of_pool(deck));
         c.measure_open_windows();
       }},
      {"replay settings", [this](kvr_test::CaptionCheck&) { run_set_replay_delay_form(form); }},
  };
  check.open_each(others);
  for (int player : {0, -1}) ASSERT_NO_FATAL_FAILURE(walk_bar_as(player));
  EXPECT_GE(check.measured().size(), 20u);
  EXPECT_EQ(check.cuts(), std::vector<std::string>{});
}

// The tips of the facing styles dialog and the print appearance dialog, opened from their menu items.
TEST_F(CaptionFit, DialogButtonsTellWhatTheyDoInTheirTips) {
  struct Case {
    int item;
    const char* form;
    std::vector<std::pair<const char*, const char*>> tips;
  };
  const std::vector<Case> cases{
      {1026,
       "ID_facing_options_form",
       {{"ok", "Save this set and return."},
        {"cb_2", "Save this set information, and add/edit another."},
        {"cb_3", "Return set values to the defaults."},
        {"cb_4", "Do not save this set, and return."}}},
      {1105, "ID_print_screen_attributes", {{"other", "Enter A Resolution Not Shown"}}},
  };
  ASSERT_NO_FATAL_FAILURE(reopen_as(0));
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    wfc::testing::Script s;
    s.on_open(c.form, [&](wfc::testing::Form& f) {
      for (const auto& [name, tip] : c.tips) {
        auto* w = static_cast<QWidget*>(f.control(name)->native());
        shown.push_back(w ? w->toolTip().toStdString() : "");
      }
      f.press_escape();
    });
    s.cancel_print();
    form->Mainmenu.choose(c.item);
    std::vector<std::string> expected;
    for (const auto& [name, tip] : c.tips) expected.push_back(tip);
    EXPECT_EQ(shown, expected) << c.form;
  }
}

}  // namespace
}  // namespace kvrgame::test
