#include "game/play/adjust_map_size_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "game/data/files/game_file.h"
#include "game/data/files/map_file.h"
#include "game/data/files/open_game_files.h"
#include "game/data/files/save_target.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/what_a_change_touches.h"
#include "game/play/board_moves.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/info_boxes.h"
#include "game/view/view_state.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/resources.h"

namespace kvrgame {

namespace {

constexpr int world_map_picture = 162;

// What of player `player`'s the trim takes, as he alone is told it once he has agreed with his password: his
// pieces on the trimmed edges, and the cards he played face down there; empty when none of his stands there.
std::string what_the_trim_takes_of(int player, const std::vector<Touched>& touched) {
  std::vector<std::string> pieces, cards;
  for (const Touched& t : touched) {
    const unit_info_struct* u = t.what == Touched::piece ? piece_at(t.index) : nullptr;
    if (!u || t.keeper != player) continue;
    const bool card = u->value_types[0] == card_value_type;
    const class_struct* c = class_at(u->class_index);
    const char* name = card && c ? c->name : u->name;
    (card ? cards : pieces).emplace_back(name, strnlen(name, 25));
  }
  auto listed = [](const std::vector<std::string>& names) {
    constexpr std::size_t most_named = 12;
    std::string s;
    for (std::size_t i = 0; i < names.size() && i < most_named; ++i) s += (i ? ", " : "") + names[i];
    if (names.size() > most_named) s += " and " + std::to_string(names.size() - most_named) + " more";
    return s;
  };
  std::string text;
  if (!pieces.empty())
    text = std::to_string(pieces.size()) +
           (pieces.size() == 1 ? " piece of yours stands" : " pieces of yours stand") +
           " on the trimmed edges and leave" + (pieces.size() == 1 ? "s" : "") + " the game with them:\n\r" +
           listed(pieces);
  if (!cards.empty())
    text += (text.empty() ? "" : "\n\r") + std::to_string(cards.size()) +
            (cards.size() == 1 ? " card you played face down there leaves"
                               : " cards you played face down there leave") +
            " the game:\n\r" + listed(cards);
  return text;
}

const char* const edge_names[4] = {"Top Edge", "Left Edge", "Bottom Edge", "Right Edge"};

wfc::DialogTemplate make_template() {
  wfc::DialogTemplate t{"ID_adjust_map_size_form", "Adjust Board/Playing Area Size",
                        {0, 0, 330, 272},          wfc::modal_frame,
                        "8.MS Sans Serif",         {}};
  t.controls.push_back({101,
                        "pictb_1",
                        wfc::picture_box,
                        {122, 44, 86, 86},
                        "",
                        wfc::picture(world_map_picture) | wfc::scaled | wfc::border});
  // The four edges, each a group of Add/Trim, the count and its arrows, around the picture.
  const int x[4] = {122, 4, 122, 240};
  const int y[4] = {4, 70, 136, 70};
  for (int k = 0; k < 4; ++k) {
    const int id = 102 + 6 * k;
    const std::string n1 = std::to_string(2 * k + 1), n2 = std::to_string(2 * k + 2),
                      n = std::to_string(k + 1);
    t.controls.push_back(
        {id, "optb_" + n1, wfc::radio_button, {x[k], y[k] + 12, 30, 10}, "Add ", wfc::group});
    t.controls.push_back({id + 1, "optb_" + n2, wfc::radio_button, {x[k], y[k] + 24, 30, 10}, "Trim", {}});
    t.controls.push_back(
        {id + 2, "updown_" + n, wfc::up_down, {x[k] + 58, y[k] + 16, 10, 12}, "", wfc::wrap_around});
    t.controls.push_back({id + 3,
                          "textb_" + n,
                          wfc::edit,
                          {x[k] + 34, y[k] + 16, 24, 12},
                          "0",
                          wfc::read_only | wfc::limit(3)});
    t.controls.push_back({id + 4, "label_" + n1, wfc::label, {x[k] + 70, y[k] + 18, 24, 10}, "Hexes", {}});
    t.controls.push_back({id + 5, "label_" + n2, wfc::label, {x[k], y[k], 86, 10}, edge_names[k], {}});
  }
  t.controls.push_back({126,
                        "label_9",
                        wfc::label,
                        {4, 176, 322, 20},
                        "Adjust the Playing Area by adding or trimming rows and columns from the edges.  "
                        "Click OK or Cancel when finished.",
                        wfc::word_wrap});
  t.controls.push_back({127, "ok_button", wfc::push_button, {214, 208, 50, 16}, "OK", wfc::default_button});
  t.controls.push_back({128, "cb_2", wfc::push_button, {270, 208, 50, 16}, "Cancel", wfc::cancel_button});
  t.controls.push_back({129,
                        "label_10",
                        wfc::label,
                        {10, 206, 198, 28},
                        "NOTE:  Pieces in areas to be trimmed will be deleted.  Also, clicking OK will clear "
                        "the replay.",
                        wfc::word_wrap});
  t.controls.push_back({130, "frame_1", wfc::etched_frame, {4, 200, 322, 40}, "", {}});
  t.controls.push_back({131, "current_size", wfc::label, {4, 248, 322, 12}, "", {}});
  return t;
}

const char* const size_error_texts[] = {
    "",
    "The new map size would exceed the 60,000 hex limit.  Please  \n\radjust the sizes and try again, or "
    "Cancel.",
    "The new map size would be less than 5 hexes wide.  Please  \n\radjust the sizes and try again, or "
    "Cancel.",
    "The new map size would be less than 5 hexes high.  Please  \n\radjust the sizes and try again, or "
    "Cancel.",
    "The trims would remove every column or every row of the board before the additions are made.  "
    "\n\rPlease trim less and try again, or Cancel.",
};

// A location of the old board that the new one no longer has.
bool off_board(int location) {
  return location < 0 || location >= hex_count;
}

// Nothing that points at a location may point past the new board: the view's corner and the players' saved
// views go back to the first location when they would; what was picked on the old board is dropped, as its
// pieces may have left the game.
void settle_locations_after_resize() {
  if (off_board(view_top_left_hex)) view_top_left_hex = 0;
  for (std::size_t i = 0; i < player_array.size() && player_array[i].name[0] != 0; ++i)
    if (off_board(player_array[i].saved_view_hex)) player_array[i].saved_view_hex = 0;
  clear_play_lists();
  combat_side = 0;
  current_piece = -1;
  selected_hex = end_location;
  los_spotter_hex = -1;
  los_target_hex = -1;
  click_mode = 0;
  last_hover_hex = end_location;
}

// Where the resize keeps the board, or the game, as it is before: a backup name of its own, which no
// earlier backup has. A second resize keeps the board of the first beside the original.
std::string backup_for(const wfc::WFilePath& path, const char* extension) {
  wfc::WFilePath named = path;
  if (extension) named.set_extension(extension);
  return backup_path_of(named.path());
}

// Keeps the board, or the game, under the backup name `written` as it is on the disk just before the resize
// replaces it (another program may have saved it since the game read it); the program's copy when there is
// no file yet. The file is looked for with `extension` when given, as its writer puts it on. The usual path
// is put back whatever happens.
bool write_backup(wfc::WFilePath& path, bool (*write)(), std::string& written, const char* extension) {
  const wfc::WFilePath usual = path;
  wfc::WFilePath on_disk = usual;
  if (extension) on_disk.set_extension(extension);
  const std::string there = on_disk.resolved();
  if (!there.empty()) return wfc::copy_file_safely(there, written);
  path = wfc::WFilePath(written);
  const std::uint8_t changed = game_changed;
  const bool ok = write();
  written = path.path();
  game_changed = changed;
  path = usual;
  return ok;
}

// The resize replaces the board and the game only where they are still the files the game read or saved;
// one another program changed since, or a game file this game was never read from nor saved to, is asked
// about, naming the backup the resize keeps of it, and No leaves everything as it was.
bool may_replace_board_and_game(bool game_file_exists, const std::string& board_backup,
                                const std::string& game_backup) {
  const std::string board = map_file_path.resolved();
  bool may = board.empty() || wfc::may_replace_known_file(open_game_owner, board, false, board_backup);
  if (may && game_file_exists) {
    wfc::WFilePath game = game_file_path;
    game.set_extension(".OPS");
    may = game_save_may_replace(game.path(), "Adjust Board/Playing Area Size", game_backup, false);
  }
  if (!may)
    error_box("Board Not Resized",
              wfc::last_write_failure_reason() + "\n\r\n\rThe board and the game were left as they were.");
  return may;
}

std::vector<std::uint32_t> world_map_pixels(int side) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * static_cast<std::size_t>(side),
                                  0xFF2860B0u);
  // Three rough land masses on the sea, and a grid of meridians.
  struct Blob {
    int cx, cy, rx, ry;
  };
  const Blob land[] = {{16, 20, 10, 12}, {40, 18, 14, 9}, {46, 42, 9, 11}};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint32_t& p = argb[static_cast<std::size_t>(y * side + x)];
      for (const Blob& b : land) {
        const int dx = x - b.cx, dy = y - b.cy;
        if (dx * dx * b.ry * b.ry + dy * dy * b.rx * b.rx <= b.rx * b.rx * b.ry * b.ry) p = 0xFF3C9A3Cu;
      }
      if (x % 16 == 0 || y % 16 == 0) p = 0xFFD0D8E8u;
    }
  return argb;
}

}  // namespace

