// vcl forms driven through the scripted mode: modal results, the events of every showing, values kept
// between showings, key preview, timers in a modal showing, posted messages to forms no longer showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/screen.h"

namespace {

using wfc::testing::Script;
using wfc::testing::VclForm;

// Edit1 is limited to 10 characters. Enter and Esc pick OKBtn (mrOk) and CancelBtn (mrCancel)
// through their default and cancel styles.
const vcl::Layout ask_layout{
    "AskDlg", "Ask", 240, 120, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"Edit1", vcl::Class::TEdit, "", {8, 8, 160, 21}, "", "", {.style = wfc::limit(10)}},
     {"Check1", vcl::Class::TCheckBox, "", {8, 36, 160, 17}, "Keep", "", {}},
     {"OKBtn", vcl::Class::TButton, "", {40, 80, 75, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"CancelBtn", vcl::Class::TButton, "", {124, 80, 75, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// A dialog whose overridden form events each append their name to log, so tests compare the order
// of events with an expected list.
class TAskDlg : public vcl::TForm {
 public:
  TAskDlg() : vcl::TForm(ask_layout) {
    Check1.OnClick = [this] { log.push_back("Check1Click"); };
    OKBtn.OnClick = [this] { log.push_back("OKBtnClick " + Edit1.Text()); };
    Edit1.OnEnter = [this] { log.push_back("Edit1Enter"); };
    Timer1.SetInterval(100);
    Timer1.OnTimer = [this] { log.push_back("tick"); };
  }
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TCheckBox Check1{*this, "Check1"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};
  // Ticks every 100 ms once enabled. The timer test counts the ticks.
  vcl::TTimer Timer1{*this};
  std::vector<std::string> log;
  // While true, FormCloseQuery returns false and the close is refused.
  bool refuse_close = false;
  // Any value other than mrNone becomes the modal result while the form activates.
  int result_on_activate = vcl::mrNone;
  // Shared by every TAskDlg. FormDestroy appends each form's Edit1 text here, so the texts outlive
  // the forms.
  static inline std::vector<std::string> destroyed;

 protected:
  void FormCreate() override { log.push_back("create"); }
  void FormShow() override { log.push_back("show"); }
  void FormActivate() override {
    log.push_back("activate");
    if (result_on_activate != vcl::mrNone) SetModalResult(result_on_activate);
  }
  bool FormCloseQuery() override {
    log.push_back("closequery");
    return !refuse_close;
  }
  void FormClose() override { log.push_back("close"); }
  void FormDestroy() override { destroyed.push_back(Edit1.Text()); }

  // Logs the key as an unsigned code. It returns true only for 7 (Ctrl+G), which keeps that key
  // from the control.
  bool FormKeyPress(char& key) override {
    log.push_back("key " + std::to_string(static_cast<unsigned char>(key)));
    return key == 7;
  }
  void FormMessage(int value) override { log.push_back("message " + std::to_string(value)); }
};

TEST(VclForms, ModalResultComesFromTheButtonTheCloseBoxOrEsc) {
  struct Case {
    const char* what;
    std::function<void(VclForm&)> act;
    int result;
  };
  // Enter gives the default button's mrOk. The close box and Esc give mrCancel, like the Cancel
  // button.
  const std::vector<Case> cases{
      {"OK button", [](VclForm& f) { f.click("OKBtn"); }, vcl::mrOk},
      {"Cancel button", [](VclForm& f) { f.click("CancelBtn"); }, vcl::mrCancel},
      {"close box", [](VclForm& f) { f.close(); }, vcl::mrCancel},
      {"Esc", [](VclForm& f) { f.press_escape(); }, vcl::mrCancel},
      {"Enter", [](VclForm& f) { f.press_enter(); }, vcl::mrOk},
  };
  TAskDlg* dlg = nullptr;
  // One form serves every case and is shown once per case.
  vcl::Application().CreateForm(dlg);
  for (const Case& c : cases) {
    // A fresh script for each case, so each handler must be used up by its own showing.
    Script s;
    wfc::testing::on_show(s, "AskDlg", c.act);
    EXPECT_EQ(dlg->ShowModal(), c.result) << c.what;
    EXPECT_FALSE(dlg->Visible()) << c.what;
    EXPECT_TRUE(s.all_answers_used()) << c.what;
  }
}

TEST(VclForms, CreatedOnceShowAndActivateOnEveryShowingValuesKept) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [](VclForm& f) {
    f.type("Edit1", "Alpha");
    f.check("Check1");
    f.click("OKBtn");
  });
  std::string seen_text;
  bool seen_check = false;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    seen_text = f.text("Edit1");
    seen_check = f.checked("Check1");
    f.click("CancelBtn");
  });
  // Each ShowModal takes the next on_show handler, in the order they were added.
  EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
  EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
  EXPECT_EQ(seen_text, "Alpha");
  EXPECT_TRUE(seen_check);
  // create appears once, while show and activate appear on every showing. CancelBtn has no
  // OnClick, so only closequery and close follow it.
  const std::vector<std::string> expected{"create",     "show",    "activate",  "Check1Click",
                                          "OKBtnClick Alpha", "closequery", "close", "show",
                                          "activate",   "closequery", "close"};
  EXPECT_EQ(dlg->log, expected);
  vcl::Application().FreeForms();
}

