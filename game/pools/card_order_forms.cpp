/*
 * Holds the work of the two card order dialogs and the forms built over it. card_order keeps two
 * vectors of card numbers: the pool's cards as they stood at opening (current) and the new order
 * (slots), with -1 marking a taken card or an open slot. deck_place, hand_place and hand_return
 * move one card between the two. Both forms fill the vectors in start_order, let double-clicks
 * move cards, and pass the result to finish_deck_order or finish_hand_order from their close
 * handler, which reads the saved_ flag that Save sets. The deck form finishes on every close, so
 * Cancel also changes the deck's order.
 */
#include "game/pools/card_order_forms.h"

#include <algorithm>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_card_actions.h"

namespace kvrgame {

namespace {
enum : int { id_oldlist = 101, id_newlist, id_label_4, id_label_2, id_label_1, id_label_5, id_label_3, id_top,
             id_bottom, id_ok, id_cancel, id_pictb_1, id_frame_1 };

// Builds both templates from one list. deck=true changes the labels' words and adds the Top/Bottom
// radio buttons, so id_top and id_bottom exist only in the deck template, and only the deck form
// builds members on them.
std::vector<wfc::ControlTemplate> order_controls(bool deck) {
  const std::string what = deck ? "Deck" : "Card";
  std::vector<wfc::ControlTemplate> c{
      {id_oldlist, "oldlist", wfc::list_box, {8, 20, 130, 150}, "", {}},
      {id_newlist, "newlist", wfc::list_box, {150, 20, 130, 150}, "", {}},
      {id_label_4, "label_4", wfc::label, {8, 8, 130, 10}, "Current " + what + " Order", {}},
      {id_label_2, "label_2", wfc::label, {150, 8, 130, 10}, "New " + what + " Order", {}},
      {id_label_1, "label_1", wfc::label, {8, 172, 130, 20}, "Double Click to move a card to top/bottom of new order.",
       wfc::word_wrap},
      {id_label_5, "label_5", wfc::label, {150, 172, 130, 20},
       deck ? "Double Click to return card to its original order."
            : "Double Click to return card to the Current (unsorted) order list.",
       wfc::word_wrap},
      {id_label_3, "label_3", wfc::label, {8, 194, 272, 20},
       deck ? "NOTE:  Un-selected Cards will be shuffled randomly into the \"open\" positions in the new deck order."
            : "NOTE:  Un-selected Cards will be placed into the \"open\" positions in their current order.",
       wfc::word_wrap}};
  if (deck) {
    c.push_back({id_top, "top", wfc::radio_button, {8, 218, 70, 12}, "Put on TOP", wfc::group});
    c.push_back({id_bottom, "bottom", wfc::radio_button, {80, 218, 70, 12}, "Put on BOTTOM", {}});
  }
  c.push_back({id_ok, "ok", wfc::push_button, {150, 216, 64, 16}, "Save New Order", wfc::default_button});
  c.push_back({id_cancel, "cancel", wfc::push_button, {220, 216, 60, 16}, "Cancel", wfc::cancel_button});
  // pictb_1 is an empty 8-by-10 label between the two lists, not a picture box.
  c.push_back({id_pictb_1, "pictb_1", wfc::label, {140, 80, 8, 10}, "", {}});
  c.push_back({id_frame_1, "frame_1", wfc::etched_frame, {4, 4, 280, 208}, "", {}});
  return c;
}

// Returns the index in `current` of its i-th entry that is not -1, counting from 0, or -1 when
// there are fewer such entries. Example: current {5, -1, 7, 9} with i = 1 gives 2 (card 7). This
// maps a line of the deck's old list, which skips taken cards, back to a place in `current`.
int nth_left(const std::vector<int>& current, int i) {
  for (std::size_t k = 0; k < current.size(); ++k)
    if (current[k] >= 0 && i-- == 0) return static_cast<int>(k);
  return -1;
}
}  // namespace

// Both templates share size, frame and font; they differ only by order_controls(deck).
const wfc::DialogTemplate ID_set_card_order_in_deck_form{"ID_set_card_order_in_deck_form", "Deck Order",
                                                         {0, 0, 288, 238}, wfc::modal_frame, "8.MS Sans Serif",
                                                         order_controls(true)};
const wfc::DialogTemplate ID_set_card_order_in_hand_form{"ID_set_card_order_in_hand_form", "Hand Order",
                                                         {0, 0, 288, 238}, wfc::modal_frame, "8.MS Sans Serif",
                                                         order_controls(false)};

// The card is marked taken in `current` before an open slot is looked for.
void card_order::deck_place(int i, bool to_top) {
  const int k = nth_left(current, i);
  if (k < 0) return;
  const int card = current[static_cast<std::size_t>(k)];
  current[static_cast<std::size_t>(k)] = -1;
  const int n = static_cast<int>(slots.size());
  // Example to top: from slots {3, -1, -1}, open is 1; slot 0 moves down into it, giving {3, 3,
  // -1}, and then the card goes first: {card, 3, -1}. A card put on top later stands above those
  // put there before.
  if (to_top) {
    int open = 0;
    while (open < n && slots[static_cast<std::size_t>(open)] >= 0) ++open;
    if (open == n) return;
    for (int s = open; s > 0; --s) slots[static_cast<std::size_t>(s)] = slots[static_cast<std::size_t>(s - 1)];
    slots[0] = card;
  } else {
    int open = n - 1;
    while (open >= 0 && slots[static_cast<std::size_t>(open)] >= 0) --open;
    if (open < 0) return;
    for (int s = open; s < n - 1; ++s) slots[static_cast<std::size_t>(s)] = slots[static_cast<std::size_t>(s + 1)];
    slots[static_cast<std::size_t>(n - 1)] = card;
  }
}

// In the hand dialog a -1 is only ever added at the end (erase, then push_back), and cards fill
// the first -1. So the cards always form a prefix of each vector, and list line i is entry i.
// Example: current {5, 7, 9} with i = 1 gives current {5, 9, -1}, and card 7 goes into the first
// open slot.
void card_order::hand_place(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= current.size() || current[static_cast<std::size_t>(i)] < 0) return;
  const int card = current[static_cast<std::size_t>(i)];
  current.erase(current.begin() + i);
  current.push_back(-1);
  for (int& s : slots)
    if (s < 0) {
      s = card;
      return;
    }
}

