#pragma once
// Every test of a platform test program starts from the state start-up leaves the layers in (the virtual
// clock at 0, no posted message, no wait cursor, no sound, no help window), whatever order the tests run
// in. A test file whose tests touch that state includes this; the reset is registered once per program.

#include <gtest/gtest.h>

#include "platform/testing/script.h"

namespace kvr_test {

class CleanPlatformStart : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { wfc::testing::reset(); }
};

inline const bool clean_platform_start_registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CleanPlatformStart);
  return true;
}();

}  // namespace kvr_test
