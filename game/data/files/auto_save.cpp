#include "game/data/files/auto_save.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/open_game.h"
#include "game/data/files/save_target.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/record/turns.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/form.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

bool running = false;
// The player has been told that the copy cannot be written, and no copy has been written since.
bool failure_told = false;

// The auto-save copies whose bytes this run knows: the last it wrote to each, the copy the open game was read
// from, and a copy a tick kept under a backup name before it wrote there. A tick writes over only bytes this
// run wrote or kept aside: any other copy, another run's or the file the game was read from, is kept first.
enum class Known { written, read_from, kept_aside };
struct KnownCopy {
  std::string path;  // as it is spelt on the disk
  std::uint64_t hash = 0;
  // How this run knows the bytes there: it wrote them, read the open game from them, or they lie under a
  // backup name too.
  Known bytes = Known::read_from;
  // The open game was read from this file (or it is the backup that keeps what was read there): a save of
  // the game holds all it held, No to saving nothing of it.
  bool read_from = false;
  // The numbered backup that keeps what lay here before this run wrote its copy over it, and those bytes'
  // hash; "" when nothing lay here.
  std::string kept_as;
  std::uint64_t kept_hash = 0;
};
std::vector<KnownCopy> known_copies;

// The sitting: the game file whose play the open game goes on from (the bytes it was read from or last
// saved as), and the unsaved play it brought along when it was read from its auto-save copy. Its copies say
// so, for a later open to offer them only to whoever played that play.
struct Sitting {
  bool known = false;
  std::uint64_t continues = 0;
  std::vector<std::pair<int, int>> carried;
  // The players who sat at the keyboard while the game held changes not saved: some of those changes (a
  // pool filled unrecorded, a setting) are no action of the replay's, and may be any of theirs.
  std::vector<int> at_keyboard;
};
Sitting sitting;

// The game file just opened, whose auto-save copies (the copy beside it, and those ticks kept under backup
// names) are looked at when a player logs on: one that goes on from that very file with unsaved play of his
// is offered to him, once, under the name it then has.
struct CopyOffer {
  bool waiting = false;
  std::string game;  // the file the game was read from
  std::uint64_t continues = 0;  // the hash of what was read there
  std::vector<int> told;
};
CopyOffer offer;
// No to saving the game: the play is dropped, and the copies of it this run wrote are removed, once the
// command that asked goes through (a game opened or made in its place, the program left). A tick that writes
// again means the player stayed with the game.
bool drop_waiting = false;
// What the ticks of the sitting wrote: the hash of each copy's bytes, and the names they wrote under.
// Another run open on the same game keeps the copy it finds under a backup name, byte for byte, before it
// writes its own, so the sitting's play may lie under backup names this run never wrote: it is known there
// by its bytes. A save leaves none of it unsaved; No to saving drops it wherever it lies.
std::vector<std::uint64_t> sitting_wrote;
std::vector<std::string> sitting_copy_names;
// The bytes of every copy whose play its player would not save, in this run: none is offered or opened
// again, even one another run keeps under a backup name after the No.
std::vector<std::uint64_t> declined;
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
  // The players whose unsaved play it held, by their names: a save of the game puts that play in its file.
  std::string play_of;
};
AutosaveCopy opened_copy;

// "12 Mar 2025 14:03" (with the year) or "12 Mar 14:03", in the player's local time. The month's name is
// spelt here: the system's, in the user's language, need not be a text the windows can show.
std::string time_text(std::time_t when, bool with_year = true) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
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

std::string time_text(std::filesystem::file_time_type t, bool with_year = true) {
  return time_text(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t)), with_year);
}

// A save waits while a box, a dialog or a modal form is open: the user may be in the middle of changing the
// game, of opening another, or of leaving it.
bool modal_dialog_open() {
  if (wfc::asking_the_user()) return true;
  for (wfc::Form* f : wfc::open_forms())
    if (f->kind() == wfc::FormKind::modal) return true;
  return false;
}

KnownCopy* known_copy_at(const std::string& there) {
  for (KnownCopy& k : known_copies)
    if (wfc::same_file(k.path, there)) return &k;
  return nullptr;
}

