#include "game/pieces/rules/what_a_change_touches.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/record_moves.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/tables/flip_defs.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

std::string text_of_field(const char* f, std::size_t size) {
  return std::string(f, strnlen(f, size));
}

// The pieces and cards in the game, free slots left out, in the order every list gives them
// (order_pieces_for_lists): what a change touches is named by its refusal and recorded in this order, for
// watchers to see one by one.
template <class Visit>
void for_each_live_piece(Visit visit) {
  if (!unit_info) return;
  std::vector<int> live;
  for (std::size_t i = 0; i < unit_info.size(); ++i) {
    const unit_info_struct& u = unit_info[i];
    if (u.location == unit_end_location) break;
    if (u.location == unit_free_location) continue;
    live.push_back(static_cast<int>(i));
  }
  order_pieces_for_lists(live, pool_of_piece);
  for (const int p : live) visit(p, unit_info[static_cast<std::size_t>(p)]);
}

int flip_definitions_before_end() {
  std::size_t n = 0;
  while (n < flip_def_array.size() && flip_def_array[n].parent_class != flip_end_class) ++n;
  return static_cast<int>(n);
}

int stack_definitions_before_end() {
  std::size_t n = 0;
  while (n < stack_array.size() && stack_array[n].symbol != stack_end_symbol) ++n;
  return static_cast<int>(n);
}

// A piece as a change that removes it or hands it over finds it, with the pool that holds it.
Touched piece_touched(int p, const unit_info_struct& u, int keeper) {
  return {Touched::piece, p, keeper, (u.flags & unit_in_pool) ? static_cast<int>(u.location) : -1};
}

// Whose a piece of a class of `owner` is after a change gives it that owner.
int keeper_of_pieces_of(int owner) {
  return keeper_of(Thing::owned_by(owner));
}

// A class open to all players is the game's, shown to every player alike: handing one over to all is a
// change of what the game holds.
int keeper_of_class_given_to(int owner) {
  return owner == owner_all_players ? kept_by_the_game : keeper_of(Thing::owned_by(owner));
}

// The pieces of class k in the order their removals are recorded, one stream for every watcher: those on
// the board first, by location, then those in pools, pool by pool; at one place those shown more of first,
// by what each watcher is shown of them, and those every watcher is shown alike in table order. Where a
// piece one watcher does not see fully stands in the table turns on what he was not shown (which of two
// hidden pieces alike to him moved where, which one is new), so the order of his steps may not follow it.
// At one place the pieces of one class are shown to each watcher by their hidden state alone, more of those
// less hidden, so ordering them by what every watcher is shown never sets a piece alike to one watcher
// between two that he is shown otherwise.
std::vector<int> pieces_of_class_in_removal_order(int k) {
  struct keyed_piece {
    int place;
    int location;
    std::vector<int> seen;  // the Visitor's sight, then each player's
    int piece;
  };
  std::vector<keyed_piece> keyed;
  std::vector<PieceSight> watchers;
  watchers.emplace_back(-1);
  for (int v = 0, n = std::min(player_count(), sight_as_made_most_players); v < n; ++v)
    watchers.emplace_back(v);
  for_each_live_piece([&](int p, const unit_info_struct& u) {
    if (u.class_index != k) return;
    keyed_piece one{pool_of_piece(p), static_cast<int>(u.location), {}, p};
    for (const PieceSight& w : watchers) one.seen.push_back(w.where_it_lies(p));
    keyed.push_back(std::move(one));
  });
  std::stable_sort(keyed.begin(), keyed.end(), [](const keyed_piece& a, const keyed_piece& b) {
    if (a.place != b.place) return a.place < b.place;
    if (a.location != b.location) return a.location < b.location;
    return a.seen > b.seen;
  });
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const keyed_piece& one : keyed) out.push_back(one.piece);
  return out;
}

