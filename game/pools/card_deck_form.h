#pragma once
// "Card Decks": the game's decks with their owners and card counts; makes new decks and opens the window of
// one deck or of all.

#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_card_deck_form;

// A deck's line: its name, owner and number of cards.
std::string deck_list_line(int pool);

class card_deck_form : public wfc::Form {
 public:
  card_deck_form();
  wfc::ListBox decklist;
  wfc::PushButton cb_1;
  wfc::PushButton cb_2;
  wfc::PushButton cb_3;
  wfc::PictureBox pictb_1;
  wfc::Label label_1;
  wfc::Frame frame_1, frame_2, frame_3;

 private:
  bool on_create();
  void refill();
  std::vector<int> pools_;
};

void run_card_deck_form();

}  // namespace kvrgame
