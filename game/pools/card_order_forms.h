#pragma once
// The two order dialogs: a deck's (cards put on top or bottom, the rest shuffled into the open places, and
// a cancelled dialog shuffles the whole deck, whose order it has shown) and a hand's (cards put in order,
// the rest after them in their order; a cancel changes nothing).

#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_card_order_in_deck_form;
extern const wfc::DialogTemplate ID_set_card_order_in_hand_form;

// The order dialogs' work, without the form.
struct card_order {
  std::vector<int> current;  // the pool's cards at opening; -1 where taken out
  std::vector<int> slots;    // the new order; -1 for an open slot
  // Deck: the i-th card still in the current list goes to the top (first open slot, the others moving
  // down) or to the bottom (last open slot, the others moving up).
  void deck_place(int i, bool top);
  // Hand: the i-th entry of the current list into the first open slot; slot i back after the cards left.
  void hand_place(int i);
  void hand_return(int slot);
};

// Applies a deck's order on close: unsaved, the whole deck is shuffled (after the notice). Records every
// move and the "Deck Sorted" action.
void finish_deck_order(int pool, card_order order, bool saved);
// Applies a hand's saved order: the cards left follow in their order.
void finish_hand_order(card_order order);

// What the two order dialogs share: the current and the new order with their labels, Save and Cancel, and
// the order being made.
class card_order_form : public wfc::Form {
 public:
  wfc::ListBox oldlist, newlist;
  wfc::Label label_4, label_2, label_1, label_5, label_3;
  wfc::PushButton ok, cancel;
  wfc::Label pictb_1;
  wfc::Frame frame_1;

 protected:
  explicit card_order_form(const wfc::DialogTemplate& t);
  // The cards of pool_ as they stand (its count brought up to date) with every new place open, under
  // `caption`.
  void start_order(const std::string& caption);
  int pool_ = -1;
  card_order order_;
  bool saved_ = false;
};

class set_card_order_in_deck_form : public card_order_form {
 public:
  set_card_order_in_deck_form();
  wfc::RadioButton top, bottom;

 private:
  bool on_create();
  void refill();
};

class set_card_order_in_hand_form : public card_order_form {
 public:
  set_card_order_in_hand_form();

 private:
  bool on_create();
  void refill();
};

void run_set_card_order_in_deck_form();
void run_set_card_order_in_hand_form();

}  // namespace kvrgame