void pieces_of_class(int k, std::vector<Touched>& out) {
  for (const int p : pieces_of_class_in_removal_order(k)) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    out.push_back(piece_touched(p, u, keeper_of(Thing::piece_of(p))));
    if (u.flags & unit_in_pool)
      out.push_back(
          {Touched::pool_entry, p, keeper_of(Thing::pool_of(u.location)), static_cast<int>(u.location)});
  }
}

void definitions_of_class(int k, std::vector<Touched>& out) {
  const int flips = flip_definitions_before_end();
  for (int i = 0; i < flips; ++i) {
    const flip_def_struct& f = flip_def_array[static_cast<std::size_t>(i)];
    if (f.parent_class == k || f.flip_class == k)
      out.push_back({Touched::flip_definition, i, keeper_of(Thing::class_of(f.parent_class))});
  }
  const int stacks = stack_definitions_before_end();
  for (int i = 0; i < stacks; ++i) {
    const stack_struct& s = stack_array[static_cast<std::size_t>(i)];
    if (s.required_class == k)
      out.push_back({Touched::stack_definition, i, keeper_of(Thing::owned_by(s.owner))});
  }
}

void what_a_player_owns(int i, std::vector<Touched>& out) {
  const int classes = static_cast<int>(class_array ? class_end_index() : 0);
  for (int c = 0; c < classes; ++c) {
    const class_struct& k = class_array[static_cast<std::size_t>(c)];
    if (k.symbol < class_end_symbol && k.owner == i) out.push_back({Touched::class_record, c, i});
  }
  const int stacks = stack_definitions_before_end();
  for (int s = 0; s < stacks; ++s)
    if (stack_array[static_cast<std::size_t>(s)].owner == i) out.push_back({Touched::stack_definition, s, i});
  const int pools = pool_end_index();
  for (int q = 0; q < pools; ++q)
    if (pool_exists(q) && pool_array[static_cast<std::size_t>(q)].owner == i)
      out.push_back({Touched::pool_record, q, i, q});
  // A card he played face down stays his to turn or take: without him it would be anybody's.
  for_each_live_piece([&](int p, const unit_info_struct& u) {
    if (u.value_types[0] == card_value_type && !(u.flags & unit_in_pool) && u.hidden != 0 &&
        keeper_of(Thing::card_of(p)) == i)
      out.push_back(piece_touched(p, u, i));
  });
}

// The pool, deck or hand as a refusal names it: "Blue's pool "Reserve"".
std::string pool_words(int q) {
  if (!pool_exists(q)) return "a pool";
  const pool_struct& r = pool_array[static_cast<std::size_t>(q)];
  const char* kind = r.type == pool_type_hand ? "hand" : r.type == pool_type_deck ? "deck" : "pool";
  return std::string(kind) + " \"" + text_of_field(r.name, sizeof r.name) + "\"";
}

std::string whose(int keeper) {
  if (keeper == kept_by_the_game) return "the game's";
  if (keeper == kept_by_everybody) return "every player's";
  return player_name(keeper) + "'s";
}

std::string class_words(int c) {
  const class_struct* k = class_at(c);
  return k ? "\"" + text_of_field(k->name, 25) + "\"" : std::string("a class");
}

bool is_card(int p) {
  const unit_info_struct* u = piece_at(p);
  return u && u->value_types[0] == card_value_type;
}

