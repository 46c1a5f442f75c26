/*
 * Runs the modeless window for one card deck and the one for one hand, with the shared bookkeeping
 * around them. Windows are kept in deck_forms and hand_forms by deck or hand number.
 * open_card_window makes each one on first request and afterwards only shows it again, since the
 * close box hides it; close_all_card_windows deletes them all. Every command first checks the
 * player's right to the pool (refused), then acts through the pool and card functions and records
 * to the replay. Board actions set card_pile_index and the active window, then post a value to the
 * main window, which finishes them; posting value 1 to another card window brings its list and
 * counts up to date.
 */
#include "game/pools/card_windows.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/record_keeping.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_order_forms.h"
#include "game/pools/card_pictures.h"
#include "game/pools/cards.h"
#include "game/pools/deal_cards_form.h"
#include "game/pools/generic_list_form.h"
#include "game/pools/set_num_cards_to_add_form.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/view/symbol_picture.h"
#include "game/view/view_state.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

// Owned windows, one per deck number and one per hand number. Each stays null until first opened,
// and close_all_card_windows deletes them and nulls them again.
deck_form* deck_forms[max_decks] = {};
card_hand_form* hand_forms[max_hands] = {};
// Read by the main window after a post: it holds a pool index for Pick Up All and a card number
// when a card is played.
int card_pile_index = -1;
// The window whose command the main window is finishing. It is set just before posting and cleared
// when all windows are deleted.
deck_form* active_deck_form = nullptr;
card_hand_form* active_hand_form = nullptr;

namespace {

// Deck window control ids. The hand window's ids below start again at 101; each set belongs to its
// own template.
enum : int {
  id_label_1 = 101,
  id_deal,
  id_shuffle,
  id_sort_cards,
  id_play_top_card,
  id_pictb_1,
  id_frame_1,
  id_frame_2,
  id_frame_3,
  id_faceup,
  id_delete_cards,
  id_pick_up_all,
  id_rename_this_deck,
  id_add_new_cards,
};

enum : int {
  id_cardlist = 101,
  id_hand_label_1,
  id_hand_faceup,
  id_return_card_to_deck,
  id_take_card_from_deck,
  id_sort_cards_in_hand,
  id_give_card_to_other_hand,
  id_play_card_to_board,
  id_take_card_from_other_hand,
  id_rename_hand,
  id_delete_hand,
  id_hand_pick_up_all,
  id_hand_frame_1,
  id_hand_frame_2,
  id_hand_frame_3,
};

// Does nothing when there is no main window; what each value means is up to the main window.
void post_to_main(int value) {
  if (wfc::Form* main = services().main_window()) main->post_message(value);
}

void raise_main() {
  if (wfc::Form* main = services().main_window()) main->bring_to_top();
}

// A window hidden by its close box is shown again before it is raised.
void raise(wfc::Form& f) {
  f.show();
  f.bring_to_top();
}

// The window's commands are the players' as much as the main window's are: each begins by ending a move on
// the board that has shown someone a hidden piece, where it reached and on record, so that nothing the
// command does (a card played, a card given) takes the move back or leaves it unrecorded. Bound last, so
// run first.
void end_move_that_showed_before(std::initializer_list<wfc::EventTarget*> controls, int event_id) {
  for (wfc::EventTarget* c : controls)
    c->bind(event_id, [](wfc::Event&) {
      services().end_move_that_showed();
      // Returns false, leaving the event to the command's own handler.
      return false;
    });
}

// Always returns false, so a caller can show the box inside an expression that gives its own
// failure value.
bool top_card_error() {
  error_box("Top Card Not Found!",
            "An unidentified error has prevented the top card from being accessed.  Operation aborted.");
  return false;
}

// Where a card stands among the cards of its pool: 0 the top, 2 the bottom, 1 between.
std::uint8_t place_in_pool(int card, int pool) {
  // Example: with cards {4, 8, 2}, card 4 gives 0, card 8 gives 1 and card 2 gives 2; a one-card
  // pool gives 0. A card that is not found gives 1, unless the pool is empty.
  const std::vector<int> cards = cards_of_pool(pool);
  const auto at = std::find(cards.begin(), cards.end(), card) - cards.begin();
  if (at == 0) return 0;
  return static_cast<std::size_t>(at) + 1 == cards.size() ? 2 : 1;
}

// The edit reads and writes the shared entered_text, so the current name is put there first. The
// new name is stored at once without any check; callers put the old name back if the change is not
// agreed.
std::string rename_pool(int pool) {
  entered_text = wfc::WString(pool_name(pool));
  services().edit_text("Edit Name/Text");
  set_pool_name(pool, entered_text.bytes());
  return pool_name(pool);
}

// The buttons' pictures carry their labels, drawn once for the run at each button size: a picture as large
// as its button less its edge, the label in the largest font that fits it whole.
int label_picture(const std::string& label, int width, int height) {
  // The number is 7400 plus the key's place in `drawn`, so each label and size keeps one number
  // for the run. Example: a 70-by-20 button labelled DEAL gives key "DEAL|64x14". A known key
  // whose bitmap is no longer registered is drawn again under its old number.
  static std::vector<std::string> drawn;
  constexpr int first_id = 7400;
  width = std::max(8, width - 6);
  height = std::max(8, height - 6);
  const std::string key = label + "|" + std::to_string(width) + "x" + std::to_string(height);
  auto at = std::find(drawn.begin(), drawn.end(), key);
  const int id = first_id + static_cast<int>(at - drawn.begin());
  if (at != drawn.end() && wfc::has_bitmap(id)) return id;
  if (at == drawn.end()) drawn.push_back(key);
  gdi::Bitmap bitmap;
  // Returns 0 when the bitmap cannot be made. The key stays in `drawn`, so a later call tries
  // again under the same number.
  if (!bitmap.create(width, height, 32)) return 0;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(), gdi::rgb(0, 0, 128));
  canvas.set_font(card_label_font(label, width));
  canvas.set_text_color(gdi::rgb(255, 255, 0));
  canvas.set_bk_mode(gdi::BkMode::transparent);
  gdi::Rect box{0, 0, width, height};
  canvas.draw_text(label, box, gdi::dt_center | gdi::dt_vcenter | gdi::dt_singleline);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* px = bitmap.row(y);
    for (int x = 0; x < width; ++x, px += 4)
      argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          0xFF000000u | std::uint32_t{px[2]} << 16 | std::uint32_t{px[1]} << 8 | px[0];
  }
  wfc::register_bitmap(id, width, height, argb);
  return id;
}

