/*
 * Plays back the replay actions that only report something or change what players may see. Each
 * play_ function reads one action from replay_array through bounds-checked helpers, changes hidden
 * bytes in unit_info where the action says to, and, while the replay_player is showing, fills
 * shared globals such as comment_text or dialog_param, opens a form or describes the action, and
 * pauses. Each returns the offset where playback continues, clamped to the stream's end. A
 * replay_player copies unit_info, class_array, unit_count and game_changed when it is built and
 * writes them back when it is destroyed, so anything these functions change during playback is
 * undone.
 */
#include "game/replay/playback_notices.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/players/player_records.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/comment_media_forms.h"
#include "game/replay/comment_text_form.h"
#include "game/replay/comments.h"
#include "game/replay/playback_pieces.h"
#include "game/replay/record/pools_as_recorded.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/replay/roll_dice_form.h"
#include "game/view/view_state.h"
#include "platform/base/wfilepath.h"
#include "platform/media/media_files.h"
#include "platform/media/sound.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/timer.h"

namespace kvrgame {

namespace {

int stream_end() { return replay_stream_length(); }

// Outside the stream this reads 0, so a cut-off payload reads as zeros instead of reading past the
// array.
int byte_at(int i) { return i >= 0 && i < stream_end() ? replay_array[static_cast<std::size_t>(i)] : 0; }

// A negative result from replay_pair_at reads as 0, so a count or length built from it never moves
// an offset backwards.
int pair_at(int i) { return std::max(replay_pair_at(i), 0); }

// Where playback goes on: behind the payload, or at the stream's end for a payload that runs past it.
int next_at(long long offset) { return static_cast<int>(std::min<long long>(offset, stream_end())); }

std::string text_at(int from, int length) {
  if (from < 0 || length <= 0 || from >= stream_end()) return {};
  // The text is cut at the stream's end: from 95 with length 10 and a stream of 100 bytes gives 5
  // characters.
  length = std::min(length, stream_end() - from);
  return std::string(reinterpret_cast<const char*>(replay_array.get() + from), static_cast<std::size_t>(length));
}

// A kind-7 action whose kind byte is at k.
struct recorded_comment {
  int player;
  int sub_kind;
  std::string text;
  int next;
};

// Layout: player at k+1, sub-kind at k+2, text length pair at k+3, text from k+5. With k 40 and
// length 12 the text is bytes 45 to 56 and next is 57.
recorded_comment comment_at(int k) {
  const int length = pair_at(k + 3);
  return {byte_at(k + 1), byte_at(k + 2), text_at(k + 5, length), next_at(static_cast<long long>(k) + 5 + length)};
}

// The index must fall inside the table and must not be the end record.
bool is_piece_index(int piece) {
  return piece >= 0 && static_cast<std::size_t>(piece) < unit_info.size() &&
         unit_info[static_cast<std::size_t>(piece)].location != unit_end_location;
}

// A player index names its player; anything else is the visitor.
std::string player_or_visitor(const replay_player& w, int player_byte) {
  // Every byte at or above the player count reads as the visitor, including bytes that name_of
  // would call "Unknown".
  return player_byte < w.players ? player_name(player_byte) : "Visitor";
}

const char* hidden_state_text(int state) {
  // Any state other than 1 or 2 reads as not hidden.
  return state == 2 ? " HIDDEN" : state == 1 ? " INFO Hidden" : " NOT Hidden";
}

// Name fields may fill their whole size with no terminator, so strnlen stops at the field's size.
std::string field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

bool file_exists(const std::string& path) {
  return !path.empty() && !wfc::resolve_existing(wfc::normalize_separators(path)).empty();
}

// A sound comment: waits a bounded time for the sound before it, then plays; a file that cannot be played
// at all is skipped.
void play_comment_sound(const std::string& path) {
  // A negative duration means the file cannot be played, and the comment is skipped without
  // waiting.
  if (media::wav_duration_ms(path) < 0) return;
  // A play is tried every 100 ms while another sound plays, or after play_sound fails. With a
  // 30000 ms limit that is up to 300 tries, after which the comment is skipped.
  for (int waited = 0; waited < sound_comment_wait_ms; waited += 100) {
    if (!media::sound_playing() && media::play_sound(path)) return;
    wfc::pause(100);
  }
}

void show_comment_text(int player, const std::string& text) {
  // An empty recorded text still opens the form as a display, never as a new entry.
  comment_text = text.empty() ? std::string(" ") : text;
  dialog_param = player;
  dialog_param2 = player;
  {
    // The form is destroyed at the end of this block, before comment_text is cleared, so the
    // shared text does not carry over into later actions.
    comment_text_form form;
    form.create(nullptr);
  }
  comment_text.clear();
}

}  // namespace

// The snapshot the destructor writes back: raw piece and class records, the piece count and the
// changed flag.
struct replay_player::kept_game {
  std::vector<unit_info_struct> pieces;
  std::vector<class_struct> classes;
  int pieces_end = 0;
  std::uint8_t changed = 0;
};

replay_player::replay_player() : players(player_count()), kept_(std::make_unique<kept_game>()) {
  kept_->pieces.assign(unit_info.get(), unit_info.get() + unit_info.size());
  kept_->classes.assign(class_array.get(), class_array.get() + class_array.size());
  kept_->pieces_end = unit_count;
  kept_->changed = game_changed;
}

replay_player::~replay_player() {
  // Watching never changes the real game.
  auto put_back = [](auto& table, const auto& kept) {
    if (kept.empty()) return;
    // If the sizes differ the table is resized to the snapshot's size first. If that resize fails,
    // the table is left as playback left it.
    if (table.size() != kept.size() && !table.resize(0, kept.size())) return;
    std::memcpy(static_cast<void*>(table.get()), kept.data(), kept.size() * sizeof(kept[0]));
  };
  put_back(unit_info, kept_->pieces);
  put_back(class_array, kept_->classes);
  unit_count = kept_->pieces_end;
  game_changed = kept_->changed;
}

void replay_player::describe(const replay_description& d) { descriptions.push_back(d); }

void replay_player::pause() {
  ++pauses;
  // A delay of 20 or more opens the pause window. A delay from 1 to 19 waits delay times 200 ms,
  // so 5 waits 1000 ms. Pauses are counted whatever the delay is.
  if (delay >= 20)
    paused_window();
  else if (delay > 0)
    wfc::pause(delay * 200);
}

void replay_player::paused_window() { ++paused_windows; }
// The base player draws nothing. Subclasses override these hooks, and the base version only counts
// blinks, and only when replay_blink is set.
void replay_player::board_changed() {}
void replay_player::location_changed(int) {}
void replay_player::locations_changed(const int* locations, int count) {
  for (int i = 0; i < count; ++i) location_changed(locations[i]);
}
void replay_player::scroll_to(int) {}
bool replay_player::scrolls_to(int) const {
  return true;
}
void replay_player::blink(int, const std::function<void()>&) {
  if (replay_blink) ++blinks;
}
void replay_player::wait(int) {}

std::string replay_player::pool_named(int opener, int pool) {
  // The recorded pool numbers are built on first use and then reused for the rest of the player's
  // life.
  if (!pool_numbers_) pool_numbers_ = std::make_unique<replay_pool_numbers>();
  return pool_numbers_->name_as_recorded(opener, pool);
}

std::string replay_player::name_of(int player_byte) const {
  // 255 and 250 are both visitor bytes. Any other byte at or above the player count names no known
  // player.
  if (player_byte == 255 || player_byte == 250) return "Visitor";
  return player_byte < players ? player_name(player_byte) : "Unknown";
}

int play_die_roll(replay_player& w, int k) {
  // The roll form reads these shared settings, so they are saved here and restored before
  // returning.
  const std::uint8_t kept_count = dice_count, kept_sides = die_sides;
  const int dice = pair_at(k + 1);
  // Dice results are pairs starting at k+5, followed by a flag byte. With 3 dice at k 100 the
  // results are at 105, 107 and 109, the flag at 111, and next is 112.
  const int flag_at = k + 5 + 2 * dice;
  // A roll cut off before its flag returns before any shared setting is changed.
  if (flag_at >= stream_end()) return stream_end();
  // Both values are clamped to 1 through 100 to fit the form's byte settings. The loop below still
  // reads every recorded result.
  dice_count = static_cast<std::uint8_t>(std::clamp(dice, 1, 100));
  die_sides = static_cast<std::uint8_t>(std::clamp(pair_at(k + 3), 1, 100));
  std::vector<int> results;
  for (int j = 0; j < dice; ++j) results.push_back(pair_at(k + 5 + 2 * j));
  comment_text = "[Original Roll:  ";
  for (std::size_t j = 0; j < results.size(); ++j)
    comment_text += (j ? ", " : "") + std::to_string(results[j]);
  comment_text += "]  ";
  int next = flag_at + 1;
  // In click mode 5 the flag is ignored and next stays on the following comment, which then plays
  // as its own kind-7 action.
  if (click_mode != 5 && byte_at(flag_at) != 0) {
    // A flag with no comment behind it counts as none.
    if (next >= stream_end() || byte_at(next) != replay_opener || byte_at(next + 1) != replay_kind_comment) {
      execution_message_box("Die roll 253 flag error for comment");
    } else {
      // The roll shown is the one recorded; whatever the box held when the dialog closed is the roller's
      // comment, shown apart from the roll in a frame of his, never as the roll, whatever it says. The
      // results the dialog itself wrote into the box are the program's words: the roll already shows them.
      const recorded_comment c = comment_at(next + 1);
      next = c.next;
      roll_comment_writer = w.name_of(c.player);
      roll_comment = typed_part_of_roll_comment(c.text, results);
    }
  }
  // The shared values below are cleared whether or not the form was shown.
  if (w.show) {
    play_dice_sound();
    RollDiceForm form;
    form.create(nullptr);
  }
  dice_count = kept_count;
  die_sides = kept_sides;
  comment_text.clear();
  roll_comment_writer.clear();
  roll_comment.clear();
  return next;
}

int play_comment(replay_player& w, int k) {
  const recorded_comment c = comment_at(k);
  // Without display a comment changes nothing; it is only skipped.
  if (!w.show) return c.next;
  // Only the program writes a record of the game; a text that reads like one is its writer's comment.
  const bool game_record = c.player == game_record_player_byte && c.sub_kind == comment_text_kind;
  // The game-record byte survives only for a text comment. Otherwise any byte that is not a player
  // index becomes -1.
  const int player = game_record ? game_record_player_byte : c.player < w.players ? c.player : -1;
  switch (c.sub_kind) {
    case comment_text_kind:
      show_comment_text(player, c.text);
      break;
    case comment_picture_kind:
    case comment_video_kind: {
      dialog_param2 = player;
      dialog_param = 0;
      // The picture and video forms get only the file name; the recorded folder is dropped.
      entered_text = wfc::WString(file_name_only(c.text));
      if (c.sub_kind == comment_picture_kind) {
        comment_pic_form form;
        form.create(nullptr);
      } else {
        comment_video_form form;
        form.create(nullptr);
      }
      break;
    }
    case comment_sound_kind: {
      if (!sound_on) break;
      const std::string name = file_name_only(c.text);
      const std::string folder = default_path_names.sounds_dir.path();
      // The sound is looked for by name in the sounds folder. If it is not there, the user may
      // pick a file, and cancelling skips the comment.
      std::string path = in_folder(folder, name);
      if (!file_exists(path)) {
        wfc::FileDialog d(wfc::FileDialog::Mode::open);
        d.set_title(wfc::WString(name + " Not Found!  You may search or cancel now."));
        d.set_filters({{"Sound Files (*.WAV)", "*.WAV"}, {"All Files (*.*)", "*.*"}});
        if (!folder.empty()) d.set_initial_folder(folder);
        d.set_ok_text("Select");
        if (!d.run()) break;
        path = d.path();
      }
      play_comment_sound(path);
      break;
    }
    default:
      break;
  }
  return c.next;
}

void show_multiple_combats(replay_player& w, int k, int end_flag) {
  if (!w.show) return;
  if (end_flag == 0)
    wfc::message_box("Begin Multiple Combats",
                     "The following " + std::to_string(pair_at(k + 1)) +
                         " combats were identified\n\ras a group before being resolved.",
                     wfc::Icon::information);
  else
    wfc::message_box("End Multiple Combats", "This batch of multiple combats is concluded.",
                     wfc::Icon::information);
}

int play_move_reveal(replay_player& w, int k, int kind) {
  const int mover = byte_at(k + 1);
  const int count = byte_at(k + 2);
  // Layout: mover at k+1, a count byte at k+2, then 3-byte entries of an owner byte and a piece
  // pair. With count 2 at k 10 the entries start at 13 and 16, and next is 19.
  const int next = next_at(static_cast<long long>(k) + 3 + 3 * count);
  int owner = -1;
  bool multiple = false;
  // The loop stops at the first entry whose piece pair would end past the stream. Pieces are
  // revealed even when nothing is shown.
  for (int j = 0; j < count && k + 5 + 3 * j < stream_end(); ++j) {
    const int o = byte_at(k + 3 + 3 * j);
    // Multiple becomes true as soon as an owner differs from the one before it, and stays true.
    if (owner >= 0 && o != owner) multiple = true;
    owner = o;
    const int piece = pair_at(k + 4 + 3 * j);
    if (is_piece_index(piece)) unit_info[static_cast<std::size_t>(piece)].hidden = 0;
  }
  // A kind-11 reveal of no pieces is neither described nor paused on.
  if (!w.show || (kind == replay_kind_move_reveal && count == 0)) return next;
  replay_description d{wfc::rgb(255, 255, 0), wfc::rgb(128, 0, 0), {}, {}};
  if (kind == replay_kind_move_reveal) {
    d.title = "Moving Piece Reveals Hidden Enemy";
    d.lines.push_back(player_or_visitor(w, mover) + " piece(s) move to reveal: ");
    std::string whose = multiple                           ? "Multiple Players'"
                        : owner >= 0 && owner < w.players ? player_name(owner)
                                                           : "Unknown Player's";
    d.lines.push_back(std::to_string(count) + " " + whose + (count == 1 ? " piece." : " pieces."));
  } else {
    d.title = "Auto-Reveal (Range) run by Player:";
    d.lines.push_back(player_or_visitor(w, mover));
    d.lines.push_back("The map will be redrawn to reflect the changes");
  }
  w.describe(d);
  w.pause();
  w.board_changed();
  return next;
}

int play_hidden_change(replay_player& w, int k) {
  const int next = next_at(static_cast<long long>(k) + 6);
  // A cut-off action changes nothing.
  if (k + 6 > stream_end()) return next;
  const int player = byte_at(k + 1);
  const int piece = pair_at(k + 2);
  const int old_state = byte_at(k + 4), new_state = byte_at(k + 5);
  // The piece's record is grown into place first. The class table is grown next so that class_at
  // can find the piece's class.
  if (grow_unit_array_to(piece) < 1 || !unit_info) return next;
  grow_class_array_to(unit_info[static_cast<std::size_t>(piece)].class_index);
  // The new state holds before anything is shown: the piece is named and drawn only as the watcher may see
  // it after the change, never as it was while it stood open.
  unit_info_struct& u = unit_info[static_cast<std::size_t>(piece)];
  u.hidden = static_cast<std::uint8_t>(new_state);
  if (w.show) {
    std::string what = "a piece out of sight";
    // The watcher learns a piece's name only when he may see it fully.
    if (replay_piece_visibility(w, piece) == 3) {
      const class_struct* c = class_at(u.class_index);
      what = field(u.name, sizeof u.name) + " " + (c ? field(c->name, sizeof c->name) : std::string());
    }
    w.location_changed(u.location);
    w.describe({wfc::rgb(0, 128, 128),
                wfc::rgb(255, 255, 0),
                "Piece Hidden Status Changed",
                {"Player: " + player_or_visitor(w, player) + " changed " + what,
                 std::string("From:") + hidden_state_text(old_state) + "  To: " + hidden_state_text(new_state) +
                     "."}});
    w.pause();
  }
  return next;
}

int play_auto_reveal(replay_player& w, int k, char letter) {
  const int player = byte_at(k + 1);
  const int n = pair_at(k + 2);
  // One hidden byte per piece index, from piece 0 up to n-1, starting at k+4.
  const int next = next_at(static_cast<long long>(k) + 4 + n);
  for (int i = 0; i < n && k + 4 + i < stream_end(); ++i)
    if (is_piece_index(i)) unit_info[static_cast<std::size_t>(i)].hidden = static_cast<std::uint8_t>(byte_at(k + 4 + i));
  if (w.show) {
    w.board_changed();
    w.describe({wfc::rgb(255, 255, 0),
                wfc::rgb(128, 0, 0),
                letter == 'L' ? "Auto-Reveal Using LOS Executed" : "Auto-Reveal Using Range Executed",
                {"By: " + w.name_of(player) + " Player", "Map/Board Updated To Show Hidden or Revealed Pieces"}});
    // The pause window opens whatever the delay setting is.
    w.paused_window();
  }
  // The byte after the payload should open the next action, that is 253 or more. A smaller byte
  // means the recorded count did not match, and the box reports it.
  if (next < stream_end() && byte_at(next) < replay_opener) execution_message_box("History error");
  return next;
}

namespace {

int play_pool_notice(replay_player& w, int k, bool pick) {
  const int next = next_at(static_cast<long long>(k) + 7);
  // Pool notices only describe: they change no table, and without display or when cut off they are
  // skipped.
  if (!w.show || k + 7 > stream_end()) return next;
  const int pool = byte_at(k + 6);
  std::string pool_name;
  // The name stays empty when the pool number names no record.
  if (const pool_struct* p = pool_array.record_at(pool)) pool_name = field(p->name, sizeof p->name);
  const int hidden = byte_at(k + 4);
  const bool random = byte_at(k + 5) != 0;
  w.describe({pick ? wfc::rgb(0, 0, 128) : wfc::rgb(128, 0, 0),
              wfc::rgb(255, 255, 0),
              (pick ? "Piece Picked from Pool: " : "Piece Returned to Pool: ") + pool_name,
              {"By Player: " + w.name_of(byte_at(k + 1)),
               std::string("Piece was ") +
                   (hidden == 2 ? "Fully hidden." : hidden == 1 ? "Partially hidden." : "Not hidden."),
               std::string(pick ? "Selected " : "Originally selected ") + (random ? "Randomly" : "Normally")}});
  w.pause();
  return next;
}

}  // namespace

// Kind 20 describes a pick and kind 21 a return; the two share one layout and differ only in
// colours and wording.
int play_pool_pick(replay_player& w, int k) { return play_pool_notice(w, k, true); }
int play_pool_return(replay_player& w, int k) { return play_pool_notice(w, k, false); }

}  // namespace kvrgame
