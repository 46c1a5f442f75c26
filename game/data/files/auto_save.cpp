#include "game/data/files/auto_save.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "game/data/files/game_file.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/player_table.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/form.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

bool running = false;
// The player has been told that the copy cannot be written, and no copy has been written since.
bool failure_told = false;

// The auto-save copy the open game was read from.
struct AutosaveCopy {
  bool open = false;
  std::string copy;       // the copy's path
  std::string game;       // the name the game took, the file its saves write
  std::filesystem::file_time_type written{};
};
AutosaveCopy opened_copy;

// "12 Mar 2025 14:03" (with the year) or "12 Mar 14:03", in the player's local time. The month's name is
// spelt here: the system's, in the user's language, need not be a text the windows can show.
std::string time_text(std::filesystem::file_time_type t, bool with_year = true) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
  std::tm local{};
  if (!localtime_r(&when, &local) || local.tm_mon < 0 || local.tm_mon > 11) return "";
  char text[64];
  if (with_year)
    std::snprintf(text, sizeof text, "%d %s %d %02d:%02d", local.tm_mday, months[local.tm_mon],
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
  else
    std::snprintf(text, sizeof text, "%d %s %02d:%02d", local.tm_mday, months[local.tm_mon], local.tm_hour,
                  local.tm_min);
  return text;
}

// A save waits while a modal dialog is open: the user may be in the middle of changing the game.
bool modal_dialog_open() {
  for (wfc::Form* f : wfc::open_forms())
    if (f->kind() == wfc::FormKind::modal) return true;
  return false;
}

}  // namespace

int autosave_period_ms(int minutes) {
  return minutes > 0 ? minutes * 60000 : 0;
}

std::string autosave_path_for(const std::string& game_path) {
  wfc::WFilePath p(game_path);
  p.set_name(p.name() + "-AUTOSAVE");
  p.set_extension(".OPS");
  return p.path();
}

bool game_is_loaded() {
  return player_array && unit_info && !hex_array.empty();
}

bool autosave_running() {
  return running;
}

autosave_outcome autosave_game() {
  if (!game_is_loaded()) return autosave_outcome::no_game;
  if (game_file_path.name().empty()) return autosave_outcome::no_file_name;
  if (running || modal_dialog_open()) return autosave_outcome::busy;
  if (!services().save_refusal().empty()) return autosave_outcome::visitor;

  running = true;
  wfc::WFilePath kept = game_file_path;
  std::uint8_t changed = game_changed;
  game_file_path.set_name(kept.name() + "-AUTOSAVE");
  game_file_path.set_extension(".OPS");
  const std::string copy = game_file_path.path();
  // Written here rather than by the game's save, whose box would read as the game not being saved and
  // would come back out of every tick.
  bool ok;
  {
    const wfc::OwnSave own({copy});
    ok = wfc::write_file_safely(copy, encode_game_file());
  }
  game_file_path = kept;
  game_changed = changed;
  if (ok) {
    failure_told = false;
  } else if (!failure_told) {
    // Told once, until a copy is written again: the timer goes on trying without a box each period.
    failure_told = true;
    const std::string why = wfc::last_write_failure_reason();
    wfc::message_box("Auto-Save Failed",
                     "The auto-save copy " + wfc::shown_path(wfc::WFilePath(copy).file_name()) +
                         " could not be written." + (why.empty() ? "" : "  " + why) +
                         "\n\rYour game is untouched: it is still open, and its own file is as it was last "
                         "saved.  \n\rUse Save to keep your changes.  Auto-save goes on trying without "
                         "showing this again.",
                     wfc::Icon::exclamation);
  }
  running = false;
  return ok ? autosave_outcome::written : autosave_outcome::failed;
}

void note_opened_game(const std::string& opened) {
  opened_copy = AutosaveCopy{};
  if (wfc::same_file(opened, game_file_path.path())) return;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(opened, error);
  if (error) return;
  opened_copy = {true, opened, game_file_path.path(), written};
}

void forget_autosave_copy() {
  opened_copy = AutosaveCopy{};
}

bool opened_from_autosave_copy() {
  // A game saved under another name, or a new game, is no longer the one read from the copy.
  return opened_copy.open && wfc::same_file(opened_copy.game, game_file_path.path());
}

std::string autosave_copy_time_text() {
  return opened_from_autosave_copy() ? time_text(opened_copy.written, false) : "";
}

std::string autosave_copy_note(const std::string& there) {
  if (!opened_from_autosave_copy()) return "";
  std::string note = "This game was opened from its auto-save copy " +
                     wfc::shown_path(wfc::WFilePath(opened_copy.copy).file_name()) + " of " +
                     time_text(opened_copy.written) + ".\n\r";
  const std::string name = wfc::shown_path(wfc::WFilePath(there).file_name());
  std::error_code error;
  const auto written = std::filesystem::last_write_time(there, error);
  if (!error && written > opened_copy.written)
    return note + name + " was saved later, at " + time_text(written) +
           ": what was done and saved since the copy is not in this game.";
  return note + name + (error ? "" : ", saved " + time_text(written) + ",") +
         " is not the file this game was read from, and may hold what the copy does not.";
}

std::string file_time_text(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  return error ? "" : time_text(written);
}

void reset_autosave_copy() {
  opened_copy = AutosaveCopy{};
  failure_told = false;
}

}  // namespace kvrgame
