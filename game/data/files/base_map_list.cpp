#include "game/data/files/base_map_list.h"

#include <cstring>

#include "game/data/files/board_records.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "platform/gdi/bmp_file.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

std::vector<base_maps_struct> base_maps_array;

namespace {

// Name NUL and six quads.
constexpr std::size_t min_entry_size = 1 + 6 * 4;

}  // namespace

// A position as the file stores it: a whole number of pixels from 0 to the largest four base-250 digits
// hold. A position read from the file is such a number already (and a float keeps it, or the nearest float
// it rounds to); the board editor takes no negative position.
std::int32_t stored_position(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= static_cast<float>(max_quad_read)) return static_cast<std::int32_t>(max_quad_read);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

float read_position(wfc::ByteReader& in) {
  // The digits are an unsigned number: one beyond 2^31 - 1 is no negative position.
  return static_cast<float>(static_cast<std::uint32_t>(read_long_250(in)));
}

void read_base_map_entry(wfc::ByteReader& in, base_maps_struct& m) {
  m = base_maps_struct{};
  // A name that fills its 199 bytes has no 0 byte: the positions follow its last character.
  read_capped_name(in, m.name, base_map_name_bytes);
  for (int z = 0; z < 3; ++z) {
    m.x[z] = read_position(in);
    m.y[z] = read_position(in);
  }
}

bool read_base_map_list(wfc::ByteReader& in, std::vector<base_maps_struct>& out, BaseMapListError& error) {
  out.clear();
  error = BaseMapListError::none;
  int count = read_pair(in);
  if (in.eof()) {
    error = BaseMapListError::truncated;
    return false;
  }
  if (count == 0) {
    error = BaseMapListError::zero_count;
    return false;
  }
  if (static_cast<std::size_t>(count) > in.remaining() / min_entry_size) {
    error = BaseMapListError::truncated;
    return false;
  }
  std::vector<base_maps_struct> list(static_cast<std::size_t>(count) + 1);
  std::size_t kept = 0;
  for (int i = 0; i < count; ++i) {
    auto& m = list[kept];
    read_base_map_entry(in, m);
    if (in.eof()) {
      error = BaseMapListError::truncated;
      return false;
    }
    // An entry without a name names no bitmap, and an empty name ends the list for every program that walks
    // it: it is passed over, so that the entries behind it are still drawn and written back.
    if (m.name[0] != 0) ++kept;
  }
  if (kept == 0) {
    // Nothing to draw: the same as a list without entries.
    error = BaseMapListError::zero_count;
    return false;
  }
  list[kept] = base_maps_struct{};
  list.resize(kept + 1);
  out = std::move(list);
  return true;
}

std::vector<std::uint8_t> encode_base_map_list(const std::vector<base_maps_struct>& list) {
  std::size_t count = 0;
  while (count < list.size() && list[count].name[0] != 0) ++count;
  ByteBuffer out;
  put_pair(out, static_cast<int>(count));
  for (std::size_t i = 0; i <= count; ++i) {
    base_maps_struct end;
    const base_maps_struct& m = i < count ? list[i] : end;
    const std::size_t len = strnlen(m.name, base_map_name_bytes);
    for (std::size_t k = 0; k < len; ++k) out.put(static_cast<unsigned char>(m.name[k]));
    if (len < static_cast<std::size_t>(base_map_name_bytes)) out.put(0);
    for (int z = 0; z < 3; ++z) {
      put_quad(out, stored_position(m.x[z]));
      put_quad(out, stored_position(m.y[z]));
    }
  }
  return std::move(out.bytes);
}

std::string base_map_bitmap_name(const char* name, int zoom) {
  std::string n(name, strnlen(name, sizeof(base_maps_struct::name)));
  n.erase(n.size() >= 4 ? n.size() - 4 : 0);
  return wfc::normalize_separators(n) + "-L" + static_cast<char>('0' + zoom) + ".BMP";
}

void destroy_base_map_list() {
  base_maps_array.clear();
}

namespace {

bool load_bitmap(const std::string& path, gdi::Bitmap& out) {
  if (!gdi::read_bmp_file(path, out)) out.reset();
  return !out.empty();
}

// Finds and loads one bitmap of a base map; `last_folder` remembers where a moved bitmap was found.
void find_base_bitmap(const char* name, int zoom, const std::string& board_folder, std::string& last_folder,
                      gdi::Bitmap& out) {
  wfc::WFilePath candidate(base_map_bitmap_name(name, zoom));
  // A path of another system (a drive letter) or a bare name says nothing about where the file is here.
  if (candidate.is_absolute()) {
    std::string here = candidate.resolved();
    if (!here.empty()) {
      load_bitmap(here, out);
      return;
    }
  }
  std::string file = candidate.name() + ".BMP";
  if (!last_folder.empty()) {
    std::string moved = wfc::resolve_existing(last_folder + file);
    if (!moved.empty()) {
      load_bitmap(moved, out);
      return;
    }
  }
  std::string beside_board = wfc::resolve_existing(board_folder + file);
  if (!beside_board.empty()) {
    load_bitmap(beside_board, out);
    last_folder = board_folder;
    return;
  }
  std::string chosen = services().choose_base_bitmap(board_folder + file, board_folder);
  if (chosen.empty()) return;
  std::string existing = wfc::resolve_existing(chosen);
  if (existing.empty()) return;
  load_bitmap(existing, out);
  last_folder = wfc::WFilePath(existing).folder();
}

}  // namespace

void load_base_map_list() {
  wfc::WFilePath list_path = map_file_path;
  list_path.set_extension(".SML");
  std::string path = list_path.resolved();
  if (path.empty()) return;
  wfc::ByteReader in;
  if (!in.open(path)) {
    map_file_error_box("Error Opening File: Could not open base map file ('.sml')");
    return;
  }
  std::vector<base_maps_struct> list;
  BaseMapListError error;
  if (!read_base_map_list(in, list, error)) {
    if (error == BaseMapListError::zero_count)
      info_box("Base Map Warning", "Number of bitmaps equals zero.  Loading aborted.");
    else
      map_file_error_box("Error Reading File: base map file ('.sml') is damaged or incomplete.");
    return;
  }
  int count = static_cast<int>(list.size()) - 1;
  std::string board_folder = map_file_path.folder();
  std::string last_folder;
  {
    LoaderProgress progress("", "Loading base map bitmap files, please wait...");
    for (int i = 0; i < count; ++i) {
      for (int z = 0; z < 3; ++z)
        find_base_bitmap(list[static_cast<std::size_t>(i)].name, z + 1, board_folder, last_folder,
                         list[static_cast<std::size_t>(i)].bitmaps[z]);
      progress.advance(100 / count);
    }
  }
  base_maps_array = std::move(list);
}

}  // namespace kvrgame
