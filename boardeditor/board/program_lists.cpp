/*
 * Loads and keeps the recent-board list and the place-name font names. AddRecentBoard builds the
 * new list, writes it whole, and then rebuilds recent_boards through ReadRecentBoards. After a
 * successful add, the list in memory is therefore what the file holds after filtering, not the
 * list that was built. ReadFontTable starts from built-in names and may replace entry 7.
 */
#include "boardeditor/board/program_lists.h"

#include <algorithm>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/messages.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"

namespace kvrmap {

std::vector<std::string> recent_boards;
std::string font_table[10];

namespace {

constexpr const char* recent_boards_name = "maps.lst";

}  // namespace

void ReadRecentBoards() {
  recent_boards.clear();
  wfc::ByteReader in;
  const std::string path = wfc::list_to_read(recent_boards_name);
  if (path.empty() || !in.open(path)) return;
  // The count byte limits how many entries are read. With a count above max_recent_boards, only
  // the first five are taken and the rest of the file is ignored.
  int count = in.get();
  if (count <= 0) return;
  for (int i = 0; i < std::min(count, max_recent_boards); ++i) {
    std::string path;
    int c = in.get();
    for (; c > 0; c = in.get()) path += static_cast<char>(c);
    // A path cut by the end of the file is no path.
    if (c < 0) break;
    // A path too long for the system, or one that no longer opens, is skipped without ending the
    // read.
    if (wfc::path_within_system_limits(path) && FileCanOpen(path)) recent_boards.push_back(path);
  }
}

bool AddRecentBoard(const std::string& path) {
  if (path.empty() || !wfc::path_within_system_limits(path)) return false;
  // A path already listed returns true without writing, so its position does not change.
  if (std::find(recent_boards.begin(), recent_boards.end(), path) != recent_boards.end()) return true;
  std::vector<std::string> list = recent_boards;
  list.insert(list.begin(), path);
  if (static_cast<int>(list.size()) > max_recent_boards) list.resize(max_recent_boards);
  // The count fits in one byte because the list was cut to max_recent_boards.
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(list.size())};
  for (const auto& p : list) {
    bytes.insert(bytes.end(), p.begin(), p.end());
    bytes.push_back(0);
  }
  const std::string list_file = wfc::list_to_write(recent_boards_name);
  if (!wfc::write_file_safely(list_file, bytes)) {
    // Once a run: every open and save after it would say the same.
    if (wfc::may_tell_list_failure())
      Warning("The list of recent boards " + wfc::shown_path(list_file) + " could not be written." +
              wfc::write_failure_note());
    return false;
  }
  wfc::list_written(list_file);
  // Reading the file back drops entries that no longer open.
  ReadRecentBoards();
  return true;
}

void ReadFontTable() {
  static const char* const names[10] = {"",       "Courier", "Fixedsys", "MS Sans Serif",   "MS Serif",
                                        "Impact", "Brush Script MT", "System", "Times New Roman", "Arial"};
  for (int i = 0; i < 10; ++i) font_table[i] = names[i];
  std::string path = wfc::resolve_existing(wfc::program_folder() + "cfont.txt");
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) return;
  std::string line;
  // Only the first line is read, cut at 79 characters.
  for (int c = in.get(); c >= 0 && c != '\r' && c != '\n' && line.size() < 79; c = in.get())
    line += static_cast<char>(c);
  // An empty first line keeps the built-in name for entry 7.
  if (!line.empty()) font_table[7] = line;
}

void ResetProgramLists() {
  wfc::reset_list_notices();
  recent_boards.clear();
  // The names are left empty; ReadFontTable fills them again.
  for (auto& f : font_table) f.clear();
}

}  // namespace kvrmap
