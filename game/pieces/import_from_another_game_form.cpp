#include "game/pieces/import_from_another_game_form.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/data/files/open_game.h"
#include "game/data/model/board.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

wfc::DialogTemplate make_template() {
  return {"ID_import_from_another_game_form",
          "Import Class and Piece Data From Another Game File",
          {0, 0, 300, 260},
          wfc::modal_frame,
          "8.MS Sans Serif",
          {{101, "label_1", wfc::label, {6, 4, 288, 20}, "   No Source File Selected", wfc::word_wrap},
           {102, "cb_2", wfc::push_button, {6, 28, 100, 14}, "Change Source Game File", {}},
           {103, "groupb_1", wfc::group_box, {6, 48, 288, 76}, "Class Importing Options", {}},
           {104, "optb_1", wfc::radio_button, {14, 60, 200, 10}, "Do Not Import Any Classes", wfc::group},
           {105,
            "optb_4",
            wfc::radio_button,
            {14, 72, 200, 10},
            "Re-Set All Symbol Numbers to Default (Zero)",
            {}},
           {106,
            "optb_2",
            wfc::radio_button,
            {14, 84, 200, 10},
            "Keep Symbol Numbers Unchanged From Old Set.",
            {}},
           {107, "optb_3", wfc::radio_button, {14, 96, 100, 10}, "Symbol Numbers Start At:", {}},
           {108, "textb_1", wfc::edit, {116, 95, 34, 12}, "0", wfc::digits_only},
           {109, "updown_1", wfc::up_down, {150, 95, 10, 12}, "", {}},
           {110, "cb_1", wfc::push_button, {14, 108, 70, 12}, "Show Symbols", wfc::disabled},
           {111, "groupb_2", wfc::group_box, {6, 128, 288, 64}, "Piece Importing Options", {}},
           {112, "optb_5", wfc::radio_button, {14, 140, 270, 10}, "Do Not Import Any Pieces", wfc::group},
           {113,
            "optb_8",
            wfc::radio_button,
            {14, 152, 270, 10},
            "Re-Set All Piece Class Links to Default (Zero)",
            {}},
           {114,
            "optb_6",
            wfc::radio_button,
            {14, 164, 270, 10},
            "Keep Class Link Values Unchanged From Old Set.",
            {}},
           {115,
            "optb_7",
            wfc::radio_button,
            {14, 176, 270, 10},
            "Convert Class Links to New Order After Classes Imported.",
            {}},
           {1, "ok", wfc::push_button, {150, 234, 66, 18}, "Import Now", {}},
           {2,
            "cancel",
            wfc::push_button,
            {226, 234, 66, 18},
            "Cancel",
            wfc::default_button | wfc::cancel_button},
           {116, "lb_1", wfc::list_box, {6, 48, 288, 144}, "", wfc::hidden},
           {117,
            "label_2",
            wfc::label,
            {6, 198, 288, 24},
            "Note:  Classes and symbols are based on a 'zero index', i.e., the first symbol is number 0, the "
            "second is 1, etc.",
            wfc::word_wrap}}};
}

std::string name_of(const char* name) {
  return std::string(name, strnlen(name, 25));
}

// The first 24 characters of a 25-character name field; the 25th becomes 0.
void copy_name(char* to, const char* from) {
  std::memset(to, 0, 26);
  std::memcpy(to, from, strnlen(from, 24));
}

std::int32_t imported_symbol(const class_struct& c, const MergeOptions& o) {
  switch (o.classes) {
    case ClassImport::reset_symbols:
      return 0;
    case ClassImport::symbols_from: {
      if (c.symbol >= class_end_symbol) return class_free_symbol;
      const long long s = static_cast<long long>(o.first_symbol) + c.symbol;
      // A number in the table's marker range would end the table or free the slot.
      return s >= class_end_symbol ? 0 : static_cast<std::int32_t>(s);
    }
    default:
      return c.symbol;
  }
}

std::int32_t imported_hidden_symbol(const class_struct& c, const MergeOptions& o) {
  switch (o.classes) {
    case ClassImport::reset_symbols:
      return c.hidden_symbol == no_symbol ? no_symbol : player_default_symbol;
    case ClassImport::symbols_from:
      return c.hidden_symbol >= player_default_symbol ? c.hidden_symbol : o.first_symbol + c.hidden_symbol;
    default:
      return c.hidden_symbol;
  }
}

