/*
 * Decides whether the logged-on player may change a reveal rule or run an auto-reveal, and
 * collects the other players' agreement through their passwords. Each change goes into the replay
 * as "<setting> set to <value>" text. switch_reveal_rule shows the order a change takes:
 * permission, then the new value, then the replay record, then game_changed. A refusal stops it
 * before anything is changed or recorded.
 */
#include "game/players/reveal_rules.h"

#include <cstddef>

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/password_form.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

bool reveal_rule_change_allowed(const std::string& setting) {
  return may_change_or_refuse(Thing::game_rules(), setting);
}

bool other_players_agree_to_rule_change(const std::string& setting) {
  // Every other player who hides pieces agrees with his password, as a new ally does.
  for (int other = 0; other < player_count(); ++other) {
    if (other == logged_on_player ||
        !(player_array[static_cast<std::size_t>(other)].flags & player_uses_hidden))
      continue;
    // Only an answer of 1 counts as agreement; the first other answer returns false at once, and
    // the players after him are never asked.
    if (agree_with_password(other, setting) != 1) return false;
  }
  return true;
}

bool every_other_player_agrees(const std::string& change, const std::function<std::string(int)>& taken) {
  for (int other = 0; other < player_count(); ++other) {
    if (other == logged_on_player) continue;
    if (agree_with_password(other, change) != 1) return false;
    // The password comes first. Only a non-empty text from `taken` adds the yes/no question, and
    // when no `taken` is given no player gets one.
    const std::string his = taken ? taken(other) : std::string();
    if (his.empty()) continue;
    const std::string name = player_name(other);
    if (wfc::message_box("What the Change Takes: " + name,
                         name + ", the change takes what is yours:\n\r" + his + "\n\r\n\rDo you agree?",
                         wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes)
      return false;
  }
  return true;
}

void record_reveal_rule_change(const std::string& setting, const std::string& value) {
  replay_record_rule_change(setting + " set to " + value);
}

std::string rule_changes_text(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::string text;
  // Pairs are joined with ", " in order, so {("A", "1"), ("B", "2")} gives "A set to 1, B set to
  // 2"; an empty list gives an empty string.
  for (const auto& [setting, value] : changes)
    text += (text.empty() ? "" : ", ") + setting + " set to " + value;
  return text;
}

bool switch_reveal_rule(std::uint8_t& setting, const std::string& name) {
  // The refusal text names the value to come: any non-zero setting counts as ON and becomes 0.
  if (!may_change_or_refuse(Thing::game_rules(), name, name + " set to " + (setting ? "OFF" : "ON")))
    return false;
  setting = setting ? 0 : 1;
  record_reveal_rule_change(name, setting ? "ON" : "OFF");
  game_changed = 1;
  return true;
}

std::string reveal_range_setting(int player) {
  return "Search/Reveal Range of " + player_name(player);
}

bool auto_reveal_run_allowed(const std::string& command) {
  if (logged_on_as_player()) return true;
  wfc::message_box(command, "Only a player who is logged on, or the gamemaster, can run an auto-reveal.",
                   wfc::Icon::exclamation);
  return false;
}

}  // namespace kvrgame
