/*
 * The Set Player Alliances dialog: a drop-down picks a player, and two lists show his allies and
 * everyone else. A double click on a list ends or makes one alliance, through
 * alliance_change_allowed (permission and password), change_alliance (the matrix and the changed
 * mark) and record_alliance_change (the replay). allies_players_ and avail_players_ map each list
 * row to its player number. fill_lists rebuilds both lists and both maps after every change and
 * every new choice in the drop-down. allies_form_player is the player shown; it outlasts the
 * dialog, so the next opening starts on him.
 */
#include "game/players/allies_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/password_form.h"
#include "game/players/player_pictures.h"
#include "game/players/rules/alliances.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// The player shown, kept between openings; create puts it back to 0 when the game has fewer
// players.
int allies_form_player = 0;

// game_changed is set only when the matrix really changed: asking to ally two players already
// allied leaves the game unmarked.
void change_alliance(int a, int b, bool allied) {
  const bool was = players_allied(a, b);
  set_players_allied(a, b, allied);
  if (players_allied(a, b) != was) game_changed = 1;
}

// True when the change may go ahead. The player record tried is a's when it may be changed, else
// b's, so a refusal happens only when neither record may be changed. Ending an alliance, or acting
// as gamemaster, needs no password.
bool alliance_change_allowed(int a, int b, bool allied) {
  // An alliance is part of both players' records: one of the two, or the gamemaster, makes or ends it.
  const Thing one_of_theirs =
      may_change(Thing::player_record(a)) ? Thing::player_record(a) : Thing::player_record(b);
  if (!may_change(one_of_theirs)) {
    // The refusal names both players, and the gamemaster only where the game has one.
    if (!logged_on_as_player()) return may_change_or_refuse(one_of_theirs, "Set Player Alliances");
    // With a gamemaster the text reads "only A, B or the gamemaster"; without one it reads "only A
    // or B".
    wfc::message_box("Set Player Alliances",
                     "An alliance is part of both players' records: only " + player_name(a) +
                         (game_has_gamemaster() ? ", " : " or ") + player_name(b) +
                         (game_has_gamemaster() ? " or the gamemaster" : "") + " can make or end it.",
                     wfc::Icon::exclamation);
    // When logged on as a player, the refusal box above is the only one shown.
    return false;
  }
  if (!allied || logged_on_gamemaster()) return true;
  // The new ally will see this player's hidden pieces and this player his: he agrees with his password.
  const int other = keeper_of(one_of_theirs) == a ? b : a;
  // The other player is whichever of the two is not the keeper of the record found above.
  // verify_player_password must return exactly 1 for the alliance to be made.
  dialog_param = 1;
  return verify_player_password(other) == 1;
}

void record_alliance_change(int a, int b, bool allied) {
  replay_record_alliance_change(a, b, allied);
}

namespace {

// The Done button takes id 1; the other controls count up from 101 in this order.
enum : int {
  id_cb_4 = 1,
  id_groupb_1 = 101,
  id_player_list,
  id_frame_1,
  id_pictb_1,
  id_label_3,
  id_allies_list,
  id_label_4,
  id_groupb_2,
  id_label_1,
  id_avail_list,
  id_frame_2,
  id_pictb_2,
};

// The stored name may fill its field with no terminator, so strnlen keeps the copy within the
// field.
wfc::WString name_of_player(int p) {
  const char* name = player_array[static_cast<std::size_t>(p)].name;
  return wfc::WString(std::string(name, strnlen(name, sizeof player_array[0].name)));
}

// The player's picture, or the program's own for a player without a readable one, scaled to fit the box
// keeping its proportions.
void show_player_picture(wfc::PictureBox& box, int p) {
  // The box is cleared first, so a negative player leaves it empty.
  box.clear();
  if (p < 0) return;
  const wfc::Rect r = box.rect();
  show_bitmap(box, player_picture_bitmap(p, r.width, r.height));
}

}  // namespace

