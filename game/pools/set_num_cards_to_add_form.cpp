/*
 * Runs the modal dialog that fills a deck's pool with cards: on_create takes the deck and pool
 * from dialog_param and dialog_param2, sets up the options, cuts the window down to its upper part
 * and notes whether the deck already has card classes. ok_pressed checks who may change what the
 * cards show, then sets the name and owner byte. With Standard it adds the same number of every
 * card and closes; with Custom it unfolds the lower part, where add_card_pressed adds one card
 * class at a time, shown by show_current and paint_current. new_class and add_cards share the
 * failed_, seen_by_ and hidden_ state that ok_pressed sets first. The close handler records the
 * deck in the replay unless the dialog was cancelled.
 */
#include "game/pools/set_num_cards_to_add_form.h"

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/rules/player_table.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/view/symbol_picture.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {
// Control ids, starting at 101; each one is used once in the template below and once in the
// constructor, which ties each control member to its entry.
enum : int { id_label_2 = 101, id_textb_2, id_standard, id_textb_1, id_updown_1, id_optb_1, id_all_hidden,
             id_known_to_player, id_known_to_all, id_label_1, id_mainok, id_cancel, id_label_3, id_card_name,
             id_frame_4, id_label_4, id_card_qty_text, id_qty_to_add, id_add_this_card, id_frame_1, id_frame_2,
             id_frame_3, id_frame_5, id_frame_6, id_frame_7 };

// True only for a class that exists (neither free nor the end marker), is a card class and names
// this deck in its second value type: a class with value types {card_value_type, 3} belongs to
// deck 3. A null from class_at gives false.
bool card_class_of_deck(int k, int deck) {
  const class_struct* c = class_at(k);
  return c && c->symbol != class_free_symbol && c->symbol != class_end_symbol &&
         c->value_types[0] == card_value_type && c->value_types[1] == deck;
}
}  // namespace

// The upper part, inside frame_1 (down to y 144), holds the name, mode and visibility; the
// per-card part below it stays cut off by on_create's height until Custom is confirmed with OK.
const wfc::DialogTemplate ID_set_num_cards_to_add_form{
    "ID_set_num_cards_to_add_form",
    "Add Cards to the New Deck",
    {0, 0, 260, 250},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_label_2, "label_2", wfc::label, {10, 10, 50, 10}, " Deck Name:", {}},
     {id_textb_2, "textb_2", wfc::edit, {62, 8, 120, 12}, "", wfc::limit(25)},
     {id_standard, "standard", wfc::radio_button, {10, 28, 190, 12}, "Standard: Add this number of each card to the deck:",
      wfc::group},
     // The two modes form one group of options: the number's box follows them.
     {id_optb_1, "optb_1", wfc::radio_button, {10, 44, 190, 12}, "Custom:  Add different numbers of each card", {}},
     {id_textb_1, "textb_1", wfc::edit, {204, 27, 24, 12}, "1", wfc::limit(3)},
     {id_updown_1, "updown_1", wfc::up_down, {228, 27, 10, 12}, "", {}},
     {id_all_hidden, "all_hidden", wfc::radio_button, {10, 64, 240, 12},
      "Cards in this deck start face-down (hidden) for all players.", wfc::group},
     {id_known_to_player, "known_to_player", wfc::radio_button, {10, 78, 240, 12},
      "Cards in this deck start face-up (known) for the current player only.", {}},
     {id_known_to_all, "known_to_all", wfc::radio_button, {10, 92, 240, 12},
      "Cards in this deck start face-up (known) to all players.", {}},
     {id_label_1, "label_1", wfc::label, {10, 108, 200, 10}, "", {}},
     {id_mainok, "mainok", wfc::push_button, {60, 122, 60, 16}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {140, 122, 60, 16}, "Cancel", wfc::cancel_button},
     {id_label_3, "label_3", wfc::label, {10, 150, 240, 14}, "Add Cards to Deck:", {}},
     {id_card_name, "card_name", wfc::label, {10, 168, 150, 12}, "", {}},
     {id_frame_4, "frame_4", wfc::paint_area, {170, 166, 60, 76}, "", {}},
     {id_label_4, "label_4", wfc::label, {10, 186, 150, 10}, "Number of this card to Add to Deck:", {}},
     {id_card_qty_text, "card_qty_text", wfc::edit, {10, 200, 24, 12}, "1", wfc::limit(2)},
     {id_qty_to_add, "qty_to_add", wfc::up_down, {34, 200, 10, 12}, "", {}},
     {id_add_this_card, "add_this_card", wfc::push_button, {60, 222, 80, 16}, "Add Card ", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 4, 252, 140}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {6, 24, 248, 36}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {6, 60, 248, 46}, "", {}},
     {id_frame_5, "frame_5", wfc::etched_frame, {4, 146, 252, 100}, "", {}},
     {id_frame_6, "frame_6", wfc::etched_frame, {166, 162, 68, 84}, "", {}},
     {id_frame_7, "frame_7", wfc::etched_frame, {6, 196, 150, 20}, "", {}}}};

