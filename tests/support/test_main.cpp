// Every test program starts here: a Qt application on the offscreen platform, and the layer in strict
// scripted mode, so a box or dialog nobody answered fails the test instead of waiting for a person.
// Every test starts from the program as it starts (reset_program_state) with a program folder of its own,
// so no test depends on what another left behind and none writes beside the test programs.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "basemaps/program_state.h"
#include "boardeditor/forms/program_start.h"
#include "game/main/program_state.h"
#include "panel/form1.h"
#include "platform/testing/script.h"
#include "strip/strip_builder.h"
#include "symbols/forms/program_start.h"
#include "tests/support/temp_folder.h"

namespace {

void report_to_the_test(const std::string& what) {
  ADD_FAILURE() << what;
}

// Every program's windows and tables, as each program starts: each program's own start, which its
// entry runs first; the same before a test and after it.
void reset_every_program() {
  kvrgame::reset_program_state();
  kvr2::reset_program_state();
  kvrmap::reset_program_state();
  kvrsym::reset_program_state();
  kvrbase::reset_program_state();
  kvrstrip::reset_program_state();
}

class FreshProgramPerTest : public ::testing::EmptyTestEventListener {
 public:
  // `home`: KVR_HOME as the test program was started, put back after each test.
  explicit FreshProgramPerTest(const char* home) {
    if (home) outer_home_ = home;
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<kvr_test::TempFolder>();
    setenv("KVR_HOME", folder_->path().c_str(), 1);
    // A test that took over the reporting and failed before giving it back must not silence the next one.
    wfc::testing::set_strict(true);
    wfc::testing::set_failure_reporter(report_to_the_test);
    reset_every_program();
    wfc::testing::reset();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Windows and tables go while the test's folder is still there.
    reset_every_program();
    if (outer_home_)
      setenv("KVR_HOME", outer_home_->c_str(), 1);
    else
      unsetenv("KVR_HOME");
    folder_.reset();
  }

 private:
  std::optional<std::string> outer_home_;
  std::unique_ptr<kvr_test::TempFolder> folder_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  wfc::testing::set_strict(true);
  wfc::testing::set_failure_reporter(report_to_the_test);
  reset_every_program();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramPerTest(std::getenv("KVR_HOME")));
  return RUN_ALL_TESTS();
}