// A game table lent the records of another game's for a moment, and given its own back when the loan ends.
// The global keeps its storage (it only grows), so giving the records back cannot fail.
template <class Record>
class TableLoan {
 public:
  TableLoan(GameTable<Record>& global, const GameTable<Record>& lent) : global_(global) {
    absent_ = !global_;
    if (!kept_.allocate(global_.size())) return;
    if (global_.size()) std::memcpy(kept_.get(), global_.get(), global_.size() * sizeof(Record));
    if (!global_.resize(0, lent.size())) return;
    if (lent.size()) std::memcpy(global_.get(), lent.get(), lent.size() * sizeof(Record));
    lent_ = true;
  }
  ~TableLoan() {
    if (!lent_) return;
    if (absent_) {
      global_.release();
      return;
    }
    global_.resize(0, kept_.size());
    if (kept_.size()) std::memcpy(global_.get(), kept_.get(), kept_.size() * sizeof(Record));
  }
  TableLoan(const TableLoan&) = delete;
  TableLoan& operator=(const TableLoan&) = delete;
  bool lent() const { return lent_; }

 private:
  GameTable<Record>& global_;
  GameTable<Record> kept_;
  bool absent_ = false;
  bool lent_ = false;
};

// Which source pieces the importing player would see fully in the source game, as its own players judge
// them there: he is the player of his name there (nobody, as the visitor is, when none has it). The source's
// alliances and pool owners are not read: nobody is anybody's ally there and every card in a deck or hand
// shows its back, so the judgement never grants more sight than the source game does.
std::vector<std::uint8_t> seen_fully_in_source(const ImportSource& source, std::size_t pieces) {
  std::vector<std::uint8_t> seen(pieces, 0);
  if (!source.pieces || !source.classes) return seen;
  // The name is all that ties a player of this game to one of the source: a source that gives it to two
  // players tells neither apart, and its importer sees as nobody does.
  int importer = -1;
  if (logged_on_as_player() && source.players) {
    const std::string me = player_name(logged_on_player);
    int found = 0;
    for (std::size_t i = 0; i + 1 < source.players.size() && source.players[i].name[0]; ++i)
      if (same_player_name(name_of(source.players[i].name), me)) {
        importer = found++ == 0 ? static_cast<int>(i) : -1;
        if (found > 1) break;
      }
  }
  GameTable<player_struct> no_players;
  GameTable<pool_struct> no_pools;
  no_players.allocate(1);
  TableLoan<class_struct> classes(class_array, source.classes);
  TableLoan<unit_info_struct> units(unit_info, source.pieces);
  TableLoan<player_struct> players(player_array, source.players ? source.players : no_players);
  TableLoan<pool_struct> pools(pool_array, no_pools);
  if (!classes.lent() || !units.lent() || !players.lent() || !pools.lent()) return seen;
  std::vector<alliance_struct> no_allies;
  std::swap(alliance_array, no_allies);
  const int kept_count = unit_count, kept_player = logged_on_player;
  unit_count = static_cast<int>(pieces);
  logged_on_player = importer;
  {
    const PieceSight sight;
    for (std::size_t i = 0; i < pieces; ++i) seen[i] = sight.where_it_lies(static_cast<int>(i)) == 3 ? 1 : 0;
  }
  logged_on_player = kept_player;
  unit_count = kept_count;
  std::swap(alliance_array, no_allies);
  return seen;
}

// The class an imported piece is linked to here: the one the repair of links would give it when missing.
int linked_class(const unit_info_struct& p, const MergeOptions& o, const std::vector<int>& slot_of) {
  switch (o.pieces) {
    case PieceImport::keep_links:
      return class_at(p.class_index) ? p.class_index : 0;
    case PieceImport::convert_links:
      return p.class_index >= 0 && static_cast<std::size_t>(p.class_index) < slot_of.size() &&
                     slot_of[static_cast<std::size_t>(p.class_index)] >= 0
                 ? slot_of[static_cast<std::size_t>(p.class_index)]
                 : 0;
    default:
      return 0;
  }
}

