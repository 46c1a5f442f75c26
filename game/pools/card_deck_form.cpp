/*
 * Builds the "Card Decks" dialog: one list line per deck pool with its name, owner and card count,
 * plus buttons that close the dialog, make a new deck, or open every deck's window. on_create
 * fills pools_ and the list once, up to max_decks lines, and the Add button appends to both. A
 * focus_in rebuilds only the list lines from deck_pools(), so counts changed in a deck window show
 * when the dialog regains focus. Opening one deck, or all of them, closes this dialog first and
 * then asks for each window by deck number.
 */
#include "game/pools/card_deck_form.h"

#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pools/card_pictures.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"

namespace kvrgame {

namespace {
// Control ids of the template below; each ties a template entry to the member the constructor
// builds on it.
enum : int { id_decklist = 101, id_cb_1, id_cb_2, id_cb_3, id_pictb_1, id_label_1, id_frame_1, id_frame_2, id_frame_3 };
// Back colour of a list that holds decks. on_create greys an empty list, and the first deck added
// brings this colour back.
constexpr wfc::Color tool_tip_back = wfc::rgb(255, 255, 225);
}  // namespace

// Gives an empty string for a pool that does not exist. Example: a pool named "Main" holding 1
// card gives "Main (<owner text> - 1 Card)"; with 3 cards the tail is " - 3 Cards)".
std::string deck_list_line(int pool) {
  if (!pool_exists(pool)) return {};
  const pool_struct& p = pool_array[static_cast<std::size_t>(pool)];
  return pool_name(pool) + " (" + owner_text(p.owner) + " - " + std::to_string(p.count) +
         (p.count == 1 ? " Card)" : " Cards)");
}

const wfc::DialogTemplate ID_card_deck_form{
    "ID_card_deck_form",
    "Card Decks",
    {0, 0, 250, 170},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_decklist, "decklist", wfc::list_box, {8, 30, 170, 130}, "", {}},
     {id_cb_1, "cb_1", wfc::push_button, {186, 30, 56, 16}, "Done", wfc::default_button},
     {id_cb_2, "cb_2", wfc::push_button, {186, 52, 56, 16}, "Add New Deck", {}},
     {id_cb_3, "cb_3", wfc::push_button, {186, 74, 56, 16}, "Open All", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {186, 100, 56, 40}, "", wfc::centered_picture},
     {id_label_1, "label_1", wfc::label, {8, 4, 236, 22},
      "Double Click on the deck list to open the window for an existing deck:", wfc::word_wrap},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 26, 178, 138}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {182, 26, 64, 68}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {182, 96, 64, 48}, "", {}}}};

card_deck_form::card_deck_form()
    : wfc::Form(ID_card_deck_form, wfc::FormKind::modal),
      decklist(*this, id_decklist),
      cb_1(*this, id_cb_1),
      cb_2(*this, id_cb_2),
      cb_3(*this, id_cb_3),
      pictb_1(*this, id_pictb_1),
      label_1(*this, id_label_1),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  bind(wfc::ev::focus_in, [this](wfc::Event&) {
    refill();
    return false;
  });
  // A double-click on no line does nothing. The line number is passed as the deck number, so list
  // lines must stand in deck-number order.
  decklist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    const int line = decklist.selected();
    if (line < 0) return true;
    close(1);
    open_deck_window(line);
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(1);
    return true;
  });
  // Counts the decks before closing, then opens deck numbers 0 up to that count less one.
  cb_3.bind(wfc::ev::click, [this](wfc::Event&) {
    const std::size_t rows = pools_.size();
    close(1);
    for (std::size_t r = 0; r < rows; ++r) open_deck_window(static_cast<int>(r));
    return true;
  });
  // A failed creation (negative slot) changes nothing. Reaching max_decks disables this button.
  // The list gets its coloured back again and Open All is enabled, since at least one deck now
  // exists.
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    const int slot = create_card_deck();
    if (slot < 0) return true;
    pools_.push_back(slot);
    decklist.add(wfc::WString(deck_list_line(slot)));
    if (pools_.size() >= static_cast<std::size_t>(max_decks)) cb_2.enable(false);
    decklist.set_back_color(tool_tip_back);
    cb_3.enable(true);
    return true;
  });
}

// Runs once when the form is created: it sets the picture and colours, then fills pools_ and the
// list together.
bool card_deck_form::on_create() {
  pictb_1.set_picture(deck_picture());
  label_1.set_font("8.MS Sans Serif.Bold");
  label_1.set_text_color(wfc::rgb(0, 0, 255));
  decklist.set_text_color(wfc::rgb(0, 0, 128));
  decklist.set_back_color(tool_tip_back);
  // Stops at max_decks, so pools_ never holds more decks than there can be deck windows.
  for (int p : deck_pools()) {
    if (pools_.size() >= static_cast<std::size_t>(max_decks)) break;
    pools_.push_back(p);
    decklist.add(wfc::WString(deck_list_line(p)));
  }
  // A new deck is everybody's to make, but for the visitor in a game with players.
  if (pools_.size() >= static_cast<std::size_t>(max_decks) ||
      !(may_change(Thing::owned_by(owner_hidden_to_all)) || makes_own_deck()))
    cb_2.enable(false);
  // With no decks the list is greyed and Open All is disabled; adding a deck undoes both.
  if (pools_.empty()) {
    cb_3.enable(false);
    decklist.set_back_color(wfc::rgb(192, 192, 192));
  }
  return false;
}

void card_deck_form::refill() {
  const int selected = decklist.selected();
  decklist.clear();
  for (int p : deck_pools()) decklist.add(wfc::WString(deck_list_line(p)));
  if (selected >= 0 && selected < decklist.count()) decklist.set_selected(selected);
}

// The form is a local, so it is destroyed when create returns.
void run_card_deck_form() {
  card_deck_form dialog;
  dialog.create(services().main_window());
}

}  // namespace kvrgame
