#include "game/replay/undo_last_action.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/pieces/rules/unit_table.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/view_state.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

struct refusal {
  int kind;
  const char* caption;
  const char* text;
};

constexpr refusal refusals[] = {
    {6, "Last Action Is A Die Roll", "Die rolls can not be undone or erased from the replay."},
    {9, "Last Action Is A Multiple Combat Definition",
     "Multiple combat blocks can not be undone or erased from the replay."},
    {11, "Last Action Revealed Hidden Pieces", "Moves that reveal hidden pieces can not be undone."},
    {12, "Last Action Revealed Hidden Pieces",
     "The change of a hidden piece's value to revel it, can not be undone."},
    {13, "Last Action Revealed Hidden Pieces", "Changes in a piece's hidden value can not be undone."},
    {14, "Last Action Delted a Pool", "Once deleted, a pool can not be brought back into the game."},
    {15, "Last Action Involved Cards", "Card actions can not be undone."},
    {16, "Last Action Involved Cards", "Card actions can not be undone."},
    {17, "Last Action Involved Cards", "Card actions can not be undone."},
    {19, "Last Action Was an Auto-Reveal", "Auto-Reveal actions can not be undone."},
    {20, "Last Action Was an Piece Selection",
     "The action of selecting a piece from a pool can not be undone."},
    {21, "Last Action Was a Piece Return", "The action of returning a piece to a pool can not be undone."},
};

// Takes back the run of stack-order actions that ends the stream, as long as they moved pieces of the
// location of the last one: a re-stacking records one action per piece, and one Undo takes it all back.
bool undo_stack_order(int opener) {
  if (wfc::message_box("Last Action Information",
                       "The last action was a sort order change.  Click OK to undo it.", wfc::Icon::question,
                       wfc::Buttons::ok_cancel) != wfc::id_ok)
    return false;
  const std::vector<int> openers = replay_action_openers();
  auto revert = [](int at) {
    const int from = replay_pair_at(at + 2), to = replay_pair_at(at + 4);
    move_unit_in_array(to, from, false);
    return from;
  };
  const unit_info_struct* first = piece_at(revert(opener));
  const std::int32_t location = first ? first->location : -1;
  int earliest = opener;
  for (auto it = std::find(openers.rbegin(), openers.rend(), opener); it != openers.rend(); ++it) {
    auto before = std::next(it);
    if (before == openers.rend()) break;
    const int at = *before;
    if (replay_array[static_cast<std::size_t>(at) + 1] != replay_kind_stack_order) break;
    const unit_info_struct* moved = piece_at(replay_pair_at(at + 4));
    if (!moved || moved->location != location) break;
    revert(at);
    earliest = at;
  }
  replay_cut_at(earliest);
  game_changed = 1;
  return true;
}

}  // namespace

bool undo_last_action() {
  const int opener = replay_last_action();
  if (opener < 0) {
    wfc::message_box("Replay Empty", "There are no actions in the replay \n\rfile to be undone",
                     wfc::Icon::information);
    return false;
  }
  const int kind = replay_array[static_cast<std::size_t>(opener) + 1];
  for (const refusal& r : refusals)
    if (r.kind == kind) {
      wfc::message_box(r.caption, r.text, wfc::Icon::error);
      return false;
    }
  if (kind == replay_kind_stack_order) return undo_stack_order(opener);
  if (kind != replay_kind_comment) {
    wfc::message_box("Last Action Information",
                     "The last action (Code=" + std::to_string(kind) + ") can not be un-done yet.",
                     wfc::Icon::error);
    return false;
  }
  const int answer =
      wfc::message_box("Last Action Information",
                       "The last action was an Add Comment command.\n\rDo you want to view this action "
                       "before undoing it?\n\r\n\r"
                       "(Select Yes to view the action first;  No to Undo now;  \n\ror Cancel to abort Undo)",
                       wfc::Icon::question, wfc::Buttons::yes_no_cancel);
  if (answer == wfc::id_cancel) return false;
  if (answer == wfc::id_yes) {
    // The preview shows the comment by itself, as the replay would just before undo.
    const int kept_mode = click_mode;
    click_mode = 5;
    {
      replay_player preview;
      play_comment(preview, opener + 1);
    }
    click_mode = kept_mode;
    if (wfc::message_box("Undo Last Action", "Do you still want to undo this action?", wfc::Icon::question,
                         wfc::Buttons::yes_no) != wfc::id_yes)
      return false;
  }
  replay_cut_at(opener);
  game_changed = 1;
  return true;
}

}  // namespace kvrgame
