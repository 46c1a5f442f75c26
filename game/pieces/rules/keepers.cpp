#include "game/pieces/rules/keepers.h"

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The logged-on player's index when he names a player of the table, else -1.
int logged_on_index() {
  const int w = logged_on_player;
  if (w < 0 || !player_array || w >= player_count()) return -1;
  return w;
}

// The keeper of what an owner byte owns: a player, or everybody for what is open or hidden to all. An owner
// byte that names no player (a game without players, or one whose players came later) hides nothing from
// anybody, so what it owns is everybody's too.
int keeper_of_owner(int owner) {
  if (owner < 0) return kept_by_nobody;
  if (owner >= owner_all_players || owner >= player_count()) return kept_by_everybody;
  return owner;
}

int keeper_of_class(int c) {
  const class_struct* k = class_at(c);
  if (!k || k->symbol == class_end_symbol || k->symbol == class_free_symbol) return kept_by_nobody;
  return keeper_of_owner(k->owner);
}

bool card_piece(const unit_info_struct& u) {
  return u.value_types[0] == card_value_type;
}

int keeper_of_card(const unit_info_struct& u) {
  if (u.flags & unit_in_pool) {
    const pool_struct* q =
        pool_exists(u.location) ? &pool_array[static_cast<std::size_t>(u.location)] : nullptr;
    return q ? keeper_of_owner(q->owner) : kept_by_nobody;
  }
  if (!on_board(u.location)) return kept_by_nobody;
  // A card face down on the board is the player's who played it (its seen-by byte), face up it is open.
  if (u.hidden == 0) return kept_by_everybody;
  return keeper_of_owner(u.value_types[1]);
}

const char* noun_of(Thing t) {
  switch (t.kind) {
    case Thing::player:
      return "This player's record";
    case Thing::class_record:
      return "This class";
    case Thing::piece:
      return "This piece";
    case Thing::card:
      return "This card";
    case Thing::pool: {
      const int p = t.index;
      if (!pool_exists(p)) return "This pool";
      const std::uint8_t type = pool_array[static_cast<std::size_t>(p)].type;
      return type == pool_type_hand ? "This hand" : type == pool_type_deck ? "This deck" : "This pool";
    }
    case Thing::owned:
    case Thing::rules:
    case Thing::common:
      break;
  }
  return "This";
}

bool sees_for(Thing t, Change how) {
  const int v = unit_visibility(t.index);
  return how == Change::play_values ? v == 3 : v >= 1;
}

}  // namespace

int keeper_of(Thing t) {
  switch (t.kind) {
    case Thing::player:
      return t.index >= 0 && t.index < player_count() ? t.index : kept_by_nobody;
    case Thing::owned:
      return keeper_of_owner(t.index);
    case Thing::class_record:
      return keeper_of_class(t.index);
    case Thing::piece:
    case Thing::card: {
      const unit_info_struct* u = piece_at(t.index);
      if (!u || u->location == unit_free_location) return kept_by_nobody;
      return card_piece(*u) ? keeper_of_card(*u) : keeper_of_class(u->class_index);
    }
    case Thing::pool: {
      if (!pool_exists(t.index)) return kept_by_nobody;
      return keeper_of_owner(pool_array[static_cast<std::size_t>(t.index)].owner);
    }
    case Thing::rules:
      return kept_by_the_game;
    case Thing::common:
      return kept_by_everybody;
  }
  return kept_by_nobody;
}

std::string keeper_name(int keeper) {
  if (keeper == kept_by_the_game) return "the gamemaster";
  if (keeper == kept_by_everybody) return "every player";
  if (keeper == kept_by_nobody) return "nobody";
  return player_name(keeper);
}

bool logged_on_gamemaster() {
  const int w = logged_on_index();
  return w >= 0 && (player_array[static_cast<std::size_t>(w)].flags & player_is_gamemaster) != 0;
}

