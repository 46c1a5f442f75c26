#pragma once
// The strip builder: draws the nine strip bitmaps of a new board's first symbol set from the list the
// background board utility leaves in the program folder ("symvals.lst") and the set that list names.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrstrip {

struct SymVals {
  std::string set_path;
  int hex_sizes[3] = {};
  int hex_grid = 0;   // 1: hexagon cells
  int grid_type = 0;  // 1 columns, 2 rows, 3 square grid
};

// The list's bytes: the set path and its NUL, then five bytes. False with `error` when they are not there.
bool parse_symvals(const std::vector<std::uint8_t>& bytes, SymVals& out, std::string& error);

// The strip file beside the set: its path less the 4-character extension, "-", the kind letter ('t', 'u'
// or 'm') and the zoom digit, ".bmp".
std::string strip_path(const std::string& set_path, char kind, int zoom);

// Reads the set `vals` names and writes its nine strips: terrain and piece strips 24-bit and black (the
// "Blank" picture), mask strips monochrome and white (every mask see-through) except, in a hex set, mask 1,
// the hex shape. False with `error` when the set cannot be read or a strip cannot be written.
bool build_strips(const SymVals& vals, std::string& error);

// The whole run: "symvals.lst" from `folder`, then the strips. False with `error` on any failure.
bool run_strip_builder(const std::string& folder, std::string& error);

// The program's start state (the set model the hex shape is drawn through); the entry runs it first, and
// each test starts from it.
void reset_program_state();

// The program: 0 when every strip was written, 1 otherwise (the reason goes to the error output).
int kvrstrip_main(int argc, char** argv);

}  // namespace kvrstrip
