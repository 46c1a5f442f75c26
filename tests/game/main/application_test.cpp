#include "game/main/application.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "game/data/model/program_services.h"
#include "game/main/main_form.h"
#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "platform/testing/form_driver.h"
#include "platform/wfc/message_box.h"
#include "tests/support/main_fixture.h"

namespace kvrgame {
namespace {

TEST(Application, MainWindowThatCannotBeCreatedEndsWithMinusOne) {
  // The window is gone before its creation ends, as a window that could not be made would be.
  wfc::testing::Script script;
  script.on_open("ID_main_form", [](wfc::testing::Form& f) { f.form().destroy(); });
  ApplicationClass app;
  int ends = 0;
  app.bind(wfc::ev::end, [&](wfc::Event&) { ++ends; return false; });
  bool ran = false;
  app.bind(wfc::ev::run, [&](wfc::Event&) { ran = true; return false; });
  char arg0[] = "kvrgame";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(wfc::run_application(app, 1, argv), -1);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ends, 1);  // End still runs, with nothing to delete
  EXPECT_EQ(main_form_ptr, nullptr);
  EXPECT_TRUE(script.all_answers_used());
  install_services(nullptr);
}

TEST(Application, ClosingTheMainWindowEndsTheLoopWithZero) {
  // The window reads and writes its preferences in the test's own program folder, and asks before it ends.
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Confirmation", "Really want to exit?");
  shell::testing::StartRecorder starts;
  starts.answer({true, -1});  // the control panel comes up as the program ends
  ApplicationClass app;
  bool started = false;
  bool closed = false;
  app.bind(wfc::ev::run, [&](wfc::Event&) {
    started = main_form_ptr != nullptr;
    QTimer::singleShot(0, [&closed] {
      closed = main_form_ptr->close();
      // A close the window refused would leave the loop running for ever.
      if (!closed) wfc::post_quit();
    });
    return false;
  });
  char arg0[] = "kvrgame";
  char arg1[] = "3";
  char* argv[] = {arg0, arg1, nullptr};
  EXPECT_EQ(wfc::run_application(app, 2, argv), 0);
  EXPECT_TRUE(started);
  EXPECT_TRUE(closed);
  EXPECT_EQ(main_form_ptr, nullptr);
  EXPECT_EQ(wfc::command_line(), "3");
  EXPECT_TRUE(script.all_answers_used());
}

TEST(Application, StartClearsTheResultBlockBeforeTheWorkingHandler) {
  ApplicationClass app;
  wfc::ResultBlock r{1, 42};
  wfc::Event e{wfc::ev::start, 0, 0, &r};
  app.raise(e);
  EXPECT_EQ(r.abort, 0);
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_NE(main_form_ptr, nullptr);
  delete_main_form();
  EXPECT_EQ(main_form_ptr, nullptr);
  delete_main_form();  // a second delete finds nothing to do
}

}  // namespace
}  // namespace kvrgame
