// Every test program starts here: a Qt application on the offscreen platform, and the layer in strict
// scripted mode, so a box or dialog nobody answered fails the test instead of waiting for a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/testing/script.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  wfc::testing::set_strict(true);
  wfc::testing::set_failure_reporter([](const std::string& what) { ADD_FAILURE() << what; });
  return RUN_ALL_TESTS();
}