// The label is the text of the button's template entry, matched by control id; a button with no
// entry keeps its picture.
void label_buttons(wfc::Form& form, std::initializer_list<wfc::PictureButton*> buttons) {
  for (wfc::PictureButton* b : buttons) {
    const wfc::Rect r = b->rect();
    for (const wfc::ControlTemplate& c : form.dialog_template().controls)
      if (c.id == b->id()) b->set_picture(label_picture(c.text, r.width, r.height));
  }
}

// Deletes the hands before the decks, then clears the active pointers, which may point at windows
// just deleted.
void close_all_card_windows() {
  for (auto& hand : hand_forms) {
    delete hand;
    hand = nullptr;
  }
  for (auto& deck : deck_forms) {
    delete deck;
    deck = nullptr;
  }
  active_deck_form = nullptr;
  active_hand_form = nullptr;
}

// Brings the window kept in `kept` to the front, making it first when there is none: `hand_over` sets the
// dialog parameters it opens with. A window whose deck or hand does not exist closes itself and is not kept.
template <class Window, class HandOver>
void open_card_window(Window*& kept, HandOver hand_over) {
  // hand_over runs before the window is built, because the window's on_create reads dialog_param
  // and dialog_param2.
  if (!kept) {
    hand_over();
    auto* f = new Window;
    kept = f;
    f->create(services().main_window());
    // A window whose on_create found no pool leaves pool_index negative. It is deleted and `kept`
    // stays null, so the next request tries again.
    if (!f->created() || f->pool_index < 0) {
      kept = nullptr;
      delete f;
      return;
    }
  }
  raise(*kept);
}

}  // namespace

// Every picture_button's template text is its label, drawn by label_buttons; frame_1 is a paint
// area for the card back.
const wfc::DialogTemplate ID_deck_form{
    "ID_deck_form",
    "Card Deck",
    {0, 0, 236, 210},
    wfc::modal_frame | wfc::minimize_box,
    "8.MS Sans Serif",
    {{id_label_1, "label_1", wfc::label, {4, 1, 228, 32}, "", wfc::centered | wfc::word_wrap},
     {id_deal, "deal", wfc::picture_button, {8, 36, 70, 20}, "DEAL", {}},
     {id_shuffle, "shuffle", wfc::picture_button, {8, 60, 70, 20}, "SHUFFLE", {}},
     {id_sort_cards, "sort_cards", wfc::picture_button, {8, 84, 70, 20}, "SET ORDER", {}},
     {id_play_top_card, "play_top_card", wfc::picture_button, {8, 108, 70, 20}, "TOP CARD", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {94, 154, 48, 48}, "", wfc::scaled},
     {id_frame_1, "frame_1", wfc::paint_area, {86, 36, 66, 92}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {82, 32, 74, 100}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {4, 134, 228, 72}, "", {}},
     {id_faceup, "faceup", wfc::check_box, {10, 138, 216, 14}, "Place cards on board FACE-UP", {}},
     {id_delete_cards, "delete_cards", wfc::picture_button, {160, 36, 70, 20}, "DELETE CARDS", {}},
     {id_pick_up_all, "pick_up_all", wfc::picture_button, {160, 60, 70, 20}, "PICK UP ALL", {}},
     {id_rename_this_deck, "rename_this_deck", wfc::picture_button, {160, 84, 70, 20}, "RENAME DECK", {}},
     {id_add_new_cards, "add_new_cards", wfc::picture_button, {160, 108, 70, 20}, "ADD NEW CARDS", {}}}};

