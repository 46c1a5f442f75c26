#pragma once
// The windows of the decks and hands, which live as long as the game: one modeless window per deck and per
// hand, kept in deck_forms and hand_forms by deck and hand number. Their close boxes only hide them.

#include <string>

#include "game/pieces/rules/keepers.h"
#include "game/pools/tables/card_decks.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_deck_form;
extern const wfc::DialogTemplate ID_card_hand_form;

// The window of one deck: deal, shuffle, order, play the top card, gather the board's cards, empty, rename
// and refill it. Made with dialog_param = the deck number; a number that names no deck closes it.
class deck_form : public wfc::Form {
 public:
  deck_form();
  int deck_number = -1;
  int pool_index = -1;
  void show_caption();
  // Recounts the deck and shows the count line.
  void refresh_count();
  // What the back's frame says instead of the back: "" while the deck's card files are loaded.
  const std::string& back_notice() const { return back_notice_; }

  wfc::Label label_1;
  wfc::PictureButton deal;
  wfc::PictureButton shuffle;
  wfc::PictureButton sort_cards;
  wfc::PictureButton play_top_card;
  wfc::PictureBox pictb_1;
  wfc::PaintArea frame_1;
  wfc::Frame frame_2;
  wfc::Frame frame_3;
  wfc::CheckBox faceup;
  wfc::PictureButton delete_cards;
  wfc::PictureButton pick_up_all;
  wfc::PictureButton rename_this_deck;
  wfc::PictureButton add_new_cards;

 private:
  bool on_create();
  void paint_back();
  void play_top();
  // True, after the box that says so, when the logged-on player may not use this deck as `how` says: play
  // (deal, shuffle, draw) from a deck no one player owns is every player's, the rest of it the game's.
  bool refused(Change how = Change::keep);
  // What a change of the deck's cards, order or name asks: for a deck no one player owns, in a game without
  // a gamemaster, every other player's agreement to `change`. True when the change may go ahead.
  bool agreed(const std::string& change);
  // Records `change` of a deck no one player owns.
  void record_games_change(const std::string& change);
  std::string deck_text() const;
  // The buttons enabled for a player who may use the deck, disabled for the others.
  void show_use();
  void show_face_setting();
  std::string back_notice_;
};

// The window of one hand: its cards, and the transfers between the hand, the decks, the other hands and
// the board. Made with dialog_param = the hand's pool index and dialog_param2 = its hand number.
class card_hand_form : public wfc::Form {
 public:
  card_hand_form();
  int pool_index = -1;
  int hand_number = -1;
  int owner_at_opening = 0;
  void show_caption();
  // Lists the hand's cards as the logged-in player may see them.
  void fill_list();
  // The card of the selected line (the only line when there is one), or -1 after the error box.
  int selected_card();

  wfc::ListBox cardlist;
  wfc::Label label_1;
  wfc::CheckBox faceup;
  wfc::PictureButton return_card_to_deck;
  wfc::PictureButton take_card_from_deck;
  wfc::PictureButton sort_cards_in_hand;
  wfc::PictureButton give_card_to_other_hand;
  wfc::PictureButton play_card_to_board;
  wfc::PictureButton take_card_from_other_hand;
  wfc::PictureButton rename_hand;
  wfc::PictureButton delete_hand;
  wfc::PictureButton pick_up_all;
  wfc::Frame frame_1;
  wfc::Frame frame_2;
  wfc::Frame frame_3;

 private:
  bool on_create();
  // True, after the box that says so, when the logged-on player may not use this hand as `how` says.
  bool refused(Change how = Change::keep);
  void show_face_setting();
  void play_card();
  void take_from(int mode);
  void give_to(int mode);
  void remove_hand();
  // After a transfer: the other pool's window is told, this one refreshed, the action recorded.
  void transferred(int card, int other, int sub_kind);
};

extern deck_form* deck_forms[max_decks];
extern card_hand_form* hand_forms[max_hands];

// Set by a deck or hand window before it posts to the main window: the card waiting to be placed (message
// 1), or the deck or hand that gathers the board's cards (messages 10, 11).
extern int card_pile_index;
// The deck or hand window that started the current card action; null when none.
extern deck_form* active_deck_form;
extern card_hand_form* active_hand_form;

// Opens (or raises) the window of deck number n (0 to 19) or of the hand at `pool` with hand number n.
void open_deck_window(int n);
void open_hand_window(int pool, int n);
// Posts `value` to the deck or hand window of a pool when it is open.
void post_to_pool_window(int pool, int value);

// Closes every open deck and hand window. Changing which pool a deck or hand is must close them: each
// holds the pool index it was opened with.
void close_card_windows();

// The font a card window's button picture of `width` pixels writes `label` in: the largest that fits.
std::string card_label_font(const std::string& label, int width);

// No windows, symbols or pictures, as the program starts.
void reset_card_windows();

}  // namespace kvrgame