set_num_cards_to_add_form::set_num_cards_to_add_form()
    : wfc::Form(ID_set_num_cards_to_add_form, wfc::FormKind::modal),
      label_2(*this, id_label_2), textb_2(*this, id_textb_2), standard(*this, id_standard), textb_1(*this, id_textb_1),
      updown_1(*this, id_updown_1), optb_1(*this, id_optb_1), all_hidden(*this, id_all_hidden),
      known_to_player(*this, id_known_to_player), known_to_all(*this, id_known_to_all), label_1(*this, id_label_1),
      mainok(*this, id_mainok), cancel(*this, id_cancel), label_3(*this, id_label_3), card_name(*this, id_card_name),
      frame_4(*this, id_frame_4), label_4(*this, id_label_4), card_qty_text(*this, id_card_qty_text),
      qty_to_add(*this, id_qty_to_add), add_this_card(*this, id_add_this_card), frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2), frame_3(*this, id_frame_3), frame_5(*this, id_frame_5), frame_6(*this, id_frame_6),
      frame_7(*this, id_frame_7) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Runs on every close: after Cancel, after on_create's refusal, after either OK path and when
  // the window is shut by other means.
  bind(wfc::ev::close, [this](wfc::Event&) {
    if (!upper_done_ && pool_exists(pool_)) {
      // Left before any choice: the deck hides its cards from everybody, as the first option would; a
      // player's own deck stays his, known to him only.
      pool_array[static_cast<std::size_t>(pool_)].owner =
          own_only_ ? static_cast<std::uint8_t>(logged_on_player) : owner_hidden_to_all;
      visibility_ = own_only_ ? 2 : 1;
    }
    // cancelled_ is set only by Cancel and by on_create's refusal, so every other close records
    // the deck's final count and visibility, even when no card was added.
    if (!cancelled_ && pool_exists(pool_))
      replay_record_deck_added(pool_, pool_array[static_cast<std::size_t>(pool_)].count, visibility_);
    return false;
  });
  mainok.bind(wfc::ev::click, [this](wfc::Event&) {
    ok_pressed();
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    cancelled_ = true;
    close(2);
    return true;
  });
  add_this_card.bind(wfc::ev::click, [this](wfc::Event&) {
    add_card_pressed();
    return true;
  });
  // show_current invalidates this area so that it repaints with the card now being added.
  frame_4.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_current();
    return true;
  });
}

