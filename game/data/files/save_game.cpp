#include "game/data/files/save_game.h"

#include <string>
#include <vector>

#include "game/data/files/auto_save.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/digital_maps.h"
#include "game/data/files/game_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/map_file.h"
#include "game/data/files/open_game_files.h"
#include "game/data/files/save_target.h"
#include "game/data/files/symbol_set.h"
#include "game/data/model/file_choices.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pools/tables/card_decks.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {
namespace {

// The user's choice of a name: false when the choice was cancelled.
bool choose_save_name() {
  dialog_param = 0;
  file_resolved = 0;
  services().choose_file(FileChoice::save_game);
  if (dialog_param == 0) return false;
  game_file_path.set_extension(".OPS");
  return true;
}

// What one try of a name comes to.
enum class SaveStep { saved, failed, choose_again };

// The old game's info pages and where they go under the new game's name.
struct InfoPageCopies {
  struct Copy {
    std::string from;
    std::string to;  // an existing file of that name as it is spelt on the disk
    bool replaces = false;
    int page = -1;  // -1 for the index
    char kind = 0;
  };
  wfc::WFilePath new_index;
  std::vector<Copy> copies;  // the index first
  // Pages beside the new index that no copy writes: another game's, which the new game would show as its
  // own.
  std::vector<std::string> stale;
};

InfoPageCopies info_page_copies(const wfc::WFilePath& old_game) {
  InfoPageCopies plan;
  wfc::WFilePath old_index = info_page_index_path;
  if (old_index.empty()) {
    old_index = old_game;
    old_index.set_extension(".IPX");
  }
  const std::string old_found = old_index.resolved();
  if (old_found.empty()) return plan;
  plan.new_index = game_file_path;
  plan.new_index.set_extension(".IPX");
  auto add = [&](const std::string& from, const std::string& to, int page, char kind) {
    const std::string there = wfc::resolve_existing(to);
    // The pages are already where the new game looks for them.
    if (!there.empty() && there == from) return false;
    plan.copies.push_back({from, there.empty() ? to : there, !there.empty(), page, kind});
    return true;
  };
  if (!add(old_found, plan.new_index.path(), -1, 0)) return InfoPageCopies{};
  plan.new_index = wfc::WFilePath(plan.copies.front().to);
  for (int n = 0; n < info_page_slots; ++n) {
    std::string written;
    for (char kind : {'T', 'B'}) {
      std::string from = wfc::resolve_existing(info_page_file(old_index, n, kind));
      if (from.empty()) continue;
      wfc::WFilePath to = plan.new_index;
      to.set_extension(std::string(".") + kind + static_cast<char>('0' + n));
      written = add(from, to.path(), n, kind) ? plan.copies.back().to : from;
      break;
    }
    for (char kind : {'T', 'B'}) {
      const std::string there = wfc::resolve_existing(info_page_file(plan.new_index, n, kind));
      if (!there.empty() && there != written) plan.stale.push_back(there);
    }
  }
  return plan;
}

// Every path the saved game names, and the page files the info-page windows show: what a Save As changes
// only once all its files are written, and puts back when they are not.
struct GamePaths {
  wfc::WFilePath game, card_base, info_index, map, map_link, set;
  std::string card_base_stored, list_board;
  wfc::WFilePath pages[info_page_slots];

