/*
 * Encodes and writes the two hand-over files and starts the strip builder. The encoders only build
 * byte vectors from their arguments. write_temp_sim_file and write_symvals_and_run_strip read the
 * shared map_cols, map_rows, mapsheet_list and hex_sizes, and write with wfc::write_file_safely
 * into the program folder. Each failure gets its own message and a false result.
 */
#include "basemaps/hand_over.h"

#include <filesystem>

#include "basemaps/board_geometry.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/shell/process.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

namespace {

// Only the low 16 bits are kept, high byte first: 300 is written as 1, 44.
void put_big_endian_pair(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// The name's bytes, then a 0 byte.
void put_name(std::vector<std::uint8_t>& out, const std::string& name) {
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
}

void put_triple(std::vector<std::uint8_t>& out, float position) {
  const PositionTriple t = position_triple(position);
  out.push_back(t.a);
  out.push_back(t.b);
  out.push_back(t.c);
}

}  // namespace

std::vector<std::uint8_t> encode_temp_sim(int cols, int rows, const std::string& set_path,
                                          const std::vector<bmp_mapsheet_struct>* sheets) {
  std::vector<std::uint8_t> out;
  put_big_endian_pair(out, cols);
  put_big_endian_pair(out, rows);
  out.push_back(254);
  put_name(out, set_path);
  out.push_back(254);
  // Without a sheet, or when the first sheet has no name, the file ends after the second 254, with
  // no count byte.
  if (!sheets || sheets->empty() || sheets->front().name.empty()) return out;
  // Sheets are counted up to the first unnamed one. The count is stored in one byte.
  std::size_t n = 0;
  while (n < sheets->size() && !(*sheets)[n].name.empty()) ++n;
  out.push_back(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const bmp_mapsheet_struct& s = (*sheets)[i];
    put_name(out, s.name);
    // Each entry: the name, then an x and a y triple for zoom 1, 2 and 3 in turn, 18 bytes of
    // positions.
    for (int z = 0; z < 3; ++z) {
      put_triple(out, s.x[z]);
      put_triple(out, s.y[z]);
    }
  }
  // The closing entry: an empty name and six positions the reader skips.
  out.push_back(0);
  // 18 zero bytes: six triples of three.
  out.insert(out.end(), 18, 0);
  out.push_back(254);
  return out;
}

std::vector<std::uint8_t> encode_symvals(const std::string& set_path, const int (&sizes)[3], int hex_grid,
                                         int grid_type) {
  std::vector<std::uint8_t> out;
  put_name(out, set_path);
  // Each size is one byte. The up-downs keep sizes from 5 to 120.
  for (int s : sizes) out.push_back(static_cast<std::uint8_t>(s));
  out.push_back(static_cast<std::uint8_t>(hex_grid));
  out.push_back(static_cast<std::uint8_t>(grid_type));
  return out;
}

std::string temp_sim_path() {
  return default_path_names.program_dir + temp_sim_name;
}

std::string symvals_path() {
  return default_path_names.program_dir + symvals_name;
}

void delete_temp_sim_file() {
  std::error_code ec;
  std::filesystem::remove(temp_sim_path(), ec);
}

bool write_temp_sim_file(const std::string& set_path, bool with_sheets) {
  // Sheets are written only when asked for and a list exists; otherwise the sheet part is left
  // out.
  const std::vector<bmp_mapsheet_struct>* sheets = with_sheets && mapsheet_list ? &*mapsheet_list : nullptr;
  const auto bytes = encode_temp_sim(map_cols, map_rows, set_path, sheets);
  if (!wfc::write_file_safely(temp_sim_path(), bytes)) {
    wfc::message_box(
        "File Error",
        "Could not create file: TEMP_SIM.FIL!  \n\rOperation aborted." + wfc::write_failure_note(),
        wfc::Icon::error);
    return false;
  }
  return true;
}

bool write_symvals_and_run_strip(const std::string& set_path, int hex_grid, int grid_type) {
  // The list goes from the shared hex_sizes, as recompute_board_size last set them.
  if (!wfc::write_file_safely(symvals_path(), encode_symvals(set_path, hex_sizes, hex_grid, grid_type))) {
    wfc::message_box("Fatal File Error",
                     "Can not create file: SYMVALS.LST.  Symbol set BMP files can not be created." +
                         wfc::write_failure_note(),
                     wfc::Icon::information);
    return false;
  }
  // kvrstrip lives beside this program and finds the list in its own program folder, which is also the
  // folder it runs in.
  const std::string folder = default_path_names.program_dir;
  const shell::StartResult r = shell::start_program(strip_program_name, {}, folder, true);
  if (!r.started) {
    wfc::message_box("Program Error",
                     "The strip builder kvrstrip could not be started from:  \n\r" + wfc::shown_path(folder) +
                         "\n\rThe symbol set BMP files were not created.",
                     wfc::Icon::error);
    return false;
  }
  // A kvrstrip that starts but exits non-zero also counts as a failure. The list it was given
  // stays in the program folder.
  if (r.exit_code != 0) {
    wfc::message_box("Program Error",
                     "The strip builder kvrstrip failed (exit code " + std::to_string(r.exit_code) +
                         ").  \n\rThe symbol set BMP files were not created.",
                     wfc::Icon::error);
    return false;
  }
  return true;
}

}  // namespace kvrbase