TEST(VclForms, FreeingTheFormsRaisesDestroyNewestFirst) {
  TAskDlg* a = nullptr;
  TAskDlg* b = nullptr;
  vcl::Application().CreateForm(a);
  vcl::Application().CreateForm(b);
  a->Edit1.SetText("first");
  b->Edit1.SetText("second");
  // The first form created becomes the main form.
  EXPECT_EQ(vcl::Application().MainForm(), a);
  TAskDlg::destroyed.clear();
  vcl::Application().FreeForms();
  EXPECT_TRUE(vcl::Application().Forms().empty());
  // The forms are destroyed newest first, so b comes before a.
  EXPECT_EQ(TAskDlg::destroyed, (std::vector<std::string>{"second", "first"}));
}

TEST(VclForms, CloseQueryCanRefuseTheClose) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    // The refused close keeps the form showing. The OK click after it closes the form.
    dlg->refuse_close = true;
    f.close();
    EXPECT_TRUE(dlg->Visible());
    dlg->refuse_close = false;
    f.click("OKBtn");
  });
  EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
}

// A form that settles its result while it activates (it ran a prompt at once) closes without showing; one
// whose close query refuses shows as usual.
TEST(VclForms, AResultSetWhileActivatingClosesBeforeTheFormShows) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  // Activation will set mrOk, so the form closes before any driver could run.
  dlg->result_on_activate = vcl::mrOk;
  {
    Script s;  // no driver: the form never shows
    dlg->log.clear();
    EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
    EXPECT_FALSE(dlg->Visible());
    // The close query and the close still run, though the form never showed.
    EXPECT_EQ(dlg->log, (std::vector<std::string>{"show", "activate", "closequery", "close"}));
    EXPECT_TRUE(s.opened_forms().empty());
  }
  {
    Script s;
    // While the close is refused, the result set on activation does not close the form, so it
    // shows to the driver.
    dlg->refuse_close = true;
    wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
      // Allows the close again. The Cancel click then gives mrCancel in place of the mrOk set on
      // activation.
      dlg->refuse_close = false;
      f.click("CancelBtn");
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
    EXPECT_TRUE(s.all_answers_used());
  }
  vcl::Application().FreeForms();
}