// Mirrors hand_place: the card leaves its slot, the slots after it move up one, and the card goes
// into the first -1 of `current`, which lies after every card still there.
void card_order::hand_return(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() || slots[static_cast<std::size_t>(slot)] < 0) return;
  const int card = slots[static_cast<std::size_t>(slot)];
  slots.erase(slots.begin() + slot);
  slots.push_back(-1);
  for (int& c : current)
    if (c < 0) {
      c = card;
      return;
    }
}

// order is taken by value, so the form's own order_ is not changed.
void finish_deck_order(int pool, card_order order, bool saved) {
  cancel_card_wait();
  // When unsaved, every card of the pool is put back in `current` and every slot is opened, so the
  // shuffle below covers the whole deck.
  if (!saved) {
    info_box("Mandatory Deck Shuffle",
             "Because this deck's current card order has been revealed, \n\rthe entire deck will now be "
             "automatically shuffled.");
    order.current = cards_of_pool(pool);
    order.slots.assign(order.current.size(), -1);
  }
  // These are taken before the shuffle: flags bit 1 means the top slot was chosen, bit 2 the
  // bottom slot, and placed counts the chosen slots. Example: 10 slots, with two cards put on top
  // and one on bottom, gives flags 3, placed 3, n 10. When unsaved, flags and placed are both 0.
  const int n = static_cast<int>(order.slots.size());
  int flags = 0, placed = 0;
  if (n > 0 && order.slots.front() >= 0) flags |= 1;
  if (n > 0 && order.slots.back() >= 0) flags |= 2;
  for (int s : order.slots)
    if (s >= 0) ++placed;
  shuffle_into_open_slots(order.slots, order.current);
  apply_card_order(order.slots);
  replay_record_deck_sorted(pool, placed, n, flags);
}

// Fills each open slot, in slot order, with the next card still in `current`. Example: slots {7,
// -1, -1} and current {5, -1, 9} give {7, 5, 9}. It stops when the slots run out.
void finish_hand_order(card_order order) {
  std::size_t next = 0;
  for (int card : order.current) {
    if (card < 0) continue;
    while (next < order.slots.size() && order.slots[next] >= 0) ++next;
    if (next == order.slots.size()) break;
    order.slots[next] = card;
  }
  apply_card_order(order.slots);
}

card_order_form::card_order_form(const wfc::DialogTemplate& t)
    : wfc::Form(t, wfc::FormKind::modal),
      oldlist(*this, id_oldlist), newlist(*this, id_newlist), label_4(*this, id_label_4), label_2(*this, id_label_2),
      label_1(*this, id_label_1), label_5(*this, id_label_5), label_3(*this, id_label_3), ok(*this, id_ok),
      cancel(*this, id_cancel), pictb_1(*this, id_pictb_1), frame_1(*this, id_frame_1) {
  // Save marks the order as saved before closing; the derived forms' close handlers read saved_.
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    saved_ = true;
    close(1);
    return true;
  });
  // Cancel leaves saved_ false.
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(2);
    return true;
  });
}

