#include "game/replay/advance_turn_form.h"

#include <string>

#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/record_keeping.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/turns.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {
enum : int {
  id_ok = 1,
  id_cancel = 2,
  id_clear_replay = 101,
  id_clear_move_flags,
  id_clear_combat_flags,
  id_label_1,
  id_cur_turn,
  id_label_2,
  id_updown_1,
  id_textb_1,
  id_textb_2,
  id_label_3,
  id_label_4,
  id_clear_note,
};
}  // namespace

const wfc::DialogTemplate ID_advance_turn_form{
    "ID_advance_turn_form",
    "Advance Turn / Clear Replay Options",
    {0, 0, 250, 186},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_ok, "ok", wfc::push_button, {50, 164, 60, 15}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {140, 164, 60, 15}, "Cancel", wfc::cancel_button},
     {id_clear_replay, "clear_replay", wfc::check_box, {12, 88, 226, 11}, "Clear REPLAY (all actions and UNDO) ", {}},
     {id_clear_move_flags, "clear_move_flags", wfc::check_box, {12, 101, 226, 11}, "Clear MOVE Flags (all pieces)",
      {}},
     {id_clear_combat_flags, "clear_combat_flags", wfc::check_box, {12, 114, 226, 11},
      "Clear COMBAT Flags (attack/defend)", {}},
     {id_label_1, "label_1", wfc::label, {8, 8, 62, 11}, "Current Turn:", {}},
     {id_cur_turn, "cur_turn", wfc::label, {72, 8, 170, 11}, "", {}},
     {id_label_2, "label_2", wfc::label, {8, 26, 62, 11}, "New Turn:", {}},
     {id_updown_1, "updown_1", wfc::up_down, {114, 24, 10, 14}, "", {}},
     {id_textb_1, "textb_1", wfc::edit, {72, 24, 42, 14}, "", {}},
     {id_textb_2, "textb_2", wfc::edit, {8, 44, 234, 14}, "", wfc::limit(50)},
     {id_label_3, "label_3", wfc::label, {8, 60, 234, 10}, "(Click above to enter/edit turn name)", wfc::centered},
     {id_label_4, "label_4", wfc::label, {8, 72, 120, 14}, "Options", {}},
     {id_clear_note, "clear_note", wfc::label, {12, 128, 226, 30}, "", wfc::word_wrap}}};