TEST(VclForms, EscWithNoCancelButtonLeavesTheFormShowing) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  // Without a modal result, CancelBtn gives no result when Esc is pressed.
  dlg->CancelBtn.SetModalResult(vcl::mrNone);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    dlg->CancelBtn.SetVisible(false);
    // With CancelBtn also hidden, Esc has no cancel button to press and the form stays open.
    f.press_escape();
    EXPECT_TRUE(dlg->Visible());
    f.click("OKBtn");
  });
  EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
}

TEST(VclForms, CodeSettingACheckBoxRunsNoClick) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  // Setting the check from code, on and then off, raises no OnClick.
  dlg->Check1.SetChecked(true);
  dlg->Check1.SetChecked(false);
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "Check1Click"), 0);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [](VclForm& f) {
    // The scripted check acts as a user click and runs OnClick once.
    f.check("Check1");
    f.click("CancelBtn");
  });
  dlg->ShowModal();
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "Check1Click"), 1);
  EXPECT_TRUE(dlg->Check1.Checked());
}

TEST(VclForms, KeyPreviewSeesKeysBeforeTheControl) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  dlg->SetKeyPreview(true);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    dlg->log.clear();
    f.key('A', 0, "Edit1");               // reaches the form, then the edit
    f.key('G', wfc::mod_ctrl, "Edit1");   // 7: the form keeps it
    f.key('V', wfc::mod_ctrl, "Edit1");   // 22
    f.key(wfc::vk::enter, 0, "Edit1");    // 13, then the edit's Enter
    f.click("CancelBtn");
  });
  dlg->ShowModal();
  const std::vector<std::string> expected{"key 97", "key 7", "key 22", "key 13", "Edit1Enter", "closequery",
                                          "close"};
  EXPECT_EQ(dlg->log, expected);
  // Only A reached the edit, typed as a lower-case a. Ctrl+G was kept by the form, and Ctrl+V
  // added nothing.
  EXPECT_EQ(dlg->Edit1.Text(), "a");
}

TEST(VclForms, ACharacterOutsideTheCodePageBecomesAQuestionMark) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  dlg->SetKeyPreview(true);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    dlg->log.clear();
    auto* edit = static_cast<QWidget*>(dlg->Edit1.native());
    edit->setFocus();
    // Omega is outside the code page, so KeyPress sees 63 ('?') and the edit receives ?.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3A9)));  // omega
    QApplication::sendEvent(edit, &press);
    f.click("CancelBtn");
  });
  dlg->ShowModal();
  ASSERT_FALSE(dlg->log.empty());
  EXPECT_EQ(dlg->log.front(), "key 63");
  EXPECT_EQ(dlg->Edit1.Text(), "?");
}

TEST(VclForms, TimersTickInsideAModalShowingAndNotAfterIt) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  // Ticks every 100 ms, the interval set in the constructor.
  dlg->Timer1.SetEnabled(true);
  Script s;
  s.advance(250);  // not showing yet: the ticks do nothing
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    dlg->log.clear();
    // Moves the script clock on while the form shows, so that the ticks due fire.
    s.advance(250);
    f.click("CancelBtn");
  });
  dlg->ShowModal();
  // Due at 300, 400 and 500 while it showed.
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "tick"), 3);
  // After the form closed, a further second adds no ticks.
  s.advance(1000);
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "tick"), 3);
}

TEST(VclForms, APostedMessageReachesOnlyAShowingForm) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  Script s;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    dlg->PostMessage(5);
    // Delivers message 5 while the form is still showing.
    s.deliver_posted();
    dlg->PostMessage(6);  // arrives after the form closed
    f.click("CancelBtn");
  });
  dlg->ShowModal();
  s.deliver_posted();
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "message 5"), 1);
  EXPECT_EQ(std::count(dlg->log.begin(), dlg->log.end(), "message 6"), 0);
  // A message to a form that is gone does nothing at all.
  dlg->PostMessage(7);
  vcl::Application().FreeForms();
  s.deliver_posted();
  // Delivering and advancing after the forms are freed must not reach them.
  s.advance(1000);
}

