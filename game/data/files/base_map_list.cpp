#include "game/data/files/base_map_list.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/data/files/board_records.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "platform/gdi/bmp_file.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

std::vector<base_maps_struct> base_maps_array;
std::string base_map_list_board;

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
  base_map_list_board.clear();
}

std::string base_map_list_beside(const std::string& board) {
  wfc::WFilePath list(board);
  list.set_extension(".SML");
  return list.path();
}

BoardSaveResult save_board_with_list(const std::string& board, const std::vector<std::uint8_t>& board_bytes,
                                     BaseMapListChange change, const std::vector<base_maps_struct>& list) {
  BoardSaveResult result;
  // The list that is there now, named as it is on the disk (letter case aside).
  std::error_code error;
  std::string old_list = wfc::resolve_existing(base_map_list_beside(board));
  if (!old_list.empty() && !std::filesystem::is_regular_file(old_list, error)) old_list.clear();
  if (change == BaseMapListChange::remove && old_list.empty()) change = BaseMapListChange::keep;
  result.list_path = old_list.empty() ? base_map_list_beside(board) : old_list;

  wfc::SafeFileWriter board_out;
  if (!board_out.open(board)) {
    result.failure = BoardSaveFailure::board;
    return result;
  }
  board_out.write(board_bytes.data(), board_bytes.size());
  if (board_out.failed()) {
    result.failure = BoardSaveFailure::board;
    return result;
  }

  // The previous list, put back should the board itself fail at the last step.
  std::vector<std::uint8_t> previous_list;
  bool previous_kept = false;
  if (change != BaseMapListChange::keep && !old_list.empty()) {
    wfc::ByteReader in;
    previous_kept = in.open(old_list);
    if (previous_kept) previous_list = in.bytes();
  }
  if (change == BaseMapListChange::write &&
      !wfc::write_file_safely(result.list_path, encode_base_map_list(list))) {
    result.failure = BoardSaveFailure::list_not_written;
    return result;
  }
  if (change == BaseMapListChange::remove && !std::filesystem::remove(old_list, error)) {
    result.failure = BoardSaveFailure::list_not_removed;
    return result;
  }
  if (!board_out.commit()) {
    if (change != BaseMapListChange::keep) {
      if (old_list.empty())
        std::filesystem::remove(result.list_path, error);
      else if (previous_kept)
        wfc::write_file_safely(old_list, previous_list);
    }
    result.failure = BoardSaveFailure::board;
  }
  return result;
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
  std::string file = candidate.name() + ".BMP";
  // Beside the board first: a board copied or sent with its sheets reads its own, even while the folder
  // the list names is still there.
  std::string beside_board = wfc::resolve_existing(board_folder + file);
  if (!beside_board.empty()) {
    load_bitmap(beside_board, out);
    last_folder = board_folder;
    return;
  }
  // A path of another system (a drive letter) or a bare name says nothing about where the file is here.
  if (candidate.is_absolute()) {
    std::string here = candidate.resolved();
    if (!here.empty()) {
      load_bitmap(here, out);
      return;
    }
  }
  if (!last_folder.empty()) {
    std::string moved = wfc::resolve_existing(last_folder + file);
    if (!moved.empty()) {
      load_bitmap(moved, out);
      return;
    }
  }
  std::string chosen = services().choose_base_bitmap(board_folder + file, board_folder);
  if (chosen.empty()) return;
  std::string existing = wfc::resolve_existing(chosen);
  if (existing.empty()) return;
  load_bitmap(existing, out);
  last_folder = wfc::WFilePath(existing).folder();
}

}  // namespace

void take_base_map_list_entries() {
  base_maps_array.clear();
  base_map_list_board = map_file_path.path();
  wfc::ByteReader in;
  const std::string path = wfc::resolve_existing(base_map_list_beside(map_file_path.path()));
  BaseMapListError error;
  if (!path.empty() && in.open(path)) read_base_map_list(in, base_maps_array, error);
}

void load_base_map_list() {
  // Whatever was taken of the list before is read again here, with its bitmaps and its messages.
  base_maps_array.clear();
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
