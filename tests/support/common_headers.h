// The headers nearly every test file includes, compiled once for all the test programs (tests/CMakeLists.txt):
// the test framework and the standard library take most of a small test file's compile. Nothing here may
// depend on the code under test, so that a change to it never rebuilds the header.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>
