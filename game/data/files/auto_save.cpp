#include "game/data/files/auto_save.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/save_target.h"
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

// The auto-save copies whose bytes this run knows: the last it wrote to each, or the copy a game was opened
// from. Any other copy found at a tick is another run's, kept before it is written over.
struct KnownCopy {
  std::string path;  // as it is spelt on the disk
  std::uint64_t hash = 0;
};
std::vector<KnownCopy> known_copies;
// The copy whose keeping has been told in a box: later ones of the same game go to the status line, so
// that two runs on one game, each keeping the other's copy, do not bring a box back at every tick.
std::string keeping_told_for;
std::string status_note;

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

KnownCopy* known_copy_at(const std::string& there) {
  for (KnownCopy& k : known_copies)
    if (wfc::same_file(k.path, there)) return &k;
  return nullptr;
}

void note_copy_known(const std::string& path, std::uint64_t hash) {
  const std::string there = wfc::resolve_existing(path);
  if (there.empty()) return;
  if (KnownCopy* k = known_copy_at(there))
    k->hash = hash;
  else
    known_copies.push_back({there, hash});
}

// Whether the copy at `there` holds bytes this run knows: the ones it wrote there last, or read the open
// game from.
bool copy_is_known(const std::string& there) {
  const KnownCopy* k = known_copy_at(there);
  if (!k) return false;
  std::vector<std::uint8_t> bytes;
  return wfc::read_whole_file(there, bytes) && wfc::hash_of_bytes(bytes.data(), bytes.size()) == k->hash;
}

// Told once, until a copy is written again: the timer goes on trying without a box each period. `what`
// says what could not be written, and what was left as it is.
void tell_failure(const std::string& what) {
  if (failure_told) return;
  failure_told = true;
  const std::string why = wfc::last_write_failure_reason();
  wfc::message_box("Auto-Save Failed",
                   what + (why.empty() ? "" : "  " + why) +
                       "\n\rYour game is untouched: it is still open, and its own file is as it was last "
                       "saved.  \n\rUse Save to keep your changes.  Auto-save goes on trying without "
                       "showing this again.",
                   wfc::Icon::exclamation);
}

// A copy another run left, kept before this tick writes over it.
struct KeptCopy {
  std::string there;    // the copy, as spelt on the disk
  std::string when;     // when it was written
  std::string kept_as;  // its numbered backup ("" while nothing was kept)
};

// Keeps the copy at `copy` (`there`, as spelt on the disk) under its numbered backup name unless this run
// knows its bytes; false, told, when it could not be kept. The tick cannot stop to ask, as a save would: it
// comes unattended, and waits while any question is open.
bool keep_copy_of_another_run(const std::string& copy, const std::string& there, KeptCopy& kept) {
  std::vector<std::uint8_t> now;
  const bool read = wfc::read_whole_file(there, now);
  const std::uint64_t hash = wfc::hash_of_bytes(now.data(), now.size());
  if (read)
    if (const KnownCopy* k = known_copy_at(there); k && k->hash == hash) return true;
  // A copy the tick could not write over anyway (write-protected, or in a read-only folder) needs no
  // backup: the writer says why.
  if (wfc::write_refused_before_writing(there)) return true;
  kept = {there, file_time_text(there), wfc::backup_name_of(there)};
  // A copy that cannot be read cannot be kept: the copy is then not written over either.
  if (read ? wfc::write_file_safely(kept.kept_as, now) : wfc::copy_file_safely(there, kept.kept_as)) {
    // Its bytes lie under the backup name now: should this tick's write fail, the next keeps no second one.
    note_copy_known(there, hash);
    return true;
  }
  tell_failure("The auto-save copy " + shown_file_name(copy) + " could not be written: the copy already there" +
               (kept.when.empty() ? "" : ", of " + kept.when + ",") +
               " was not written by this run of the program, and it could not be kept as " +
               shown_file_name(kept.kept_as) + " first.  It is left as it is.");
  kept = KeptCopy{};
  return false;
}