// Each picture box lies on the same rectangle as its etched frame, so the picture sits inside the
// frame.
const wfc::DialogTemplate ID_allies_form{
    "ID_allies_form",
    "Set Player Alliances",
    {0, 0, 292, 264},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 280, 76}, "Select Player", {}},
     {id_player_list,
      "player_list",
      wfc::combo_box,
      {14, 20, 150, 120},
      "",
      wfc::drop_down_list | wfc::limit(30)},
     {id_frame_1, "frame_1", wfc::etched_frame, {184, 14, 92, 60}, "", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {184, 14, 92, 60}, "", wfc::centered_picture},
     {id_label_3, "label_3", wfc::label, {6, 86, 136, 10}, "This Player is Currently Allied With:", {}},
     {id_allies_list, "allies_list", wfc::list_box, {6, 98, 136, 84}, "", wfc::vertical_scroll},
     {id_label_4, "label_4", wfc::label, {6, 184, 136, 10}, "(Double click to de-select)", wfc::centered},
     {id_groupb_2, "groupb_2", wfc::group_box, {148, 84, 138, 114}, "Add Players to Alliance", {}},
     {id_label_1, "label_1", wfc::label, {154, 184, 126, 10}, "(Double click to select)", wfc::centered},
     {id_avail_list, "avail_list", wfc::list_box, {154, 98, 126, 84}, "", wfc::vertical_scroll},
     {id_frame_2, "frame_2", wfc::etched_frame, {6, 200, 80, 58}, "", {}},
     {id_pictb_2, "pictb_2", wfc::picture_box, {6, 200, 80, 58}, "", wfc::centered_picture},
     {id_cb_4,
      "cb_4",
      wfc::push_button,
      {216, 240, 70, 16},
      "Done",
      wfc::default_button | wfc::cancel_button}}};

allies_form_Base::allies_form_Base()
    : wfc::Form(ID_allies_form, wfc::FormKind::modal),
      groupb_1(*this, id_groupb_1),
      player_list(*this, id_player_list),
      frame_1(*this, id_frame_1),
      pictb_1(*this, id_pictb_1),
      label_3(*this, id_label_3),
      allies_list(*this, id_allies_list),
      label_4(*this, id_label_4),
      groupb_2(*this, id_groupb_2),
      label_1(*this, id_label_1),
      avail_list(*this, id_avail_list),
      frame_2(*this, id_frame_2),
      pictb_2(*this, id_pictb_2),
      cb_4(*this, id_cb_4) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return allies_form_create(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return allies_form_close(e); });
  player_list.bind(wfc::ev::select_change, [this](wfc::Event& e) { return player_list_select_change(e); });
  allies_list.bind(wfc::ev::double_click, [this](wfc::Event& e) { return allies_list_double_click(e); });
  allies_list.bind(wfc::ev::select_change, [this](wfc::Event& e) { return allies_list_select_change(e); });
  avail_list.bind(wfc::ev::double_click, [this](wfc::Event& e) { return avail_list_double_click(e); });
  avail_list.bind(wfc::ev::select_change, [this](wfc::Event& e) { return avail_list_select_change(e); });
  cb_4.bind(wfc::ev::click, [this](wfc::Event& e) { return cb_4_click(e); });
}

bool allies_form::allies_form_create(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  pictb_1.clear();
  pictb_2.clear();
  // The pictures are set to their frames' current rectangles, so the two stay together.
  pictb_1.set_rect(frame_1.rect());
  pictb_2.set_rect(frame_2.rect());

  players_ = player_count();
  player_list.clear();
  // With no players, a single placeholder entry is selected, and the function returns before any
  // matrix is made or read.
  if (players_ == 0) {
    // Nobody to show: no row of the matrix is read, and no matrix is made for a game without players.
    player_list.add("No Players Defined");
    player_list.set_selected(0);
    return false;
  }
  for (int p = 0; p < players_; ++p) player_list.add(name_of_player(p));
  // A game whose matrix is missing or short of players (one saved before its players were all added)
  // gets rows for all of them, so that the lists never read past the matrix.
  if (alliance_array.empty()) new_alliance_matrix(players_);
  // grow_alliance_matrix is called with the matrix's current size until it has a row for every
  // player.
  while (static_cast<int>(alliance_array.size()) < players_)
    grow_alliance_matrix(static_cast<int>(alliance_array.size()));

  // The player last shown may not exist in this game.
  if (allies_form_player < 0 || allies_form_player >= players_) allies_form_player = 0;
  player_list.set_selected(allies_form_player);
  show_player(allies_form_player);
  return false;
}

