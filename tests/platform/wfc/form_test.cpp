// Forms built from templates, run modally and modelessly under the scripted mode.
#include "platform/wfc/form.h"

#include <gtest/gtest.h>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/timer.h"

namespace wfc {
namespace {

using testing::Script;

const DialogTemplate ID_name_form{
    "ID_name_form", "Edit Name", {10, 10, 186, 62}, modal_frame, "8.MS Sans Serif",
    {{101, "textb_1", edit, {8, 8, 170, 12}, "", limit(10)},
     {102, "check_1", check_box, {8, 22, 80, 10}, "Hidden", {}},
     {1, "ok_button", push_button, {30, 40, 50, 14}, "OK", default_button},
     {2, "cancel_button", push_button, {104, 40, 50, 14}, "Cancel", cancel_button}}};

// A form as the programs write them: controls attached by id, handlers that do the work.
class NameForm : public Form {
 public:
  NameForm() : Form(ID_name_form, FormKind::modal) {
    bind(ev::create, [this](Event&) {
      log.push_back("create");
      textb_1.set_text(initial);
      return false;
    });
    bind(ev::close, [this](Event&) {
      log.push_back("close");
      return false;
    });
    bind(ev::destroy, [this](Event&) {
      log.push_back("destroy");
      return false;
    });
    ok_button.bind(ev::click, [this](Event&) {
      entered = textb_1.text().bytes();
      hidden = check_1.checked();
      log.push_back("ok");
      close(1);
      return true;
    });
  }
  Edit textb_1{*this, 101};
  CheckBox check_1{*this, 102};
  PushButton ok_button{*this, 1};
  std::string initial = "Alpha";
  std::string entered;
  bool hidden = false;
  std::vector<std::string> log;
};

TEST(Form, ModalFormRunsItsDriverAndReturnsTheResultItClosedWith) {
  Script s;
  s.on_open("ID_name_form", [](testing::Form& f) {
    EXPECT_EQ(f.text("textb_1"), "Alpha");
    EXPECT_EQ(f.caption(), "Edit Name");
    f.type("textb_1", "Beta").check("check_1").click("ok_button");
  });
  NameForm form;
  EXPECT_EQ(form.create(), 1);
  EXPECT_EQ(form.entered, "Beta");
  EXPECT_TRUE(form.hidden);
  EXPECT_FALSE(form.created());
  EXPECT_EQ(form.log, (std::vector<std::string>{"create", "ok", "close", "destroy"}));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(s.opened_forms(), std::vector<std::string>{"ID_name_form"});
}

// What runs while a box or a modal form waits for the user (a timer's tick) finds the user asked, however
// the two nest; once they are answered, nothing is.
TEST(Form, TheUserIsAskedWhileABoxOrAModalFormIsOpen) {
  Script s;
  std::vector<bool> asked;
  const auto note = [&asked] { asked.push_back(asking_the_user()); };
  s.answer_box_after(note, id_ok, "Plain");
  s.on_open("ID_name_form", [&](testing::Form& f) {
    note();
    s.answer_box_after(note, id_yes, "Inside");
    message_box("Inside", "a question the form asks", Icon::question, Buttons::yes_no);
    note();
    f.click("ok_button");
  });
  EXPECT_FALSE(asking_the_user());
  message_box("Plain", "a box", Icon::information);
  EXPECT_FALSE(asking_the_user());
  NameForm form;
  form.create();
  EXPECT_FALSE(asking_the_user());
  EXPECT_EQ(asked, (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
}

// A walk through every command closes whatever form opens: the catch-all driver runs only for a form
// with no driver of its own.
TEST(Form, AnyOpenDriverRunsOnlyWhereNoOwnDriverIs) {
  Script s;
  int any = 0;
  s.on_any_open([&any](testing::Form& f) {
    ++any;
    f.press_escape();
  });
  s.on_open("ID_name_form", [](testing::Form& f) { f.type("textb_1", "Own").click("ok_button"); });
  NameForm a;
  EXPECT_EQ(a.create(), 1);
  EXPECT_EQ(a.entered, "Own");
  EXPECT_EQ(any, 0);
  NameForm b;
  EXPECT_EQ(b.create(), id_cancel);
  EXPECT_EQ(any, 1);
  EXPECT_EQ(s.opened_forms().size(), 2u);
}

TEST(Form, EditLimitHoldsTypedText) {
  Script s;
  s.on_open("ID_name_form", [](testing::Form& f) { f.type("textb_1", "0123456789ABC").click("ok_button"); });
  NameForm form;
  form.create();
  EXPECT_EQ(form.entered, "0123456789");
}

TEST(Form, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
  Script s;
  s.on_open("ID_name_form", [](testing::Form& f) { f.type("textb_1", "Gamma").press_enter(); });
  s.on_open("ID_name_form", [](testing::Form& f) { f.type("textb_1", "Delta").press_escape(); });
  NameForm a;
  EXPECT_EQ(a.create(), 1);
  EXPECT_EQ(a.entered, "Gamma");
  NameForm b;
  // Cancel has no handler: the dialog ends with the button's id.
  EXPECT_EQ(b.create(), id_cancel);
  EXPECT_EQ(b.entered, "");
}

TEST(Form, CloseBoxEndsWithCancelAndACloseHandlerCanRefuse) {
  Script s;
  s.on_open("ID_name_form", [](testing::Form& f) {
    f.close();
    EXPECT_TRUE(f.is_open());  // refused once
    f.close();
  });
  NameForm form;
  int refusals = 1;
  form.bind(ev::close, [&](Event&) { return refusals-- > 0; });
  EXPECT_EQ(form.create(), id_cancel);
  EXPECT_FALSE(form.created());
}

TEST(Form, ClosedFromItsOwnCreateHandlerNeedsNoDriver) {
  Script s;
  NameForm form;
  form.bind(ev::create, [&](Event&) {
    form.close(7);
    return true;
  });
  EXPECT_EQ(form.create(), 7);
  EXPECT_FALSE(form.created());
}

TEST(Form, DisabledControlCannotBeDriven) {
  std::vector<std::string> failures;
  testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    Script s;
    s.on_open("ID_name_form", [](testing::Form& f) {
      f.click("nothing_here");
      f.click("cancel_button");
    });
    NameForm form;
    form.bind(ev::create, [&](Event&) {
      form.textb_1.enable(false);
      return false;
    });
    s.on_open("ID_name_form", [](testing::Form& f) {
      f.type("textb_1", "x");
      f.click("cancel_button");
    });
    form.create();
    NameForm again;
    again.bind(ev::create, [&](Event&) {
      again.textb_1.enable(false);
      return false;
    });
    again.create();
  }
  testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("no such control"), std::string::npos);
  EXPECT_NE(failures[1].find("disabled"), std::string::npos);
}

TEST(Form, ModalFormWithoutDriverFailsAtOnce) {
  std::vector<std::string> failures;
  testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    Script s;
    NameForm form;
    EXPECT_EQ(form.create(), id_cancel);
  }
  testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  EXPECT_EQ(failures.size(), 1u);
}

TEST(Form, DialogUnitsFollowTheFontAndPlaceTheControls) {
  Script s;
  NameForm form;
  Rect edit_rect, form_client;
  form.bind(ev::create, [&](Event&) {
    edit_rect = form.textb_1.rect();
    form.close(1);
    return true;
  });
  form.create();
  EXPECT_EQ(edit_rect.x, form.dialog_x(8));
  EXPECT_EQ(edit_rect.width, form.dialog_x(170));
  EXPECT_EQ(edit_rect.height, form.dialog_y(12));
  // A bigger font gives bigger dialog units.
  NameForm big;
  const int small_unit = big.dialog_x(100);
  big.set_font("14.MS Sans Serif");
  EXPECT_GT(big.dialog_x(100), small_unit);
}

const DialogTemplate ID_tool_form{"ID_tool_form", "Tools", {0, 0, 100, 60}, modal_frame, "8.MS Sans Serif",
                                  {{101, "label_1", label, {4, 4, 90, 10}, "Ready", {}}}};

TEST(Form, ModelessFormStaysOpenAndTakesRunTimeChanges) {
  Script s;
  Form f(ID_tool_form, FormKind::modeless);
  EXPECT_EQ(f.create(), 1);
  ASSERT_TRUE(f.created());
  f.set_caption("Changed");
  EXPECT_EQ(f.caption(), "Changed");
  f.set_rect({50, 60, 300, 200});
  Rect r = f.rect();
  EXPECT_EQ(r.x, 50);
  EXPECT_EQ(r.y, 60);
  EXPECT_EQ(r.width, 300);
  EXPECT_EQ(r.height, 200);
  f.set_background(rgb(76, 181, 232));
  EXPECT_EQ(f.background(), rgb(76, 181, 232));
  f.set_sizing_frame(true);
  f.resize(400, 250);
  EXPECT_EQ(f.rect().width, 400);
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.created());
}