// A pool that does not exist, or a deck outside 0 to max_decks-1, closes at once as cancelled; the
// close handler then changes and records nothing, because the pool test fails or cancelled_ is
// set.
bool set_num_cards_to_add_form::on_create() {
  deck_ = dialog_param;
  pool_ = dialog_param2;
  if (!pool_exists(pool_) || deck_ < 0 || deck_ >= max_decks) {
    cancelled_ = true;
    close(2);
    return false;
  }
  label_2.set_font("8.MS Sans Serif.Bold");
  label_2.set_text_color(wfc::rgb(0, 0, 128));
  textb_2.set_text_color(wfc::rgb(0, 0, 128));
  label_1.set_text_color(wfc::rgb(128, 0, 0));
  for (wfc::PushButton* b : {&mainok, &cancel, &add_this_card}) b->set_font("10.MS Sans Serif.Bold");
  label_3.set_font("12.MS Sans Serif.Bold");
  label_3.set_text_color(wfc::rgb(255, 255, 0));
  label_3.set_back_color(wfc::rgb(0, 0, 128));
  card_name.set_text_color(wfc::rgb(255, 0, 0));
  textb_2.set_text(wfc::WString(pool_name(pool_)));
  // The count includes the card back, so a set of 53 symbols shows "(52 card types + card back)".
  symbols_ = card_symbol_count(deck_);
  label_1.set_text(wfc::WString("(" + std::to_string(symbols_ - 1) + " card types + card back)"));
  // Standard adds 1 to 100 of each card, while Custom allows 0 to 99, so 0 skips a card.
  updown_1.set_range(1, 100);
  updown_1.set_position(1);
  qty_to_add.set_range(0, 99);
  qty_to_add.set_position(1);
  standard.set_checked(true);
  // Holds when the logged-on player keeps this pool and may not change things hidden to all; he
  // then has only the known-to-player option.
  own_only_ = logged_on_as_player() && keeper_of(Thing::pool_of(pool_)) == logged_on_player &&
              !may_change(Thing::owned_by(owner_hidden_to_all));
  if (own_only_) {
    known_to_player.set_checked(true);
    all_hidden.enable(false);
    known_to_all.enable(false);
  } else {
    all_hidden.set_checked(true);
  }
  // Kept so that ok_pressed can unfold the dialog to its full height for Custom.
  full_height_ = rect().height;
  const wfc::Rect f = frame_1.rect();
  // The per-card part stays out of view until Custom is chosen.
  set_height(rect().height - client_size().height + f.y + f.height + 35);
  int first = -1;
  // Scans every class: existing_ records that the deck already has card classes, and first is the
  // lowest of them.
  for (std::size_t k = 0, end = class_end_index(); k < end; ++k)
    if (card_class_of_deck(static_cast<int>(k), deck_)) {
      existing_ = true;
      if (first < 0) first = static_cast<int>(k);
    }
  // An existing deck's cards come after its back, which is its first card class when none is known.
  if (existing_ && !card_class_of_deck(card_back_class[deck_], deck_)) card_back_class[deck_] = first;
  return false;
}

// After one failure every later call returns -1 without trying, which ends the callers' loops. The
// class takes the deck's owner byte as it is now, so ok_pressed sets that byte before any class is
// made.
int set_num_cards_to_add_form::new_class(int symbol) {
  if (failed_) return -1;
  const int cls = add_class();
  if (cls < 0) {
    // The class table is full (its message said so): what was made stays, nothing more is made.
    failed_ = true;
    return -1;
  }
  make_card_class(cls, deck_, symbol, pool_array[static_cast<std::size_t>(pool_)].owner);
  return cls;
}

// Stops at the first piece that cannot be made and keeps those already made; a count of 0 adds
// nothing. seen_by_ and hidden_ come from ok_pressed, so this is only called after it.
void set_num_cards_to_add_form::add_cards(int cls, int count) {
  for (int i = 0; i < count; ++i) {
    const int p = add_unit();
    if (p < 0) return;
    make_card_piece(p, cls, pool_, seen_by_, hidden_);
  }
}

