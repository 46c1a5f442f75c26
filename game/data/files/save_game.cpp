#include "game/data/files/save_game.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/model/file_choices.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/info_page.h"
#include "game/data/model/program_services.h"
#include "game/data/files/map_file.h"
#include "game/data/model/message_boxes.h"
#include "game/pools/tables/card_decks.h"
#include "platform/base/file_stream.h"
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

void report_copy_failures(const std::vector<std::string>& failed,
                          const char* heading = "These files could not be copied:") {
  if (failed.empty()) return;
  std::string text = heading;
  for (const auto& f : failed) text += "\n\r   " + f;
  error_box("File Copy Error", text);
}

bool copy_file(const std::string& from, const std::string& to) {
  wfc::ByteReader in;
  return in.open(from) && wfc::write_file_safely(to, in.bytes());
}

void copy_cards(const wfc::WFilePath& new_game) {
  report_copy_failures(copy_card_files(card_set_path, new_game));
}

void offer_board_copy() {
  int answer = wfc::message_box(
      "Copy Map and Symbol Files?",
      "Would you like to copy the map/board and symbol set files to the new folder as well?  \n\rThe game "
      "works without them there, since it keeps the link to the map file where it is; \n\rcopying them "
      "keeps the game's files together, at the cost of some disk space.",
      wfc::Icon::question, wfc::Buttons::yes_no, 1);
  // The board copier reports what it could not copy and then keeps the game linked to the old files.
  if (answer == wfc::id_yes) copy_board_files_to_folder(game_file_path);
}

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

// The pages of the old game's set go with it under the new name; the game then names the copied set.
void copy_info_pages(const InfoPageCopies& plan) {
  if (plan.copies.empty()) return;
  std::vector<std::string> failed, not_removed;
  {
    LoaderProgress progress("", "");
    for (const InfoPageCopies::Copy& c : plan.copies) {
      if (c.page >= 0)
        progress.text(
            std::string(c.kind == 'T' ? "Copying Text Info Page: " : "Copying Picture Info Page: ") +
            wfc::WFilePath(c.from).file_name());
      if (!copy_file(c.from, c.to))
        failed.push_back(wfc::WFilePath(c.from).file_name());
      else if (c.page >= 0 && ip_array[c.page].kind == c.kind)
        ip_array[c.page].page_file = wfc::WFilePath(c.to);
      if (c.page >= 0) progress.set((c.page + 1) * 10);
    }
    // Another game's pages go only once this game's are all there in their place.
    if (failed.empty()) {
      for (const std::string& f : plan.stale) {
        std::error_code error;
        if (!std::filesystem::remove(f, error)) not_removed.push_back(wfc::WFilePath(f).file_name());
      }
    }
  }
  report_copy_failures(failed);
  report_copy_failures(not_removed, "These files could not be removed:");
  if (failed.empty()) info_page_index_path = plan.new_index;
}

}  // namespace

bool save_game_under_new_name(const wfc::WFilePath& old_path) {
  if (wfc::same_file(old_path.path(), game_file_path.path())) {
    if (write_game_file()) return true;
    return false;
  }
  const bool new_folder = old_path.folder() != game_file_path.folder();

  const bool has_cards =
      !card_set_path.empty() && !wfc::resolve_existing(card_deck_set_path(card_set_path, 1)).empty();
  bool cards_go = false;
  if (has_cards && new_folder) {
    info_box("Copying Card Symbol Files",
             "Because you are saving this game to a new folder/directory, KVR will  \n\rautomatically copy "
             "the playing card bitmap files to that directory as well. \n\rKVR requires card files to be in "
             "the same directory as the game (.OPS) file.  ");
    cards_go = true;
  } else if (has_cards) {
    int answer = wfc::message_box(
        "Copy Card Symbol Files?",
        "Because you are not saving this game to a new folder/directory, it is \n\rgenerally not necessary "
        "to copy the playing card bitmap files to the new \n\rgame name.  However, when the graphics (.BMP) "
        "files are not large, copying \n\rthem will not waste much hard disk space, and may make it easier "
        "for you to \n\rkeep the game files together.\n\r\n\rWould you like to copy the playing card files "
        "now?",
        wfc::Icon::question, wfc::Buttons::yes_no);
    cards_go = answer == wfc::id_yes;
  }

  // Card and info-page files of the new game's name that are there already (another game's) are replaced
  // only when the user says so, in one question; No copies none of them, the game's own staying where they
  // are. The game itself is saved either way.
  std::vector<std::string> replaced;
  if (cards_go) {
    for (const CardFileCopy& c : card_file_copies(card_set_path, game_file_path))
      if (c.replaces && !c.from.empty()) replaced.push_back(c.to);
  }
  const InfoPageCopies pages = info_page_copies(old_path);
  for (const InfoPageCopies::Copy& c : pages.copies)
    if (c.replaces) replaced.push_back(c.to);
  if (!pages.copies.empty()) replaced.insert(replaced.end(), pages.stale.begin(), pages.stale.end());
  const bool copy = wfc::confirm_replace(file_choice_question(FileChoice::save_game).title, replaced);

  if (copy && cards_go) copy_cards(game_file_path);
  if (new_folder) offer_board_copy();
  if (copy) copy_info_pages(pages);

  if (!write_game_file()) {
    game_file_path = old_path;
    return false;
  }
  return true;
}

bool ask_save_game() {
  int answer = wfc::message_box(
      "Current Game Not Saved!",
      "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
      wfc::Icon::exclamation, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_no) {
    dialog_param = 2;
    return false;
  }
  // The Visitor saves no game with players: his Yes is refused and stops the command, as a cancel does.
  const std::string refused = answer == wfc::id_yes ? services().save_refusal() : std::string();
  if (!refused.empty()) wfc::message_box("Current Game Not Saved!", refused, wfc::Icon::exclamation);
  if (answer != wfc::id_yes || !refused.empty()) {
    dialog_param = 0;
    return false;
  }
  const wfc::WFilePath old_path = game_file_path;
  // A Yes whose file choice is then cancelled, or whose save fails, stops the command that asked: going on
  // would throw the unsaved game away.
  if (!choose_save_name()) {
    game_file_path = old_path;
    dialog_param = 0;
    return false;
  }
  dialog_param = save_game_under_new_name(old_path) ? 1 : 0;
  return false;
}

bool save_game_as() {
  const wfc::WFilePath old_path = game_file_path;
  if (!choose_save_name()) {
    game_file_path = old_path;
    return false;
  }
  return save_game_under_new_name(old_path);
}

}  // namespace kvrgame