// A sizing window stops at its smallest client area, whoever sizes it, and switching the frame keeps the
// limit; a fixed window takes any size the program gives it.
TEST(Form, TheSmallestClientAreaHoldsAgainstEverySize) {
  Script s;
  Form f(ID_tool_form, FormKind::modeless);
  ASSERT_EQ(f.create(), 1);
  f.set_sizing_frame(true);
  f.set_min_client_size(250, 0);
  f.resize(100, 150);
  EXPECT_EQ(f.client_size().width, 250);
  f.set_sizing_frame(false);
  f.set_sizing_frame(true);
  f.resize(120, 150);
  EXPECT_EQ(f.client_size().width, 250);
  f.resize(400, 150);
  EXPECT_EQ(f.client_size().width, 400 - (f.rect().width - f.client_size().width));
  f.set_sizing_frame(false);
  f.resize(100, 150);
  EXPECT_LT(f.client_size().width, 250);
  f.destroy();
}

// Hiding the contents while the size changes: not while the window is being made, nor when switched off;
// a size change of the shown window covers them until no change has come for a while.
TEST(Form, ContentsHideUntilTheSizeStaysStill) {
  Script s;
  Form f(ID_tool_form, FormKind::modeless);
  f.bind(ev::create, [&f](Event&) {
    f.set_sizing_frame(true);
    f.set_hide_while_sizing(true);
    f.resize(300, 200);
    EXPECT_FALSE(f.contents_hidden());
    return false;
  });
  ASSERT_EQ(f.create(), 1);
  f.show();
  EXPECT_FALSE(f.contents_hidden());
  f.resize(320, 210);
  EXPECT_TRUE(f.contents_hidden());
  s.advance(200);
  f.resize(340, 220);
  s.advance(200);
  EXPECT_TRUE(f.contents_hidden());
  s.advance(100);
  EXPECT_FALSE(f.contents_hidden());
  f.set_hide_while_sizing(false);
  f.resize(300, 200);
  EXPECT_FALSE(f.contents_hidden());
  f.destroy();
}

