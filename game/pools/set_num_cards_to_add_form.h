#pragma once
// "Add Cards to the New Deck": names a deck, sets who sees its cards, makes one card class per card of its
// set (the card back first) and puts the chosen number of each card into it, the same number of each or
// one card after another. dialog_param: the deck number (0 to 19); dialog_param2: its pool.

#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_set_num_cards_to_add_form;

class set_num_cards_to_add_form : public wfc::Form {
 public:
  set_num_cards_to_add_form();
  wfc::Label label_2;
  wfc::Edit textb_2;
  wfc::RadioButton standard;
  wfc::Edit textb_1;
  wfc::UpDown updown_1;
  wfc::RadioButton optb_1;
  wfc::RadioButton all_hidden, known_to_player, known_to_all;
  wfc::Label label_1;
  wfc::PushButton mainok;
  wfc::PushButton cancel;
  wfc::Label label_3;
  wfc::Label card_name;
  wfc::PaintArea frame_4;
  wfc::Label label_4;
  wfc::Edit card_qty_text;
  wfc::UpDown qty_to_add;
  wfc::PushButton add_this_card;
  wfc::Frame frame_1, frame_2, frame_3, frame_5, frame_6, frame_7;

 private:
  bool on_create();
  void ok_pressed();
  void add_card_pressed();
  // Makes `count` cards of class cls; false when the piece table is full.
  void add_cards(int cls, int count);
  int new_class(int symbol);
  void next_existing_class();
  void show_current();
  void paint_current();

  int deck_ = 0;
  int pool_ = -1;
  int symbols_ = 0;
  bool existing_ = false;
  // The deck is the player's own and he makes none of the game's: its cards stay known to him only.
  bool own_only_ = false;
  int current_class_ = -1;
  int current_symbol_ = 0;
  int full_height_ = 0;
  int visibility_ = 1;
  int seen_by_ = 201;
  int hidden_ = 2;
  bool cancelled_ = false;
  bool upper_done_ = false;  // OK pressed in the upper part
  bool failed_ = false;      // a class could not be made: nothing more is made
};

void run_set_num_cards_to_add_form();

}  // namespace kvrgame