advance_turn_form_Base::advance_turn_form_Base()
    : wfc::Form(ID_advance_turn_form, wfc::FormKind::modal),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      clear_replay(*this, id_clear_replay),
      clear_move_flags(*this, id_clear_move_flags),
      clear_combat_flags(*this, id_clear_combat_flags),
      label_1(*this, id_label_1),
      cur_turn(*this, id_cur_turn),
      label_2(*this, id_label_2),
      updown_1(*this, id_updown_1),
      textb_1(*this, id_textb_1),
      textb_2(*this, id_textb_2),
      label_3(*this, id_label_3),
      label_4(*this, id_label_4),
      clear_note(*this, id_clear_note) {
  // Its OK can clear the replay: keys typed before it showed (a Return held through the replay's pauses)
  // do not answer it.
  set_fresh_keys_only(true);
  bind(wfc::ev::create, [this](wfc::Event& e) { return advance_turn_form_create(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return advance_turn_form_close(e); });
  ok.bind(wfc::ev::click, [this](wfc::Event& e) { return ok_click(e); });
  cancel.bind(wfc::ev::click, [this](wfc::Event& e) { return cancel_click(e); });
  updown_1.bind(wfc::ev::delta_position, [this](wfc::Event& e) { return updown_1_delta_position(e); });
  textb_1.bind(wfc::ev::change, [this](wfc::Event& e) { return textb_1_change(e); });
}

bool advance_turn_form::advance_turn_form_create(wfc::Event&) {
  filling_ = true;
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  textb_1.set_font("10.MS Sans Serif.Bold");
  textb_2.set_font("10.MS Sans Serif");
  label_3.set_font("8.MS Sans Serif.Bold");
  label_4.set_font("14.MS Sans Serif.Bold");

  // A player's clear keeps his own actions (and what else he may not erase); only the gamemaster's clears
  // all actions. The note names whose turn goes with it, whether or not it was watched.
  if (player_kept_by_replay_clear() >= 0) clear_replay.set_text(wfc::WString(player_clear_replay_label));
  clear_note.set_font("8.MS Sans Serif.Bold");
  clear_note.set_text_color(wfc::rgb(128, 0, 0));
  clear_note.set_text(wfc::WString(clear_replay_note()));
  cur_turn.set_text(current_turn_text());
  updown_1.set_buddy(id_textb_1);
  updown_1.set_range(0, turn_arrows_max);
  updown_1.set_wrap(false);
  show_new_turn(proposed_turn(dialog_param));
  clear_replay.set_checked(advance_turn_options.clear_replay);
  clear_move_flags.set_checked(advance_turn_options.clear_move_flags);
  clear_combat_flags.set_checked(advance_turn_options.clear_combat_flags);
  filling_ = false;
  return false;
}

std::string clear_replay_note() {
  if (!logged_on_as_player()) return {};
  std::string note = "With Clear REPLAY ticked, " + replay_clear_words("this clear");
  // The message box's line breaks: the note wraps its words itself.
  for (std::size_t at; (at = note.find(" \n\r")) != std::string::npos;) note.erase(at + 1, 2);
  for (std::size_t at; (at = note.find("\n\r")) != std::string::npos;) note.replace(at, 2, " ");
  return note;
}

// The new turn goes into the arrows and their box (a proposal beyond the arrows' range stands in the box
// as it is), and the name box shows that turn's name.
void advance_turn_form::show_new_turn(int turn) {
  bool was_filling = filling_;
  filling_ = true;
  new_turn_ = turn;
  updown_1.set_position(turn);
  textb_1.set_text(wfc::WString(std::to_string(turn)));
  textb_2.set_text(turn_name(turn));
  filling_ = was_filling;
}

bool advance_turn_form::updown_1_delta_position(wfc::Event& e) {
  // The arrows count from the number shown in their box, which may have been typed.
  int position = turn_from_typed_text(textb_1.text(), static_cast<int>(e.param1));
  if (position > turn_arrows_max) position = turn_arrows_max;
  int turn = turn_after_arrow_click(position, static_cast<int>(e.param2));
  show_new_turn(turn);
  // The turn is set: the control itself need not move.
  return true;
}

bool advance_turn_form::textb_1_change(wfc::Event&) {
  if (filling_) return false;
  int turn = turn_from_typed_text(textb_1.text(), new_turn_);
  if (turn == new_turn_) return false;
  // A typed turn counts as it stands, and its name replaces the one shown, as an arrow click does.
  new_turn_ = turn;
  filling_ = true;
  textb_2.set_text(turn_name(turn));
  filling_ = false;
  return false;
}

void advance_turn_form::remember_options() {
  advance_turn_options.clear_replay = clear_replay.checked();
  advance_turn_options.clear_move_flags = clear_move_flags.checked();
  advance_turn_options.clear_combat_flags = clear_combat_flags.checked();
}

bool advance_turn_form::ok_click(wfc::Event&) {
  static const char caption[] = "Advance Turn / Clear Replay Options";
  advance_turn_options_struct options{clear_replay.checked(), clear_move_flags.checked(),
                                      clear_combat_flags.checked()};
  const int turn = game_turn;
  const wfc::WString name = textb_2.text().left(turn_name_size);
  // Moving the turn on by one, or keeping it, and clearing the turn's marks of every piece is play, which
  // the Visitor does not play in a game with players. A turn set to any other number, or a name given, is
  // the game's, shown to every player alike: the gamemaster's, or every player's agreed.
  std::string games;
  if (new_turn_ != turn && new_turn_ != proposed_turn(0)) games = "Turn set to " + std::to_string(new_turn_);
  if (!name.empty() && name != turn_name(new_turn_))
    games += (games.empty() ? "Turn " : ", turn ") + std::to_string(new_turn_) + " named \"" + name.bytes() + "\"";
  if (!refusal_text(Thing::everybodys()).empty()) {
    may_change_or_refuse(Thing::everybodys(), caption);
    close(id_cancel);
    return true;
  }
  // A value refused is named, and the window stays open with what was typed, to be changed or cancelled.
  if (!games.empty() && !refusal_text(Thing::game_settings()).empty()) {
    std::string refused;
    if (new_turn_ != turn && new_turn_ != proposed_turn(0))
      refused = "New Turn: " + std::to_string(new_turn_) + " is refused: it is neither the current turn (" +
                std::to_string(turn) + ") nor the next (" + std::to_string(proposed_turn(0)) +
                ").  \n\rOnly the gamemaster can set the turn to another number.";
    if (!name.empty() && name != turn_name(new_turn_))
      refused += std::string(refused.empty() ? "" : "  \n\r") + "The name \"" + name.bytes() +
                 "\" for turn " + std::to_string(new_turn_) +
                 " is refused: only the gamemaster can name a turn.";
    wfc::message_box(caption,
                     refused + "  \n\rThe turn and its names are the game's, shown to every player alike.",
                     wfc::Icon::exclamation);
    return true;
  }
  if (!games.empty() && !may_change_or_refuse(Thing::game_settings(), caption, games)) return true;
  std::uint8_t marks = 0;
  if (options.clear_move_flags) marks |= unit_moved;
  if (options.clear_combat_flags) marks |= unit_attacked | unit_defended;
  // The clearing is told whenever it is asked for, whether or not some piece had a mark: that one had would
  // tell a watcher that a piece he does not see moved or fought.
  const bool marked = marks != 0;
  // A clearing of the replay keeps what the player who clears it did since the game was opened.
  advance_turn(new_turn_, name, options, player_kept_by_replay_clear());
  if (!games.empty()) replay_record_rule_change(games);
  // The play is told in the replay kept; a new replay's header holds the turn it starts.
  std::string play;
  if (games.empty() && new_turn_ != turn) play = std::to_string(new_turn_) + " begun";
  if (marked) {
    const char* which = marks == unit_moved ? "moved" : marks & unit_moved ? "moved and combat" : "combat";
    play += std::string(play.empty() ? "" : ", ") + "the " + which + " marks of every piece cleared";
  }
  if (!options.clear_replay && !play.empty()) replay_record_turn_play(play);
  close(1);
  return true;
}

bool advance_turn_form::cancel_click(wfc::Event&) {
  close(id_cancel);
  return true;
}

bool advance_turn_form::advance_turn_form_close(wfc::Event&) {
  remember_options();
  return false;
}

}  // namespace kvrgame