// The import told to every player: each piece put on the board as a placement is (seen as far as the
// watcher may see it), the classes and the pools that took pieces in one record.
void record_import(int classes, const std::vector<int>& onto_board,
                   const std::vector<std::int32_t>& into_pools) {
  // Each joins the records every replay holds as its placement names it: the import's own new pieces lie at
  // the table's end, in rising order, so those still to come keep their places.
  for (int k : onto_board) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(k)];
    const int class_index = u.class_index, location = u.location;
    replay_record_unit_placed(k, class_index, 0, 0, location);
  }
  std::string what;
  auto add = [&what](const std::string& part) { what += (what.empty() ? "" : ", ") + part; };
  if (classes > 0) add(std::to_string(classes) + (classes == 1 ? " class" : " classes"));
  if (!onto_board.empty()) add("pieces placed on the board");
  for (std::int32_t q : into_pools)
    add("pieces put into the pool " + name_of(pool_array[static_cast<std::size_t>(q)].name));
  if (!what.empty()) replay_record_import(what);
}

// The import's classes that no one player owns, and its pieces of them, told as the others' agreement names
// them: empty when it brings none. A piece's class is the one its link will name here.
std::string games_part_of_import(const ImportSource& source, const MergeOptions& o,
                                 std::size_t source_pieces) {
  int classes = 0, pieces = 0;
  std::size_t n = 0;
  if (source.classes)
    n = source.classes.end_index([](const class_struct& c) { return c.symbol == class_end_symbol; });
  auto games_owner = [](int owner) { return keeper_of(Thing::owned_by(owner)) == kept_by_the_game; };
  if (o.classes != ClassImport::none)
    for (std::size_t i = 0; i < n; ++i) {
      const class_struct& c = source.classes[i];
      if (c.symbol != class_free_symbol && c.value_types[0] != card_value_type && games_owner(c.owner))
        ++classes;
    }
  if (o.pieces != PieceImport::none && source.pieces)
    for (std::size_t i = 0; i < source_pieces; ++i) {
      const unit_info_struct& p = source.pieces[i];
      if (p.location == unit_free_location || p.value_types[0] == card_value_type) continue;
      int owner = -1;
      if (o.pieces == PieceImport::convert_links && o.classes != ClassImport::none) {
        if (p.class_index >= 0 && static_cast<std::size_t>(p.class_index) < n)
          owner = source.classes[static_cast<std::size_t>(p.class_index)].owner;
      } else {
        const class_struct* k = class_at(o.pieces == PieceImport::keep_links ? p.class_index : 0);
        owner = k ? k->owner : owner_all_players;
      }
      if (owner >= 0 && games_owner(owner)) ++pieces;
    }
  std::string what;
  if (classes > 0)
    what = std::to_string(classes) + (classes == 1 ? " class" : " classes") + " for all players";
  if (pieces > 0)
    what += (what.empty() ? "" : " and ") + std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces") +
            " of classes for all players";
  return what.empty() ? what : what + " imported from another game";
}

std::size_t live_pools() {
  std::size_t n = 0;
  while (n < pool_array.size() && pool_array[n].count != pool_end_count) ++n;
  return n;
}

}  // namespace

const wfc::DialogTemplate ID_import_from_another_game_form = make_template();