// A modeless window moved on the screen hears of it (its new place); a control whose tip is about to show
// hears of that first, so that what the tip is about can be brought up to date.
TEST(Form, MovesAndToolTipsReachTheirHandlers) {
  Script s;
  Form f(ID_tool_form, FormKind::modeless);
  ASSERT_EQ(f.create(), 1);
  f.show();
  std::vector<std::pair<int, int>> moves;
  f.bind(ev::move, [&moves](Event& e) {
    moves.push_back({static_cast<int>(e.param1), static_cast<int>(e.param2)});
    return false;
  });
  Label label(f, 101);
  label.set_tool_tip("Ready to go");
  int tips = 0;
  label.bind(ev::tool_tip, [&tips, &label](Event&) {
    ++tips;
    label.set_tool_tip("Up to date");
    return false;
  });
  f.move(120, 90);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), (std::pair<int, int>{f.rect().x, f.rect().y}));
  testing::Form driver(f);
  EXPECT_EQ(driver.tool_tip("label_1"), "Ready to go");
  driver.hover("label_1");
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(driver.tool_tip("label_1"), "Up to date");
  f.close();
}

TEST(Form, PostedMessagesReachAnOpenFormInOrderAndAreDroppedForAClosedOne) {
  Script s;
  std::vector<int> got;
  auto a = std::make_unique<Form>(ID_tool_form, FormKind::modeless);
  Form b(ID_tool_form, FormKind::modeless);
  a->bind(ev::user_message, [&](Event& e) {
    got.push_back(static_cast<int>(e.param1));
    return true;
  });
  b.bind(ev::user_message, [&](Event& e) {
    got.push_back(100 + static_cast<int>(e.param1));
    return true;
  });
  a->create();
  b.create();
  a->post_message(1);
  b.post_message(2);
  a->post_message(3);
  EXPECT_TRUE(got.empty());  // later, not during the post
  a->close();
  b.post_message(4);
  s.deliver_posted();
  EXPECT_EQ(got, (std::vector<int>{102, 104}));
  // A message posted to a form whose object is gone is dropped too.
  a = std::make_unique<Form>(ID_tool_form, FormKind::modeless);
  a->create();
  a->post_message(9);
  a.reset();
  s.deliver_posted();
  EXPECT_EQ(got, (std::vector<int>{102, 104}));
  b.close();
}