deck_form::deck_form()
    : wfc::Form(ID_deck_form, wfc::FormKind::modeless),
      label_1(*this, id_label_1),
      deal(*this, id_deal),
      shuffle(*this, id_shuffle),
      sort_cards(*this, id_sort_cards),
      play_top_card(*this, id_play_top_card),
      pictb_1(*this, id_pictb_1),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3),
      faceup(*this, id_faceup),
      delete_cards(*this, id_delete_cards),
      pick_up_all(*this, id_pick_up_all),
      rename_this_deck(*this, id_rename_this_deck),
      add_new_cards(*this, id_add_new_cards) {
  // Each window constructor sets the shared closer to the same function.
  card_windows_closer = close_all_card_windows;
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // The close box only hides the window: the deck list shows it again as it was left.
  bind(wfc::ev::close, [this](wfc::Event&) {
    hide();
    return true;
  });
  // Value 1, posted through post_to_pool_window when a card comes or goes, makes the window
  // recount the deck.
  bind(wfc::ev::user_message, [this](wfc::Event& e) {
    if (e.param1 == 1) refresh_count();
    return true;
  });
  frame_1.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_back();
    return true;
  });
  // The deal, order and add dialogs read the deck number from dialog_param and the pool from
  // dialog_param2; the count is refreshed after each one returns.
  deal.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    dialog_param = deck_number;
    dialog_param2 = pool_index;
    run_deal_cards_form();
    refresh_count();
    return true;
  });
  shuffle.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    shuffle_deck(pool_index);
    refresh_count();
    return true;
  });
  sort_cards.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    dialog_param = deck_number;
    dialog_param2 = pool_index;
    run_set_card_order_in_deck_form();
    refresh_count();
    return true;
  });
  play_top_card.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    play_top();
    return true;
  });
  // A refused click puts the box back as the deck's flags have it. Bit 1 of deck_flags is the
  // face-up setting, which play_top reads through this box.
  faceup.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) {
      show_face_setting();
      return true;
    }
    if (pool_exists(pool_index)) {
      std::int32_t& flags = pool_array[static_cast<std::size_t>(pool_index)].deck_flags;
      flags = faceup.checked() ? (flags | 1) : (flags & ~1);
    }
    return true;
  });
  delete_cards.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    // The text is built before anything is deleted, so it names the count that is lost. Example: 3
    // cards in deck number 1, pool "Main", give Deck 2 "Main": its 3 cards deleted.
    const std::string change = deck_text() + ": its " + std::to_string(cards_of_pool(pool_index).size()) +
                               (cards_of_pool(pool_index).size() == 1 ? " card deleted" : " cards deleted");
    if (wfc::message_box("Confirm Deletion",
                         "Decks themselves can not be deleted, however all cards in this deck will be permanently  "
                         "\n\rremoved from the game if you continue with this delete operation (you can not use "
                         "UNDO  \n\rto bring them back).  \n\r\n\rAre you sure you want to delete the cards in "
                         "this deck?",
                         wfc::Icon::exclamation, wfc::Buttons::ok_cancel, 1) != wfc::id_ok)
      return true;
    // An empty deck loses nothing: nobody is asked, nothing recorded.
    if (cards_of_pool(pool_index).empty()) return true;
    // For a deck the game keeps, this asks for agreement and names the change; if it is refused,
    // nothing is deleted.
    if (!agreed(change)) return true;
    delete_deck_cards(pool_index);
    record_games_change(change);
    refresh_count();
    return true;
  });
  // card_pile_index gets the pool, not a card, and the deck window stays open.
  pick_up_all.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    active_deck_form = this;
    raise_main();
    card_pile_index = pool_index;
    post_to_main(10);
    return true;
  });
  rename_this_deck.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    // The old name and deck text are taken before the edit, so a refused rename can restore the
    // old name, and the record names the deck as it was. An unchanged name asks nothing and
    // records nothing.
    const std::string was = pool_name(pool_index), before = deck_text();
    const std::string now = rename_pool(pool_index);
    if (now != was) {
      const std::string change = before + " renamed \"" + now + "\"";
      if (agreed(change))
        record_games_change(change);
      else
        set_pool_name(pool_index, was);
    }
    show_caption();
    return true;
  });
  add_new_cards.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    dialog_param = deck_number;
    dialog_param2 = pool_index;
    run_set_num_cards_to_add_form();
    refresh_count();
    return true;
  });
  end_move_that_showed_before({&deal, &shuffle, &sort_cards, &play_top_card, &faceup, &delete_cards,
                               &pick_up_all, &rename_this_deck, &add_new_cards},
                              wfc::ev::click);
}

