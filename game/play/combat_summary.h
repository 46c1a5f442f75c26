#pragma once
// The combat summary: the sums of the chosen class and piece values of the selected attackers and
// defenders. Only pieces the logged-on player fully sees are named and added; the others are counted as
// unknown.

#include <string>

namespace kvrgame {

// The summary's text for attacker_list against defender_list under the two value masks.
std::string combat_summary_text();
// Shows the summary, modal. Until the summary has a window of its own, a message box shows it.
void combat_summary_form();
// The summary when a value mask is set (a combat completed, or one played back).
void show_combat_summary();

}  // namespace kvrgame