const wfc::DialogTemplate ID_adjust_map_size_form = make_template();

void register_resize_picture() {
  if (!wfc::has_bitmap(world_map_picture))
    wfc::register_bitmap(world_map_picture, 64, 64, world_map_pixels(64));
}

adjust_map_size_form::adjust_map_size_form()
    : wfc::Form(ID_adjust_map_size_form, wfc::FormKind::modal),
      pictb_1(*this, 101),
      ok_button(*this, 127),
      cb_2(*this, 128),
      current_size(*this, 131),
      label_9(*this, 126) {
  for (int k = 0; k < 4; ++k) {
    const int id = 102 + 6 * k;
    add_buttons[k].attach(*this, id);
    trim_buttons[k].attach(*this, id + 1);
    updowns[k].attach(*this, id + 2);
    texts[k].attach(*this, id + 3);
  }
  bind(wfc::ev::create, [this](wfc::Event&) {
    adjust_map_size_form_init();
    return false;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    adjust_map_size_ok_click();
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    adjust_map_size_cancel_click();
    return true;
  });
}

void adjust_map_size_form::adjust_map_size_form_init() {
  // The game may name a board in another folder (a copied game keeps its board's path), so the player is
  // told which file will be rewritten.
  if (wfc::message_box(
          "Utility Warning",
          "If other game sets (besides this one) use the map/board you are about to adjust,  \n\ron "
          "map/board pieces in those games will be shifted erratically, and  \n\rthe games may even "
          "crash. \n\r\n\rThe map/board to be rewritten:  \n\r" +
              wfc::shown_path(map_file_path.path()) + "\n\r\n\rDo you want to continue?",
          wfc::Icon::exclamation, wfc::Buttons::ok_cancel) != wfc::id_ok) {
    close(wfc::id_cancel);
    return;
  }
  for (int k = 0; k < 4; ++k) {
    updowns[k].set_buddy(105 + 6 * k);
    updowns[k].set_range(0, 50);
    updowns[k].set_step(2);
    updowns[k].set_wrap(true);
    updowns[k].set_position(0);
    texts[k].set_read_only(true);
    add_buttons[k].set_checked(true);
  }
  for (int id : {107, 113, 119, 125, 126})
    if (wfc::Control* c = attached_control(id)) c->set_font("8.MS Sans Serif.Bold");
  label_9.set_font("8.MS Sans Serif.Bold");
  label_9.set_text_color(wfc::rgb(0, 0, 255));
  ok_button.set_font("10.MS Sans Serif.Bold");
  cb_2.set_font("10.MS Sans Serif.Bold");
  current_size.set_font("8.MS Sans Serif.Bold");
  current_size.set_text_color(wfc::rgb(255, 0, 0));
  current_size.set_text(wfc::WString("Current Playing Area Measurements (W x H): " +
                                     std::to_string(map_cols) + "  x  " + std::to_string(map_rows)));
}

