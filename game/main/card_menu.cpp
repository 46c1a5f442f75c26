#include "game/main/card_menu.h"

#include "game/data/forms/status_line.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/main/main_form.h"
#include "game/main/menu_binding.h"
#include "game/pieces/rules/keepers.h"
#include "game/play/unit_actions_form.h"
#include "game/pools/card_windows.h"
#include "game/pools/cards.h"
#include "game/pools/generic_list_form.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/view/draw_board.h"
#include "game/view/draw_pieces.h"
#include "game/view/view_state.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// The clicked card while it still lies on the board; null otherwise.
unit_info_struct* clicked_card_on_board(main_form& form) {
  const int c = form.clicked_card;
  if (c < 0 || c >= unit_count || !unit_info || !is_card_piece(c)) return nullptr;
  unit_info_struct& u = unit_info[static_cast<std::size_t>(c)];
  if ((u.flags & unit_in_pool) != 0 || u.location < 0 || u.location >= hex_count) return nullptr;
  return &u;
}

void one_card_fewer_at(int location) {
  if (location >= 0 && static_cast<std::size_t>(location) < hex_piece_count.size() &&
      hex_piece_count[static_cast<std::size_t>(location)] > 0)
    --hex_piece_count[static_cast<std::size_t>(location)];
}

void bind_item(main_form& form, int id, void (*command)(main_form&)) {
  bind_menu_click(form.card_menu, id, [&form, command] { command(form); });
}

}  // namespace

void card_menu_init(main_form& form) {
  show_status_line(form, status::card_menu);
  wfc::Menu& m = form.card_menu;
  const bool several = form.clicked_card_count > 1;
  m.set_text(10000, several ? "&Flip Top Card" : "&Flip This Card");
  m.set_text(10002, several ? "Return Top Card to &Deck" : "Return This Card to &Deck");
  m.set_text(10005, several ? "&Move Top Card on Board" : "&Move This Card on Board");
  m.set_text(10007, several ? "&Remove Top Card From Game" : "&Remove This Card From Game");
  // A card face down is the player's who played it: another may move it on the board, nothing more.
  const Thing card = Thing::card_of(form.clicked_card);
  for (int id : {10000, 10002, 10003, 10007}) m.enable(id, may_change(card));
  m.enable(10005, may_change(card, Change::play));
}

void flip_clicked_card(main_form& form) {
  unit_info_struct* u = clicked_card_on_board(form);
  if (!u) return;
  // Face down, the card is the player's who played it; face up, anybody's, who then keeps it face down.
  if (!may_change_or_refuse(Thing::card_of(form.clicked_card), "Flip This Card")) return;
  const int old_face = u->hidden;
  const int new_face = old_face != 0 ? 0 : 2;
  u->hidden = static_cast<std::uint8_t>(new_face);
  mark_card_player(form.clicked_card);
  replay_record_card_flipped(form.clicked_card, old_face, new_face);
  board_paint(form);
  redraw_hex(u->location);
}

void return_clicked_card(main_form& form, int action) {
  if (!clicked_card_on_board(form)) return;
  const char* caption = action == 3 ? "Return This Card to Deck" : "Put This Card in a Hand";
  if (!may_change_or_refuse(Thing::card_of(form.clicked_card), caption)) return;
  card_action = action;
  run_generic_list_form();
  const int pool = card_action;
  const bool to_deck = action == 3;
  if (pool < 0 || (to_deck ? deck_number_of_pool(pool) : hand_number_of_pool(pool)) < 0) return;
  // The picker runs its own message loop: the card must still be where it was clicked, and still his.
  unit_info_struct* u = clicked_card_on_board(form);
  if (!u || !may_change_or_refuse(Thing::card_of(form.clicked_card), caption)) return;
  int card = form.clicked_card;
  const int old_location = u->location;
  one_card_fewer_at(old_location);
  u->location = pool;
  u->flags |= unit_in_pool;
  std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].count;
  if (count >= 0 && count < pool_end_count - 1) ++count;
  board_paint(form);
  redraw_hex(old_location);
  card = replay_record_card_removed_from_map(pool, card, old_location, u->hidden);
  set_card_face_for_pool(card, pool);
  // The pile's window, found by the deck's or hand's own number, shows the card when it is open.
  if (to_deck) {
    const int k = deck_number_of_pool(pool);
    if (k >= 0 && k < max_decks && deck_forms[k]) deck_forms[k]->post_message(1);
  } else {
    const int k = hand_number_of_pool(pool);
    if (k >= 0 && k < max_hands && hand_forms[k]) hand_forms[k]->post_message(1);
  }
}

void move_clicked_card(main_form& form) {
  unit_info_struct* u = clicked_card_on_board(form);
  // Moving a card on the board is play: any player, and the move records itself.
  if (!u || !may_change_or_refuse(Thing::card_of(form.clicked_card), "Move This Card", Change::play)) return;
  moving_piece_list[0] = form.clicked_card;
  moving_piece_list[1] = -1;
  move_path[0] = end_location;
  batch_drawing = 0;
  click_mode = 2;
  if (!map_view_bitmap.empty()) {
    redraw_hex_with_selection(u->location, map_view_canvas);
    draw_path_marker(0, u->location, map_view_canvas);
  }
  update_tool_buttons(form);
}

void remove_clicked_card(main_form& form) {
  unit_info_struct* u = clicked_card_on_board(form);
  if (!u || !may_change_or_refuse(Thing::card_of(form.clicked_card), "Remove This Card From Game")) return;
  if (wfc::message_box("Confirm Deletion", "Permanently remove this card from the game?", wfc::Icon::question,
                       wfc::Buttons::ok_cancel) != wfc::id_ok)
    return;
  const int old_location = u->location;
  // Recorded as any piece taken off the board out of the game, so its keeper finds it in the replay.
  replay_record_unit_removed(form.clicked_card, old_location, 0, 0);
  one_card_fewer_at(old_location);
  u->location = unit_free_location;
  game_changed = 1;
  board_paint(form);
  redraw_hex(old_location);
}

void bind_card_menu(main_form& form) {
  form.card_menu.bind(wfc::ev::popup_init, [&form](wfc::Event&) {
    card_menu_init(form);
    return false;
  });
  bind_item(form, 10000, flip_clicked_card);
  bind_item(form, 10002, [](main_form& f) { return_clicked_card(f, 3); });
  bind_item(form, 10003, [](main_form& f) { return_clicked_card(f, 1); });
  bind_item(form, 10005, move_clicked_card);
  bind_item(form, 10007, remove_clicked_card);
  bind_item(form, 10009, [](main_form& f) { run_unitactions(&f); });
}

}  // namespace kvrgame