// Once the new copy is written: the first copy kept of a game in a box, later ones on the status line.
void tell_kept(const KeptCopy& kept) {
  if (!keeping_told_for.empty() && wfc::same_file(keeping_told_for, kept.there)) {
    status_note = "Auto-save kept an earlier copy as " + shown_file_name(kept.kept_as);
    return;
  }
  keeping_told_for = kept.there;
  const std::string backup = shown_file_name(kept.kept_as);
  wfc::message_box("Auto-Save Copy Kept",
                   "Beside this game lay an auto-save copy, " + shown_file_name(kept.there) +
                       (kept.when.empty() ? "" : " of " + kept.when) +
                       ", that this run of the program did not write: one left by a run that ended without "
                       "saving, or written by another copy of the Play Game Module open on this game."
                       "\n\rIt is kept as " +
                       backup +
                       ", and the new auto-save copy is written in its "
                       "place.  \n\rTo see what it holds, open " +
                       backup + " with File > Open.",
                   wfc::Icon::information);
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
  status_note.clear();
  wfc::WFilePath kept = game_file_path;
  std::uint8_t changed = game_changed;
  game_file_path.set_name(kept.name() + "-AUTOSAVE");
  game_file_path.set_extension(".OPS");
  const std::string copy = game_file_path.path();
  const std::vector<std::uint8_t> bytes = encode_game_file();
  game_file_path = kept;
  game_changed = changed;
  // Written here rather than by the game's save, whose box would read as the game not being saved and
  // would come back out of every tick.
  const std::string there = wfc::resolve_existing(copy);
  KeptCopy kept_copy;
  bool ok = there.empty() || keep_copy_of_another_run(copy, there, kept_copy);
  if (ok) {
    {
      const wfc::OwnSave own({copy});
      ok = wfc::write_file_safely(copy, bytes);
    }
    if (ok) {
      failure_told = false;
      note_copy_known(copy, wfc::hash_of_bytes(bytes.data(), bytes.size()));
      if (!kept_copy.kept_as.empty()) tell_kept(kept_copy);
    } else {
      tell_failure("The auto-save copy " + shown_file_name(copy) + " could not be written." +
                   (kept_copy.kept_as.empty() ? ""
                                              : "  The copy already there is left as it is (and kept as " +
                                                    shown_file_name(kept_copy.kept_as) + " too)."));
    }
  }
  running = false;
  return ok ? autosave_outcome::written : autosave_outcome::failed;
}

std::string autosave_status_note() {
  return status_note;
}

void note_opened_game(const std::string& opened) {
  opened_copy = AutosaveCopy{};
  if (wfc::same_file(opened, game_file_path.path())) return;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(opened, error);
  if (error) return;
  opened_copy = {true, opened, game_file_path.path(), written};
  // The game holds what the copy held: its ticks write over the copy as over one of their own.
  std::vector<std::uint8_t> bytes;
  if (wfc::read_whole_file(opened, bytes))
    note_copy_known(opened, wfc::hash_of_bytes(bytes.data(), bytes.size()));
}

void tell_of_newer_autosave_copy(const std::string& opened) {
  if (opened_from_autosave_copy()) return;
  const std::string copy = wfc::resolve_existing(autosave_path_for(game_file_path.path()));
  if (copy.empty() || wfc::same_file(copy, opened)) return;
  std::error_code copy_error, game_error;
  const auto copy_written = std::filesystem::last_write_time(copy, copy_error);
  const auto game_written = std::filesystem::last_write_time(opened, game_error);
  if (copy_error || game_error || copy_written <= game_written) return;
  const std::string name = shown_file_name(copy);
  const std::string game = shown_file_name(opened);
  std::string text = "Beside this game lies its auto-save copy " + name + " of " + time_text(copy_written) +
                     ", written after " + game + " was last saved (" + time_text(game_written) +
                     "): \n\rit may hold play that was never saved, left by a run that ended without "
                     "saving.\n\rTo play on from the copy, open " +
                     name +
                     " with File > Open: the game takes its own name again, and its first save asks "
                     "before it replaces " +
                     game + ".";
  // A copy this run wrote itself is the run's own to write over, as the game that was closed unsaved was.
  if (!copy_is_known(copy))
    text += "\n\rIf you play on from " + game +
            " instead, auto-save keeps the copy under a backup name before it writes a new one.";
  wfc::message_box("Newer Auto-Save Copy", text, wfc::Icon::information);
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
  known_copies.clear();
  keeping_told_for.clear();
  status_note.clear();
}

}  // namespace kvrgame