// What the change would do to the thing, as the refusal tells it.
std::string reason(const PlannedChange& c, const Touched& t) {
  const std::string of = whose(t.keeper);
  switch (t.what) {
    case Touched::piece: {
      const bool card = is_card(t.index);
      switch (c.kind) {
        case PlannedChange::give_class:
          return "its pieces would become " + of;
        case PlannedChange::change_piece_class:
          return "the piece would become " + of;
        case PlannedChange::add_piece:
          return "the new piece would be " + of;
        case PlannedChange::delete_player:
          return "a card " + player_name(t.keeper) + " played face down would be nobody's";
        default: {
          const unit_info_struct* u = piece_at(t.index);
          std::string thing = card && u && u->hidden != 0 && t.pool < 0 && t.keeper >= 0
                                  ? "a card " + player_name(t.keeper) + " played face down"
                                  : std::string(card ? "a card of " : "a piece of ") + of;
          return "it would take " + thing + (t.pool >= 0 ? " in the " + pool_words(t.pool) : "") +
                 " out of the game";
        }
      }
    }
    case Touched::pool_entry:
      if (c.kind == PlannedChange::add_piece) return "it would go into " + of + " " + pool_words(t.pool);
      return "one of its pieces lies in " + of + " " + pool_words(t.pool);
    case Touched::flip_definition: {
      const flip_def_struct& f = flip_def_array[static_cast<std::size_t>(t.index)];
      return of + " flip definition of " + class_words(f.parent_class) + " needs it";
    }
    case Touched::stack_definition:
      if (c.kind == PlannedChange::delete_player) return player_name(t.keeper) + " owns a stack definition";
      return of + " stack definition needs it";
    case Touched::class_record:
      if (c.kind == PlannedChange::delete_player)
        return player_name(t.keeper) + " owns the class " + class_words(t.index);
      if (t.keeper == kept_by_the_game) return "a class open to all players is the game's";
      return "it would become " + of;
    case Touched::pool_record:
      return player_name(t.keeper) + " owns the " + pool_words(t.index);
  }
  return {};
}

const char* lead(const PlannedChange& c) {
  switch (c.kind) {
    case PlannedChange::delete_class:
      return "This class cannot be deleted: ";
    case PlannedChange::give_class:
      return "This class cannot be given to that owner: ";
    case PlannedChange::change_piece_class:
      return "This piece cannot take that class: ";
    case PlannedChange::delete_pool: {
      const pool_struct* q = pool_exists(c.index) ? &pool_array[static_cast<std::size_t>(c.index)] : nullptr;
      return q && q->type == pool_type_hand   ? "This hand cannot be deleted: "
             : q && q->type == pool_type_deck ? "This deck cannot be deleted: "
                                              : "This pool cannot be deleted: ";
    }
    case PlannedChange::delete_player:
      return "This player cannot be deleted: ";
    case PlannedChange::add_piece:
      return "This piece cannot be made: ";
    case PlannedChange::trim_board:
      return "The board cannot be trimmed so: ";
  }
  return "";
}

// The change as the others' agreement names it.
std::string change_words(const PlannedChange& c) {
  switch (c.kind) {
    case PlannedChange::delete_class:
      return "The class " + class_words(c.index) + " deleted";
    case PlannedChange::give_class:
      return "The class " + class_words(c.index) + " given to " +
             (c.to >= 0 && c.to < player_count() ? player_name(c.to) : std::string("all players"));
    case PlannedChange::change_piece_class: {
      const unit_info_struct* u = piece_at(c.index);
      return "The piece \"" + (u ? text_of_field(u->name, 25) : std::string()) + "\" given the class " +
             class_words(c.to);
    }
    case PlannedChange::delete_pool:
      return "The " + pool_words(c.index) + " deleted";
    case PlannedChange::delete_player:
      return "The player " + player_name(c.index) + " deleted";
    case PlannedChange::add_piece:
      return "A piece of the class " + class_words(c.index) + " made";
    case PlannedChange::trim_board:
      return "The board trimmed";
  }
  return {};
}

// The thing whose rights stand for a keeper's: his record, what is everybody's, or the game's rules.
Thing thing_kept_by(int keeper) {
  if (keeper == kept_by_the_game) return Thing::game_rules();
  if (keeper == kept_by_everybody) return Thing::everybodys();
  return Thing::player_record(keeper);
}