bool deck_form::on_create() {
  // The deck number comes from open_deck_window. A number with no deck pool closes the window, and
  // open_card_window then deletes it.
  deck_number = dialog_param;
  pool_index = deck_pool_index(deck_number);
  if (pool_index < 0) {
    close();
    return false;
  }
  label_1.set_font("14.Britannic Bold.Bold");
  faceup.set_font("12.Britannic Bold.Bold");
  label_buttons(*this, {&deal, &shuffle, &sort_cards, &play_top_card, &delete_cards, &pick_up_all,
                        &rename_this_deck, &add_new_cards});
  pictb_1.set_picture(deck_picture());
  deal.set_tool_tip("Deal cards to one or more hands.");
  shuffle.set_tool_tip("Shuffle cards randomly.");
  sort_cards.set_tool_tip("Place specific cards on the top or bottom of the deck.");
  play_top_card.set_tool_tip("Place the top card onto the table/board.");
  // A tip about to show brings the count line up to date: the deck may have changed elsewhere.
  for (wfc::PictureButton* b : {&deal, &shuffle, &sort_cards, &play_top_card})
    b->bind(wfc::ev::tool_tip, [this](wfc::Event&) {
      refresh_count();
      return false;
    });
  show_caption();
  refresh_count();
  show_face_setting();
  return false;
}

// Example: deck number 0 and pool "Main" give "Deck 1: Main  (<owner text>)". A missing pool
// changes nothing.
void deck_form::show_caption() {
  if (!pool_exists(pool_index)) return;
  set_caption(wfc::WString("Deck " + std::to_string(deck_number + 1) + ": " + pool_name(pool_index) + "  (" +
                           owner_text(pool_array[static_cast<std::size_t>(pool_index)].owner) + ")"));
}

// Also writes the count into the pool table, repaints the card back and re-enables the buttons by
// the player's rights, so every recount refreshes all three.
void deck_form::refresh_count() {
  if (!pool_exists(pool_index)) return;
  const int n = static_cast<int>(cards_of_pool(pool_index).size());
  pool_array[static_cast<std::size_t>(pool_index)].count = n;
  label_1.set_text(
      wfc::WString("This deck currently contains " + std::to_string(n) + (n == 1 ? " card." : " cards.")));
  frame_1.invalidate();
  show_use();
}

bool deck_form::refused(Change how) {
  // The agreement a change of the game's deck needs is asked by agreed(), naming the change.
  const Thing deck = Thing::pool_of(pool_index);
  if (how == Change::keep && keeper_of(deck) == kept_by_the_game && may_change(deck)) return false;
  // Otherwise the check may refuse with a message captioned by not_yours_caption; a true result
  // here means refused.
  return !may_change_or_refuse(deck, not_yours_caption(pool_index), how);
}

// A deck not kept by the game counts as agreed at once, since refused() has already checked the
// player.
bool deck_form::agreed(const std::string& change) {
  const Thing deck = Thing::pool_of(pool_index);
  return keeper_of(deck) != kept_by_the_game ||
         may_change_or_refuse(deck, not_yours_caption(pool_index), change);
}

// Only changes to decks the game keeps go to the replay as rule changes.
void deck_form::record_games_change(const std::string& change) {
  if (pool_exists(pool_index) && keeper_of(Thing::pool_of(pool_index)) == kept_by_the_game)
    replay_record_rule_change(change);
}

// Example: deck number 0 and pool "Main" give Deck 1 "Main".
std::string deck_form::deck_text() const {
  return "Deck " + std::to_string(deck_number + 1) + " \"" + pool_name(pool_index) + "\"";
}

void deck_form::show_use() {
  // Another player's deck shows its name, owner and count; its buttons are its owner's and the gamemaster's.
  // A deck no one player owns is dealt, shuffled, ordered, drawn from and gathered up by every player, each
  // recorded; the cards it holds (new ones added, its cards deleted), whom they are known to and its name are
  // the game's.
  const Thing deck = Thing::pool_of(pool_index);
  // `plays` covers dealing, shuffling, ordering, drawing and gathering up; `keeps` covers the
  // deck's cards and name.
  const bool plays = may_change(deck, Change::play), keeps = may_change(deck);
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&deal, &shuffle, &sort_cards, &play_top_card,
                                                              &faceup, &pick_up_all})
    c->enable(plays);
  for (wfc::Control* c :
       std::initializer_list<wfc::Control*>{&delete_cards, &rename_this_deck, &add_new_cards})
    c->enable(keeps);
}

// Reads bit 1 of the pool's deck_flags; a missing pool leaves the box as it is.
void deck_form::show_face_setting() {
  if (pool_exists(pool_index))
    faceup.set_checked((pool_array[static_cast<std::size_t>(pool_index)].deck_flags & 1) != 0);
}

