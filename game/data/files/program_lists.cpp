#include "game/data/files/program_lists.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/base/wstring.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/screen.h"

namespace kvrgame {

namespace {

constexpr const char* last_games_name = "LASTGAME.LST";
constexpr const char* default_dirs_name = "KVR_DIRS.LST";
constexpr const char* preferences_name = "KVR_DFLT.LST";
constexpr int folder_count = 5;
constexpr int preferences_size = 28;

// Whether recent_games holds what LASTGAME.LST held (or that it had none) since the program started: the
// list is rewritten only from what was read, never from a run that had not read it.
bool last_games_read = false;

// The list file to read (its name matched ignoring case): where the suite keeps its lists, else the one the
// installation came with.
std::string list_file_path(const char* name) {
  return wfc::list_to_read(name);
}

bool list_file_exists(const char* name) {
  return !list_file_path(name).empty();
}

// Where the list is written: the program folder, or the user's own folder when he may not write there.
std::string list_file_to_write(const char* name) {
  return wfc::list_to_write(name);
}

void file_error_box(const std::string& path) {
  info_box("File Error", "Could not open the file: " + wfc::shown_path(path));
}

// The settings hold while the program runs; only the next start would not have them. Said once a run.
void preferences_not_saved(const std::string& path) {
  if (!wfc::may_tell_list_failure()) return;
  const std::string why = wfc::last_write_failure_reason();
  info_box("Preferences Not Saved",
           "The preferences (the auto-save period among them) could not be written to the file: \n\r" +
               wfc::shown_path(path) + (why.empty() ? "" : "\n\r" + why) +
               "\n\rThey hold until the program ends; the next start will not have them.");
}

// A folder passes when it exists. It is only looked at: the process's working folder never changes, so
// relative paths elsewhere keep their meaning.
bool folder_usable(const wfc::WFilePath& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(folder.path(), ec);
}

wfc::WFilePath& folder_field(int i) {
  switch (i) {
    case 0:
      return default_path_names.pictures_dir;
    case 1:
      return default_path_names.sounds_dir;
    case 2:
      return default_path_names.games_dir;
    case 3:
      return default_path_names.player_pictures_dir;
    default:
      return default_path_names.video_dir;
  }
}

constexpr const char* default_folder_names[folder_count] = {"Pictures/", "Sounds/", "Game Sets/",
                                                            "Player Pics/", "Video Clips/"};

std::string comparable_path(const wfc::WFilePath& p) {
  return std::filesystem::path(wfc::normalize_separators(p.path())).lexically_normal().generic_string();
}

bool same_path(const wfc::WFilePath& a, const wfc::WFilePath& b) {
  return wfc::same_name_ignoring_case(comparable_path(a), comparable_path(b));
}

// The pairs of this file are formed from the signed value by truncating division, as the other programs read
// them: -4 is stored as 0, 252.
void put_signed_pair(wfc::SafeFileWriter& out, std::int32_t v) {
  out.put((v / 250) & 0xFF);
  out.put((v % 250) & 0xFF);
}

int flag_byte(std::uint8_t v) {
  return v != 0 ? 1 : 0;
}

void set_default_geometry() {
  wfc::ScreenSize s = wfc::screen_size();
  main_window_rect[2] = default_main_window_width;
  main_window_rect[3] = 440;
  main_window_rect[0] = (s.width - default_main_window_width) / 2;
  main_window_rect[1] = (s.height - 440) / 2;
  clamp_main_window_rect();
}

void set_default_preferences() {
  print_scale = 300;
  print_aspect_x = 10;
  print_aspect_y = 10;
  print_scale_factor = 7;
  print_option5 = 2;
  ask_place_from_pools = 1;
  ask_remove_to_pool = 1;
  auto_place_from_pool = 0;
  auto_remove_to_pool = 0;
  sort_classes = 1;
  combat_flags |= 2;
  rmb_mode = 0;
  dialog_back_color = {76, 181, 232};
  show_new_game_help = 1;
  resizable_forms = 0;
  set_default_geometry();
}

}  // namespace

std::string program_parent_folder(const std::string& program_folder) {
  if (program_folder.size() < 2) return "";
  std::size_t i = program_folder.size() - 1;  // the trailing separator stays out of the search
  while (i > 0) {
    --i;
    if (program_folder[i] == '/') return program_folder.substr(0, i + 1);
  }
  return "";
}

std::vector<std::string> read_existing_paths(wfc::ByteReader& in, int most) {
  std::vector<std::string> kept;
  while (static_cast<int>(kept.size()) < most) {
    std::string path;
    int c;
    while ((c = in.get()) > 0) path += static_cast<char>(c);
    if (c < 0) break;
    if (!wfc::resolve_existing(path).empty()) kept.push_back(path);
  }
  return kept;
}

void reset_program_lists() {
  wfc::reset_list_notices();
  default_path_names = default_path_names_struct{};
  for (auto& game : recent_games) game = wfc::WFilePath();
  last_games_read = false;
  set_default_preferences();
  // Before start-up has read anything no combat flag is set and the window sits at the screen's corner.
  combat_flags = 0;
  main_window_rect[0] = 0;
  main_window_rect[1] = 0;
  main_window_rect[2] = default_main_window_width;
  main_window_rect[3] = 440;
  default_comment_text = 0;
  autosave_on = 0;
}

void read_last_games() {
  if (!list_file_exists(last_games_name)) {
    last_games_read = true;
    return;
  }
  std::string path = list_file_path(last_games_name);
  wfc::ByteReader in;
  if (!in.open(path)) {
    file_error_box(path);
    return;
  }
  int stored = 0;
  for (const std::string& game : read_existing_paths(in, recent_game_slots))
    recent_games[stored++] = wfc::WFilePath(game);
  last_games_read = true;
}

void write_last_games(bool after_save) {
  if (!last_games_read) {
    read_last_games();
    // A list there that could not be read is not replaced by this run's games alone.
    if (!last_games_read) return;
  }
  if (!game_file_path.empty()) {
    int n = recent_game_slots - 1;
    for (int i = 0; i < recent_game_slots; ++i)
      if (same_path(recent_games[i], game_file_path)) {
        n = i;
        break;
      }
    for (int k = n - 1; k >= 0; --k) recent_games[k + 1] = recent_games[k];
    recent_games[0] = game_file_path;
  }

  std::string path = list_file_to_write(last_games_name);
  wfc::SafeFileWriter out;
  if (out.open(path)) {
    for (const auto& game : recent_games) {
      if (game.empty()) break;
      out.write(game.path());
      out.put(0);
    }
    if (out.commit()) {
      wfc::list_written(path);
      return;
    }
  }
  // Only the menu's list of recent games is behind; a box that said no more than "could not open" right
  // after a save would read as the save having failed. Said once a run: each save after it is no news.
  if (!wfc::may_tell_list_failure()) return;
  const std::string why = wfc::last_write_failure_reason();
  info_box("Recent Games List Not Updated", std::string(after_save ? "The game was saved.  " : "") +
                                                "The list of recent games could not be updated: \n\r" +
                                                wfc::shown_path(path) + (why.empty() ? "" : "\n\r" + why) +
                                                "\n\rThe game's own files are not affected.");
}

void read_default_dirs() {
  std::string program = wfc::program_folder();
  default_path_names.program_dir = wfc::WFilePath(program);
  std::string parent = program_parent_folder(program);
  default_path_names.pictures_dir = wfc::WFilePath(parent + "Pictures/");
  default_path_names.sounds_dir = wfc::WFilePath(parent + "Sounds/");
  default_path_names.games_dir = wfc::WFilePath();
  default_path_names.player_pictures_dir = wfc::WFilePath();
  default_path_names.video_dir = wfc::WFilePath();

  if (!list_file_exists(default_dirs_name)) return;
  wfc::ByteReader in;
  const std::string list = list_file_path(default_dirs_name);
  if (!in.open(list)) {
    info_box("Could not open 'KVR_DIRS.LST' (list of default directories) in:",
             wfc::shown_path(wfc::WFilePath(list).folder()));
    return;
  }
  int field = 0;
  std::string text;
  for (int c = in.get(); c >= 0 && field < folder_count; c = in.get()) {
    if (c == ';') {
      folder_field(field++) = wfc::WFilePath(text);
      text.clear();
    } else {
      text += static_cast<char>(c);
    }
  }

  for (int i = 0; i < folder_count; ++i) {
    wfc::WFilePath& folder = folder_field(i);
    if (folder_usable(folder)) continue;
    folder = wfc::WFilePath(parent + default_folder_names[i]);
    if (!folder_usable(folder)) folder = wfc::WFilePath();
  }
}

void write_default_dirs() {
  std::string path = list_file_to_write(default_dirs_name);
  wfc::SafeFileWriter out;
  if (!out.open(path)) {
    file_error_box(path);
    return;
  }
  for (int i = 0; i < folder_count; ++i) {
    out.write(folder_field(i).path());
    out.put(';');
  }
  if (!out.commit()) {
    file_error_box(path);
    return;
  }
  info_box("Action Complete",
           "The new default values were saved successfully to the file:  \n\r" + wfc::shown_path(path));
}

void read_preferences() {
  resizable_forms = 0;
  wfc::ByteReader in;
  if (!list_file_exists(preferences_name) || !in.open(list_file_path(preferences_name))) {
    set_default_preferences();
    write_preferences();
    return;
  }
  // The fields a file holds are taken; the fields a short file lacks take their defaults (offsets 0 to 24)
  // or keep their values (offsets 25 to 27). A short file is not rewritten.
  const auto& b = in.bytes();
  const std::size_t have = b.size();
  auto held = [&](std::size_t offset, std::size_t size = 1) { return offset + size <= have; };
  auto pair_at = [&](std::size_t offset) { return b[offset] * 250 + b[offset + 1]; };

  print_scale = held(0, 2) ? pair_at(0) : 300;
  print_aspect_x = held(2) ? b[2] : 10;
  print_aspect_y = held(3) ? b[3] : 10;
  print_scale_factor = held(4) ? b[4] : 7;
  print_option5 = held(5) ? b[5] : 2;
  ask_place_from_pools = held(6) ? flag_byte(b[6]) : 1;
  ask_remove_to_pool = held(7) ? flag_byte(b[7]) : 1;
  auto_place_from_pool = held(8) ? flag_byte(b[8]) : 0;
  auto_remove_to_pool = held(9) ? flag_byte(b[9]) : 0;
  sort_classes = held(10) ? b[10] : 1;
  if (held(11))
    combat_flags = b[11];
  else
    combat_flags |= 2;
  rmb_mode = held(12) ? b[12] : 0;

  if (held(13, 3))
    dialog_back_color = {b[13], b[14], b[15]};
  else
    dialog_back_color = {76, 181, 232};
  show_new_game_help = held(16) ? b[16] : 1;

  if (held(17, 8)) {
    for (int i = 0; i < 4; ++i) main_window_rect[i] = pair_at(17 + 2 * static_cast<std::size_t>(i));
    clamp_main_window_rect();
  } else {
    set_default_geometry();
    return;
  }
  if (held(25)) default_comment_text = b[25];
  if (held(26)) autosave_on = b[26];
  if (held(27)) resizable_forms = b[27];
}

void write_preferences() {
  const std::string path = list_file_to_write(preferences_name);
  wfc::SafeFileWriter out;
  if (!out.open(path)) {
    preferences_not_saved(path);
    return;
  }
  put_signed_pair(out, print_scale);
  out.put(print_aspect_x);
  out.put(print_aspect_y);
  out.put(print_scale_factor);
  out.put(print_option5);
  out.put(flag_byte(ask_place_from_pools));
  out.put(flag_byte(ask_remove_to_pool));
  out.put(flag_byte(auto_place_from_pool));
  out.put(flag_byte(auto_remove_to_pool));
  out.put(sort_classes);
  out.put(combat_flags);
  out.put(rmb_mode);
  out.put(dialog_back_color.red);
  out.put(dialog_back_color.green);
  out.put(dialog_back_color.blue);
  out.put(show_new_game_help);
  for (std::int32_t v : main_window_rect) put_signed_pair(out, v);
  out.put(default_comment_text);
  out.put(autosave_on);
  out.put(resizable_forms);
  if (!out.commit()) {
    preferences_not_saved(path);
    return;
  }
  wfc::list_written(path);
}

void clamp_main_window_rect() {
  wfc::ScreenSize s = wfc::screen_size();
  std::int32_t& left = main_window_rect[0];
  std::int32_t& top = main_window_rect[1];
  std::int32_t& width = main_window_rect[2];
  std::int32_t& height = main_window_rect[3];
  if (s.width < width) width = s.width;
  if (width < 560) width = 560;
  if (left + width > s.width) left = s.width - width;
  if (left < 0) left = 0;
  if (s.height - 30 < height) height = s.height - 30;
  if (height < 50) height = 50;
  if (top + height + 30 > s.height) top = s.height - 30 - height;
  if (top < 0) top = 0;
}

}  // namespace kvrgame
