/*
 * Runs two modal dialogs for card hands. The hand list fills pools_ and the list box in the same
 * order, up to max_hands, so a list line's index is its index in pools_; double click, Open All
 * and Add New Hand all rely on that. The owner dialog takes the pool to name from dialog_param2
 * and clears it to -1 while it runs. It writes the pool back only when OK is accepted, so a caller
 * reads dialog_param2 to learn whether the hand was named.
 */
#include "game/pools/hands_form.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/card_pictures.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_card_actions.h"

namespace kvrgame {

namespace {
// Control ids of the hand list dialog; the owner dialog's ids below start again at 101, since each
// template holds its own ids.
enum : int { id_handlist = 101, id_label_1, id_cb_1, id_cb_2, id_cb_3, id_pictb_1, id_frame_1, id_frame_2, id_frame_3 };
enum : int { id_textb_1 = 101, id_combo_1, id_ok, id_cancel, id_o_pictb_1, id_o_frame_1, id_o_label_1, id_o_label_2 };

// Builds a list line from the pool's name, owner text and count, using the singular for one card:
// a hand of 3 cards ends in " (owner - 3 Cards)".
std::string hand_line(int p) {
  const pool_struct& pool = pool_array[static_cast<std::size_t>(p)];
  return pool_name(p) + " (" + owner_text(pool.owner) + " - " + std::to_string(pool.count) +
         (pool.count == 1 ? " Card)" : " Cards)");
}
}  // namespace

const wfc::DialogTemplate ID_hands_form{
    "ID_hands_form",
    "Card Hands",
    {0, 0, 240, 170},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_handlist, "handlist", wfc::list_box, {8, 30, 160, 130}, "", {}},
     {id_label_1,
      "label_1",
      wfc::label,
      {8, 4, 226, 22},
      "Double Click on the card hand list to open the window for an existing card hand:",
      wfc::word_wrap},
     {id_cb_1, "cb_1", wfc::push_button, {176, 30, 56, 16}, "Done", wfc::default_button},
     {id_cb_2, "cb_2", wfc::push_button, {176, 52, 56, 16}, "Add New Hand", {}},
     {id_cb_3, "cb_3", wfc::push_button, {176, 74, 56, 16}, "Open All", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {176, 100, 56, 40}, "", wfc::centered_picture},
     {id_frame_1, "frame_1", wfc::etched_frame, {4, 26, 168, 138}, "", {}},
     {id_frame_2, "frame_2", wfc::etched_frame, {172, 26, 64, 68}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {172, 96, 64, 48}, "", {}}}};

hands_form::hands_form()
    : wfc::Form(ID_hands_form, wfc::FormKind::modal),
      handlist(*this, id_handlist),
      label_1(*this, id_label_1),
      cb_1(*this, id_cb_1),
      cb_2(*this, id_cb_2),
      cb_3(*this, id_cb_3),
      pictb_1(*this, id_pictb_1),
      frame_1(*this, id_frame_1),
      frame_2(*this, id_frame_2),
      frame_3(*this, id_frame_3) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Closes the list before opening the chosen hand's window; a double click with no selected line
  // does nothing.
  handlist.bind(wfc::ev::double_click, [this](wfc::Event&) {
    const int line = handlist.selected();
    if (line >= 0) {
      close(1);
      open_line(line);
    }
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(1);
    return true;
  });
  // A new hand joins pools_ and the list together so line indexes stay aligned; a negative slot
  // means no hand was made. The button greys out once the list reaches max_hands.
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    const int slot = add_card_hand();
    if (slot >= 0) {
      pools_.push_back(slot);
      handlist.add(wfc::WString(hand_line(slot)));
      if (pools_.size() >= static_cast<std::size_t>(max_hands)) cb_2.enable(false);
    }
    return true;
  });
  cb_3.bind(wfc::ev::click, [this](wfc::Event&) {
    // Copies the list before closing, then opens each hand's window with its position in the list.
    const std::vector<int> pools = pools_;
    close(1);
    for (std::size_t i = 0; i < pools.size(); ++i) open_hand_window(pools[i], static_cast<int>(i));
    return true;
  });
}

bool hands_form::on_create() {
  cb_1.set_font("8.MS Sans Serif.Bold");
  handlist.set_back_color(wfc::system_color(wfc::SystemColor::info_background));
  pictb_1.set_picture(hand_picture());
  const std::vector<int> hands = hand_pools();
  for (int p : hands) {
    // Hands past max_hands are left out of both pools_ and the list, keeping the two the same
    // length.
    if (pools_.size() >= static_cast<std::size_t>(max_hands)) break;
    pools_.push_back(p);
    handlist.add(wfc::WString(hand_line(p)));
  }
  if (hands.size() > static_cast<std::size_t>(max_hands))
    info_box("Too Many Hands", "Only the first 20 card hands can be listed and opened; the others are left out.");
  // A player makes hands of his own (or open or hidden to all); the visitor none in a game with players.
  if (pools_.size() >= static_cast<std::size_t>(max_hands) ||
      !may_change(Thing::owned_by(owner_of_new_pool())))
    cb_2.enable(false);
  return false;
}

