#pragma once
// What every fuzz target shares: the program's code runs as under the tests' scripted mode (no window opens,
// no box waits for a person), and a broken invariant stops the run as a crash would, with the reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvrfuzz {

// Once per process, before the first input: installs the scripted mode, in which every message box takes
// the answer that commits to least (OK, No or Cancel) and every form and file dialog is cancelled, and
// points the program folder at a temporary folder of the run's own.
void start();

// How many message boxes the code has shown since start().
std::size_t boxes_shown();

// A folder of the run's own for readers that take a path.
const std::string& work_folder();
// Writes `bytes` into the work folder under `name` and returns its path.
std::string put_file(const std::string& name, const std::vector<std::uint8_t>& bytes);

// Stops the run: prints the reason and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, const std::string& detail = {});

inline std::vector<std::uint8_t> bytes_of(const std::uint8_t* data, std::size_t size) {
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace kvrfuzz

// A condition the loaded tables must keep; the input that breaks it is a fault like a crash.
#define KVR_FUZZ_CHECK(cond) \
  do {                       \
    if (!(cond)) ::kvrfuzz::fail("broken invariant: " #cond); \
  } while (0)
