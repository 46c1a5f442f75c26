#include "panel/panel_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "game/data/files/program_lists.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"

namespace kvr2 {

namespace {

constexpr const char* intro_def_name = "intro.def";
constexpr const char* default_dirs_name = "KVR_DIRS.LST";
constexpr const char* recent_boards_name = "maps.lst";
constexpr const char* recent_games_name = "LASTGAME.LST";

// The file as it stands in the folder (its name matched ignoring case), or where a new one goes.
std::string file_in(const std::string& folder, const char* name) {
  const std::string wanted = folder + name;
  const std::string found = wfc::resolve_existing(wanted);
  return found.empty() ? wanted : found;
}

bool folder_exists(const std::string& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // A folder spelt in other letters counts too, as the programs match names ignoring case.
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  const std::string found = wfc::resolve_existing(bare);
  return !found.empty() && std::filesystem::is_directory(found, ec);
}

void read_list(const std::string& path, bool count_byte, std::array<std::string, recent_slots>& list) {
  wfc::ByteReader in;
  if (wfc::resolve_existing(path).empty() || !in.open(wfc::resolve_existing(path))) return;
  // The board editor's count byte is not trusted: the paths themselves say how many there are.
  if (count_byte && in.get() < 0) return;
  const std::vector<std::string> kept = kvrgame::read_existing_paths(in, recent_slots);
  for (std::size_t i = 0; i < kept.size(); ++i) list[i] = kept[i];
}

}  // namespace

intro_bytes read_intro_def(const std::string& program_dir) {
  intro_bytes b;
  wfc::ByteReader in;
  const std::string path = wfc::resolve_existing(program_dir + intro_def_name);
  if (path.empty() || !in.open(path)) return b;
  if (int c = in.get(); c >= 0) b.after_selection = static_cast<std::uint8_t>(c);
  if (int c = in.get(); c >= 0) b.suppress_warnings = static_cast<std::uint8_t>(c);
  return b;
}

bool write_intro_def(const std::string& program_dir, const intro_bytes& bytes) {
  return wfc::write_file_safely(file_in(program_dir, intro_def_name),
                                {bytes.after_selection, bytes.suppress_warnings});
}

std::string default_dirs_text(const std::string& program_dir) {
  const std::string base = kvrgame::program_parent_folder(program_dir);
  if (base.empty()) return {};
  std::string text;
  for (const char* name : {"Pictures/", "Sounds/", "Game Sets/", "Player Pics/", "Video Clips/"}) {
    text += folder_exists(base + name) ? base + name : base;
    text += ';';
  }
  return text;
}

bool make_default_dirs_file(const std::string& program_dir) {
  if (!wfc::resolve_existing(program_dir + default_dirs_name).empty()) return false;
  const std::string text = default_dirs_text(program_dir);
  if (text.empty()) return false;
  return wfc::write_file_safely(program_dir + default_dirs_name,
                                std::vector<std::uint8_t>(text.begin(), text.end()));
}

recent_lists read_recent_lists(const std::string& program_dir) {
  recent_lists lists;
  read_list(program_dir + recent_boards_name, true, lists.boards);
  read_list(program_dir + recent_games_name, false, lists.games);
  return lists;
}

}  // namespace kvr2
