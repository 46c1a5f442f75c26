/*
 * Reads and writes the panel's files in the program folder. Each path comes from wfc::list_to_read
 * or wfc::list_to_write, and each successful write is then reported to wfc::list_written. The
 * recent lists are read through kvrgame::read_existing_paths into arrays of recent_slots entries.
 */
#include "panel/panel_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "game/data/files/program_lists.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/list_files.h"

namespace kvr2 {

namespace {

constexpr const char* intro_def_name = "intro.def";
constexpr const char* default_dirs_name = "KVR_DIRS.LST";
constexpr const char* recent_boards_name = "maps.lst";
constexpr const char* recent_games_name = "LASTGAME.LST";

bool folder_exists(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // A folder spelt in other letters counts too, as the programs match names ignoring case.
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  // resolve_existing gets the name without trailing slashes, and an empty result counts as no
  // match; for example, "Base/Sounds//" is looked up as "Base/Sounds".
  const std::string found = wfc::resolve_existing(bare);
  return !found.empty() && std::filesystem::is_directory(found, ec);
}

// Fills the list from its first entry with at most recent_slots paths; entries after those read
// keep what the array held.
void read_list(const std::string& path, bool count_byte, std::array<std::string, recent_slots>& list) {
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) return;
  // The board editor's count byte is not trusted: the paths themselves say how many there are.
  if (count_byte && in.get() < 0) return;
  const std::vector<std::string> kept = kvrgame::read_existing_paths(in, recent_slots);
  for (std::size_t i = 0; i < kept.size(); ++i) list[i] = kept[i];
}

}  // namespace

intro_bytes read_intro_def(const std::string& program_dir) {
  intro_bytes b;
  wfc::ByteReader in;
  const std::string path = wfc::list_to_read(intro_def_name, program_dir);
  if (path.empty() || !in.open(path)) return b;
  // A file one byte long gives after_selection from that byte and leaves suppress_warnings at 0.
  if (int c = in.get(); c >= 0) b.after_selection = static_cast<std::uint8_t>(c);
  if (int c = in.get(); c >= 0) b.suppress_warnings = static_cast<std::uint8_t>(c);
  return b;
}

bool write_intro_def(const std::string& program_dir, const intro_bytes& bytes) {
  const std::string path = wfc::list_to_write(intro_def_name, program_dir);
  // The two bytes are written in the order read_intro_def reads them.
  if (!wfc::write_file_safely(path, {bytes.after_selection, bytes.suppress_warnings})) return false;
  wfc::list_written(path);
  return true;
}

std::string default_dirs_text(const std::string& program_dir) {
  const std::string base = kvrgame::program_parent_folder(program_dir);
  if (base.empty()) return {};
  std::string text;
  // Each of the five names adds either base plus that name or base alone, then ';'. For example,
  // base "/kvr/" with only Sounds present gives "/kvr/;/kvr/Sounds/;/kvr/;/kvr/;/kvr/;".
  for (const char* name : {"Pictures/", "Sounds/", "Game Sets/", "Player Pics/", "Video Clips/"}) {
    text += folder_exists(base + name) ? base + name : base;
    text += ';';
  }
  return text;
}

bool make_default_dirs_file(const std::string& program_dir) {
  // A file that list_to_read already finds is never overwritten.
  if (!wfc::list_to_read(default_dirs_name, program_dir).empty()) return false;
  const std::string text = default_dirs_text(program_dir);
  if (text.empty()) return false;
  const std::string path = wfc::list_to_write(default_dirs_name, program_dir);
  if (!wfc::write_file_safely(path, std::vector<std::uint8_t>(text.begin(), text.end()))) return false;
  wfc::list_written(path);
  return true;
}

recent_lists read_recent_lists(const std::string& program_dir) {
  recent_lists lists;
  // Only the board list starts with a count byte to skip.
  read_list(wfc::list_to_read(recent_boards_name, program_dir), true, lists.boards);
  read_list(wfc::list_to_read(recent_games_name, program_dir), false, lists.games);
  return lists;
}

}  // namespace kvr2