void set_num_cards_to_add_form::ok_pressed() {
  // The deck's owner byte decides who sees the cards already in it: only the gamemaster, or the player the
  // deck is known to (its keeper), makes them known to anybody else. A deck open or hidden to all is no one
  // player's to give away.
  {
    const pool_struct& deck = pool_array[static_cast<std::size_t>(pool_)];
    // The owner byte the checked option asks for: open to all, the logged-on player, or hidden to
    // all.
    int wanted = owner_hidden_to_all;
    if (known_to_all.checked())
      wanted = owner_open_to_all;
    else if (known_to_player.checked())
      wanted = logged_on_player;
    const Thing cards = Thing::pool_of(pool_);
    // The gamemaster keeps the cards, as does a player when the deck has a keeper and he may
    // change it; that player alone may reveal what is already in the deck.
    bool keeps_them = logged_on_gamemaster() || (keeper_of(cards) >= 0 && may_change(cards));
    // What a deck no one player owns holds, and whom it is known to, are the game's: the others agree to
    // the change (in a game without a gamemaster), which names whom the cards become known to, and it is
    // recorded. A new deck was agreed as it was made.
    const bool games = existing_ && keeper_of(cards) == kept_by_the_game;
    std::string change;
    if (games) {
      const std::string who = wanted == owner_open_to_all     ? std::string("known to all")
                              : wanted == owner_hidden_to_all ? std::string("hidden to all")
                                                              : "known to " + player_name(wanted) + " only";
      change = "Deck " + std::to_string(deck_ + 1) + " \"" + pool_name(pool_) + "\": cards added, " + who;
      if (textb_2.text().bytes() != pool_name(pool_))
        change += ", renamed \"" + textb_2.text().bytes() + "\"";
      // When the change is refused the dialog stays open and nothing has been changed yet.
      if (!may_change_or_refuse(cards, "Add New Cards", change)) return;
      keeps_them = true;
    }
    // Hiding is always allowed, and so is an empty deck. Example: with 10 cards hidden to all, a
    // player who is neither gamemaster nor keeper and picks known to all is refused here.
    if (deck.count > 0 && wanted != deck.owner && wanted != owner_hidden_to_all && !keeps_them) {
      wfc::message_box("Deck Visibility",
                       "Only the gamemaster, or the player this deck is known to, can make \n\rthe cards "
                       "already in it known to anybody else.",
                       wfc::Icon::exclamation);
      return;
    }
    // The rule change is recorded only once the visibility check has passed, so a refused OK
    // leaves no record.
    if (games) replay_record_rule_change(change);
  }
  // From here on the close handler keeps the owner chosen here instead of applying its default.
  upper_done_ = true;
  set_pool_name(pool_, textb_2.text().bytes());
  pool_struct& deck = pool_array[static_cast<std::size_t>(pool_)];
  // The visibility values 3, 2 and 1 are those the close handler passes to the replay for all, one
  // player and hidden.
  if (known_to_all.checked()) {
    deck.owner = owner_open_to_all;
    seen_by_ = 200;
    hidden_ = 0;
    visibility_ = 3;
  } else if (known_to_player.checked()) {
    deck.owner = static_cast<std::uint8_t>(logged_on_player);
    seen_by_ = static_cast<std::uint8_t>(logged_on_player);
    hidden_ = 2;
    visibility_ = 2;
  } else {
    deck.owner = owner_hidden_to_all;
    seen_by_ = 201;
    hidden_ = 2;
    visibility_ = 1;
  }
  // The deck's card classes are kept by whoever keeps the deck now.
  if (existing_)
    for (std::size_t k = 0, end = class_end_index(); k < end; ++k)
      if (card_class_of_deck(static_cast<int>(k), deck_))
        class_array[k].owner = static_cast<std::uint8_t>(card_class_owner(deck.owner));
  // Example, new deck with symbols_ 5 and q 2: symbol 0 becomes the back with no cards, and
  // symbols 1 to 4 get 2 cards each, 8 in all.
  if (standard.checked()) {
    const int q = updown_1.position();
    if (!existing_) {
      for (int i = 0; i < symbols_ && !failed_; ++i) {
        const int cls = new_class(i);
        if (cls < 0) break;
        if (i == 0)
          card_back_class[deck_] = cls;
        else
          add_cards(cls, q);
      }
    } else {
      // Starts just past the back, which on_create ensured is one of this deck's classes, so the
      // back itself gets no cards.
      for (std::size_t k = static_cast<std::size_t>(card_back_class[deck_]) + 1, end = class_end_index(); k < end; ++k)
        if (card_class_of_deck(static_cast<int>(k), deck_)) add_cards(static_cast<int>(k), q);
    }
    close(1);
    return;
  }
  // Custom: the upper choices are fixed from now on, and Add Card becomes the default button.
  set_height(full_height_);
  textb_1.set_read_only(true);
  textb_2.set_read_only(true);
  textb_1.set_back_color(wfc::rgb(192, 192, 192));
  textb_2.set_back_color(wfc::rgb(192, 192, 192));
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&updown_1, &standard, &optb_1, &all_hidden,
                                                              &known_to_player, &known_to_all, &cancel, &mainok})
    c->enable(false);
  label_1.set_text_color(wfc::rgb(128, 128, 128));
  label_2.set_text_color(wfc::rgb(0, 0, 0));
  frame_1.hide();
  mainok.set_default(false);
  add_this_card.set_default(true);
  // A new deck makes its back, then the class of symbol 1; a set holding only a back gives -1 and
  // closes.
  if (!existing_) {
    const int back = new_class(0);
    if (back < 0) {
      close(1);
      return;
    }
    card_back_class[deck_] = back;
    current_symbol_ = 1;
    current_class_ = current_symbol_ < symbols_ ? new_class(current_symbol_) : -1;
  } else {
    // Starting from the back, the walk moves to the deck's first class after it.
    current_class_ = card_back_class[deck_];
    next_existing_class();
  }
  // No card is left to offer. upper_done_ is already set, so closing keeps the chosen owner and
  // still records the deck.
  if (current_class_ < 0) {
    close(1);
    return;
  }
  show_current();
}

