/*
 * A modal picker for the card functions: card_action decides what it lists and receives what was
 * chosen. On opening it lists hands when card_action is 1 or 2, decks otherwise. A pick with
 * card_action 1, 3, 5 or 6 stores the line's pool or card in card_action and closes. A pick with 2
 * or 4 turns the same dialog into a list of that pool's cards and sets card_action to 5 or 6, so
 * the next pick returns a card. Cancel, and a failed create in run_generic_list_form, leave -1.
 */
#include "game/pools/generic_list_form.h"

#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/random.h"
#include "game/pieces/rules/keepers.h"
#include "game/pools/card_pictures.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame {

namespace {
enum : int { id_lb = 101, id_ok, id_cancel, id_random_button, id_pictb_1, id_label_1, id_frame_1 };
// Where the picker stood when it last closed, for the rest of the run.
wfc::Rect kept_rect{};
bool rect_kept = false;
}  // namespace

const wfc::DialogTemplate ID_generic_list_form{
    "ID_generic_list_form",
    "Generic List Form",
    {0, 0, 220, 190},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_lb, "lb", wfc::list_box, {8, 30, 204, 126}, "", {}},
     {id_ok, "ok", wfc::push_button, {8, 164, 60, 18}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {80, 164, 60, 18}, "Cancel", wfc::cancel_button},
     {id_random_button, "random_button", wfc::push_button, {152, 164, 60, 18}, "Random", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {8, 4, 24, 22}, "", wfc::scaled},
     {id_label_1, "label_1", wfc::label, {36, 8, 176, 14}, "", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 26, 212, 134}, "", {}}}};

generic_list_form::generic_list_form()
    : wfc::Form(ID_generic_list_form, wfc::FormKind::modal),
      lb(*this, id_lb),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      random_button(*this, id_random_button),
      pictb_1(*this, id_pictb_1),
      label_1(*this, id_label_1),
      frame_1(*this, id_frame_1) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  bind(wfc::ev::close, [this](wfc::Event&) {
    // Saved on every close, whether by OK, Cancel or the close box, so the next opening reappears
    // in the same place.
    kept_rect = rect();
    rect_kept = true;
    return false;
  });
  lb.bind(wfc::ev::select_change, [this](wfc::Event&) {
    ok.enable(lb.selected() >= 0);
    return true;
  });
  lb.bind(wfc::ev::double_click, [this](wfc::Event&) {
    pick(lb.selected());
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    pick(lb.selected());
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    // -1 in card_action is how the caller learns that nothing was chosen.
    card_action = -1;
    close(2);
    return true;
  });
  random_button.bind(wfc::ev::click, [this](wfc::Event&) {
    // random_ keeps pick from overwriting this position value with the first/middle/last code it
    // computes for a hand pick.
    card_pick_position = 82;
    random_ = true;
    // An empty list leaves nothing to draw, so the dialog ends as if cancelled.
    if (lb.count() == 0) {
      card_action = -1;
      close(2);
      return true;
    }
    const int line = random_below(lb.count());
    lb.set_selected(line);
    pick(line);
    return true;
  });
}

bool generic_list_form::on_create() {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  for (wfc::PushButton* b : {&ok, &cancel, &random_button}) b->set_font("12.MS Sans Serif.Bold");
  if (rect_kept) set_rect(kept_rect);
  label_1.set_text("Double-click or highlight and click OK");
  // Only card_action 1 and 2 work on hands; 3, 4, 5 and 6 show decks.
  const bool hands = card_action == 1 || card_action == 2;
  set_caption(hands ? "Select Hand" : "Select Deck");
  pictb_1.set_picture(hands ? hand_picture() : deck_picture());
  list_pools(hands);
  // With more than one line, OK waits for a selection. With no line at all, pick(0) returns at its
  // range check, and the empty list stays open.
  if (lb.count() > 1) {
    ok.enable(false);
  } else {
    // A single hand or deck is taken without asking.
    lb.set_selected(0);
    pick(0);
  }
  return false;
}

void generic_list_form::list_pools(bool hands) {
  lb.clear();
  line_data_.clear();
  // Cards are taken only from a deck or hand the player may use: another player's cards are not his to see.
  const bool taking = card_action == 2 || card_action == 4;
  for (int p : hands ? hand_pools() : deck_pools()) {
    // When cards are being taken, hands need the keep right and decks need the play right on the
    // pool; a pool failing the check gets no line.
    if (taking && !may_change(Thing::pool_of(p), hands ? Change::keep : Change::play)) continue;
    const pool_struct& pool = pool_array[static_cast<std::size_t>(p)];
    std::string line = pool_name(p);
    if (hands) {
      const std::string owner = pool.owner == 200 ? "All" : pool.owner == 201 ? "None" : owner_text(pool.owner);
      line += " (" + owner + ")  " + std::to_string(pool.count) + (pool.count == 1 ? " card" : " cards");
    } else {
      line += "  " + std::to_string(pool.count) + (pool.count == 1 ? " card" : " cards");
    }
    lb.add(wfc::WString(line));
    // line_data_ stays parallel to the list box, so line i's pool number is line_data_[i].
    line_data_.push_back(p);
  }
  random_button.enable(true);
}

void generic_list_form::list_cards(int pool) {
  lb.clear();
  line_data_.clear();
  // Only cards the pool holds: a card that went onto the board keeps the pool as no location of its own.
  for (int card : cards_of_pool(pool)) {
    lb.add(wfc::WString(card_class_name(card)));
    line_data_.push_back(card);
  }
  random_button.enable(lb.count() > 1);
  ok.enable(false);
}

void generic_list_form::pick(int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= line_data_.size()) return;
  if (!random_) card_pick_position = line == 0 ? 0 : line + 1 == lb.count() ? 2 : 1;
  random_ = false;
  const int data = line_data_[static_cast<std::size_t>(line)];
  switch (card_action) {
    case 1:
    case 3:
    case 5:
    case 6:
      card_action = data;
      close(1);
      return;
    // This is the first step of a two-step pick. card_action changes from 2 to 5 or from 4 to 6
    // before the cards are listed, so the following pick takes the closing branch above.
    case 2:
    case 4:
      set_caption(card_action == 2 ? "Select Card From Hand" : "Select Card From Deck");
      card_action = card_action == 2 ? 5 : 6;
      list_cards(data);
      return;
    default:
      return;
  }
}

void run_generic_list_form() {
  generic_list_form dialog;
  // A negative result from create means the dialog never ran, so the caller sees a cancel.
  if (dialog.create(services().main_window()) < 0) card_action = -1;
}

}  // namespace kvrgame
