#pragma once
// The rules that find hidden pieces are the game's, not one player's: each player's search/reveal range,
// "Reveal Pieces During Combat", the two auto-reveals when moving and "Use Elevations". A player who could
// set them alone could raise his own range, or switch on a reveal, and take sight of the other side's
// pieces. So the gamemaster changes them; in a game without a gamemaster a player does, with the password of
// every other player who uses hidden pieces (as a new ally agrees to an alliance); the visitor never. While
// no piece of any player is in the game (a game being set up) nothing is hidden yet, and anybody sets them.
// Every change is recorded in the replay as a text comment naming the setting and its new value.
// Running an auto-reveal applies the rules to every side alike: any player may, the visitor not.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvrgame {

// Whether the logged-on player may change the rule named `setting` (the box's caption); asks the other
// players' passwords where the game has no gamemaster. Refusals are told in a box.
bool reveal_rule_change_allowed(const std::string& setting);

// Asks every other player who uses hidden pieces for his password, for a change of the game's rules in a
// game without a gamemaster: true when all agree.
bool other_players_agree_to_rule_change(const std::string& setting);

// Asks every other player for his password, for a change of what the game shows every player alike in a
// game without a gamemaster: true when all agree. Each box names the change and whose password it wants.
// When the change takes things of his, `taken` (his index) names them: once his password is given, a
// question to him alone tells him what of his goes, and his No refuses the change. What the password box
// shows is the same for every player, whatever stands where: the player who asks is at the screen.
bool every_other_player_agrees(const std::string& change, const std::function<std::string(int)>& taken = {});

// Records that `setting` now holds `value` ("ON", "OFF", a number) as a text comment of the logged-on
// player.
void record_reveal_rule_change(const std::string& setting, const std::string& value);

// The settings and their new values as the others' agreement names them: "LOS Max Range set to 20, Cliff
// Elevation set to 5".
std::string rule_changes_text(const std::vector<std::pair<std::string, std::string>>& changes);

// Switches `setting` between 0 and 1 when the logged-on player may, records the change and marks the game
// changed. Returns whether it was switched.
bool switch_reveal_rule(std::uint8_t& setting, const std::string& name);

// The name under which a player's search/reveal range is recorded: "Search/Reveal Range of " and his name.
std::string reveal_range_setting(int player);

// Whether the logged-on player may run an auto-reveal (every player may, the visitor not); a refusal is
// told in a box captioned `command`.
bool auto_reveal_run_allowed(const std::string& command);

}  // namespace kvrgame