// Draws into an off-screen bitmap the size of the frame, on grey, and copies it to the frame in
// one step. Nothing is painted when the back cannot be drawn or the deck number is out of range.
void deck_form::paint_back() {
  if (deck_number < 0 || deck_number >= max_decks) return;
  const wfc::Rect r = frame_1.rect();
  gdi::Bitmap picture;
  if (!draw_class_picture_on(picture, card_back_class[deck_number], r.width, r.height, gdi::rgb(192, 192, 192)))
    return;
  // A deck whose card files did not load has no back to show: the frame says so in its place.
  back_notice_ = card_symbol_count(deck_number) == 0 ? "Card files not loaded" : "";
  if (!back_notice_.empty()) {
    gdi::Canvas canvas(&picture);
    canvas.set_font("8.MS Sans Serif.Bold");
    canvas.set_text_color(gdi::rgb(128, 0, 0));
    canvas.set_bk_mode(gdi::BkMode::transparent);
    gdi::Rect box{2, r.height / 3, r.width - 2, r.height - 2};
    canvas.draw_text(back_notice_, box, gdi::dt_center | gdi::dt_wordbreak);
  }
  gdi::copy_to_paint_area(picture, picture.bounds(), frame_1, 0, 0, true);
}

// An empty deck shows the error box and plays nothing.
void deck_form::play_top() {
  const std::vector<int> cards = cards_of_pool(pool_index);
  if (cards.empty()) {
    top_card_error();
    return;
  }
  refresh_count();
  active_deck_form = this;
  raise_main();
  // The top card is the first one of cards_of_pool. Its hidden value follows the face-up box
  // before the main window is asked to place it; unlike a hand's play, this window stays open.
  unit_info[static_cast<std::size_t>(cards.front())].hidden = faceup.checked() ? 0 : 2;
  card_pile_index = cards.front();
  click_mode = 10;
  post_to_main(1);
}

const wfc::DialogTemplate ID_card_hand_form{
    "ID_card_hand_form",
    "Card Hand",
    {0, 0, 340, 214},
    wfc::modal_frame | wfc::minimize_box,
    "8.MS Sans Serif",
    {{id_cardlist, "cardlist", wfc::list_box, {8, 34, 150, 172}, "", {}},
     {id_hand_label_1,
      "label_1",
      wfc::label,
      {8, 2, 324, 28},
      "Double-Click to place a card on the board; or select a card for action:",
      wfc::word_wrap},
     {id_hand_faceup, "faceup", wfc::check_box, {164, 34, 172, 14}, "Place cards on board FACE-UP", {}},
     {id_return_card_to_deck, "return_card_to_deck", wfc::picture_button, {164, 54, 62, 20}, "TO DECK", {}},
     {id_take_card_from_deck, "take_card_from_deck", wfc::picture_button, {230, 54, 62, 20}, "FROM DECK", {}},
     {id_sort_cards_in_hand, "sort_cards_in_hand", wfc::picture_button, {164, 78, 62, 20}, "SORT CARD", {}},
     {id_give_card_to_other_hand, "give_card_to_other_hand", wfc::picture_button, {164, 102, 62, 20}, "TO HAND", {}},
     {id_play_card_to_board, "play_card_to_board", wfc::picture_button, {230, 78, 62, 20}, "PLAY CARD", {}},
     {id_take_card_from_other_hand,
      "take_card_from_other_hand",
      wfc::picture_button,
      {230, 102, 62, 20},
      "FROM HAND",
      {}},
     {id_rename_hand, "rename_hand", wfc::picture_button, {164, 130, 62, 20}, "RENAME HAND", {}},
     {id_delete_hand, "delete_hand", wfc::picture_button, {230, 130, 62, 20}, "DELETE CARDS", {}},
     {id_hand_pick_up_all, "pick_up_all", wfc::picture_button, {164, 154, 128, 20}, "PICK UP ALL", {}},
     {id_hand_frame_1, "frame_1", wfc::etched_frame, {160, 50, 136, 76}, "", {}},
     {id_hand_frame_2, "frame_2", wfc::etched_frame, {160, 126, 136, 52}, "", {}},
     {id_hand_frame_3, "frame_3", wfc::etched_frame, {4, 30, 158, 180}, "", {}}}};