std::vector<std::string> merge_import_source(const ImportSource& source, const MergeOptions& o,
                                             std::size_t* records_left) {
  std::vector<std::string> left;
  std::vector<int> slot_of;
  bool stopped = false;
  bool imported_any = false;
  const std::size_t source_pieces =
      source.pieces
          ? source.pieces.end_index([](const unit_info_struct& u) { return u.location == unit_end_location; })
          : 0;
  // The list of what stays behind names only the pieces and cards the importer would see fully in the
  // source game.
  const std::vector<std::uint8_t> seen = seen_fully_in_source(source, source_pieces);
  // What no one player owns is the game's: in a game without a gamemaster every other player agrees to its
  // import first, named, and the game records it. Refused, nothing is imported.
  if (logged_on_as_player() && !game_has_gamemaster() && !game_being_set_up()) {
    const std::string games = games_part_of_import(source, o, source_pieces);
    if (!games.empty() && !keep_game_change("Import Refused", games, {})) {
      if (records_left) *records_left = 0;
      return left;
    }
  }
  int refused = 0, refused_classes = 0, refused_pooled = 0, classes_made = 0;
  // What the import brings in, for the record every player sees.
  std::vector<int> onto_board;
  std::vector<std::int32_t> into_pools;
  // The source's classes made no class here because they are another player's: their pieces go neither.
  std::vector<std::uint8_t> class_refused;
  // The source's pieces left behind, named as every list names pieces (order_pieces_for_lists).
  std::vector<int> pieces_left;
  std::vector<std::string> piece_lines(source_pieces);
  auto leave = [&](std::size_t i, const std::string& why, const char* name) {
    if (!seen[i]) return;
    pieces_left.push_back(static_cast<int>(i));
    piece_lines[i] = why + (name[0] ? name_of(name) : std::string("No Piece ID/Name"));
  };

  if (o.classes != ClassImport::none && source.classes) {
    const std::size_t n =
        source.classes.end_index([](const class_struct& c) { return c.symbol == class_end_symbol; });
    slot_of.assign(n, -1);
    class_refused.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const class_struct& c = source.classes[i];
      // A deleted class has nothing to import; the links to it become class 0.
      if (c.symbol == class_free_symbol) continue;
      // A card class names a card of its deck's own card set, which the import does not bring: it stays
      // behind in every game, whoever imports and whoever would agree, and asks nobody.
      if (c.value_types[0] == card_value_type) {
        left.push_back("Card class (cards come only with their deck): " + name_of(c.name));
        continue;
      }
      // A class is its owner's: only he and the gamemaster make one of his.
      if (!may_change(Thing::owned_by(c.owner))) {
        ++refused_classes;
        class_refused[i] = 1;
        left.push_back("Class of another player: " + name_of(c.name));
        continue;
      }
      const int k = add_class();
      if (k < 0) {
        stopped = true;
        break;
      }
      class_struct& to = class_array[static_cast<std::size_t>(k)];
      copy_name(to.name, c.name);
      std::memcpy(to.values, c.values, sizeof to.values);
      std::memcpy(to.value_types, c.value_types, sizeof to.value_types);
      to.owner = c.owner;
      to.facing_style = c.facing_style;
      to.symbol = imported_symbol(c, o);
      to.hidden_symbol = imported_hidden_symbol(c, o);
      slot_of[i] = k;
      ++classes_made;
      imported_any = true;
    }
  }

  if (!stopped && o.pieces != PieceImport::none && source.pieces) {
    const std::size_t pools = live_pools();
    const std::size_t m = source_pieces;
    for (std::size_t i = 0; i < m; ++i) {
      const unit_info_struct& p = source.pieces[i];
      if (p.location == unit_free_location) continue;
      const bool pooled = (p.flags & unit_in_pool) != 0;
      if (p.value_types[0] == card_value_type) {
        leave(i, "Card: ", p.name);
        continue;
      }
      if (pooled && (p.location < 0 || static_cast<std::size_t>(p.location) >= pools ||
                     pool_array[static_cast<std::size_t>(p.location)].count == pool_free_count)) {
        leave(i, "Piece in a pool this game lacks: ", p.name);
        continue;
      }
      if (!pooled && (p.location < 0 || p.location >= hex_count)) {
        leave(i, "Piece off this board: ", p.name);
        continue;
      }
      // A piece is its class owner's: only he and the gamemaster make pieces of his.
      const class_struct* owner_class = class_at(linked_class(p, o, slot_of));
      const int owner = owner_class ? owner_class->owner : owner_all_players;
      const bool of_refused_class = o.pieces == PieceImport::convert_links && p.class_index >= 0 &&
                                    static_cast<std::size_t>(p.class_index) < class_refused.size() &&
                                    class_refused[static_cast<std::size_t>(p.class_index)];
      if (of_refused_class || !may_change(Thing::owned_by(owner))) {
        // Counted where the importer would see it, and only there.
        if (seen[i]) ++refused;
        leave(i, "Piece of another player: ", p.name);
        continue;
      }
      // Nor does a piece go into another player's pool: what a pool holds is its keeper's.
      if (pooled) {
        const PlannedChange made{PlannedChange::add_piece, linked_class(p, o, slot_of), p.location};
        if (!change_refusal(made, what_a_change_touches(made)).empty()) {
          if (seen[i]) ++refused_pooled;
          leave(i, "Piece for another player's pool: ", p.name);
          continue;
        }
      }
      const int k = add_unit();
      if (k < 0) break;
      unit_info_struct& to = unit_info[static_cast<std::size_t>(k)];
      copy_name(to.name, p.name);
      std::memcpy(to.values, p.values, sizeof to.values);
      std::memcpy(to.value_types, p.value_types, sizeof to.value_types);
      to.hidden = p.hidden;
      to.home_deck = p.home_deck;
      to.location = p.location;
      to.flags = p.flags;
      to.facing = p.facing;
      switch (o.pieces) {
        case PieceImport::keep_links:
          to.class_index = p.class_index;
          break;
        case PieceImport::convert_links:
          // Each link follows the slot its class really got.
          to.class_index = p.class_index >= 0 && static_cast<std::size_t>(p.class_index) < slot_of.size() &&
                                   slot_of[static_cast<std::size_t>(p.class_index)] >= 0
                               ? slot_of[static_cast<std::size_t>(p.class_index)]
                               : 0;
          break;
        default:
          to.class_index = 0;
      }
      if (pooled) {
        std::int32_t& count = pool_array[static_cast<std::size_t>(p.location)].count;
        if (count >= 0 && count < pool_end_count - 1) ++count;
        if (std::find(into_pools.begin(), into_pools.end(), p.location) == into_pools.end())
          into_pools.push_back(p.location);
      } else {
        onto_board.push_back(k);
      }
      imported_any = true;
    }
  }
  order_pieces_for_lists(pieces_left, [&](int i) {
    const unit_info_struct& p = source.pieces[static_cast<std::size_t>(i)];
    return (p.flags & unit_in_pool) != 0 && p.location >= 0 ? p.location : -1;
  });
  for (const int i : pieces_left) left.push_back(std::move(piece_lines[static_cast<std::size_t>(i)]));

  if (imported_any) {
    game_changed = 1;
    rebuild_hex_piece_counts();
    // Links kept from the other game may name classes this one lacks, and its symbols may not be in this
    // set: both are put right as opening a game does. The list names only the pieces the importing player
    // may see fully, and counts the others.
    const std::vector<std::uint8_t> seen_here = pieces_seen_fully_by(logged_on_player);
    repair_unit_class_links(&seen_here);
    if (unit_sym_count > 0) repair_class_symbol_links();
    record_import(classes_made, onto_board, into_pools);
  }
  if (refused > 0 || refused_classes > 0) {
    std::string what;
    if (refused_classes > 0)
      what = std::to_string(refused_classes) + (refused_classes == 1 ? " class" : " classes");
    if (refused > 0)
      what += (what.empty() ? "" : " and ") + std::to_string(refused) + (refused == 1 ? " piece" : " pieces");
    // Without a gamemaster nobody imports another player's things: only he makes what is his.
    error_box("Pieces Not Imported",
              what + (refused + refused_classes == 1 ? " belongs" : " belong") + " to another player: " +
                  (game_has_gamemaster() ? "only he or the gamemaster may import his classes and pieces."
                                         : "only he may import his classes and pieces."));
  }
  if (refused_pooled > 0)
    error_box("Pieces Not Imported",
              std::to_string(refused_pooled) + (refused_pooled == 1 ? " piece" : " pieces") +
                  " would go into another player's pool: " +
                  (game_has_gamemaster() ? "only he or the gamemaster makes pieces in it."
                                         : "only he makes pieces in it."));
  // What stays behind out of the importer's sight is neither named nor counted: a count would tell him how
  // much another player hides.
  if (records_left) *records_left = left.size();
  return left;
}