// The second picture is cleared because the refilled lists have no selection left to show.
void allies_form::show_player(int player) {
  allies_form_player = player;
  show_player_picture(pictb_1, player);
  fill_lists();
  pictb_2.clear();
}

// Lists the player's allies and the players he is not allied with, in player order, each list scrolled
// as it was.
void allies_form::fill_lists() {
  const int p = allies_form_player;
  const int allies_top = allies_list.top_index();
  const int avail_top = avail_list.top_index();
  allies_list.clear();
  avail_list.clear();
  allies_players_.clear();
  avail_players_.clear();
  // With an out-of-range player, both lists and both maps stay empty.
  if (p < 0 || p >= players_) return;
  for (int j = 0; j < players_; ++j) {
    if (j == p) continue;
    if (players_allied(p, j)) {
      allies_list.add(name_of_player(j));
      allies_players_.push_back(j);
    } else {
      avail_list.add(name_of_player(j));
      avail_players_.push_back(j);
    }
  }
  // Each list's old scroll position is clamped to its new length: a list scrolled to row 6 that
  // now holds 4 names scrolls to row 3.
  if (allies_list.count() > 0) allies_list.set_top_index(std::min(allies_top, allies_list.count() - 1));
  if (avail_list.count() > 0) avail_list.set_top_index(std::min(avail_top, avail_list.count() - 1));
}

bool allies_form::player_list_select_change(wfc::Event&) {
  const int p = player_list.selected();
  if (p < 0 || p >= players_) return false;
  show_player(p);
  return false;
}

// index is the row given by the double click. When it is negative, the list's selection is used,
// and a row outside the map does nothing. The change is skipped when the pair is already in the
// wanted state or the change is refused.
void allies_form::change_picked(const wfc::ListBox& list, const std::vector<int>& players, int index,
                                bool allied) {
  if (index < 0) index = list.selected();
  if (index < 0 || static_cast<std::size_t>(index) >= players.size()) return;
  const int a = allies_form_player, b = players[static_cast<std::size_t>(index)];
  if (players_allied(a, b) == allied || !alliance_change_allowed(a, b, allied)) return;
  change_alliance(a, b, allied);
  // The change is recorded, and the board redrawn, only when the matrix really holds the new
  // state. The lists are refilled either way.
  if (players_allied(a, b) == allied) {
    record_alliance_change(a, b, allied);
    // What each of them sees of the other's pieces changed with it.
    services().redraw_board();
  }
  fill_lists();
}

bool allies_form::allies_list_double_click(wfc::Event& e) {
  change_picked(allies_list, allies_players_, static_cast<int>(e.param1), false);
  return false;
}

bool allies_form::avail_list_double_click(wfc::Event& e) {
  change_picked(avail_list, avail_players_, static_cast<int>(e.param1), true);
  return false;
}

// Rows outside the map leave the second picture unchanged.
void allies_form::show_picked(const std::vector<int>& players, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= players.size()) return;
  show_player_picture(pictb_2, players[static_cast<std::size_t>(index)]);
}

bool allies_form::allies_list_select_change(wfc::Event&) {
  show_picked(allies_players_, allies_list.selected());
  return false;
}

bool allies_form::avail_list_select_change(wfc::Event&) {
  show_picked(avail_players_, avail_list.selected());
  return false;
}

// close(1) ends the modal dialog; returning true marks the click as handled.
bool allies_form::cb_4_click(wfc::Event&) {
  close(1);
  return true;
}

bool allies_form::allies_form_close(wfc::Event&) {
  // The maps are emptied so that nothing from this opening is left for the next one.
  allies_players_.clear();
  avail_players_.clear();
  return false;
}

}  // namespace kvrgame