card_hand_form::card_hand_form()
    : wfc::Form(ID_card_hand_form, wfc::FormKind::modeless),
      cardlist(*this, id_cardlist),
      label_1(*this, id_hand_label_1),
      faceup(*this, id_hand_faceup),
      return_card_to_deck(*this, id_return_card_to_deck),
      take_card_from_deck(*this, id_take_card_from_deck),
      sort_cards_in_hand(*this, id_sort_cards_in_hand),
      give_card_to_other_hand(*this, id_give_card_to_other_hand),
      play_card_to_board(*this, id_play_card_to_board),
      take_card_from_other_hand(*this, id_take_card_from_other_hand),
      rename_hand(*this, id_rename_hand),
      delete_hand(*this, id_delete_hand),
      pick_up_all(*this, id_hand_pick_up_all),
      frame_1(*this, id_hand_frame_1),
      frame_2(*this, id_hand_frame_2),
      frame_3(*this, id_hand_frame_3) {
  card_windows_closer = close_all_card_windows;
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  bind(wfc::ev::close, [this](wfc::Event&) {
    hide();
    return true;
  });
  // Value 1 also shows the window, so a hand hidden by its close box or by play_card comes back
  // when a card reaches it.
  bind(wfc::ev::user_message, [this](wfc::Event& e) {
    if (e.param1 != 1) return true;
    fill_list();
    show_caption();
    show();
    return true;
  });
  // The board under the window is drawn again wherever the window leaves it.
  bind(wfc::ev::size, [](wfc::Event&) {
    post_to_main(3);
    return false;
  });
  bind(wfc::ev::move, [](wfc::Event&) {
    post_to_main(3);
    return false;
  });
  cardlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    play_card();
    return true;
  });
  play_card_to_board.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    play_card();
    return true;
  });
  // The numbers passed to take_from and give_to also reach the list dialog through card_action and
  // choose the record kind: 4 means a deck and 2 another hand when taking; 3 means a deck and 1
  // another hand when giving.
  take_card_from_deck.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    take_from(4);
    return true;
  });
  take_card_from_other_hand.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    take_from(2);
    return true;
  });
  return_card_to_deck.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    give_to(3);
    return true;
  });
  give_card_to_other_hand.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) return true;
    give_to(1);
    return true;
  });
  // Sorting needs the keep right (refused() with no argument), not the play right.
  sort_cards_in_hand.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    dialog_param = pool_index;
    dialog_param2 = hand_number;
    run_set_card_order_in_hand_form();
    repaint();
    fill_list();
    return true;
  });
  faceup.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused(Change::play)) {
      show_face_setting();
      return true;
    }
    if (pool_exists(pool_index)) {
      std::int32_t& flags = pool_array[static_cast<std::size_t>(pool_index)].deck_flags;
      flags = faceup.checked() ? (flags | 1) : (flags & ~1);
    }
    return true;
  });
  rename_hand.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    rename_pool(pool_index);
    show_caption();
    return true;
  });
  pick_up_all.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    active_hand_form = this;
    raise_main();
    card_pile_index = pool_index;
    post_to_main(11);
    return true;
  });
  delete_hand.bind(wfc::ev::click, [this](wfc::Event&) {
    if (refused()) return true;
    remove_hand();
    return true;
  });
  // A double-click on the list gets the same first step as the buttons' clicks.
  end_move_that_showed_before({&cardlist}, wfc::ev::double_click);
  end_move_that_showed_before(
      {&play_card_to_board, &take_card_from_deck, &take_card_from_other_hand, &return_card_to_deck,
       &give_card_to_other_hand, &sort_cards_in_hand, &faceup, &rename_hand, &pick_up_all, &delete_hand},
      wfc::ev::click);
}

bool card_hand_form::on_create() {
  pool_index = dialog_param;
  hand_number = dialog_param2;
  // Only a pool of hand type opens. pool_index is set to −1 so that open_card_window deletes the
  // window.
  if (!pool_exists(pool_index) || pool_array[static_cast<std::size_t>(pool_index)].type != pool_type_hand) {
    pool_index = -1;
    close();
    return false;
  }
  owner_at_opening = pool_array[static_cast<std::size_t>(pool_index)].owner;
  cardlist.set_font("8.MS Sans Serif.Bold");
  label_1.set_font("12.Britannic Bold.Bold");
  faceup.set_font("12.Britannic Bold.Bold");
  label_buttons(*this, {&return_card_to_deck, &take_card_from_deck, &sort_cards_in_hand, &give_card_to_other_hand,
                        &play_card_to_board, &take_card_from_other_hand, &rename_hand, &delete_hand, &pick_up_all});
  return_card_to_deck.set_tool_tip("Return a card to a deck.");
  take_card_from_deck.set_tool_tip("Take cards from a deck.");
  sort_cards_in_hand.set_tool_tip("Sort cards in the hand.");
  give_card_to_other_hand.set_tool_tip("Give a card to another hand.");
  play_card_to_board.set_tool_tip("Play a card to the board/table.");
  take_card_from_other_hand.set_tool_tip("Take cards from another hand.");
  rename_hand.set_tool_tip("Rename this hand.");
  delete_hand.set_tool_tip("Permanently remove the cards in this hand from the game.");
  pick_up_all.set_tool_tip("Pick up all cards on the table/board.");
  // A tip about to show brings the list and the caption up to date: cards may have come or gone elsewhere.
  for (wfc::PictureButton* b : {&return_card_to_deck, &take_card_from_deck, &sort_cards_in_hand,
                                &give_card_to_other_hand, &play_card_to_board, &take_card_from_other_hand,
                                &rename_hand, &delete_hand, &pick_up_all})
    b->bind(wfc::ev::tool_tip, [this](wfc::Event&) {
      fill_list();
      show_caption();
      return false;
    });
  show_caption();
  fill_list();
  show_face_setting();
  return false;
}