void note_copy_known(const std::string& path, std::uint64_t hash, Known how) {
  const std::string there = wfc::resolve_existing(path);
  if (there.empty()) return;
  KnownCopy* k = known_copy_at(there);
  if (!k) {
    known_copies.emplace_back();
    k = &known_copies.back();
    k->path = there;
  }
  k->hash = hash;
  k->bytes = how;
  k->read_from = k->read_from || how == Known::read_from;
}

// Another game is open, or none: the files the game before was read from are no longer what its saves hold.
void forget_files_read() {
  for (KnownCopy& k : known_copies) k.read_from = false;
}

std::uint64_t hash_of(const std::vector<std::uint8_t>& bytes) {
  return wfc::hash_of_bytes(bytes.data(), bytes.size());
}

bool one_of(const std::vector<std::uint64_t>& hashes, std::uint64_t hash) {
  return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

bool is_link(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// The symbolic link that lies under the name `path` (spelt so, or in another letter case), whether it leads
// to a file or nowhere; "" when what lies there is no link, or nothing does.
std::string link_under_name(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (std::filesystem::is_symlink(status)) return path;
  if (std::filesystem::exists(status)) return "";
  const wfc::WFilePath p(path);
  const std::string folder = p.folder().empty() ? "." : p.folder();
  const std::string name = p.file_name();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string there = it->path().filename().string();
    std::error_code kind;
    if (wfc::same_name_ignoring_case(there, name) && it->is_symlink(kind))
      return (std::filesystem::path(folder) / there).string();
  }
  return "";
}

std::string ascii_upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The number of a backup's name by its end, "(BACKUP)" (1) or "(BACKUP n)", in any letter case, as
// wfc::backup_name_of names them; 0 for any other end.
int backup_number(std::string_view end) {
  const std::string e = ascii_upper(end);
  if (e == "(BACKUP)") return 1;
  if (e.size() < 10 || e.size() > 18 || e.compare(0, 8, "(BACKUP ") != 0 || e.back() != ')' || e[8] == '0')
    return 0;
  int number = 0;
  for (std::size_t i = 8; i + 1 < e.size(); ++i) {
    if (e[i] < '0' || e[i] > '9') return 0;
    number = number * 10 + (e[i] - '0');
  }
  return number;
}

// The game's name in a name of an auto-save copy ("DEMO-AUTOSAVE") or of a backup a tick kept of one
// ("DEMO-AUTOSAVE(BACKUP 2)"), in any letter case, each without its extension; none for any other name. A
// name that is all "-AUTOSAVE" gives "".
std::optional<std::string> game_name_in_copy_name(const std::string& name) {
  std::string stem = name;
  const std::size_t open = stem.rfind('(');
  if (open != std::string::npos && backup_number(std::string_view(stem).substr(open)) > 0) stem.resize(open);
  constexpr std::string_view suffix = "-AUTOSAVE";
  if (stem.size() < suffix.size() ||
      ascii_upper(std::string_view(stem).substr(stem.size() - suffix.size())) != suffix)
    return std::nullopt;
  return stem.substr(0, stem.size() - suffix.size());
}

// The auto-save copy named `copy_path` and the backups ticks kept of it, as spelt on the disk: the copy
// first, then the backups in the order of their numbers.
std::vector<std::string> copies_under(const std::string& copy_path) {
  std::vector<std::string> found;
  const wfc::WFilePath copy(copy_path);
  if (const std::string there = wfc::resolve_existing(copy.path()); !there.empty()) found.push_back(there);
  // The game's folder, as the game's own path spells it.
  const std::string folder = copy.folder().empty() ? "." : copy.folder();
  std::vector<std::pair<int, std::string>> backups;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const wfc::WFilePath name(it->path().filename().string());
    const std::string stem = name.name();
    const std::size_t open = stem.rfind('(');
    const int number = open == std::string::npos ? 0 : backup_number(std::string_view(stem).substr(open));
    if (number == 0 || !wfc::same_name_ignoring_case(stem.substr(0, open), copy.name()) ||
        !wfc::same_name_ignoring_case(name.extension(), copy.extension()))
      continue;
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    backups.emplace_back(number, (std::filesystem::path(folder) / it->path().filename()).string());
  }
  std::sort(backups.begin(), backups.end());
  for (auto& b : backups) found.push_back(std::move(b.second));
  return found;
}

// The auto-save copy of the game at `game_path` and the backups ticks kept of it.
std::vector<std::string> autosave_copies_of(const std::string& game_path) {
  return copies_under(autosave_path_for(game_path));
}