TEST(VclForms, ACaptionChangeShowsAndAShowingWithNoDriverFails) {
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  dlg->SetCaption("Asked again");
  EXPECT_EQ(dlg->Caption(), "Asked again");
  std::vector<std::string> failures;
  // The showing with no driver is reported as a failure naming the form, and the report is
  // collected here.
  wfc::testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    Script s;
    // The script has no handler for AskDlg, so the showing is reported and ShowModal returns
    // mrCancel.
    EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
  }
  wfc::testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("AskDlg"), std::string::npos);
  EXPECT_FALSE(dlg->Visible());
}

// Speed sits inside the group box Box. Plain has no hint, so its tooltip is empty.
const vcl::Layout hinted_layout{
    "HintDlg", "Hints", 200, 100, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"Box", vcl::Class::TGroupBox, "", {4, 4, 120, 60}, "Box", "", {}},
     {"Speed", vcl::Class::TSpeedButton, "Box", {8, 16, 25, 25}, "", "", {.hint = "Zoom In"}},
     {"Plain", vcl::Class::TButton, "", {130, 8, 60, 25}, "Plain", "", {}},
     {"Done", vcl::Class::TButton, "", {130, 60, 60, 25}, "Done", "",
      {.modal_result = vcl::mrOk, .hint = "Save this set and return."}}}};

class THintDlg : public vcl::TForm {
 public:
  THintDlg() : vcl::TForm(hinted_layout) {}
  vcl::TSpeedButton Speed{*this, "Speed"};
  vcl::TButton Plain{*this, "Plain"};
  vcl::TButton Done{*this, "Done"};
};

TEST(VclForms, EveryRowsHintIsItsControlsToolTipInsideGroupsToo) {
  THintDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  Script s;
  std::vector<std::string> tips;
  wfc::testing::on_show(s, "HintDlg", [&](VclForm& f) {
    // Box has no member, so only the three controls named in the class are checked.
    for (wfc::Control* c : std::initializer_list<wfc::Control*>{&dlg->Speed, &dlg->Plain, &dlg->Done}) {
      auto* w = static_cast<QWidget*>(c->native());
      // A control with no native widget is recorded as (none), which would fail the comparison.
      tips.push_back(w ? w->toolTip().toStdString() : "(none)");
    }
    f.click("Done");
  });
  EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
  EXPECT_EQ(tips, (std::vector<std::string>{"Zoom In", "", "Save this set and return."}));
}

TEST(VclForms, ADialogShowsCentredOnTheScreen) {
  // Fixes the screen at 1000x800, so its centre is (500,400). Passing {0,0} after the showing
  // clears the override.
  wfc::set_screen_size_override({1000, 800});
  TAskDlg* dlg = nullptr;
  vcl::Application().CreateForm(dlg);
  Script s;
  wfc::Rect seen;
  wfc::testing::on_show(s, "AskDlg", [&](VclForm& f) {
    seen = dlg->BoundsRect();
    f.click("OKBtn");
  });
  dlg->ShowModal();
  wfc::set_screen_size_override({0, 0});
  // Allows 2 pixels for the rounding of the halved width and height.
  EXPECT_NEAR(seen.x + seen.width / 2, 500, 2);
  EXPECT_NEAR(seen.y + seen.height / 2, 400, 2);
}

TEST(VclForms, TheBusyCursorCoversEveryWindowUntilReset) {
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  EXPECT_TRUE(wfc::wait_cursor_on());
  // The second hourglass call is not counted: one crDefault call below turns the wait cursor off.
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  vcl::SetScreenCursor(vcl::TCursor::crDefault);
  EXPECT_FALSE(wfc::wait_cursor_on());
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  // reset_state also puts the cursor back to crDefault.
  vcl::reset_state();
  EXPECT_FALSE(wfc::wait_cursor_on());
  EXPECT_EQ(vcl::ScreenCursor(), vcl::TCursor::crDefault);
}

}  // namespace
