#include "boardeditor/board/program_lists.h"

#include <algorithm>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/messages.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/program_folder.h"

namespace kvrmap {

std::vector<std::string> recent_boards;
std::string font_table[10];

namespace {

std::string list_path() {
  std::string found = wfc::resolve_existing(wfc::program_folder() + "maps.lst");
  return found.empty() ? wfc::program_folder() + "maps.lst" : found;
}

}  // namespace

void ReadRecentBoards() {
  recent_boards.clear();
  wfc::ByteReader in;
  if (!in.open(list_path())) return;
  int count = in.get();
  if (count <= 0) return;
  for (int i = 0; i < std::min(count, max_recent_boards); ++i) {
    std::string path;
    int c = in.get();
    for (; c > 0; c = in.get()) path += static_cast<char>(c);
    // A path cut by the end of the file is no path.
    if (c < 0) break;
    if (wfc::path_within_system_limits(path) && FileCanOpen(path)) recent_boards.push_back(path);
  }
}

bool AddRecentBoard(const std::string& path) {
  if (path.empty() || !wfc::path_within_system_limits(path)) return false;
  if (std::find(recent_boards.begin(), recent_boards.end(), path) != recent_boards.end()) return true;
  std::vector<std::string> list = recent_boards;
  list.insert(list.begin(), path);
  if (static_cast<int>(list.size()) > max_recent_boards) list.resize(max_recent_boards);
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(list.size())};
  for (const auto& p : list) {
    bytes.insert(bytes.end(), p.begin(), p.end());
    bytes.push_back(0);
  }
  if (!wfc::write_file_safely(list_path(), bytes)) {
    Warning("The list of recent boards (maps.lst) could not be written." + wfc::write_failure_note());
    return false;
  }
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
  for (int c = in.get(); c >= 0 && c != '\r' && c != '\n' && line.size() < 79; c = in.get())
    line += static_cast<char>(c);
  if (!line.empty()) font_table[7] = line;
}

void ResetProgramLists() {
  recent_boards.clear();
  for (auto& f : font_table) f.clear();
}

}  // namespace kvrmap