EdgeCounts adjust_map_size_form::edge_counts() const {
  int c[4] = {};
  for (int k = 0; k < 4; ++k) {
    const int position = static_cast<std::int16_t>(updowns[k].position() & 0xFFFF);
    if (position == 0) continue;
    if (add_buttons[k].checked())
      c[k] = position;
    else if (trim_buttons[k].checked())
      c[k] = -position;
  }
  // The groups go top, left, bottom, right.
  return EdgeCounts{c[0], c[2], c[1], c[3]};
}

void adjust_map_size_form::adjust_map_size_ok_click() {
  const EdgeCounts e = edge_counts();
  // A size that changes nothing asks nobody and records nothing: the board and its history stay as they are.
  if (e.top == 0 && e.bottom == 0 && e.left == 0 && e.right == 0) {
    close(wfc::id_ok);
    return;
  }
  const ResizeCheck check = check_new_size(map_cols, map_rows, e);
  if (check != ResizeCheck::fits) {
    wfc::message_box("Size Error", size_error_texts[static_cast<int>(check)], wfc::Icon::error);
    return;
  }
  // What stands on the trimmed edges leaves the game: nothing of another's may be there.
  const PlannedChange trim{PlannedChange::trim_board, -1, -1, locations_trimmed(map_cols, map_rows, e)};
  if (!may_make_change_or_refuse(trim, "Adjust Board/Playing Area Size", false)) return;
  // The board is every side's, and a new size moves every piece and starts the history anew: the game's,
  // shown to every player alike, so every other player agrees in a game without a gamemaster. Each is asked
  // in one box that names the new size and which edges go, whatever stands there; once he has given his
  // password he alone is told what of his stands on the trimmed edges. A refusal leaves the dialog open with
  // its numbers.
  std::string change = "Board Size set to " + std::to_string(map_cols + e.left + e.right) + " x " +
                       std::to_string(map_rows + e.top + e.bottom) + ": " + edge_change_words(e);
  if (e.top < 0 || e.bottom < 0 || e.left < 0 || e.right < 0)
    change += "; what stands on the trimmed edges leaves the game";
  // The history goes with the old board, every player's unwatched actions with it: whoever agrees is told.
  change += "; the replay is cleared";
  const std::vector<Touched> touched = what_a_change_touches(trim);
  if (!may_change_or_refuse(Thing::game_settings(), "Adjust Board/Playing Area Size", change,
                            [&touched](int player) { return what_the_trim_takes_of(player, touched); }))
    return;
  close(wfc::id_ok);
  apply_board_resize(e);
}