// The count shown is the one stored in the pool table, not a fresh recount.
void card_hand_form::show_caption() {
  if (!pool_exists(pool_index)) return;
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool_index)];
  set_caption(wfc::WString("Hand: " + pool_name(pool_index) + " (" + owner_text(p.owner) + ") " +
                           std::to_string(p.count) + (p.count == 1 ? " Card" : " Cards")));
}

// Unlike the deck window, nothing here leaves the decision to a later agreed() step: every hand
// command is checked in full here.
bool card_hand_form::refused(Change how) {
  return !may_change_or_refuse(Thing::pool_of(pool_index), not_yours_caption(pool_index), how);
}

void card_hand_form::show_face_setting() {
  if (pool_exists(pool_index))
    faceup.set_checked((pool_array[static_cast<std::size_t>(pool_index)].deck_flags & 1) != 0);
}

// The list is cleared first, so a hand the player may not see shows empty rather than with old
// lines.
void card_hand_form::fill_list() {
  cardlist.clear();
  if (!pool_exists(pool_index)) return;
  const std::uint8_t owner = pool_array[static_cast<std::size_t>(pool_index)].owner;
  // Another player's hand shows its name, owner and count only (the caption); its cards and buttons are its
  // owner's and the gamemaster's. A hand open to all shows its faces to everybody; every player plays from a
  // hand no one player owns, whose order, name and being are the game's.
  const bool usable = may_change(Thing::pool_of(pool_index), Change::play);
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{
           &faceup, &return_card_to_deck, &take_card_from_deck, &give_card_to_other_hand, &play_card_to_board,
           &take_card_from_other_hand})
    c->enable(usable);
  const bool keeps = may_change(Thing::pool_of(pool_index));
  for (wfc::Control* c :
       std::initializer_list<wfc::Control*>{&sort_cards_in_hand, &rename_hand, &delete_hand, &pick_up_all})
    c->enable(keeps);
  label_1.set_text(
      usable ? wfc::WString("Double-Click to place a card on the board; or select a card for action:")
             : wfc::WString("Only the owner of this hand and the gamemaster may see its cards and use it."));
  // A hand open to all lists its cards even to a player who may not play from it; the buttons stay
  // disabled.
  if (!usable && owner != owner_open_to_all) return;
  // Listing a card leaves its face as it is: only a recorded action turns a card.
  for (int card : cards_of_pool(pool_index)) cardlist.add(wfc::WString(card_class_name(card)));
}

int card_hand_form::selected_card() {
  int line = cardlist.count() == 1 ? 0 : cardlist.selected();
  if (line < 0) {
    error_box("No Card Selected", "You must first pick a card to transfer.");
    return -1;
  }
  const std::vector<int> cards = cards_of_pool(pool_index);
  if (static_cast<std::size_t>(line) >= cards.size()) return top_card_error() ? 0 : -1;
  return cards[static_cast<std::size_t>(line)];
}

// Unlike the deck's play, the hand window hides itself before asking the main window to place the
// card; a later post of value 1 shows it again.
void card_hand_form::play_card() {
  const int card = selected_card();
  if (card < 0) return;
  unit_info[static_cast<std::size_t>(card)].hidden = faceup.checked() ? 0 : 2;
  active_hand_form = this;
  raise_main();
  card_pile_index = card;
  click_mode = 11;
  hide();
  post_to_main(1);
}

// Refreshes the other pool's window and this one first, then records the move.
void card_hand_form::transferred(int card, int other, int sub_kind) {
  post_to_pool_window(other, 1);
  fill_list();
  show_caption();
  // The known byte of the record: a card that came into this hand is known to all when the hand is open to
  // all, else to its holders only; one that left keeps the face its new place gave it.
  const unit_info_struct& u = unit_info[static_cast<std::size_t>(card)];
  int hidden = u.hidden;
  // The card's own hidden value is kept unless the card now lies in this hand, which is the case
  // when it was taken rather than given.
  if ((u.flags & unit_in_pool) && u.location == pool_index && pool_exists(pool_index))
    hidden = pool_array[static_cast<std::size_t>(pool_index)].owner == owner_open_to_all ? 0 : 1;
  switch (sub_kind) {
    case card_taken_from_deck_action:
      replay_record_card_taken_from_deck(pool_index, card, card_pick_position, hidden, other);
      break;
    case card_returned_to_deck_action:
      replay_record_card_returned_to_deck(pool_index, card, card_pick_position, hidden, other);
      break;
    case card_given_to_hand_action:
      replay_record_card_given_to_hand(pool_index, card, card_pick_position, hidden, other);
      break;
    default:
      replay_record_card_taken_from_hand(pool_index, card, card_pick_position, hidden, other);
      break;
  }
}

