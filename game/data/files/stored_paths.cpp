#include "game/data/files/stored_paths.h"

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/pools/tables/card_decks.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

bool same_folder(const wfc::WFilePath& a, const wfc::WFilePath& b) {
  return wfc::normalize_separators(a.folder()) == wfc::normalize_separators(b.folder());
}

}  // namespace

std::vector<std::string> files_the_game_could_lose(const wfc::WFilePath& game) {
  std::vector<std::string> lost;
  wfc::WFilePath own = game;
  own.set_extension("");
  // A file is found again where its stored path says, or beside the game by its stored name.
  const auto check = [&](const wfc::WFilePath& file, const std::string& shown) {
    if (file.empty() || wfc::path_fits_code_page(file.path())) return;
    if (same_folder(file, game) && wfc::path_fits_code_page(file.file_name())) return;
    lost.push_back(shown);
  };
  check(map_file_path, map_file_path.path());
  if (!card_set_path.empty()) {
    wfc::WFilePath base = card_set_path;
    // The card files the game made under its own name are found beside it by that name too.
    if (!(same_folder(base, game) && base.name() == own.name())) check(base, card_deck_set_path(base, 1));
  }
  // Only the index's name is stored: it is always looked for beside the game, under the game's own name
  // too.
  if (!info_page_index_path.empty() && !wfc::path_fits_code_page(info_page_index_path.name()) &&
      info_page_index_path.name() != own.name())
    lost.push_back(info_page_index_path.path());
  return lost;
}

bool save_may_lose_paths(const wfc::WFilePath& game, const std::string& caption) {
  const std::vector<std::string> lost = files_the_game_could_lose(game);
  if (lost.empty()) return true;
  std::string text =
      "The game file can name only folders and files whose letters are in the Windows-1252 code page.  "
      "\n\rThese files of the game are named in other letters and are not beside the game:";
  for (const std::string& f : lost) text += "\n\r   " + wfc::shown_path(f);
  text +=
      "\n\rWhen the game is opened again, it will not find them and will ask for them.  "
      "\n\rSave the game all the same?";
  return wfc::message_box(caption, text, wfc::Icon::exclamation, wfc::Buttons::yes_no, 1) == wfc::id_yes;
}

}  // namespace kvrgame