// Moves to the next class above the current one that belongs to this deck, skipping the classes of
// other decks, or to -1 past the last.
void set_num_cards_to_add_form::next_existing_class() {
  for (std::size_t k = static_cast<std::size_t>(current_class_) + 1, end = class_end_index(); k < end; ++k)
    if (card_class_of_deck(static_cast<int>(k), deck_)) {
      current_class_ = static_cast<int>(k);
      return;
    }
  current_class_ = -1;
}

// For a new deck a class is made only when it is reached, so closing midway leaves only the
// classes reached so far.
void set_num_cards_to_add_form::add_card_pressed() {
  if (current_class_ < 0) return;
  add_cards(current_class_, qty_to_add.position());
  if (existing_) {
    next_existing_class();
  } else {
    ++current_symbol_;
    current_class_ = current_symbol_ < symbols_ ? new_class(current_symbol_) : -1;
  }
  if (current_class_ < 0) {
    close(1);
    return;
  }
  show_current();
}

// strnlen bounds the name by its field, so a name that fills the field needs no terminator.
void set_num_cards_to_add_form::show_current() {
  const class_struct* c = class_at(current_class_);
  card_name.set_text(c ? wfc::WString(std::string(c->name, strnlen(c->name, sizeof c->name))) : wfc::WString());
  frame_4.invalidate();
}

// When the picture cannot be drawn, the area is left as it was.
void set_num_cards_to_add_form::paint_current() {
  if (current_class_ < 0) return;
  const wfc::Rect r = frame_4.rect();
  gdi::Bitmap picture;
  if (!draw_class_picture(picture, current_class_, r.width, r.height)) return;
  gdi::copy_to_paint_area(picture, picture.bounds(), frame_4, 0, 0, true);
}

// on_create reads the deck and pool from dialog_param and dialog_param2, so the caller sets them
// before this runs.
void run_set_num_cards_to_add_form() {
  set_num_cards_to_add_form dialog;
  dialog.create(services().main_window());
}

}  // namespace kvrgame