TEST(Form, TimerFiresInsideAModalLoopAndCanReArmItself) {
  Script s;
  Timer t;
  std::vector<long long> ticks;
  t.bind(ev::timer, [&](Event&) {
    ticks.push_back(s.now());
    if (ticks.size() == 2) t.start(500);  // re-armed from its own tick with a new interval
    return true;
  });
  s.on_open("ID_name_form", [&](testing::Form& f) {
    t.start(100);
    s.advance(1000);
    f.click("ok_button");
  });
  NameForm form;
  form.create();
  EXPECT_EQ(ticks, (std::vector<long long>{100, 200, 700}));
  t.stop();
  s.advance(5000);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(Form, TimersDueTogetherFireInTheOrderTheyWereArmed) {
  Script s;
  Timer a, b;
  std::string order;
  a.bind(ev::timer, [&](Event&) {
    order += 'a';
    return true;
  });
  b.bind(ev::timer, [&](Event&) {
    order += 'b';
    return true;
  });
  b.start(50);
  a.start(50);
  s.advance(100);
  EXPECT_EQ(order, "baba");
}

TEST(Form, PauseMovesTheVirtualClockWithoutRunningTimers) {
  Script s;
  Timer t;
  int ticks = 0;
  t.bind(ev::timer, [&](Event&) { return ++ticks, true; });
  t.start(10);
  const long long before = tick_count();
  pause(250);
  EXPECT_EQ(tick_count() - before, 250);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(s.paused_ms(), 250);
}

TEST(Form, NewestBindingRunsFirstAndHandledStopsTheChain) {
  Script s;
  std::string order;
  s.on_open("ID_name_form", [](testing::Form& f) { f.click("ok_button"); });
  NameForm form;
  form.ok_button.bind(ev::click, [&](Event&) {
    order += "2";
    return false;  // not handled: the older handler runs too
  });
  form.ok_button.bind(ev::click, [&](Event&) {
    order += "3";
    return false;
  });
  form.create();
  EXPECT_EQ(order, "32");
  EXPECT_EQ(form.entered, "Alpha");
}

}  // namespace
}  // namespace wfc