import_from_another_game_form::import_from_another_game_form()
    : wfc::Form(ID_import_from_another_game_form, wfc::FormKind::modal),
      label_1(*this, 101),
      cb_2(*this, 102),
      groupb_1(*this, 103),
      optb_1(*this, 104),
      optb_4(*this, 105),
      optb_2(*this, 106),
      optb_3(*this, 107),
      textb_1(*this, 108),
      updown_1(*this, 109),
      cb_1(*this, 110),
      groupb_2(*this, 111),
      optb_5(*this, 112),
      optb_8(*this, 113),
      optb_6(*this, 114),
      optb_7(*this, 115),
      ok(*this, 1),
      cancel(*this, 2),
      lb_1(*this, 116) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    import_from_another_game_form_init();
    return false;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    choose_import_source();
    return true;
  });
  optb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    optb_1_click();
    return false;
  });
  for (wfc::RadioButton* b : {&optb_2, &optb_3, &optb_4})
    b->bind(wfc::ev::click, [this](wfc::Event&) {
      optb_7.enable(true);
      return false;
    });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    merge_import_source();
    close(wfc::id_ok);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

void import_from_another_game_form::import_from_another_game_form_init() {
  groupb_1.set_font("8.MS Sans Serif.Bold");
  groupb_2.set_font("8.MS Sans Serif.Bold");
  updown_1.set_buddy(108);
  updown_1.set_range(0, 9999);
  updown_1.set_position(class_array ? static_cast<int>(class_end_index()) : 0);
  optb_2.set_checked(true);
  optb_7.set_checked(true);
  source_.classes.allocate(0);
  source_.pieces.allocate(0);
  label_1.set_text(wfc::WString("No Source File Selected"));
  in_setup_ = true;
  const bool chosen = choose_import_source();
  in_setup_ = false;
  if (!chosen) {
    close(wfc::id_cancel);
    return;
  }
  // The symbol picker is not offered.
  cb_1.enable(false);
  lb_1.hide();
}