// Writes the number of cards found into the pool's stored count, and makes one open slot per card,
// so both vectors have the same length.
void card_order_form::start_order(const std::string& caption) {
  order_.current = cards_of_pool(pool_);
  if (pool_exists(pool_)) pool_array[static_cast<std::size_t>(pool_)].count = static_cast<int>(order_.current.size());
  order_.slots.assign(order_.current.size(), -1);
  set_caption(wfc::WString(caption));
}

set_card_order_in_deck_form::set_card_order_in_deck_form()
    : card_order_form(ID_set_card_order_in_deck_form), top(*this, id_top), bottom(*this, id_bottom) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Runs on every close, whether Save, Cancel or any other; when unsaved, finish_deck_order
  // shuffles the whole deck.
  bind(wfc::ev::close, [this](wfc::Event&) {
    finish_deck_order(pool_, order_, saved_);
    return false;
  });
  // Keeps the old list's scroll position, cut to its shortened length, and scrolls the new list to
  // where the card went: the first line for top, the last line for bottom.
  oldlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    const int line = oldlist.selected();
    if (line < 0) return true;
    const bool to_top = top.checked();
    const int first = oldlist.top_index();
    order_.deck_place(line, to_top);
    refill();
    oldlist.set_top_index(std::min(first, oldlist.count()));
    newlist.set_top_index(to_top ? 0 : std::max(0, newlist.count() - 1));
    return true;
  });
}

bool set_card_order_in_deck_form::on_create() {
  // The deck dialog reads the deck number from dialog_param and the pool from dialog_param2, as
  // the deck window sets them. The hand dialog reads them the other way round.
  const int deck = dialog_param;
  pool_ = dialog_param2;
  start_order("Deck " + std::to_string(deck + 1) + ": " + pool_name(pool_));
  top.set_checked(true);
  refill();
  return false;
}

void set_card_order_in_deck_form::refill() {
  oldlist.clear();
  newlist.clear();
  for (int c : order_.current)
    if (c >= 0) oldlist.add(wfc::WString(card_class_name(c)));
  // Every slot shows a line, open ones as "Open", so new-list line n is slot n.
  for (int s : order_.slots) newlist.add(s < 0 ? wfc::WString("Open") : wfc::WString(card_class_name(s)));
}

set_card_order_in_hand_form::set_card_order_in_hand_form() : card_order_form(ID_set_card_order_in_hand_form) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Without Save the hand is left untouched.
  bind(wfc::ev::close, [this](wfc::Event&) {
    if (saved_) {
      cancel_card_wait();
      finish_hand_order(order_);
    }
    return false;
  });
  oldlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    const int line = oldlist.selected();
    if (line < 0) return true;
    const int first = oldlist.top_index();
    // The card goes into the first open slot; the new list scrolls to show it with the lines above.
    const auto open = std::find(order_.slots.begin(), order_.slots.end(), -1);
    const int slot = static_cast<int>(open - order_.slots.begin());
    order_.hand_place(line);
    refill();
    oldlist.set_top_index(std::min(first, oldlist.count()));
    newlist.set_top_index(slot < 8 ? 0 : slot - 6);
    return true;
  });
  // A double-click on no line passes -1, which hand_return ignores.
  newlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    order_.hand_return(newlist.selected());
    refill();
    return true;
  });
}

bool set_card_order_in_hand_form::on_create() {
  pool_ = dialog_param;
  const int hand = dialog_param2;
  start_order("Hand " + std::to_string(hand + 1) + ": " + pool_name(pool_));
  refill();
  return false;
}

void set_card_order_in_hand_form::refill() {
  oldlist.clear();
  newlist.clear();
  for (int c : order_.current)
    if (c >= 0) oldlist.add(wfc::WString(card_class_name(c)));
  // Only the first open slot reads "** PLACE CARD HERE **"; that is the slot hand_place fills
  // next.
  bool first_open = true;
  for (int s : order_.slots) {
    if (s >= 0) {
      newlist.add(wfc::WString(card_class_name(s)));
    } else {
      newlist.add(first_open ? "** PLACE CARD HERE **" : "Open");
      first_open = false;
    }
  }
}

// Each runner builds its form as a local, destroyed when create returns. The dialog parameters
// must be set before the call.
void run_set_card_order_in_deck_form() {
  set_card_order_in_deck_form dialog;
  dialog.create(services().main_window());
}

void run_set_card_order_in_hand_form() {
  set_card_order_in_hand_form dialog;
  dialog.create(services().main_window());
}

}  // namespace kvrgame