// Whose unsaved play a copy holds, as its mark says: `player` (-1 the Visitor or nobody) among them.
int unsaved_actions_of(const SittingMark& mark, int player) {
  for (const auto& [who, actions] : mark.unsaved)
    if (who == player) return actions;
  return 0;
}

// The play this sitting has not saved: what it brought from the copy it was read from, and what was
// recorded since, each player's actions added up; a player who sat at the keyboard while changes were not
// saved, and recorded none of them, with no actions.
std::vector<std::pair<int, int>> unsaved_play() {
  std::vector<std::pair<int, int>> play = sitting.carried;
  const auto add = [&play](int who, int actions) {
    auto it = std::find_if(play.begin(), play.end(), [who](const auto& p) { return p.first == who; });
    if (it == play.end())
      play.emplace_back(who, actions);
    else
      it->second += actions;
  };
  for (const auto& [who, actions] : replay_unsaved_play()) add(who, actions);
  for (const int who : sitting.at_keyboard) add(who, 0);
  return play;
}

// The player logged on sits at the keyboard while the game holds unsaved changes.
void note_player_at_keyboard() {
  const int me = logged_on_player;
  if (!game_changed || me < 0 || me >= player_count()) return;
  if (std::find(sitting.at_keyboard.begin(), sitting.at_keyboard.end(), me) == sitting.at_keyboard.end())
    sitting.at_keyboard.push_back(me);
}

