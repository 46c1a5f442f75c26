#pragma once
// The two hand-over files of a run, both in the program folder: "temp_sim.fil" tells the board editor the
// board's size, the new symbol set and the map sheets; "symvals.lst" tells the strip builder kvrstrip the
// set and how to draw its strips.

#include <cstdint>
#include <string>
#include <vector>

#include "basemaps/base_state.h"

namespace kvrbase {

constexpr const char* temp_sim_name = "temp_sim.fil";
constexpr const char* symvals_name = "symvals.lst";
constexpr const char* strip_program_name = "kvrstrip";

// The bytes of "temp_sim.fil": the size as big-endian pairs, 254, the set path and its NUL, 254, then when
// `sheets` (when given) holds a sheet its count, one entry per sheet, the closing entry (an empty name, no
// positions) and 254.
std::vector<std::uint8_t> encode_temp_sim(int cols, int rows, const std::string& set_path,
                                          const std::vector<bmp_mapsheet_struct>* sheets = nullptr);

// The bytes of "symvals.lst": the set path and its NUL, the three hex sizes, the hex flag and the grid type.
std::vector<std::uint8_t> encode_symvals(const std::string& set_path, const int (&sizes)[3], int hex_grid,
                                         int grid_type);

// The hand-over files' places.
std::string temp_sim_path();
std::string symvals_path();

// Deletes an earlier run's "temp_sim.fil", so that a run that does not finish leaves none to be read.
void delete_temp_sim_file();

// Writes "temp_sim.fil" for the run's state (map_cols, map_rows, `set_path`, and mapsheet_list when
// `with_sheets`). False after its message when it could not be written; no earlier file is left then (it
// was deleted at start-up).
bool write_temp_sim_file(const std::string& set_path, bool with_sheets);

// Writes "symvals.lst", then starts kvrstrip beside this program and waits for it. True only when the list
// was written and kvrstrip ran and reported success; every failure has had its message.
bool write_symvals_and_run_strip(const std::string& set_path, int hex_grid, int grid_type);

}  // namespace kvrbase
