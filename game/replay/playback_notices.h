#pragma once
// Playback of the actions that move nothing on the board, or change only what the players may see: die
// rolls (kind 6), comments (7), multiple-combat notices (8, 9), reveals of moving pieces (11, 12),
// hidden-status changes (13), auto-reveals (19, 25) and pool notices (20, 21).
//
// Each operation reads one action at the offset of its kind byte, applies it to the piece table (the
// replay's rebuilt one while the replay runs) and, while the player is showing actions, describes it,
// opens the window it needs and pauses. It returns the offset at which playback goes on. Payloads are read
// by their recorded lengths and counts; nothing here looks for the bytes 253 and 254 inside them, and a
// count that runs past the end of the stream ends the action at the stream's end.
//
// The replay's player window is a replay_player: what it draws and how it pauses are its own. Used on its
// own (the undo preview, tests) a replay_player keeps the real game: whatever the operations change of the
// pieces and classes goes back, and game_changed with it, when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wfc/geometry.h"

namespace kvrgame {

class replay_pool_numbers;

// The description of a shown action in the piece information box: a title at the top, then up to three
// lines 16, 28 and 43 pixels lower.
struct replay_description {
  wfc::Color box;
  wfc::Color text;
  std::string title;
  std::vector<std::string> lines;
};

class replay_player {
 public:
  replay_player();
  virtual ~replay_player();
  replay_player(const replay_player&) = delete;
  replay_player& operator=(const replay_player&) = delete;

  // The players counted when the replay started: a player byte below it names a player.
  int players = 0;
  // 1 while actions are shown, 0 while they are replayed without display.
  bool show = true;
  // The pause after a shown action: 0 none, 1 to 19 steps of 200 ms, 20 the pause window after each.
  int delay = 0;

  // What was shown, in order, and how often the player paused or waited in the pause window.
  std::vector<replay_description> descriptions;
  int pauses = 0;
  int paused_windows = 0;

  // The description frame; keeps it.
  virtual void describe(const replay_description& d);
  // The pause after a shown action.
  virtual void pause();
  // The pause window, whatever the pause setting.
  virtual void paused_window();
  virtual void board_changed();
  virtual void location_changed(int location);
  // The listed locations changed, all in the same state of the board: location_changed on each in turn.
  virtual void locations_changed(const int* locations, int count);
  // Brings the location into view.
  virtual void scroll_to(int location);
  // Whether scroll_to would move the view; a player that cannot tell says yes.
  virtual bool scrolls_to(int location) const;
  // The blink of a changed piece, when the settings ask for it: a second after it begins the location is
  // drawn twice in its unmarked state (drawn by `unmarked`) and marked again. Counted in `blinks`.
  virtual void blink(int location, const std::function<void()>& unmarked);
  // A wait inside an action while it is shown (the pieces of a move arriving).
  virtual void wait(int ms);

  int blinks = 0;
  // Set by an operation that found a count or an index the tables cannot hold: the action is damaged and
  // the replay ends after it.
  bool damaged = false;

  // "Visitor" for the visitor's byte, the player's name for a byte below `players`, else "Unknown".
  std::string name_of(int player_byte) const;
  // The name the action opened at `opener` gave pool number `pool` when it was recorded, whatever was deleted
  // or reordered since. The stream is read for it once a player: it does not change while a replay plays.
  std::string pool_named(int opener, int pool);

 private:
  struct kept_game;
  std::unique_ptr<kept_game> kept_;
  std::unique_ptr<replay_pool_numbers> pool_numbers_;
};

// Kind 6. Shows the roll with the text comment recorded right behind it (not in the undo preview, where
// the comment shows by its own action). dice_count, die_sides and comment_text are given back afterwards.
int play_die_roll(replay_player& w, int k);
// Kind 7: text, picture, sound (only with the game's sound on) or video.
int play_comment(replay_player& w, int k);
// Kinds 8 (end_flag 0) and 9 (end_flag 1): the notice box; the player moves on by 3 or 1 itself.
void show_multiple_combats(replay_player& w, int k, int end_flag);
// Kinds 11 and 12: the listed pieces are revealed.
int play_move_reveal(replay_player& w, int k, int kind);
// Kind 13.
int play_hidden_change(replay_player& w, int k);
// Kinds 19 ('L') and 25 ('R'): every piece's hidden byte as the auto-reveal left it.
int play_auto_reveal(replay_player& w, int k, char letter);
// Kinds 20 and 21.
int play_pool_pick(replay_player& w, int k);
int play_pool_return(replay_player& w, int k);

// How long a sound comment waits for the sound before it, and is tried again, before it is skipped.
constexpr int sound_comment_wait_ms = 30000;

}  // namespace kvrgame