// card_action carries the mode into the list dialog and the chosen card back out. A choice that is
// not a card lying in a pool ends the command here.
void card_hand_form::take_from(int mode) {
  card_action = mode;
  run_generic_list_form();
  const int card = card_action;
  const unit_info_struct* u = piece_at(card);
  if (!u || !(u->flags & unit_in_pool)) return;
  const int from = u->location;
  // A card is taken from a deck, or a hand, no one player owns in play.
  if (!may_change_or_refuse(Thing::pool_of(from), not_yours_caption(from), Change::play)) return;
  cancel_card_wait();
  transfer_card(card, from, pool_index);
  transferred(card, from, mode == 4 ? card_taken_from_deck_action : card_taken_from_hand_action);
}

void card_hand_form::give_to(int mode) {
  const int card = selected_card();
  if (card < 0) return;
  int other = -1;
  if (mode == 3) {
    // tables counts the card sets loaded, starting from the first. With one set or none, the card
    // goes to the first deck without asking. Example: sets 0 and 1 loaded and set 2 empty give
    // tables 2, so the list is shown.
    int tables = 0;
    while (tables < max_decks && card_set_symbols[tables]) ++tables;
    const std::vector<int> decks = deck_pools();
    if (decks.empty()) {
      info_box("No Deck", "This game has no card deck to return the card to.");
      return;
    }
    if (tables > 1) {
      card_action = 3;
      run_generic_list_form();
      other = card_action;
    } else {
      other = decks.front();
    }
  } else {
    card_action = 1;
    run_generic_list_form();
    other = card_action;
  }
  // −1 from the list dialog means nothing was chosen, and nothing changes.
  if (other < 0) return;
  cancel_card_wait();
  // The replay shows where in the hand the card was.
  card_pick_position = place_in_pool(card, pool_index);
  transfer_card(card, pool_index, other);
  transferred(card, other, mode == 3 ? card_returned_to_deck_action : card_given_to_hand_action);
}

void card_hand_form::remove_hand() {
  if (wfc::message_box(
          "Confirm Deletion",
          "When a hand is deleted it has several effects.  First, all the cards in this hand will be "
          "permanently  \n\rremoved from the game.  Secondly, " +
              replay_clear_words("this deletion") +
              "  \n\r\n\rAre you sure you want to delete this hand?",
          wfc::Icon::exclamation, wfc::Buttons::ok_cancel, 1) != wfc::id_ok)
    return;
  if (wfc::message_box("Confirm Deletion Again", "Are you DARN sure you want to delete this hand?",
                       wfc::Icon::exclamation, wfc::Buttons::ok_cancel, 1) != wfc::id_ok)
    return;
  delete_card_hand(pool_index);
  // With pool_index at −1, the pool_exists checks in this window's handlers find nothing until the
  // windows are deleted.
  pool_index = -1;
  hide();
  // Every pool index after the hand changed: the main window deletes all card windows.
  post_to_main(5);
}

void open_deck_window(int n) {
  if (n < 0 || n >= max_decks) return;
  // Deck numbers outside 0 to max_decks − 1 open nothing.
  open_card_window(deck_forms[n], [n] { dialog_param = n; });
}

// The window is kept by hand number n but opens on `pool`; both reach it through the dialog
// parameters.
void open_hand_window(int pool, int n) {
  if (n < 0 || n >= max_hands) return;
  open_card_window(hand_forms[n], [pool, n] {
    dialog_param = pool;
    dialog_param2 = n;
  });
}

// A pool is looked up both as a deck and as a hand, and whichever window is open for it gets the
// value.
void post_to_pool_window(int pool, int value) {
  int n = deck_number_of_pool(pool);
  if (n >= 0 && n < max_decks && deck_forms[n]) deck_forms[n]->post_message(value);
  n = hand_number_of_pool(pool);
  if (n >= 0 && n < max_hands && hand_forms[n]) hand_forms[n]->post_message(value);
}

void close_card_windows() { close_all_card_windows(); }

// Tries bold Arial at 8, 7 and then 6 points and keeps the first whose text width plus 4 pixels
// fits. Otherwise it gives plain 6-point Arial, which may still be wider than the width.
std::string card_label_font(const std::string& label, int width) {
  for (const char* font : {"8.Arial.Bold", "7.Arial.Bold", "6.Arial.Bold"})
    if (gdi::text_extent(gdi::Font::parse(font), label).cx + 4 <= width) return font;
  return "6.Arial";
}

// Besides closing the windows, releases the loaded card symbols and strip bitmaps and resets the
// shared card state: card_pile_index to −1, card_action and card_pick_position to 0.
void reset_card_windows() {
  close_all_card_windows();
  for (auto& symbols : card_set_symbols) symbols.release();
  for (auto& strips : card_strip_bitmaps)
    for (auto& strip : strips) strip.reset();
  card_pile_index = -1;
  card_action = 0;
  card_pick_position = 0;
}

}  // namespace kvrgame