  static GamePaths now() {
    GamePaths p;
    p.game = game_file_path;
    p.card_base = card_set_path;
    p.card_base_stored = card_set_path_stored;
    p.info_index = info_page_index_path;
    p.map = map_file_path;
    p.map_link = game_map_link_path;
    p.set = sym_set_path;
    p.list_board = base_map_list_board;
    for (int n = 0; n < info_page_slots; ++n) p.pages[n] = ip_array[n].page_file;
    return p;
  }
  void restore() const {
    game_file_path = game;
    card_set_path = card_base;
    card_set_path_stored = card_base_stored;
    info_page_index_path = info_index;
    map_file_path = map;
    game_map_link_path = map_link;
    sym_set_path = set;
    base_map_list_board = list_board;
    for (int n = 0; n < info_page_slots; ++n) ip_array[n].page_file = pages[n];
  }
};

// Everything one Save As writes, and the paths the game takes once it is all there.
struct SaveAsFiles {
  std::vector<std::pair<std::string, std::string>> copies;  // from, to
  std::vector<std::string> removals;
  bool cards = false;
  InfoPageCopies pages;
  bool board = false;
  BoardFileCopies board_files;
};

// The card files go along into another folder without a question; within the folder the player chooses.
bool cards_go_along(bool new_folder) {
  const bool has_cards =
      !card_set_path.empty() && !wfc::resolve_existing(card_deck_set_path(card_set_path, 1)).empty();
  if (!has_cards) return false;
  if (new_folder) {
    info_box("Copying Card Symbol Files",
             "Because you are saving this game to a new folder/directory, KVR will  \n\rautomatically copy "
             "the playing card bitmap files to that directory as well. \n\rKVR requires card files to be in "
             "the same directory as the game (.OPS) file.  ");
    return true;
  }
  return wfc::message_box(
             "Copy Card Symbol Files?",
             "Because you are not saving this game to a new folder/directory, it is \n\rgenerally not necessary "
             "to copy the playing card bitmap files to the new \n\rgame name.  However, when the graphics (.BMP) "
             "files are not large, copying \n\rthem will not waste much hard disk space, and may make it easier "
             "for you to \n\rkeep the game files together.\n\r\n\rWould you like to copy the playing card files "
             "now?",
             wfc::Icon::question, wfc::Buttons::yes_no) == wfc::id_yes;
}

// Whether the board and symbol files go along into another folder.
enum class BoardCopies { along, not_along, choose_again };

// The board and symbol files go along into another folder when the player wants them there; No to their
// replace question leaves them where they are, the game linked to them there. When they cannot be copied
// (the game's folder was moved since it was opened, say), he is told so before anything is written, and
// saves the game without them or chooses again.
BoardCopies board_goes_along(BoardFileCopies& plan) {
  std::string text =
      "Would you like to copy the map/board and symbol set files to the new folder as well?  \n\rA game "
      "reads the map/board of its board's name beside it first, and the one it links to \n\ronly when "
      "there is none there: without the copies it keeps the link to the map file \n\rwhere it is; with "
      "them its files stay together, at the cost of some disk space.";
  const std::string renamed = set_the_board_copy_names_instead();
  if (!renamed.empty())
    text += "\n\r\n\rThe copy of the map/board will name the symbol set " + wfc::shown_path(renamed) +
            ".SET, picked for it when this game was opened, \n\rwhich is copied with it.";
  const int answer =
      wfc::message_box("Copy Map and Symbol Files?", text, wfc::Icon::question, wfc::Buttons::yes_no, 1);
  if (answer != wfc::id_yes) return BoardCopies::not_along;
  if (!board_file_copies(game_file_path, plan)) {
    const std::string linked = "\n\r   " + wfc::shown_path(map_file_path.path()) + "\n\r";
    const std::string link_kept =
        map_file_path.resolved().empty()
            ? "it goes on naming the map/board" + linked +
                  "which is not there: opened from the new folder, it plays on a map/board of that name "
                  "beside it, or asks for one."
            : "it keeps its link to the map/board" + linked + "where it is.";
    const int go_on = wfc::message_box(
        "Map and Symbol Files Not Copied",
        plan.missing +
            "\n\rThe map/board and symbol set files cannot be copied to the new folder.\n\r\n\rYes saves the "
            "game as " +
            wfc::shown_path(game_file_path.file_name()) + " without them: " + link_kept +
            "  \n\rNo saves nothing: you choose another name or folder.",
        wfc::Icon::exclamation, wfc::Buttons::yes_no, 1);
    return go_on == wfc::id_yes ? BoardCopies::not_along : BoardCopies::choose_again;
  }
  // Files of these names already there are replaced only when the user says so; a board without base maps
  // replacing one that had them takes its list away too, or the copy would open over scans it never had.
  std::vector<std::string> replaced;
  for (const BoardFileCopies::Copy& c : plan.copies)
    if (c.replaces) replaced.push_back(c.to);
  if (!plan.stale_list.empty()) replaced.push_back(plan.stale_list);
  // Without its own board beside it, the game would be beside another board of its board's name.
  const std::string beside = wfc::resolve_existing(game_file_path.folder() + map_file_path.file_name());
  const bool other_board = !beside.empty() && !wfc::same_file(beside, map_file_path.resolved());
  return wfc::confirm_replace(
             "Copy Map and Symbol Files?", replaced,
             other_board
                 ? "No chooses another folder for the game: beside another map/board of its board's name, it "
                   "would ask which of the two it plays on."
                 : "No saves the game without them: it keeps its link to the map/board where it is.")
             ? BoardCopies::along
             : BoardCopies::not_along;
}

// The files the game takes along: card and info-page files of the new name that are there already
// (another game's) are replaced only when the user says so, in one question. False for No (or the
// question's close box): the game is not saved under that name.
bool plan_game_files(const wfc::WFilePath& old_path, bool new_folder, SaveAsFiles& files) {
  files.cards = cards_go_along(new_folder);
  std::vector<std::string> replaced;
  std::vector<CardFileCopy> cards;
  if (files.cards) {
    cards = card_file_copies(card_set_path, game_file_path);
    for (const CardFileCopy& c : cards)
      if (c.replaces && !c.from.empty()) replaced.push_back(c.to);
  }
  files.pages = info_page_copies(old_path);
  for (const InfoPageCopies::Copy& c : files.pages.copies)
    if (c.replaces) replaced.push_back(c.to);
  if (!files.pages.copies.empty())
    replaced.insert(replaced.end(), files.pages.stale.begin(), files.pages.stale.end());
  if (!wfc::confirm_replace(file_choice_question(FileChoice::save_game).title, replaced,
                            "No chooses another name for the game."))
    return false;
  for (const CardFileCopy& c : cards) files.copies.push_back({c.from.empty() ? c.named : c.from, c.to});
  for (const InfoPageCopies::Copy& c : files.pages.copies) files.copies.push_back({c.from, c.to});
  if (!files.pages.copies.empty())
    files.removals.insert(files.removals.end(), files.pages.stale.begin(), files.pages.stale.end());
  return true;
}

// `why`, when given, says why after the names; the files stay as they were either way.
void copy_failure_box(const std::string& heading, const std::vector<std::string>& names,
                      const std::string& why = "") {
  std::string text = heading;
  for (const std::string& n : names) text += "\n\r   " + n;
  text += why;
  text += "\n\rThe game was not saved.";
  error_box("File Copy Error", text);
}

// Writes the copies, the removals and the game together, the game naming the copies: either all of it is
// there or none of it, the open game's paths as they were.
bool write_game_with_files(const SaveAsFiles& files, const wfc::WFilePath& old_path) {
  std::vector<wfc::FileToPut> group;
  std::vector<std::string> unreadable;
  {
    LoaderProgress progress("Save Game To New Folder Action", "Copying game files.  Please wait...");
    for (const auto& [from, to] : files.copies) {
      if (files.board && to == files.board_files.board_copy && !files.board_files.board_bytes.empty()) {
        group.push_back({to, files.board_files.board_bytes});
        continue;
      }
      wfc::ByteReader in;
      if (from.empty() || !in.open(from)) {
        unreadable.push_back(wfc::shown_path(wfc::WFilePath(from).file_name()));
        continue;
      }
      group.push_back({to, in.bytes()});
    }
  }
  if (!unreadable.empty()) {
    copy_failure_box("These files could not be copied:", unreadable);
    return false;
  }
  for (const std::string& f : files.removals) group.push_back({f, {}, true});

  // The game names its new files only in the file that is written with them.
  const GamePaths before = GamePaths::now();
  // The files of the game as it was opened, before its new name: the chosen name is not one of them.
  std::vector<std::string> open_files;
  {
    game_file_path = old_path;
    open_files = open_game_files();
    before.restore();
  }
  if (files.cards) {
    wfc::WFilePath base = game_file_path;
    base.set_extension("");
    card_set_path = base;
  }
  if (!files.pages.copies.empty()) {
    info_page_index_path = files.pages.new_index;
    for (const InfoPageCopies::Copy& c : files.pages.copies)
      if (c.page >= 0 && ip_array[c.page].kind == c.kind) ip_array[c.page].page_file = wfc::WFilePath(c.to);
  }
  if (files.board) {
    sym_set_path = wfc::WFilePath(files.board_files.set_copy);
    map_file_path = wfc::WFilePath(files.board_files.board_copy);
    base_map_list_board = map_file_path.path();
  }
  game_file_path.set_extension(".OPS");
  if (!save_may_lose_paths(game_file_path, file_choice_question(FileChoice::save_game).title)) {
    before.restore();
    return false;
  }
  group.push_back({game_file_path.path(), encode_game_file()});
  // Only the open game's own files are asked about as changed since it read them; any other file there was
  // asked about by its name already (a game opened earlier in the run is no longer the open game's).
  std::vector<std::string> own_files, chosen_files;
  for (const std::string& path : wfc::paths_of(group))
    (wfc::is_one_of(path, open_files) ? own_files : chosen_files).push_back(path);
  std::string failed;
  const wfc::OwnSave own(own_files, open_game_owner);
  const wfc::OwnSave chosen(chosen_files);
  if (!wfc::write_files_together(group, failed)) {
    before.restore();
    const std::string unchanged = "No file was changed; the open game is as it was.";
    if (failed == group.back().path)
      game_file_error_box("The game could not be saved as " + wfc::shown_path(game_file_path.file_name()) +
                          "." + wfc::write_failure_note(unchanged));
    else
      copy_failure_box(
          "This file could not be written:", {wfc::shown_path(wfc::WFilePath(failed).file_name())},
          wfc::write_failure_note(unchanged));
    return false;
  }
  note_game_saved(group.back().path, group.back().bytes);
  // The game now names the board's copy, which names the set copied with it.
  if (files.board) pending_set_link = PendingSetLink{};
  game_changed = 0;
  return true;
}

// A game that keeps the link to its board where it is, saved beside another board of that name: sent on
// without the board's folder, it would open on the other board without a word, and its next save would make
// that its board. The user chooses again; true when he was told so.
bool other_board_beside() {
  const std::string linked = map_file_path.resolved();
  const std::string beside = wfc::resolve_existing(game_file_path.folder() + map_file_path.file_name());
  if (beside.empty() || linked.empty() || wfc::same_file(beside, linked)) return false;
  wfc::message_box(
      file_choice_question(FileChoice::save_game).title,
      "The folder you chose already holds another map/board named " +
          wfc::shown_path(wfc::WFilePath(beside).file_name()) +
          ".  \n\rThis game would keep its link to its own board in " +
          wfc::shown_path(map_file_path.folder()) +
          ", \n\rbut opened from there it would ask which of the two it plays on, \n\rand sent on without "
          "that folder it would play on the other one.  \n\rPlease choose another folder, or copy the map "
          "and symbol files with the game.",
      wfc::Icon::exclamation);
  return true;
}

SaveStep save_under_chosen_name(const wfc::WFilePath& old_path) {
  if (wfc::same_file(old_path.path(), game_file_path.path())) {
    // Replacing a file of that name was agreed in the file dialog; what the game's own file or its auto-save
    // copy asks besides is asked here.
    if (!game_save_may_replace_chosen(game_file_path.path(), "Save Game As")) return SaveStep::failed;
    const SetLinkAnswer link = ask_set_link_with_save();
    if (!write_game_file()) return SaveStep::failed;
    settle_set_link(link);
    return SaveStep::saved;
  }
  const bool new_folder = old_path.folder() != game_file_path.folder();
  SaveAsFiles files;
  if (!plan_game_files(old_path, new_folder, files)) return SaveStep::choose_again;
  if (new_folder) {
    const BoardCopies board = board_goes_along(files.board_files);
    if (board == BoardCopies::choose_again) return SaveStep::choose_again;
    files.board = board == BoardCopies::along;
    if (!files.board && other_board_beside()) return SaveStep::choose_again;
    if (files.board)
      for (const BoardFileCopies::Copy& c : files.board_files.copies) files.copies.push_back({c.from, c.to});
    if (files.board && !files.board_files.stale_list.empty())
      files.removals.push_back(files.board_files.stale_list);
  }
  // A game that keeps its board where it is may take the set picked for it along into the board.
  const SetLinkAnswer link = files.board ? SetLinkAnswer::none : ask_set_link_with_save();
  if (!write_game_with_files(files, old_path)) return SaveStep::failed;
  settle_set_link(link);
  return SaveStep::saved;
}

// Asks for names until one is saved under, refused no more, or the choice is cancelled. A name whose
// files the user will not have replaced, or that an open would take for an auto-save copy, brings the dialog
// back, starting at that name. False, with every path of the game as it was, when nothing was saved.
bool save_under_names(const wfc::WFilePath old_path) {
  const GamePaths before = GamePaths::now();
  for (;;) {
    if (!choose_save_name()) {
      before.restore();
      return false;
    }
    if (autosave_copy_name_refused(game_file_path.path())) continue;
    switch (save_under_chosen_name(old_path)) {
      case SaveStep::saved:
        forget_autosave_copy();
        return true;
      case SaveStep::failed:
        before.restore();
        return false;
      case SaveStep::choose_again:
        break;
    }
  }
}

}  // namespace