// Removes the copies of this run's play that `keep` is not: those it wrote, and with `read_too` the one the
// game was read from and the backup a tick kept of it, each only while it holds the bytes this run knows
// (another run may have written it since). The play they held is saved, or the player said it should not be.
void remove_copies_of_the_sitting(bool read_too, const std::string& keep) {
  std::vector<KnownCopy> left;
  for (const KnownCopy& k : known_copies) {
    const bool ours = k.bytes == Known::written || (read_too && k.read_from);
    if (!ours || (!keep.empty() && wfc::same_file(k.path, keep))) {
      left.push_back(k);
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (!wfc::read_whole_file(k.path, bytes) || hash_of(bytes) != k.hash) continue;
    std::error_code error;
    if (!std::filesystem::remove(k.path, error)) left.push_back(k);
  }
  known_copies = std::move(left);
}

// Removes `path` when it holds a copy whose play its player would not save in this run: one this run wrote,
// or another run kept of it byte for byte. A link is left as it is: what it leads to is no copy of ours.
// True when it went.
bool remove_if_declined(const std::string& path) {
  if (is_link(path)) return false;
  std::vector<std::uint8_t> bytes;
  if (!wfc::read_whole_file(path, bytes) || !one_of(declined, hash_of(bytes))) return false;
  std::error_code error;
  return std::filesystem::remove(path, error);
}

// A new sitting begins (a game opened or made, the game saved): its ticks have written nothing yet.
void forget_sitting_copies() {
  sitting_wrote.clear();
  sitting_copy_names.clear();
}

// The command that asked has gone through: play its player would not save goes with the copies of it this
// run wrote, but `keep`, and with every copy of it another run kept under a backup name beside them.
void settle_dropped_play(const std::string& keep) {
  if (drop_waiting) {
    remove_copies_of_the_sitting(false, keep);
    declined.insert(declined.end(), sitting_wrote.begin(), sitting_wrote.end());
    for (const std::string& name : sitting_copy_names)
      for (const std::string& path : copies_under(name))
        if (keep.empty() || !wfc::same_file(path, keep)) remove_if_declined(path);
    forget_sitting_copies();
  }
  drop_waiting = false;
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

// A copy this run did not write, kept before this tick writes over it.
struct KeptCopy {
  std::string there;    // the copy, as spelt on the disk
  std::string when;     // when it was written
  std::string kept_as;  // its numbered backup ("" while nothing was kept)
  // It holds unsaved play of the player logged on, on this very game, left by another run: told in a box.
  bool his = false;
  // The open game was read from it: the player chose it, and the status line says where it went.
  bool read_from = false;
};

// Keeps the copy at `copy` (`there`, as spelt on the disk) under its numbered backup name unless its bytes
// are ones this run wrote or kept aside already; false, told, when it could not be kept. The file the game
// was read from is kept as another run's copy is: No to saving takes away only what this sitting wrote. The
// tick cannot stop to ask, as a save would: it comes unattended, and waits while any question is open.
// A symbolic link there (`link`) is always kept, itself, under the backup name: the tick's write would go
// through it into the file it leads to, a game of somebody's elsewhere, which no tick may change.
bool keep_copy_not_written_here(const std::string& copy, const std::string& there, bool link,
                                KeptCopy& kept) {
  std::vector<std::uint8_t> now;
  const bool read = wfc::read_whole_file(there, now);
  const std::uint64_t hash = wfc::hash_of_bytes(now.data(), now.size());
  const KnownCopy* k = read ? known_copy_at(there) : nullptr;
  if (k && k->hash != hash) k = nullptr;
  if (k && k->bytes != Known::read_from && !link) return true;
  const bool read_from = k && k->read_from;
  // Only the player whose unsaved play of this very game another run left is told in a box where it went:
  // to anybody else it is none of his (another player's play, a copy of another game), and the status line
  // says it; so it does for the file the player opened himself.
  SittingMark mark;
  const bool his = read && !read_from && sitting_mark_at_end_of_game(now, mark) && sitting.known &&
                   mark.continues == sitting.continues && unsaved_actions_of(mark, logged_on_player) > 0;
  // A copy the tick could not write over anyway (write-protected, or in a read-only folder) needs no
  // backup: the writer says why.
  if (!link && wfc::write_refused_before_writing(there)) return true;
  kept = {there, file_time_text(there), wfc::backup_name_of(there), his, read_from};
  std::error_code no_time;
  const auto written = std::filesystem::last_write_time(there, no_time);
  // A link moves to the backup name as it is, still leading where it led (renamed, its target is not
  // touched). A copy that cannot be read cannot be kept: the copy is then not written over either.
  bool moved = false;
  if (link) {
    std::error_code error;
    std::filesystem::rename(there, kept.kept_as, error);
    if (error) wfc::note_write_failure(error.value());
    moved = !error;
  } else {
    moved = read ? wfc::write_file_safely(kept.kept_as, now) : wfc::copy_file_safely(there, kept.kept_as);
  }
  if (moved) {
    // The backup keeps the copy's time too: what it holds was written then, and a game opened from it says
    // so (and whether its game file was saved since). A link's time is its target's, and stays so.
    if (!no_time && !link) std::filesystem::last_write_time(kept.kept_as, written, no_time);
    // Its bytes lie under the backup name now: should this tick's write fail, the next keeps no second one.
    note_copy_known(there, hash, Known::kept_aside);
    if (KnownCopy* here = known_copy_at(there)) {
      here->kept_as = wfc::resolve_existing(kept.kept_as);
      here->kept_hash = hash;
    }
    // What the game was read from goes with the save that holds it, as the file itself would have.
    if (read_from) note_copy_known(kept.kept_as, hash, Known::read_from);
    return true;
  }
  tell_failure("The auto-save copy " + shown_file_name(copy) + " could not be written: the " +
               (read_from ? std::string("file this game was read from lies there, ")
                          : "copy already there" + (kept.when.empty() ? "" : ", of " + kept.when + ",") +
                                " was not written by this run of the program, ") +
               "and it could not be kept as " + shown_file_name(kept.kept_as) +
               " first.  It is left as it is.");
  kept = KeptCopy{};
  return false;
}

// Once the new copy is written: the first copy another run left of a game in a box, later ones on the status
// line, as the file the game was read from always is.
void tell_kept(const KeptCopy& kept) {
  if (kept.read_from) {
    status_note = "Auto-save kept the file this game was read from as " + shown_file_name(kept.kept_as);
    return;
  }
  if (!kept.his || (!keeping_told_for.empty() && wfc::same_file(keeping_told_for, kept.there))) {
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

std::string game_name_of_autosave_copy(const std::string& name) {
  return game_name_in_copy_name(name).value_or("");
}

bool autosave_copy_name_refused(const std::string& file_name) {
  const std::string name = wfc::WFilePath(file_name).name();
  const std::optional<std::string> game = game_name_in_copy_name(name);
  if (!game) return false;
  const bool backup = name.size() > game->size() + std::string_view("-AUTOSAVE").size();
  const std::string named = game->empty() ? std::string() : " (" + wfc::shown_path(*game) + ")";
  error_box(
      "File Name Error",
      "The name " + wfc::shown_path(name) + " ends in \"-AUTOSAVE\"" +
          (backup ? " and a backup's \"(BACKUP)\": the program takes a file so named for a copy "
                    "that auto-save kept of the game named without those endings" +
                        named + ", and opens it as that game."
                  : ": the program takes a file so named for the auto-save copy of the game named "
                    "without that ending" +
                        named +
                        ", opens it as that game, and writes that game's auto-save copies under that name.") +
          "\n\rPlease enter another name.");
  return true;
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
  // The copy holds only play that is not saved: with none, there is nothing for it to keep.
  if (!game_changed) return autosave_outcome::nothing_unsaved;
  // A game read from a copy of somebody's unsaved play is not the sitting's until he has logged on to it.
  if (running || modal_dialog_open() || open_awaits_log_on()) return autosave_outcome::busy;
  if (!services().save_refusal().empty()) return autosave_outcome::visitor;

  running = true;
  status_note.clear();
  wfc::WFilePath kept = game_file_path;
  std::uint8_t changed = game_changed;
  game_file_path.set_name(kept.name() + "-AUTOSAVE");
  game_file_path.set_extension(".OPS");
  const std::string copy = game_file_path.path();
  // Every copy says whose play it holds, so that it opens for nobody else. A game with no file known to go
  // on from (one named but never saved, a file named like a copy that held no mark) has none to name.
  note_player_at_keyboard();
  SittingMark mark;
  mark.continues = sitting.known ? sitting.continues : 0;
  mark.written = static_cast<std::int64_t>(std::time(nullptr));
  mark.turn = game_turn;
  mark.unsaved = unsaved_play();
  const std::vector<std::uint8_t> bytes = encode_autosave_copy(mark);
  game_file_path = kept;
  game_changed = changed;
  // Written here rather than by the game's save, whose box would read as the game not being saved and
  // would come back out of every tick.
  // The copy is a plain file of its own: a symbolic link under its name is moved aside, never written
  // through.
  const std::string link = link_under_name(copy);
  const std::string there = link.empty() ? wfc::resolve_existing(copy) : link;
  KeptCopy kept_copy;
  bool ok = there.empty() || keep_copy_not_written_here(copy, there, !link.empty(), kept_copy);
  if (ok) {
    {
      const wfc::OwnSave own({copy});
      ok = wfc::write_file_safely(copy, bytes);
    }
    if (ok) {
      failure_told = false;
      // The player stayed with the game after a No to saving it: its play is not dropped.
      drop_waiting = false;
      const std::uint64_t hash = hash_of(bytes);
      note_copy_known(copy, hash, Known::written);
      if (!one_of(sitting_wrote, hash)) sitting_wrote.push_back(hash);
      if (std::none_of(sitting_copy_names.begin(), sitting_copy_names.end(),
                       [&copy](const std::string& name) { return wfc::same_file(name, copy); }))
        sitting_copy_names.push_back(copy);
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

void note_opened_game(const std::string& opened, const std::vector<std::uint8_t>& bytes) {
  // The game before it is gone: play its player would not save goes with its copies, but the file just read.
  settle_dropped_play(opened);
  forget_sitting_copies();
  forget_files_read();
  opened_copy = AutosaveCopy{};
  offer = CopyOffer{};
  sitting = Sitting{};
  if (wfc::same_file(opened, game_file_path.path())) {
    sitting = {true, hash_of(bytes), {}, {}};
    // Its copies are offered for what they hold, when a player logs on: play that goes on from this very
    // file and was never saved. One of an older state of the game, or of another, or holding nothing more,
    // says nothing, and its time does not count: files sent or copied do not keep their times.
    offer = {true, opened, sitting.continues, {}};
    return;
  }
  std::error_code error;
  const auto written = std::filesystem::last_write_time(opened, error);
  if (error) return;
  opened_copy = {true, opened, game_file_path.path(), written,
                 names_of_players(players_whose_unsaved_play_it_holds(bytes))};
  // The game holds what the copy held, but the copy stays what it was until a save holds it: a tick keeps it
  // under a backup name before it writes there. Its copies go on from the game file the copy went on from,
  // with the copy's unsaved play.
  note_copy_known(opened, hash_of(bytes), Known::read_from);
  SittingMark mark;
  if (sitting_mark_at_end_of_game(bytes, mark)) sitting = {true, mark.continues, std::move(mark.unsaved), {}};
}

void offer_autosave_copy() {
  if (!offer.waiting || opened_from_autosave_copy()) return;
  // The Visitor's in a game without players only, where whoever plays is nobody logged on.
  const int me = logged_on_player;
  if (me < -1 || (me == -1 && player_count() > 0)) return;
  if (std::find(offer.told.begin(), offer.told.end(), me) != offer.told.end()) return;
  // The copies as they lie now: a tick of this run may have kept one under a backup name, and the copy's own
  // name may hold this run's play. One this run wrote holds nothing that is not open here.
  struct Found {
    std::string path;
    SittingMark mark;
    int mine = 0;
  };
  std::vector<Found> his;
  for (const std::string& path : autosave_copies_of(game_file_path.path())) {
    if (wfc::same_file(path, offer.game)) continue;
    if (const KnownCopy* k = known_copy_at(path); k && k->bytes == Known::written && copy_is_known(path))
      continue;
    std::vector<std::uint8_t> bytes;
    Found f{path, {}, 0};
    if (!wfc::read_whole_file(path, bytes)) continue;
    // Its bytes are a copy this sitting wrote (another run kept it under a backup name): its play is open
    // here. Or they are play its player would not save, kept by another run after the No: it goes now.
    const std::uint64_t hash = hash_of(bytes);
    if (one_of(sitting_wrote, hash)) continue;
    if (one_of(declined, hash)) {
      remove_if_declined(path);
      continue;
    }
    if (!sitting_mark_at_end_of_game(bytes, f.mark) || f.mark.continues != offer.continues) continue;
    f.mine = unsaved_actions_of(f.mark, me);
    if (f.mine > 0) his.push_back(std::move(f));
  }
  if (his.empty()) return;
  offer.told.push_back(me);
  // The newest first; the copy itself before its backups where two were written at one time.
  std::stable_sort(his.begin(), his.end(),
                   [](const Found& a, const Found& b) { return a.mark.written > b.mark.written; });
  const Found& newest = his.front();
  int others = 0;
  for (const auto& [who, actions] : newest.mark.unsaved)
    if (who != me) others += actions;
  const int mine = newest.mine;
  const std::string name = shown_file_name(newest.path);
  const std::string game = shown_file_name(offer.game);
  const std::string when = time_text(static_cast<std::time_t>(newest.mark.written));
  const std::string turn_named = turn_name(newest.mark.turn).bytes();
  std::string text =
      "Beside this game lies its auto-save copy " + name + ", written " + (when.empty() ? "" : when + ", ") +
      "at turn " + std::to_string(newest.mark.turn) + (turn_named.empty() ? "" : " (" + turn_named + ")") +
      " by a run of the program that ended without saving.\n\rIt goes on from " + game +
      " as it is now, with " + std::to_string(mine) + (mine == 1 ? " action" : " actions") +
      " of yours that " + (mine == 1 ? "was" : "were") + " never saved" +
      (others == 0 ? std::string()
                   : " (and " + std::to_string(others) + " of other players at this computer)") +
      ".\n\rTo play on from the copy, open " + name +
      " with File > Open: the game takes its own name again, and its first save asks before it "
      "replaces " +
      game + ".";
  if (his.size() > 1) {
    text += "\n\rEarlier copies with play of yours lie beside it too:";
    for (std::size_t i = 1; i < his.size(); ++i) text += (i == 1 ? " " : ", ") + shown_file_name(his[i].path);
    text += ".";
  }
  // A tick writes a new copy only under the copy's own name: that copy, if this run did not write it, is
  // kept under a backup name first; a backup stays as it is.
  if (wfc::same_file(newest.path, autosave_path_for(game_file_path.path())) && !copy_is_known(newest.path))
    text += "\n\rIf you play on from " + game +
            " instead, auto-save keeps the copy under a backup name before it writes a new one.";
  wfc::message_box("Newer Auto-Save Copy", text, wfc::Icon::information);
}

void autosave_game_saved(const std::string& path, std::uint64_t hash) {
  sitting = {true, hash, {}, {}};
  offer = CopyOffer{};
  drop_waiting = false;
  remove_copies_of_the_sitting(true, path);
  forget_sitting_copies();
}

void autosave_play_dropped() {
  drop_waiting = true;
}

std::string autosave_file_to_open(const std::string& path) {
  if (!drop_waiting && declined.empty()) return path;
  std::vector<std::uint8_t> bytes;
  const std::uint64_t hash = wfc::read_whole_file(path, bytes) ? hash_of(bytes) : 0;
  const KnownCopy* k = drop_waiting ? known_copy_at(path) : nullptr;
  const bool own_copy = k && k->bytes == Known::written && copy_is_known(path);
  if (own_copy) {
    const std::string kept_as = k->kept_as;
    const std::uint64_t kept_hash = k->kept_hash;
    // The command goes through: the copies of the play go, this one among them.
    settle_dropped_play("");
    std::vector<std::uint8_t> kept;
    if (!kept_as.empty() && wfc::read_whole_file(kept_as, kept) && hash_of(kept) == kept_hash) return kept_as;
  } else if (game_name_in_copy_name(wfc::WFilePath(path).name()) && !bytes.empty() &&
             (one_of(declined, hash) || (drop_waiting && one_of(sitting_wrote, hash)))) {
    // A copy of the play declined that another run kept under a backup name (byte for byte, so its play is
    // that play): it goes with the play, the command going through.
    settle_dropped_play("");
    remove_if_declined(path);
  } else {
    return path;
  }
  std::error_code error;
  const bool gone = !std::filesystem::exists(path, error);
  wfc::message_box("Play Not Saved",
                   shown_file_name(path) +
                       " held only play of this game that you chose not to save, written " +
                       (own_copy ? "there by auto-save in this run of the program"
                                 : "by auto-save in this run of the program, and kept under this name by "
                                   "another run of it open on this game") +
                       (gone ? ": it is removed, and nothing of it opens." : ": it is not opened.") +
                       "\n\rThe game you were playing is still open as it was.",
                   wfc::Icon::information);
  return "";
}

std::vector<int> players_whose_unsaved_play_it_holds(const std::vector<std::uint8_t>& bytes) {
  std::vector<int> players;
  SittingMark mark;
  if (!sitting_mark_at_end_of_game(bytes, mark)) return players;
  // A number that names no player of the game (a damaged mark) is nobody's to open it for.
  for (const auto& [who, actions] : mark.unsaved)
    if (who >= 0 && who < player_count() && std::find(players.begin(), players.end(), who) == players.end())
      players.push_back(who);
  return players;
}

std::string names_of_players(const std::vector<int>& players) {
  std::string names;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (i > 0) names += i + 1 == players.size() ? " and " : ", ";
    names += player_name(players[i]);
  }
  return names;
}

void autosave_player_logs_off() {
  note_player_at_keyboard();
}

void autosave_player_removed(int removed) {
  // As the replay's records of him: his play is nobody's now, and the players after him move up one.
  const auto renumbered = [removed](int who) { return who == removed ? -1 : who > removed ? who - 1 : who; };
  for (auto& entry : sitting.carried) entry.first = renumbered(entry.first);
  std::vector<int> at_keyboard;
  for (const int who : sitting.at_keyboard)
    if (who != removed) at_keyboard.push_back(renumbered(who));
  sitting.at_keyboard = std::move(at_keyboard);
}

void autosave_program_left() {
  settle_dropped_play("");
}

void autosave_new_sitting() {
  settle_dropped_play("");
  forget_sitting_copies();
  forget_files_read();
  opened_copy = AutosaveCopy{};
  offer = CopyOffer{};
  sitting = Sitting{};
}

void forget_autosave_copy() {
  opened_copy = AutosaveCopy{};
  offer = CopyOffer{};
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
  std::string note =
      "This game was opened from its auto-save copy " +
      wfc::shown_path(wfc::WFilePath(opened_copy.copy).file_name()) + " of " +
      time_text(opened_copy.written) + "." +
      (opened_copy.play_of.empty() ? std::string()
                                   : "  It holds play of " + opened_copy.play_of + " that was never saved.") +
      "\n\r";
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
  offer = CopyOffer{};
  sitting = Sitting{};
  drop_waiting = false;
  failure_told = false;
  known_copies.clear();
  forget_sitting_copies();
  declined.clear();
  keeping_told_for.clear();
  status_note.clear();
}

}  // namespace kvrgame