void hands_form::open_line(int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= pools_.size()) return;
  open_hand_window(pools_[static_cast<std::size_t>(line)], line);
}

const wfc::DialogTemplate ID_set_hand_owning_player_form{
    "ID_set_hand_owning_player_form",
    "Select Name and Player for New Hand",
    {0, 0, 200, 96},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_textb_1, "textb_1", wfc::edit, {60, 10, 130, 12}, "", wfc::limit(25)},
     {id_combo_1, "combo_1", wfc::combo_box, {60, 30, 130, 80}, "", wfc::drop_down_list},
     {id_ok, "ok", wfc::push_button, {40, 72, 50, 16}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {110, 72, 50, 16}, "Cancel", wfc::cancel_button},
     {id_o_pictb_1, "pictb_1", wfc::label, {8, 50, 40, 16}, "", {}},
     {id_o_frame_1, "frame_1", wfc::etched_frame, {4, 4, 192, 62}, "", {}},
     {id_o_label_1, "label_1", wfc::label, {8, 12, 50, 10}, "Hand Name:", {}},
     {id_o_label_2, "label_2", wfc::label, {8, 32, 50, 10}, "Player:", {}}}};

set_hand_owning_player_form::set_hand_owning_player_form()
    : wfc::Form(ID_set_hand_owning_player_form, wfc::FormKind::modal),
      textb_1(*this, id_textb_1),
      combo_1(*this, id_combo_1),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      pictb_1(*this, id_o_pictb_1),
      frame_1(*this, id_o_frame_1),
      label_1(*this, id_o_label_1),
      label_2(*this, id_o_label_2) {
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    const int line = combo_1.selected();
    // Maps the combo row to an owner code: row 0 (Open to All) is 200, row 1 (Hidden to All) is
    // 201, and any later row is a player, the row minus 2, so row 4 gives player 2. No selection
    // (-1) counts as row 0.
    const int owner = line <= 0 ? 200 : line == 1 ? 201 : line - 2;
    // A hand is made only for an owner the player may make things for: his own, or hidden to all (a hand
    // nobody sees is everybody's). One open to all shows every player what it holds: it is the game's, so in
    // a game without a gamemaster every other player agrees to it, named.
    const std::string name = textb_1.text().bytes();
    // Permission is checked on what the hand will belong to: the game settings for
    // owner_all_players, everybody's for an owner above it, the player otherwise. A refusal leaves
    // the dialog open.
    const Thing hand = owner == owner_all_players  ? Thing::game_settings()
                       : owner > owner_all_players ? Thing::everybodys()
                                                   : Thing::owned_by(owner);
    if (!may_change_or_refuse(hand, "Select Name and Player for New Hand",
                              "Hand \"" + name.substr(0, 25) + "\" open to all players made"))
      return true;
    // Writing the pool back into dialog_param2 is how the caller learns the hand was accepted;
    // only then are its name, owner and replay record set.
    dialog_param2 = pool_;
    set_pool_name(pool_, name);
    pool_array[static_cast<std::size_t>(pool_)].owner = static_cast<std::uint8_t>(owner);
    replay_record_hand_added(pool_, owner);
    close(1);
    return true;
  });
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(2);
    return true;
  });
}

bool set_hand_owning_player_form::on_create() {
  // Clearing dialog_param2 at once means Cancel or a closed window leaves it -1; a pool that no
  // longer exists closes the dialog straight away.
  pool_ = dialog_param2;
  dialog_param2 = -1;
  if (!pool_exists(pool_)) {
    close(2);
    return false;
  }
  textb_1.set_text(wfc::WString(pool_name(pool_)));
  textb_1.select_all();
  textb_1.focus();
  combo_1.add("Open to All");
  combo_1.add("Hidden to All");
  const int players = player_count();
  for (int p = 0; p < players; ++p) combo_1.add(wfc::WString(player_name(p)));
  const int owner = pool_array[static_cast<std::size_t>(pool_)].owner;
  // Inverse of the OK mapping: owner 3 selects row 5 when that row exists, and an owner beyond the
  // listed players falls back to row 0.
  combo_1.set_selected(owner == 200 ? 0 : owner == 201 ? 1 : owner + 2 < combo_1.count() ? owner + 2 : 0);
  return false;
}

void run_hands_form() {
  hands_form dialog;
  dialog.create(services().main_window());
}

void run_set_hand_owning_player_form() {
  set_hand_owning_player_form dialog;
  // A negative result from create also leaves dialog_param2 at -1, so the caller sees no named
  // hand.
  if (dialog.create(services().main_window()) < 0) dialog_param2 = -1;
}

}  // namespace kvrgame