bool save_game_under_new_name(const wfc::WFilePath& old_path) {
  const GamePaths before = GamePaths::now();
  if (save_under_chosen_name(old_path) == SaveStep::saved) {
    forget_autosave_copy();
    return true;
  }
  before.restore();
  game_file_path = old_path;
  return false;
}

bool ask_save_game() {
  int answer = wfc::message_box(
      "Current Game Not Saved!",
      "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
      wfc::Icon::exclamation, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_no) {
    dialog_param = 2;
    // What the auto-save kept of this play is not to be offered again: its player said so.
    autosave_play_dropped();
    return false;
  }
  // The Visitor saves no game with players: his Yes is refused and stops the command, as a cancel does.
  const std::string refused = answer == wfc::id_yes ? services().save_refusal() : std::string();
  if (!refused.empty()) wfc::message_box("Current Game Not Saved!", refused, wfc::Icon::exclamation);
  if (answer != wfc::id_yes || !refused.empty()) {
    dialog_param = 0;
    return false;
  }
  // The file ends its replay with the save, as File > Save's does: undo in a later sitting stops there. A
  // save that did not happen leaves no mark.
  const std::uint8_t was_changed = game_changed;
  replay_record_game_saved();
  const int saved_action = replay_last_action();
  // A Yes whose file choice is then cancelled, or whose save fails, stops the command that asked: going on
  // would throw the unsaved game away.
  dialog_param = save_under_names(game_file_path) ? 1 : 0;
  if (dialog_param == 0) {
    if (saved_action >= 0) replay_cut_at(saved_action);
    game_changed = was_changed;
  }
  return false;
}

