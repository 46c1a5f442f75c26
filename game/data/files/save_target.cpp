#include "game/data/files/save_target.h"

#include "game/data/files/auto_save.h"
#include "game/data/files/open_game_files.h"
#include "game/data/model/message_boxes.h"
#include "platform/base/file_stream.h"
#include "platform/base/open_document.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The file the open game was read from or last wrote, and the hash of its bytes then.
struct GameFileOfGame {
  bool known = false;
  std::string path;
  std::uint64_t hash = 0;
};
GameFileOfGame game_file_of_game;

std::string real_name_of(const std::string& path) {
  const std::string there = wfc::resolve_existing(path);
  return there.empty() ? path : there;
}

}  // namespace

std::string shown_file_name(const std::string& path) {
  return wfc::shown_path(wfc::WFilePath(path).file_name());
}

void note_game_file_read(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  game_file_of_game = {true, real_name_of(path), wfc::hash_of_bytes(bytes.data(), bytes.size())};
}

void note_game_file_written(const std::string& path, std::uint64_t hash) {
  game_file_of_game = {true, real_name_of(path), hash};
}

void forget_game_file() {
  game_file_of_game = GameFileOfGame{};
}

void reset_save_target() {
  forget_game_file();
}

SaveTarget save_target(const std::string& target) {
  const std::string there = wfc::resolve_existing(target);
  if (there.empty()) return SaveTarget::none;
  if (!game_file_of_game.known || !wfc::same_file(there, game_file_of_game.path)) return SaveTarget::other;
  std::vector<std::uint8_t> bytes;
  if (!wfc::read_whole_file(there, bytes)) return SaveTarget::changed;
  return wfc::hash_of_bytes(bytes.data(), bytes.size()) == game_file_of_game.hash ? SaveTarget::own
                                                                                  : SaveTarget::changed;
}

bool game_save_may_replace(const std::string& target, const std::string& caption, const std::string& kept_as,
                           bool tell) {
  const SaveTarget kind = save_target(target);
  if (kind == SaveTarget::none || kind == SaveTarget::own) return true;
  const std::string there = wfc::resolve_existing(target);
  // A file the save could not write anyway is not asked about: the writer says why.
  if (wfc::write_refused_before_writing(there)) return true;
  const auto told = [&](bool refused) {
    if (tell && refused)
      game_file_error_box("The game could not be saved as " + shown_file_name(there) + "." +
                          wfc::write_failure_note("The game file is unchanged."));
    return false;
  };
  if (kind == SaveTarget::changed) {
    // The game's own file, changed on disk since: asked as every program asks of a file of its document
    // that another changed, whatever this one read since (the file a refused open read is not the game's).
    if (!wfc::may_replace_changed_file(open_game_owner, there, kept_as.empty(), kept_as)) return told(true);
    return true;
  }
  const std::string backup = kept_as.empty() ? wfc::backup_name_of(there) : kept_as;
  std::string text = autosave_copy_note(there);
  if (text.empty()) {
    const std::string when = file_time_text(there);
    text = shown_file_name(there) + " already holds a game" + (when.empty() ? "" : " saved " + when) +
           ", and this game was neither read from it nor saved to it.";
  }
  text += "\n\rDo you want to replace it with this game?  (The file as it is now is kept as " +
          shown_file_name(backup) + ".)\n\r\n\rNo leaves it as it is and does not save.";
  if (wfc::message_box(caption, text, wfc::Icon::exclamation, wfc::Buttons::yes_no, 1) != wfc::id_yes) {
    wfc::note_write_failure_reason(shown_file_name(there) + " is not this game's file and was left as it is.");
    return told(false);
  }
  if (kept_as.empty() && !wfc::copy_file_safely(there, backup)) {
    const std::string why = wfc::last_write_failure_reason();
    wfc::note_write_failure_reason(shown_file_name(there) + " was left as it is: its copy could not be kept as " +
                                   shown_file_name(backup) + "." + (why.empty() ? "" : " " + why));
    return told(true);
  }
  // The user agreed to replace the file as it is now: the writers do not ask about it again.
  wfc::note_file_written(open_game_owner, there);
  return true;
}

bool game_save_may_replace_chosen(const std::string& target, const std::string& caption) {
  if (save_target(target) == SaveTarget::other && autosave_copy_note(wfc::resolve_existing(target)).empty())
    return true;
  return game_save_may_replace(target, caption);
}

}  // namespace kvrgame
