#include "game/pieces/rules/keepers.h"

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/class_table.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The logged-on player's index when he names a player of the table, else -1.
int logged_on_index() {
  const int w = logged_on_player;
  if (w < 0 || !player_array || w >= player_count()) return -1;
  return w;
}

// The keeper of what an owner byte owns: a player, or the game for what is open or hidden to all: stored in
// the game and shown to every player alike, it is no one player's to change. An owner byte that names no
// player (a game without players, or one whose players came later) owns for nobody, so what it owns is the
// game's too.
int keeper_of_owner(int owner) {
  if (owner < 0) return kept_by_nobody;
  if (owner >= owner_all_players || owner >= player_count()) return kept_by_the_game;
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

// A force pool or hand that no one player owns is everybody's to use; a deck no one player owns is the
// game's: what it holds is dealt to every player.
int keeper_of_pool(int p) {
  if (!pool_exists(p)) return kept_by_nobody;
  const pool_struct& q = pool_array[static_cast<std::size_t>(p)];
  const int keeper = keeper_of_owner(q.owner);
  return keeper == kept_by_the_game && q.type != pool_type_deck ? kept_by_everybody : keeper;
}

int keeper_of_card(const unit_info_struct& u) {
  if (u.flags & unit_in_pool) return keeper_of_pool(u.location);
  if (!on_board(u.location)) return kept_by_nobody;
  // A card face down on the board is the player's who played it (its seen-by byte), face up it is open, and
  // so is one whose seen-by byte names no player: nobody played it as his.
  if (u.hidden == 0) return kept_by_everybody;
  const int keeper = keeper_of_owner(u.value_types[1]);
  return keeper == kept_by_the_game ? kept_by_everybody : keeper;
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
    case Thing::settings:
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
    case Thing::pool:
      return keeper_of_pool(t.index);
    case Thing::rules:
    case Thing::settings:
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
  // A gift into a force pool or hand, whoever keeps it; a deck holds what its keeper puts there.
  if (how == Change::give && t.kind == Thing::pool && pool_exists(t.index) &&
      pool_array[static_cast<std::size_t>(t.index)].type != pool_type_deck)
    return {};
  if (how != Change::keep && how != Change::give && (t.kind == Thing::piece || t.kind == Thing::card)) {
    if (sees_for(t, how)) return {};
    return how == Change::play_values ? "Only the values of a piece you see fully can be edited."
                                      : "You can play only with the pieces you see.";
  }
  if (keeper == kept_by_everybody || keeper == logged_on_player) return {};
  if (keeper == kept_by_the_game) {
    // A pool, deck or hand that no one player owns is played from by every player.
    if (how == Change::play && t.kind == Thing::pool) return {};
    if (game_being_set_up() || !game_has_gamemaster()) return {};
    if (t.kind == Thing::rules) return "This is one of the game's rules: only the gamemaster can change it.";
    if (t.kind == Thing::settings)
      return "This is the game's, shown to every player alike: only the gamemaster can change it.";
    if (t.kind == Thing::owned)
      return "What no one player owns is the game's: only the gamemaster can make or change it.";
    return std::string(noun_of(t)) +
           " is no one player's: it is the game's, and only the gamemaster can change it.";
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

std::string pool_piece_refusal(int p, Change how, int giving_to) {
  const unit_info_struct* u = piece_at(p);
  if (!u || !(u->flags & unit_in_pool) || u->location == unit_free_location)
    return "This is no longer in the game.";
  // Asked of every entry of the pick list each time the list changes: the common case, a piece of the
  // player's own or one in a pool of his that he sees fully, is settled without a walk over the game.
  const int keeper = keeper_of(Thing::piece_of(p));
  if (keeper >= 0 && keeper == logged_on_player) return {};
  const std::string refusal = refusal_text(Thing::pool_of(u->location), how);
  if (!refusal.empty()) return may_change(Thing::piece_of(p)) ? std::string() : refusal;
  if (keeper < 0 || PieceSight().where_it_lies(p) >= 3) return {};
  if (giving_to == any_pool_yet || (giving_to >= 0 && keeper_of(Thing::pool_of(giving_to)) == keeper))
    return {};
  const std::string name = keeper_name(keeper);
  return "A piece of " + name + "'s that you do not see fully can only be given back to a pool of " + name +
         "'s: only " + name + " or the gamemaster can do more with it.";
}

bool may_change_or_refuse(Thing t, const std::string& caption, Change how) {
  return may_change_or_refuse(t, caption, std::string(), how);
}

bool may_change_or_refuse(Thing t, const std::string& caption, const std::string& change, Change how) {
  return may_change_or_refuse(t, caption, change, {}, how);
}

bool may_change_or_refuse(Thing t, const std::string& caption, const std::string& change,
                          const std::function<std::string(int)>& taken, Change how) {
  const std::string refusal = refusal_text(t, how);
  if (!refusal.empty()) {
    wfc::message_box(caption, refusal, wfc::Icon::exclamation);
    return false;
  }
  if (keeper_of(t) != kept_by_the_game || !logged_on_as_player() || logged_on_gamemaster() ||
      game_being_set_up() || (how == Change::play && t.kind == Thing::pool))
    return true;
  // The game's rules that reveal pieces, without a gamemaster: every other player who hides pieces agrees.
  const std::string named = change.empty() ? caption : change;
  if (t.kind == Thing::rules) {
    if (services().players_agree_to_rule_change(named)) return true;
    wfc::message_box(
        caption,
        "The setting was not changed: every other player who uses hidden pieces must agree \n\rto a "
        "change of the game's rules, with his password.",
        wfc::Icon::exclamation);
    return false;
  }
  // The rest of what the game keeps is shown to every player alike: every other player agrees.
  if (taken ? services().players_agree_to_change_taking(named, taken)
            : services().players_agree_to_shared_change(named))
    return true;
  wfc::message_box(caption,
                   "Nothing was changed: every other player must agree to a change \n\rof what the game "
                   "shows every player alike, with his password.",
                   wfc::Icon::exclamation);
  return false;
}

bool keep_game_change(const std::string& caption, const std::string& change,
                      const std::function<void()>& undo) {
  if (change.empty()) return true;
  if (!may_change_or_refuse(Thing::game_settings(), caption, change)) {
    if (undo) undo();
    return false;
  }
  replay_record_rule_change(change);
  return true;
}

int new_class_owner() {
  const int model = new_class_model();
  const int owner = model >= 0 ? class_array[static_cast<std::size_t>(model)].owner : 0;
  if (!may_change(Thing::owned_by(owner)) && logged_on_as_player()) return logged_on_player;
  return owner;
}

namespace {

// The classes a piece can be made of: every class in use, the card classes among them.
template <class F>
void each_live_class(F f) {
  if (!class_array) return;
  for (std::size_t c = 0; c < class_end_index(); ++c) {
    const std::int32_t s = class_array[c].symbol;
    if (s != class_end_symbol && s != class_free_symbol) f(static_cast<int>(c));
  }
}

}  // namespace

bool may_make_some_pieces() {
  bool some = false, any = false;
  each_live_class([&](int c) {
    any = true;
    some = some || may_change(Thing::class_of(c));
  });
  return some || !any;
}

std::string no_pieces_refusal() {
  std::string refusal;
  each_live_class([&](int c) {
    if (refusal.empty()) refusal = refusal_text(Thing::class_of(c));
  });
  // The Visitor's refusal says whom to log on as; a player's names no one class of another's.
  if (!logged_on_as_player()) return refusal;
  return "No class of this game is yours to make pieces of: the pieces of a class are made only by the "
         "player who owns it or by the gamemaster.";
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