bool save_game_as() {
  return save_under_names(game_file_path);
}

std::vector<std::string> open_game_files() {
  std::vector<std::string> files;
  if (!game_file_path.name().empty()) {
    wfc::WFilePath game = game_file_path;
    game.set_extension(".OPS");
    files.push_back(game.path());
    files.push_back(autosave_path_for(game.path()));
  }
  if (!map_file_path.empty()) {
    files.push_back(map_file_path.path());
    files.push_back(base_map_list_beside(map_file_path.path()));
  }
  for (const base_maps_struct& m : base_maps_array) {
    if (m.name[0] == 0) break;
    for (int z = 1; z <= 3; ++z) files.push_back(base_map_bitmap_name(m.name, z));
  }
  if (!sym_set_path.empty()) {
    const std::string set = sym_set_path.path();
    files.push_back(set);
    wfc::WFilePath order(set);
    order.set_extension(".SDX");
    files.push_back(order.path());
    for (char kind : {'T', 'U', 'M'})
      for (int z = 1; z <= 3; ++z) files.push_back(strip_path(set, kind, z));
    for (int z = 1; z <= 3; ++z) files.push_back(digital_map_path(set, z));
  }
  const wfc::WFilePath& cards = card_set_path.empty() ? game_file_path : card_set_path;
  std::vector<wfc::WFilePath> card_bases = {cards};
  // Decks read beside the game while it names alike files elsewhere: both are its files.
  if (card_files_read == CardFilesRead::beside_game_link_kept && !card_set_path.empty())
    card_bases.push_back(wfc::WFilePath(game_file_path.folder() + card_set_path.name()));
  for (const wfc::WFilePath& card_base : card_bases) {
    if (card_base.name().empty()) continue;
    for (int n = 1; n <= max_decks; ++n) {
      const std::string deck = card_deck_set_path(card_base, n);
      files.push_back(deck);
      const std::string base = deck.substr(0, deck.size() - 4);
      files.push_back(base + ".SDX");
      for (int z = 1; z <= 3; ++z) files.push_back(base + std::to_string(z) + ".BMP");
    }
  }
  const wfc::WFilePath index = current_info_index_path();
  if (!index.name().empty()) {
    files.push_back(index.path());
    for (int n = 0; n < info_page_slots; ++n)
      for (char kind : {'T', 'B'}) files.push_back(info_page_file(index, n, kind));
  }
  return files;
}

}  // namespace kvrgame