// The thing a change names, whose keeper decides whether the player may make it at all.
Thing thing_named(const PlannedChange& c) {
  switch (c.kind) {
    case PlannedChange::delete_class:
    case PlannedChange::give_class:
      return Thing::class_of(c.index);
    case PlannedChange::add_piece:
      // A piece linked to no class here (an import's link, mended to the first class after) asks nobody.
      return class_at(c.index) ? Thing::class_of(c.index) : Thing::everybodys();
    case PlannedChange::change_piece_class:
      return Thing::piece_of(c.index);
    case PlannedChange::delete_pool:
      return Thing::pool_of(c.index);
    case PlannedChange::delete_player:
      return Thing::player_record(c.index);
    case PlannedChange::trim_board:
      break;
  }
  return Thing::game_settings();
}

// Whether the logged-on player sees what a change touches. Classes, pools and definitions are listed to
// every player.
bool sees_touched(const Touched& t) {
  if ((t.what != Touched::piece && t.what != Touched::pool_entry) || t.index < 0) return true;
  return shown_where_it_lies(t.index);
}

bool touches_the_games(const std::vector<Touched>& touched) {
  for (const Touched& t : touched)
    if (t.keeper == kept_by_the_game) return true;
  return false;
}

}  // namespace

bool shown_where_it_lies(int p) {
  const unit_info_struct* u = piece_at(p);
  if (!u || u->location == unit_free_location) return false;
  // A card shows at least its back wherever it lies, and a hand or deck its count; in a pool the owner's
  // pool option may hide a piece that is not hidden itself, and a hidden one keeps the sight its own state
  // gives, the hidden symbol with its owner named included. The records of what leaves judge the same way.
  return PieceSight().where_it_lies(p) >= 1;
}

std::vector<Touched> what_a_change_touches(const PlannedChange& c) {
  std::vector<Touched> out;
  switch (c.kind) {
    case PlannedChange::delete_class:
      if (!class_at(c.index)) break;
      pieces_of_class(c.index, out);
      definitions_of_class(c.index, out);
      break;
    case PlannedChange::give_class: {
      const class_struct* k = class_at(c.index);
      if (!k || c.to < 0 || k->owner == c.to) break;
      out.push_back({Touched::class_record, c.index, keeper_of_class_given_to(c.to)});
      const int after = keeper_of_pieces_of(c.to);
      for_each_live_piece([&](int p, const unit_info_struct& u) {
        if (u.class_index == c.index) out.push_back(piece_touched(p, u, after));
      });
      break;
    }
    case PlannedChange::change_piece_class: {
      const unit_info_struct* u = piece_at(c.index);
      const class_struct* k = class_at(c.to);
      if (!u || !k || u->class_index == c.to) break;
      out.push_back(piece_touched(c.index, *u, keeper_of_pieces_of(k->owner)));
      break;
    }
    case PlannedChange::delete_pool:
      if (!pool_exists(c.index)) break;
      for_each_live_piece([&](int p, const unit_info_struct& u) {
        if ((u.flags & unit_in_pool) && u.location == c.index)
          out.push_back(piece_touched(p, u, keeper_of(Thing::piece_of(p))));
      });
      break;
    case PlannedChange::delete_player:
      if (c.index >= 0 && c.index < player_count()) what_a_player_owns(c.index, out);
      break;
    case PlannedChange::add_piece: {
      const class_struct* k = class_at(c.index);
      if (!k) break;
      out.push_back({Touched::piece, -1, keeper_of_pieces_of(k->owner), c.to});
      if (c.to >= 0) out.push_back({Touched::pool_entry, -1, keeper_of(Thing::pool_of(c.to)), c.to});
      break;
    }
    case PlannedChange::trim_board:
      for_each_live_piece([&](int p, const unit_info_struct& u) {
        if ((u.flags & unit_in_pool) || !on_board(u.location)) return;
        const auto at = static_cast<std::size_t>(u.location);
        if (at < c.gone.size() && c.gone[at])
          out.push_back(piece_touched(p, u, keeper_of(Thing::piece_of(p))));
      });
      break;
  }
  return out;
}