bool logged_on_as_player() {
  return logged_on_index() >= 0;
}

int owner_of_new_pool() {
  return logged_on_player >= 0 && logged_on_player < owner_all_players ? logged_on_player : owner_all_players;
}

bool game_has_gamemaster() {
  if (!player_array) return false;
  for (int i = 0; i < player_count(); ++i)
    if (player_array[static_cast<std::size_t>(i)].flags & player_is_gamemaster) return true;
  return false;
}

bool game_being_set_up() {
  if (!unit_info) return true;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == unit_free_location) continue;
    const class_struct* k = class_at(u.class_index);
    if (k && keeper_of_owner(k->owner) >= 0) return false;
  }
  return true;
}

std::string refusal_text(Thing t, Change how) {
  const int keeper = keeper_of(t);
  if (how == Change::remove) {
    const unit_info_struct* u = piece_at(t.index);
    how = u && card_piece(*u) ? Change::keep : Change::play;
  }
  if (keeper == kept_by_nobody && t.kind != Thing::owned) return "This is no longer in the game.";
  // A game without players has nobody whose things could be kept from anybody: the Visitor plays it.
  if (!player_array || player_count() == 0) return {};
  if (!logged_on_as_player()) {
    if (game_being_set_up() && (keeper == kept_by_everybody || keeper == kept_by_the_game)) return {};
    return "The Visitor changes nothing in a game with players: log on as a player to do this.";
  }
  if (logged_on_gamemaster()) return {};
  if (how != Change::keep && (t.kind == Thing::piece || t.kind == Thing::card)) {
    if (sees_for(t, how)) return {};
    return how == Change::play_values ? "Only the values of a piece you see fully can be edited."
                                      : "You can play only with the pieces you see.";
  }
  if (keeper == kept_by_everybody || keeper == logged_on_player) return {};
  if (keeper == kept_by_the_game) {
    if (game_being_set_up() || !game_has_gamemaster()) return {};
    return "This is one of the game's rules: only the gamemaster can change it.";
  }
  const std::string name = keeper_name(keeper);
  if (t.kind == Thing::owned)
    return "What " + name + " owns is his own: only " + name + " or the gamemaster can make or change it.";
  return std::string(noun_of(t)) + " belongs to " + name + ": only " + name +
         " or the gamemaster can change it.";
}

bool may_change(Thing t, Change how) {
  return refusal_text(t, how).empty();
}

bool may_change_or_refuse(Thing t, const std::string& caption, Change how) {
  const std::string refusal = refusal_text(t, how);
  if (!refusal.empty()) {
    wfc::message_box(caption, refusal, wfc::Icon::exclamation);
    return false;
  }
  // The game's rules without a gamemaster: every other player who hides pieces agrees.
  if (keeper_of(t) == kept_by_the_game && logged_on_as_player() && !logged_on_gamemaster() &&
      !game_being_set_up() && !services().players_agree_to_rule_change(caption)) {
    wfc::message_box(
        caption,
        "The setting was not changed: every other player who uses hidden pieces must agree \n\rto a "
        "change of the game's rules, with his password.",
        wfc::Icon::exclamation);
    return false;
  }
  return true;
}

bool hidden_state_applies(int p) {
  const unit_info_struct* u = piece_at(p);
  if (u == nullptr) return false;
  const class_struct* k = class_at(u->class_index);
  if (k == nullptr || !player_array) return false;
  const int owner = k->owner;
  if (owner >= owner_all_players || owner >= player_count()) return false;
  return player_array[static_cast<std::size_t>(owner)].flags != 0;
}

bool may_change_hidden_state(int p) {
  return hidden_state_applies(p) && may_change(Thing::piece_of(p));
}

const char* hidden_state_name(int state) {
  switch (state) {
    case 0:
      return "NOT Hidden";
    case 1:
      return "INFO Hidden";
    default:
      return "HIDDEN";
  }
}

}  // namespace kvrgame
