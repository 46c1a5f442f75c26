#include "game/main/card_commands.h"

#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/main/main_form.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/pools/card_deck_form.h"
#include "game/pools/cards.h"
#include "game/pools/hands_form.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/view/draw_board.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Every deck, hand and card of the game goes: each must be the logged-on player's to change. The first
// that is not is refused in its box; false then.
bool may_remove_every_card(const char* caption) {
  for (int pool : deck_pools())
    if (!may_change(Thing::pool_of(pool))) return may_change_or_refuse(Thing::pool_of(pool), caption);
  for (int pool : hand_pools())
    if (!may_change(Thing::pool_of(pool))) return may_change_or_refuse(Thing::pool_of(pool), caption);
  for (int p = 0; p < unit_count; ++p)
    if (is_card_piece(p) && !may_change(Thing::card_of(p)))
      return may_change_or_refuse(Thing::card_of(p), caption);
  // A game without cards still has nothing of the visitor's to remove.
  return may_change_or_refuse(Thing::everybodys(), caption);
}

bool lies_on_board(const unit_info_struct& u) {
  return !(u.flags & unit_in_pool) && on_board(u.location);
}

// The first deck no one player owns: what it holds is the game's.
int first_games_deck() {
  for (int pool : deck_pools())
    if (keeper_of(Thing::pool_of(pool)) == kept_by_the_game) return pool;
  return -1;
}

}  // namespace

bool remove_hands_and_decks_command(main_form& form) {
  static const char caption[] = "Remove Hands and Decks";
  if (!may_remove_every_card(caption)) return false;
  if (wfc::message_box("Confirm Deletion",
                       "Are you sure you want to delete all of the decks, hands and cards in the game?  \n\r(Note: "
                       "this will not delete card BMP files in your game folder,  \n\ronly cards, decks and hands "
                       "in play)",
                       wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok)
    return false;
  // A deck no one player owns is the game's: in a game without a gamemaster every other player agrees to its
  // going, and the game records that it went.
  static const char games_change[] = "Every deck, hand and card removed from the game";
  const int games_deck = first_games_deck();
  if (games_deck >= 0 && !may_change_or_refuse(Thing::pool_of(games_deck), caption, games_change))
    return false;
  if (games_deck >= 0) replay_record_rule_change(games_change);
  // Every card leaves the game on record: one on the board as any piece taken off it does, one in a deck or
  // hand as it leaves its pool; those on the board first, then each pool's, as every list gives them.
  std::vector<int> cards;
  for (int p = 0; p < unit_count; ++p)
    if (is_card_piece(p)) cards.push_back(p);
  order_pieces_for_lists(cards, pool_of_piece);
  // A card no replay holds yet joins those they hold as its record names it, which may move the others: the
  // list follows them.
  followed_list listed(record_table::pieces, std::move(cards));
  for (int& p : listed.places()) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (lies_on_board(u))
      replay_record_unit_removed(p, u.location, 0, 0);
    else if ((u.flags & unit_in_pool) && pool_exists(u.location))
      replay_record_taken_from_pool(p);
  }
  // The pools after the decks and hands take lower numbers; earlier actions name pools by number.
  replay_record_card_pools_deleted(logged_on_player);
  delete_all_cards();
  game_changed = 1;
  form.invalidate();
  return true;
}

namespace {

void decks_command() {
  // With no deck to look at, the window is there only to add one: a player who may not is told so before
  // it opens.
  if (deck_pools().empty() && !makes_own_deck() &&
      !may_change_or_refuse(Thing::owned_by(owner_hidden_to_all), "Add New Deck"))
    return;
  run_card_deck_form();
}

void hands_command() {
  if (hand_pools().empty() && !may_change_or_refuse(Thing::owned_by(owner_of_new_pool()), "Add New Hand"))
    return;
  run_hands_form();
}

}  // namespace

void bind_card_menu_items(main_form& form) {
  wfc::Menu& m = form.Mainmenu;
  if (m.find(1131))
    m.item(1131).bind(wfc::ev::click, [](wfc::Event&) {
      decks_command();
      return false;
    });
  if (m.find(1132))
    m.item(1132).bind(wfc::ev::click, [](wfc::Event&) {
      hands_command();
      return false;
    });
  if (m.find(1134))
    m.item(1134).bind(wfc::ev::click, [&form](wfc::Event&) {
      remove_hands_and_decks_command(form);
      return false;
    });
}

}  // namespace kvrgame