bool import_from_another_game_form::choose_import_source() {
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(this);
  d.set_ok_text(wfc::WString("OK"));
  d.set_title(wfc::WString("Select Source Game File"));
  d.set_filters({{"KVR Saved Game Files (*.OPS)", "*.OPS"}, {"All Files (*.*)", "*.*"}});
  d.set_initial_folder(game_file_path.path().empty() ? std::string("C:\\") : game_file_path.folder());
  d.set_initial_name(game_file_path.file_name());
  if (!d.run()) return false;
  source_path_ = wfc::WFilePath(d.path());
  label_1.set_text(wfc::WString("   " + wfc::shown_path(source_path_.path())));
  read_import_source();
  return true;
}

bool import_from_another_game_form::read_import_source() {
  wfc::ByteReader in;
  if (!in.open(source_path_.path())) {
    game_file_error_box("Could not open selected file!");
    return false;
  }
  return read_import_sections(in, source_);
}

MergeOptions import_from_another_game_form::options() const {
  MergeOptions o;
  if (optb_1.checked())
    o.classes = ClassImport::none;
  else if (optb_4.checked())
    o.classes = ClassImport::reset_symbols;
  else if (optb_3.checked())
    o.classes = ClassImport::symbols_from;
  else
    o.classes = ClassImport::keep_symbols;
  o.first_symbol = static_cast<std::int16_t>(updown_1.position() & 0xFFFF);
  if (optb_5.checked())
    o.pieces = PieceImport::none;
  else if (optb_8.checked())
    o.pieces = PieceImport::reset_links;
  else if (optb_6.checked())
    o.pieces = PieceImport::keep_links;
  else
    o.pieces = PieceImport::convert_links;
  return o;
}

void import_from_another_game_form::merge_import_source() {
  std::size_t count = 0;
  std::vector<std::string> left = kvrgame::merge_import_source(source_, options(), &count);
  if (left.empty()) return;
  generic_list_title =
      std::to_string(count) + (count == 1 ? "  record was not imported." : "  records were not imported.");
  generic_list_lines = std::move(left);
  services().show_generic_list();
}

void import_from_another_game_form::optb_1_click() {
  if (!optb_1.checked()) return;
  optb_8.set_checked(true);
  optb_7.enable(false);
}

bool import_from_another_game_form_create(import_from_another_game_form& form, wfc::Form* parent) {
  return form.create(parent) >= 0;
}

void import_from_another_game_command(wfc::Form* main_window) {
  import_from_another_game_form form;
  import_from_another_game_form_create(form, main_window);
}

}  // namespace kvrgame
