/*
 * Asks the user for the files that loading and saving need, each purpose being one row of a table
 * indexed by FileChoice that gives the dialog's title, filter, starting place, target path global
 * and forced extension. ask_file_choice looks up the row, sets the dialog's options through
 * refuse_open_game_files, and prepares it with prepare_file_choice_dialog. It then runs the dialog
 * until final_save_name_accepted takes the answer, and only then writes the target global and sets
 * dialog_param and file_resolved. remember_file_choice keeps one remembered choice per kind.
 */
#include "game/data/model/file_choices.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/remembered_file_choices.h"

namespace kvrgame {

namespace {

using Q = FileChoiceQuestion;

// In the order of the FileChoice enumeration.
const FileChoiceQuestion questions[] = {
    {false, "Select a KVR Saved Game to Load", "KVR Saved Games (*.OPS)", "*.OPS", Q::start::games_dir,
     Q::target::game, ""},
    {true, "Save Game File As", "KVR Saved Games (*.OPS)", "*.OPS", Q::start::game_file, Q::target::game,
     ".OPS"},
    {false, "Select The Map/Game Board To Use With This Game", "KVR Maps/Game Boards (*.MAP)", "*.MAP",
     Q::start::game_folder_map_name, Q::target::map, ""},
    {false, "Select a KVR v1 Map to Convert", "KVR v1 Saved Maps (xx.MAP)", "??.MAP",
     Q::start::chosen_folder, Q::target::map, ""},
    {false, "Select The Symbol Set To Use With This Map", "KVR Symbols Sets (*.SET)", "*.SET",
     Q::start::map_folder, Q::target::sym, ".SET"},
    {true, "Save Map/Board File As", "KVR Map/Boards (*.MAP)", "*.MAP", Q::start::map_file, Q::target::map,
     ".MAP"},
    {false, "Select a KVR Map/Board to Load", "KVR Saved Maps (*.MAP)", "*.MAP", Q::start::chosen_folder,
     Q::target::map, ""},
    {false, "Select a KVR v1 Symbol Set to Convert", "KVR v1 Symbol Sets (xx.SET)", "??.SET", Q::start::root,
     Q::target::sym, ""},
    {false, "Select a KVR Symbol Set to Load", "KVR Symbol Sets (*.SET)", "*.SET", Q::start::root,
     Q::target::sym, ""},
};
// file_choice_question indexes this table by the enumerator's value, so an enumerator added
// without its row, or a row added without its enumerator, stops the build here.
static_assert(std::size(questions) == static_cast<std::size_t>(FileChoice::open_set) + 1);

// An empty string is never a folder; the error_code overload turns a filesystem failure into false
// instead of an exception.
bool is_folder(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Where the user's games lie: the open game's folder, else the folder of the game he opened or saved last,
// else the folder of saved games; a game sent by mail is most often saved beside the last one.
std::string games_start_folder() {
  if (!game_file_path.name().empty() && is_folder(game_file_path.folder())) return game_file_path.folder();
  if (!recent_games[0].empty() && is_folder(recent_games[0].folder())) return recent_games[0].folder();
  // The saved-games folder is returned without checking that it exists, unlike the two folders
  // above.
  if (!default_path_names.games_dir.empty()) return default_path_names.games_dir.path();
  return "C:\\";
}

}  // namespace

const FileChoiceQuestion& file_choice_question(FileChoice which) {
  return questions[static_cast<int>(which)];
}

// Each of the three targets names one path global, so an answer written through the returned
// reference replaces the open game's, map's or symbol set's path.
wfc::WFilePath& file_choice_target(Q::target t) {
  switch (t) {
    case Q::target::game:
      return game_file_path;
    case Q::target::map:
      return map_file_path;
    case Q::target::sym:
      return sym_set_path;
  }
  // Reached only by a value outside the enumeration; it keeps every path returning a reference.
  return game_file_path;
}

void prepare_file_choice_dialog(wfc::FileDialog& dialog, const FileChoiceQuestion& q) {
  dialog.set_title(q.title);
  // The question's own filter comes first, so it is the one in force when the dialog opens.
  dialog.set_filters({{q.filter_description, q.filter_pattern}, {"All Files (*.*)", "*.*"}});
  switch (q.starts_in) {
    case Q::start::games_dir:
      dialog.set_initial_folder(games_start_folder());
      break;
    case Q::start::game_file:
      dialog.set_initial_folder(game_file_path.folder());
      dialog.set_initial_name(game_file_path.path());
      break;
    case Q::start::game_folder_map_name:
      dialog.set_initial_folder(game_file_path.folder());
      // Starts in the game's folder but proposes the map's bare file name, so a linked board is
      // looked for beside the game.
      dialog.set_initial_name(map_file_path.file_name());
      break;
    case Q::start::chosen_folder:
      dialog.set_initial_folder(chosen_file_path.folder());
      break;
    case Q::start::map_folder:
      dialog.set_initial_folder(map_file_path.folder());
      break;
    case Q::start::map_file:
      dialog.set_initial_folder(map_file_path.folder());
      dialog.set_initial_name(map_file_path.path());
      break;
    case Q::start::root:
      dialog.set_initial_folder("C:\\");
      break;
  }
}

bool final_save_name_accepted(const FileChoiceQuestion& q, const std::string& chosen,
                              const wfc::WFilePath& current, wfc::WFilePath& final_path) {
  final_path = wfc::WFilePath(chosen);
  // Tests for a non-empty C string: "" keeps whatever extension the user chose.
  if (*q.forced_extension) final_path.set_extension(q.forced_extension);
  // Open questions pass, and so do saves whose name the extension left unchanged, since the
  // dialog's own overwrite prompt already covered that name.
  if (!q.save || final_path.path() == chosen) return true;
  const std::string there = wfc::resolve_existing(final_path.path());
  // No file under the final name, or it is the file this command saves anyway: nothing to confirm.
  if (there.empty() || (!current.empty() && wfc::same_file(there, current.path()))) return true;
  // On No the caller reopens the dialog at final_path.
  if (!wfc::confirm_replace(q.title, {there})) return false;
  // The file replaced keeps its own name: no second one beside it differing only in letter case.
  final_path = wfc::WFilePath(there);
  return true;
}

void refuse_open_game_files(wfc::FileDialog::Options& options, const FileChoiceQuestion& q) {
  const std::string extension = q.forced_extension;
  if (!extension.empty())
    options.final_name = [extension](const std::string& path) {
      wfc::WFilePath written(path);
      written.set_extension(extension);
      return written.path();
    };
  const wfc::WFilePath& current = file_choice_target(q.stores_in);
  // Listing the current file as the question's own lets a save over itself pass.
  if (q.save && !current.empty()) options.own_files = {current.path()};
}

void ask_file_choice(FileChoice which) {
  const FileChoiceQuestion& q = file_choice_question(which);
  wfc::FileDialog dialog(q.save ? wfc::FileDialog::Mode::save : wfc::FileDialog::Mode::open);
  wfc::FileDialog::Options o;
  o.must_exist = !q.save;
  o.overwrite_prompt = q.save;
  refuse_open_game_files(o, q);
  dialog.set_options(o);
  prepare_file_choice_dialog(dialog, q);
  wfc::WFilePath& path = file_choice_target(q.stores_in);
  wfc::WFilePath final_path;
  for (;;) {
    if (!dialog.run()) {
      // A cancel leaves the target global as it was.
      dialog_param = 0;
      file_resolved = 0;
      return;
    }
    if (final_save_name_accepted(q, dialog.path(), path, final_path)) break;
    // The reopened dialog starts at the refused final name, not at the name the user typed.
    dialog.set_initial_folder(final_path.folder());
    dialog.set_initial_name(final_path.path());
  }
  path = final_path;
  dialog_param = 1;
  file_resolved = 1;
}

std::vector<RememberedFileChoice> remembered_file_choices;

// An existing entry of the same kind is overwritten in place, keeping its position; an unseen kind
// is appended.
void remember_file_choice(const RememberedFileChoice& choice) {
  for (RememberedFileChoice& c : remembered_file_choices)
    if (c.kind == choice.kind) {
      c = choice;
      return;
    }
  remembered_file_choices.push_back(choice);
}

}  // namespace kvrgame