std::string change_refusal(const PlannedChange& c, const std::vector<Touched>& touched) {
  // A player who goes leaves nobody to keep what he owned: the gamemaster too gives it away or deletes it
  // first.
  if (c.kind == PlannedChange::delete_player) {
    if (touched.empty()) return {};
    const Touched& t = touched.front();
    return lead(c) + reason(c, t) + ".  Only when he owns nothing can his record go.";
  }
  // Who may make the change at all is asked before anything about what it touches, so that a refusal is
  // the same whatever lies out of the player's sight.
  const std::string rights = refusal_text(thing_named(c));
  if (!rights.empty()) return rights;
  // The board's size is the game's: who may change it (the gamemaster, or a player whom every other agrees
  // with, the change named) takes what stands on the trimmed edges with it, on record.
  if (c.kind == PlannedChange::trim_board) return {};
  for (const Touched& t : touched) {
    if (t.keeper == kept_by_nobody || t.keeper == kept_by_the_game) continue;
    // What the player does not see cannot stop his change: a refusal would tell him it is there. It goes
    // with the change, recorded for its keeper.
    if (!sees_touched(t)) continue;
    const std::string refusal = refusal_text(thing_kept_by(t.keeper));
    if (refusal.empty()) continue;
    // The Visitor is told the Visitor's rule, whatever the thing.
    if (!logged_on_as_player()) return refusal;
    const std::string name = keeper_name(t.keeper);
    return lead(c) + reason(c, t) + ".  Only " + name + " or the gamemaster can change what is " +
           whose(t.keeper) + ".";
  }
  for (const Touched& t : touched) {
    if (t.keeper != kept_by_the_game) continue;
    const std::string refusal = refusal_text(Thing::game_settings());
    if (refusal.empty()) continue;
    if (!logged_on_as_player()) return refusal;
    return lead(c) + reason(c, t) + ".  Only the gamemaster can change what is the game's.";
  }
  return {};
}

bool may_make_change_or_refuse(const PlannedChange& c, const std::string& caption, bool asks_the_games) {
  const std::vector<Touched> touched = what_a_change_touches(c);
  const std::string refusal = change_refusal(c, touched);
  if (!refusal.empty()) {
    wfc::message_box(caption, refusal, wfc::Icon::exclamation);
    return false;
  }
  return !asks_the_games || !touches_the_games(touched) ||
         may_change_or_refuse(Thing::game_settings(), caption, change_words(c));
}

void record_removed_in_passing(const std::vector<Touched>& named, const std::string& what) {
  // A piece or card no replay holds yet joins those they hold as its record names it, which may move the
  // others: they are followed by their places.
  std::vector<int> listed;
  for (const Touched& t : named)
    if (t.what == Touched::piece) listed.push_back(t.index);
  followed_list pieces(record_table::pieces, std::move(listed));
  std::size_t next_piece = 0;
  std::string definitions;
  auto add = [&definitions](const std::string& one) {
    definitions += (definitions.empty() ? "" : ", ") + one;
  };
  for (const Touched& t : named) {
    switch (t.what) {
      case Touched::piece: {
        int& p = pieces.places()[next_piece++];
        const unit_info_struct* u = piece_at(p);
        if (!u || u->location == unit_free_location) break;
        if (u->flags & unit_in_pool)
          replay_record_taken_from_pool(p);
        else
          replay_record_unit_removed(p, u->location, 0, 0);
        break;
      }
      case Touched::flip_definition: {
        const flip_def_struct& f = flip_def_array[static_cast<std::size_t>(t.index)];
        add(whose(t.keeper) + " flip definition of " + class_words(f.parent_class) + " to " +
            class_words(f.flip_class));
        break;
      }
      case Touched::stack_definition:
        add(whose(t.keeper) + " stack definition");
        break;
      default:
        break;
    }
  }
  if (!definitions.empty()) replay_record_definitions_deleted(what + ": " + definitions);
}

}  // namespace kvrgame