void adjust_map_size_form::adjust_map_size_cancel_click() {
  close(wfc::id_cancel);
}

bool adjust_map_size_form_create(adjust_map_size_form& form, wfc::Form* parent) {
  register_resize_picture();
  return form.create(parent) >= 0;
}

bool apply_board_resize(const EdgeCounts& counts) {
  // A new game's name has no extension yet: its file is the one its save writes, with ".OPS" put on.
  wfc::WFilePath game_file = game_file_path;
  game_file.set_extension(".OPS");
  const bool game_file_exists = !game_file_path.name().empty() && !game_file.resolved().empty();
  std::string board_backup = backup_for(map_file_path, nullptr);
  std::string game_backup = game_file_exists ? backup_for(game_file_path, ".OPS") : "";
  if (!may_replace_board_and_game(game_file_exists, board_backup, game_backup)) return false;
  // The backups first: without them nothing changes.
  if (!write_backup(map_file_path, write_map_file, board_backup, nullptr)) {
    error_box("Board Not Resized", "The backup of the board could not be written:  \n\r" +
                                       wfc::shown_path(board_backup) +
                                       "\n\r\n\rThe board and the game were left as they were.");
    return false;
  }
  if (game_file_exists && !write_backup(game_file_path, write_game_file, game_backup, ".OPS")) {
    error_box("Board Not Resized", "The backup of the game could not be written:  \n\r" +
                                       wfc::shown_path(game_backup) +
                                       "\n\r\n\rThe board and the game were left as they were.");
    return false;
  }

  // Whose pieces and cards the trimmed edges take out of the game, told with the new size: the history
  // that could have shown them go restarts with the board. One text tells every player alike, so it names
  // the keepers only of what every player sees (as the Visitor sees it); a piece hidden from anyone goes
  // unnamed, or the record would tell where hidden pieces stood.
  std::string removed;
  {
    const int viewer = logged_on_player;
    logged_on_player = -1;
    std::vector<int> keepers;
    for (const Touched& t : what_a_change_touches(
             {PlannedChange::trim_board, -1, -1, locations_trimmed(map_cols, map_rows, counts)}))
      if (t.what == Touched::piece && unit_visibility(t.index) == 3 &&
          std::find(keepers.begin(), keepers.end(), t.keeper) == keepers.end())
        keepers.push_back(t.keeper);
    logged_on_player = viewer;
    for (int k : keepers) removed += (removed.empty() ? "" : ", ") + keeper_name(k) + "'s";
  }

  // The new board is built aside and replaces the loaded one only when every step is done.
  ResizeWork work;
  try {
    work = resize_work_from_model();
    run_resize_steps(work, counts);
  } catch (const std::bad_alloc&) {
    execution_message_box("memory error allocating temphex");
    return false;
  }
  install_resize_work(work);
  settle_locations_after_resize();

  const bool board_written = write_map_file();
  // Every location the history names has moved: it restarts here, and tells every player why.
  replay_start_new();
  replay_record_rule_change("Board Size set to " + std::to_string(map_cols) + " x " + std::to_string(map_rows));
  if (!removed.empty()) replay_record_pieces_deleted("on the board's trimmed edges (" + removed + ")");
  bool game_written = true;
  if (!game_file_path.path().empty())
    game_written = write_game_file();
  else
    game_changed = 1;
  if (!board_written || !game_written) {
    std::string text = "The board was resized, but ";
    if (!board_written) text += "the board file " + wfc::shown_path(map_file_path.path());
    if (!board_written && !game_written) text += " and ";
    if (!game_written) text += "the game file " + wfc::shown_path(game_file_path.path());
    text += " could not be written.\n\rThe files as they were before are kept in:\n\r" +
            wfc::shown_path(board_backup);
    if (!game_backup.empty()) text += "\n\r" + wfc::shown_path(game_backup);
    error_box("Resized Board Not Saved", text);
  }
  services().redraw_board();
  return true;
}

void resize_board_command(wfc::Form* main_window) {
  adjust_map_size_form form;
  adjust_map_size_form_create(form, main_window);
}

}  // namespace kvrgame
