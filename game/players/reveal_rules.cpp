#include "game/players/reveal_rules.h"

#include <cstddef>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/pieces/rules/hidden_changes.h"
#include "game/players/password_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

constexpr std::uint8_t rule_uses_hidden_flag = 1, rule_gamemaster_flag = 8;

bool rule_logged_on_as_player() {
  return logged_on_player >= 0 && logged_on_player < player_count();
}

bool rule_game_has_gamemaster() {
  for (int i = 0; i < player_count(); ++i)
    if (player_array[static_cast<std::size_t>(i)].flags & rule_gamemaster_flag) return true;
  return false;
}

// A game being set up: no piece of any player is in it, so no rule can show anybody anything yet.
bool rule_no_players_pieces() {
  if (!unit_info) return true;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    if (u.location == unit_free_location) continue;
    const class_struct* k = class_at(u.class_index);
    if (k && k->owner < owner_all_players) return false;
  }
  return true;
}

void refuse_rule_change(const std::string& caption, const char* text) {
  wfc::message_box(caption, text, wfc::Icon::exclamation);
}

}  // namespace

bool reveal_rule_change_allowed(const std::string& setting) {
  if (logged_on_gamemaster() || rule_no_players_pieces()) return true;
  if (!rule_logged_on_as_player()) {
    refuse_rule_change(
        setting,
        "The rules that find hidden pieces are the game's: only a player who is logged on, or the "
        "gamemaster, \n\rcan change them.");
    return false;
  }
  if (rule_game_has_gamemaster()) {
    refuse_rule_change(
        setting, "The rules that find hidden pieces are the game's: only the gamemaster can change them.");
    return false;
  }
  // Every other player who hides pieces agrees with his password, as a new ally does.
  for (int other = 0; other < player_count(); ++other) {
    if (other == logged_on_player ||
        !(player_array[static_cast<std::size_t>(other)].flags & rule_uses_hidden_flag))
      continue;
    dialog_param = 1;
    if (verify_player_password(other) != 1) {
      refuse_rule_change(
          setting,
          "The setting was not changed: every other player who uses hidden pieces must agree \n\rto a "
          "change of the rules that find them, with his password.");
      return false;
    }
  }
  return true;
}

void record_reveal_rule_change(const std::string& setting, const std::string& value) {
  replay_record_comment(comment_text_kind, "Rule changed: " + setting + " set to " + value + ".");
}

bool switch_reveal_rule(std::uint8_t& setting, const std::string& name) {
  if (!reveal_rule_change_allowed(name)) return false;
  setting = setting ? 0 : 1;
  record_reveal_rule_change(name, setting ? "ON" : "OFF");
  game_changed = 1;
  return true;
}

std::string reveal_range_setting(int player) {
  return "Search/Reveal Range of " + player_name(player);
}

bool auto_reveal_run_allowed(const std::string& command) {
  if (rule_logged_on_as_player()) return true;
  refuse_rule_change(command, "Only a player who is logged on, or the gamemaster, can run an auto-reveal.");
  return false;
}

}  // namespace kvrgame
