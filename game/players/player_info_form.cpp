#include "game/players/player_info_form.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/data/model/game_model.h"
#include "game/data/model/game_table.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/password_form.h"
#include "game/players/player_pictures.h"
#include "game/players/player_records.h"
#include "game/players/reveal_rules.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/symbol_picture.h"
#include "platform/base/codepage.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

namespace {

constexpr int name_size = 25;
constexpr int password_size = 20;
constexpr int picture_size = 50;
constexpr int max_reveal_range = 50;
constexpr std::uint8_t uses_hidden = 1, hidden_when_placed = 2, pools_always_hidden = 4, gamemaster = 8;

enum : int {
  id_groupb_1 = 101,
  id_name,
  id_frame_2,
  id_pictb_1,
  id_no_pic_label,
  id_browse,
  id_cb_1,
  id_groupb_2,
  id_use_pass,
  id_change_pass,
  id_groupb_3,
  id_use_hidden,
  id_place_hidden,
  id_pools_hidden,
  id_default_sym,
  id_combo_1,
  id_sort_syms,
  id_syms_unsorted,
  id_syms_sorted,
  id_frame_1,
  id_groupb_4,
  id_rangetext,
  id_updown_1,
  id_label_1,
  id_label_2,
  id_cb_2,
  id_cb_3,
};

std::string folder_key(const std::string& folder) {
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(folder), ec);
  if (ec) p = std::filesystem::path(folder);
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void copy_field(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(size, text.size()));
}

}  // namespace

const wfc::DialogTemplate ID_player_info_form{
    "ID_player_info_form",
    "Player Information",
    {0, 0, 400, 292},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_groupb_1, "groupb_1", wfc::group_box, {6, 4, 388, 74}, " Player Name/Picture ", {}},
     {id_name, "name", wfc::edit, {14, 18, 150, 13}, "", wfc::limit(name_size)},
     {id_frame_2, "frame_2", wfc::etched_frame, {296, 12, 92, 62}, "", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {298, 14, 88, 58}, "", {}},
     {id_no_pic_label,
      "no_pic_label",
      wfc::label,
      {306, 30, 72, 26},
      "   No    Picture Selected",
      wfc::centered | wfc::word_wrap},
     {id_browse, "browse", wfc::push_button, {14, 38, 96, 14}, "Browse (.BMP) Files", {}},
     {id_cb_1, "cb_1", wfc::push_button, {14, 56, 96, 14}, "Clear Picture", {}},
     {id_groupb_2, "groupb_2", wfc::group_box, {6, 80, 388, 30}, " Password Protection ", {}},
     {id_use_pass, "use_pass", wfc::check_box, {14, 92, 150, 12}, "Use a Password for this player.", {}},
     {id_change_pass, "change_pass", wfc::push_button, {296, 91, 90, 14}, "Change Password", {}},
     {id_groupb_3, "groupb_3", wfc::group_box, {6, 112, 388, 112}, " Hidden Piece Options ", {}},
     {id_use_hidden,
      "use_hidden",
      wfc::check_box,
      {14, 124, 200, 11},
      "Use Hidden Pieces for this player.",
      {}},
     {id_place_hidden,
      "place_hidden",
      wfc::check_box,
      {24, 136, 190, 11},
      "Pieces hidden when placed on board.",
      {}},
     {id_pools_hidden,
      "pools_hidden",
      wfc::check_box,
      {24, 148, 190, 11},
      "Pieces in force pools always hidden.",
      {}},
     {id_default_sym,
      "default_sym",
      wfc::check_box,
      {24, 160, 284, 12},
      "Default symbol for hidden units (If not checked, \"NO SYMBOL\" is the default):",
      wfc::word_wrap},
     {id_combo_1, "combo_1", wfc::combo_box, {24, 176, 150, 120}, "", wfc::limit(30)},
     {id_sort_syms, "sort_syms", wfc::check_box, {24, 196, 150, 11}, "Sort Symbols alphabetically", {}},
     {id_syms_unsorted, "syms_unsorted", wfc::list_box, {0, 0, 10, 10}, "", wfc::hidden},
     {id_syms_sorted, "syms_sorted", wfc::list_box, {0, 0, 10, 10}, "", wfc::hidden | wfc::sorted},
     {id_frame_1, "frame_1", wfc::paint_area, {316, 130, 72, 72}, "", {}},
     {id_groupb_4, "groupb_4", wfc::group_box, {6, 226, 388, 42}, " Search/Reveal Range ", {}},
     {id_rangetext, "rangetext", wfc::edit, {14, 240, 28, 13}, "", wfc::digits_only},
     {id_updown_1, "updown_1", wfc::up_down, {42, 240, 10, 13}, "", {}},
     {id_label_1,
      "label_1",
      wfc::label,
      {58, 236, 250, 20},
      "This is the default distance within which friendly pieces automatically find hidden enemy ones (in "
      "hexes). ",
      wfc::word_wrap},
     {id_label_2, "label_2", wfc::label, {314, 240, 76, 10}, "(Maximum 50 hexes)", {}},
     {id_cb_2, "cb_2", wfc::push_button, {124, 272, 60, 16}, "Save ", wfc::default_button},
     {id_cb_3, "cb_3", wfc::push_button, {216, 272, 60, 16}, "Cancel", wfc::cancel_button}}};

player_info_form::player_info_form(int player, bool cancel_locked)
    : wfc::Form(ID_player_info_form, wfc::FormKind::modal),
      groupb_1(*this, id_groupb_1),
      name(*this, id_name),
      frame_2(*this, id_frame_2),
      pictb_1(*this, id_pictb_1),
      no_pic_label(*this, id_no_pic_label),
      browse(*this, id_browse),
      cb_1(*this, id_cb_1),
      groupb_2(*this, id_groupb_2),
      use_pass(*this, id_use_pass),
      change_pass(*this, id_change_pass),
      groupb_3(*this, id_groupb_3),
      use_hidden(*this, id_use_hidden),
      place_hidden(*this, id_place_hidden),
      pools_hidden(*this, id_pools_hidden),
      default_sym(*this, id_default_sym),
      combo_1(*this, id_combo_1),
      sort_syms(*this, id_sort_syms),
      syms_unsorted(*this, id_syms_unsorted),
      syms_sorted(*this, id_syms_sorted),
      frame_1(*this, id_frame_1),
      groupb_4(*this, id_groupb_4),
      rangetext(*this, id_rangetext),
      updown_1(*this, id_updown_1),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      cb_2(*this, id_cb_2),
      cb_3(*this, id_cb_3),
      player_(player),
      cancel_locked_(cancel_locked),
      new_record_(cancel_locked || player_array[static_cast<std::size_t>(player)].name[0] == 0) {
  bind(wfc::ev::create, [this](wfc::Event&) { return create_form(); });
  combo_1.bind(wfc::ev::select_change, [this](wfc::Event&) {
    if (filling_) return false;
    combo_1.show_drop_down(false);
    preview_ = chosen_symbol();
    paint_preview();
    default_sym.set_checked(true);
    use_hidden.set_checked(true);
    return false;
  });
  change_pass.bind(wfc::ev::click, [this](wfc::Event&) {
    enter_player_password(-1, player_);
    pending_password_ = entered_text.bytes().substr(0, password_size);
    entered_text = "";
    return true;
  });
  use_pass.bind(wfc::ev::click, [this](wfc::Event&) {
    if (use_pass.checked() && !had_password_ && pending_password_.empty()) {
      enter_player_password(-1, player_);
      if (!entered_text.empty()) pending_password_ = entered_text.bytes().substr(0, password_size);
      entered_text = "";
    }
    return false;
  });
  sort_syms.bind(wfc::ev::click, [this](wfc::Event&) {
    const wfc::WString text = combo_1.edit_text();
    filling_ = true;
    fill_combo_from_lists();
    const int found = combo_1.find_exact(text);
    if (found >= 0) {
      combo_1.set_selected(found);
    } else {
      combo_1.set_selected(-1);
      combo_1.set_edit_text("No Symbol");
    }
    filling_ = false;
    return false;
  });
  browse.bind(wfc::ev::click, [this](wfc::Event&) {
    // A picture from another folder is copied into the game's folder as it loads: only for a record the
    // player may change.
    if (!new_record_ && !may_change_or_refuse(Thing::player_record(player_), "Player Information")) return true;
    if (browse_for_picture()) load_picture();
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    clear_picture();
    return true;
  });
  frame_1.bind(wfc::ev::paint, [this](wfc::Event&) {
    paint_preview();
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) { return save_click(); });
  cb_3.bind(wfc::ev::click, [this](wfc::Event&) {
    close(wfc::id_cancel);
    return true;
  });
}

bool player_info_form::create_form() {
  filling_ = true;
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  player_struct& p = player_array[static_cast<std::size_t>(player_)];
  if (cancel_locked_) cb_3.enable(false);

  const int symbols = std::min<int>(unit_sym_count, static_cast<int>(unit_sym_dat.size()));
  for (int s = 0; s < symbols; ++s) {
    const symbol_struct& sym = unit_sym_dat[static_cast<std::size_t>(s)];
    const wfc::WString text(std::string(sym.name, strnlen(sym.name, sizeof sym.name)));
    syms_unsorted.add(text);
    syms_sorted.add(text);
  }
  sort_syms.set_checked(true);
  fill_combo_from_lists();

  name.set_text(wfc::WString(player_name(player_)));
  if (p.password[0] != 0) {
    use_pass.set_checked(true);
    had_password_ = true;
  } else {
    change_pass.enable(false);
  }
  updown_1.set_buddy(id_rangetext);
  updown_1.set_range(0, max_reveal_range);
  updown_1.set_position(std::min<int>(p.reveal_range, max_reveal_range));
  rangetext.set_text(wfc::WString(std::to_string(updown_1.position())));

  clear_picture();
  const std::string file = player_picture_file(player_);
  if (!file.empty()) {
    picture_path_ = file;
    load_picture();
  }

  if (p.flags == 0) {
    combo_1.set_selected(-1);
    combo_1.set_edit_text("No Symbol");
  } else {
    use_hidden.set_checked((p.flags & uses_hidden) != 0);
    place_hidden.set_checked((p.flags & hidden_when_placed) != 0);
    pools_hidden.set_checked((p.flags & pools_always_hidden) != 0);
    if (p.default_hidden_symbol == no_symbol) {
      combo_1.set_selected(-1);
      combo_1.set_edit_text("No Symbol");
    } else {
      default_sym.set_checked(true);
      select_default_symbol();
      preview_ = chosen_symbol();
    }
  }
  name.focus();
  filling_ = false;
  return false;
}

void player_info_form::fill_combo_from_lists() {
  const wfc::ListBox& from = sort_syms.checked() ? syms_sorted : syms_unsorted;
  combo_1.clear();
  for (int i = 0; i < from.count(); ++i) combo_1.add(from.item(i));
}

void player_info_form::select_default_symbol() {
  player_struct& p = player_array[static_cast<std::size_t>(player_)];
  wfc::WString target = "No Symbol";
  if (p.default_hidden_symbol >= 0 && p.default_hidden_symbol < syms_unsorted.count()) {
    target = syms_unsorted.item(p.default_hidden_symbol);
  } else {
    // A symbol the loaded set does not have is no default.
    p.default_hidden_symbol = no_symbol;
  }
  if (sort_syms.checked()) {
    const int found = combo_1.find_exact(target);
    if (found >= 0) combo_1.set_selected(found);
  } else if (p.default_hidden_symbol != no_symbol) {
    combo_1.set_selected(p.default_hidden_symbol);
  }
  if (combo_1.selected() < 0) combo_1.set_edit_text(target);
}

int player_info_form::chosen_symbol() const {
  if (sort_syms.checked()) {
    const wfc::WString text = combo_1.edit_text();
    for (int s = 0; s < syms_unsorted.count(); ++s)
      if (syms_unsorted.item(s) == text) return s;
    return no_symbol;
  }
  const int selected = combo_1.selected();
  return selected >= 0 ? selected : no_symbol;
}

void player_info_form::paint_preview() {
  if (preview_ < 0 || preview_ >= unit_sym_count) return;
  const wfc::Rect r = frame_1.rect();
  gdi::Bitmap picture;
  const gdi::Color back = gdi::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue);
  if (!draw_symbol_picture(picture, preview_, r.width, r.height, back)) return;
  gdi::copy_to_paint_area(picture, picture.bounds(), frame_1, 0, 0, true);
}

void player_info_form::clear_picture() {
  pictb_1.hide();
  pictb_1.clear();
  no_pic_label.show();
  picture_loaded_ = false;
}

bool player_info_form::browse_for_picture() {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_owner(this);
  dialog.set_title("Select Player Picture File");
  dialog.set_ok_text("Select");
  dialog.set_filters({{"Bitmap Picture Files (*.BMP)", "*.BMP"}, {"All Files (*.*)", "*.*"}});
  dialog.set_initial_name("*");
  dialog.set_default_extension(".BMP");
  const wfc::WFilePath& pictures = default_path_names.player_pictures_dir;
  dialog.set_initial_folder(!pictures.empty() ? pictures.path() : game_file_path.folder());
  if (!dialog.run()) return false;
  picture_path_ = dialog.path();
  return true;
}

void player_info_form::load_picture() {
  clear_picture();
  while (!wfc::WFilePath(picture_path_).file_name().empty()) {
    wfc::ByteReader file;
    if (!file.open(picture_path_)) {
      const int answer = wfc::message_box(
          "Picture File Not Found",
          "The picture file for this player was not found in the game folder/directory. \n\rDo you want to "
          "browse all folders to try and find this file?",
          wfc::Icon::question, wfc::Buttons::ok_cancel);
      if (answer != wfc::id_ok) return;
      browse_for_picture();
      continue;
    }
    gdi::Bitmap picture;
    // A damaged picture is no picture: the label stays.
    if (!gdi::read_bmp(file.bytes(), picture)) return;

    // The game's folder keeps a copy of a picture from anywhere else, so the game takes its pictures along.
    const wfc::WFilePath source(picture_path_);
    const std::string game_folder = game_file_path.folder();
    const std::string from = folder_key(source.folder());
    if (!game_folder.empty() && from != folder_key(game_folder) &&
        from != folder_key(default_path_names.player_pictures_dir.path())) {
      const std::string named = with_slash(game_folder) + source.file_name();
      // A file of the open game (a strip of its set, the game itself) is no player's picture, and the copy
      // would destroy it: the player chooses another picture, or none.
      if (wfc::refuse_open_document_file(named)) {
        if (!browse_for_picture()) return;
        continue;
      }
      // A picture there whose name differs only in letter case is the one the copy replaces.
      const std::string there = wfc::resolve_existing(named);
      const std::string target = there.empty() ? named : there;
      bool write = true;
      wfc::ByteReader existing;
      if (!there.empty() && existing.open(there) && existing.bytes() != file.bytes())
        write = wfc::message_box("Replace Picture File?",
                                 "A different picture file of this name is already in the game folder. \n\r"
                                 "Do you want to replace it with the one chosen?",
                                 wfc::Icon::question, wfc::Buttons::yes_no) == wfc::id_yes;
      if (write && !wfc::write_file_safely(target, file.bytes()))
        error_box("File Error", "The picture could not be copied into the game folder as " +
                                    wfc::shown_path(wfc::WFilePath(target).file_name()) + "." +
                                    wfc::write_failure_note("Any file of that name there is as it was."));
    }

    picture_loaded_ = true;
    const wfc::Rect r = pictb_1.rect();
    show_bitmap(pictb_1, scaled_to_fit(picture, r.width, r.height));
    pictb_1.show();
    no_pic_label.hide();
    return;
  }
}

bool player_info_form::save_click() {
  player_struct& p = player_array[static_cast<std::size_t>(player_)];
  const bool is_gamemaster = (p.flags & gamemaster) != 0;
  const std::string typed = name.text().bytes().substr(0, name_size);
  // An empty name would end the player table at this player and lose the ones after him; one of blanks
  // and invisible characters only would show as none.
  if (!is_gamemaster && player_name_key(typed).empty()) {
    info_box("Player Name Required", "Please enter a name for this player.");
    return true;
  }
  // A player's record is his own: only he or the gamemaster changes it. A new record is made by whoever
  // joins the game, and is his from then on.
  if (!new_record_ && !may_change_or_refuse(Thing::player_record(player_), "Player Information")) {
    close(wfc::id_cancel);
    return true;
  }
  // The game file keeps a name in the code page of its texts: a letter outside it would be stored as "?",
  // and the player would find his name changed without a word.
  if (!is_gamemaster) {
    const std::string letters = wfc::letters_outside_code_page(wfc::qt_path(name.path()));
    if (!letters.empty()) {
      wfc::message_box("Player Name Not Possible",
                       "The game file can store only names whose letters are in the Windows-1252 code page.  "
                       "\n\rThe name entered holds other letters: " +
                           letters + ".  \n\rPlease enter a name without them.",
                       wfc::Icon::exclamation);
      return true;
    }
  }
  // Players are told apart by their names (the log-on lists them, the replay names them, an import finds
  // its importer by his): no two share one as a reader sees it, so a name that differs from another only in
  // letter case, blanks or characters nobody sees is another's.
  if (!is_gamemaster) {
    const int other = player_named(typed, player_);
    if (other >= 0) {
      wfc::message_box("Player Name In Use",
                       "Another player of this game is named " + player_name(other) +
                           ".  \n\rPlease enter a name of this player's own.",
                       wfc::Icon::exclamation);
      return true;
    }
  }
  // Without a password the gamemaster is whoever opens the game: the player is told what that means for
  // the game, and may still give him one.
  const bool passwordless = !use_pass.checked() || (pending_password_.empty() && p.password[0] == 0);
  if (is_gamemaster && passwordless &&
      wfc::message_box("Gamemaster Without a Password",
                       gamemaster_without_password_text(player_name(player_), "\n\r") +
                           "\n\r\n\rSave the gamemaster without a password?",
                       wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes)
    return true;
  saved_without_password = is_gamemaster && passwordless;
  // The reveal range is a rule of the game, not the player's: a refused change is put back and the dialog
  // stays open, so that the other changes may still be saved.
  const int range = std::clamp(updown_1.position(), 0, max_reveal_range);
  const bool range_changed = range != p.reveal_range;
  if (range_changed && !reveal_rule_change_allowed("Search/Reveal Range")) {
    updown_1.set_position(std::min<int>(p.reveal_range, max_reveal_range));
    rangetext.set_text(wfc::WString(std::to_string(updown_1.position())));
    return true;
  }
  // The gamemaster changes any player's record without his password; the player himself confirms his own.
  if (had_password_ && !logged_on_gamemaster()) {
    dialog_param = 2;
    if (verify_player_password(player_) != 1) {
      close(wfc::id_cancel);
      return true;
    }
  }
  if (!pending_password_.empty()) {
    if (pending_password_ != std::string(p.password, strnlen(p.password, password_size)))
      replay_player_given_password(player_);
    copy_field(p.password, password_size, pending_password_);
  }
  if (!is_gamemaster) {
    // A record given another name stands as a new one until the game is opened again: whoever renames
    // his own record and makes a new player of the old name must not stand as the player who held it.
    if (!new_record_ && typed != std::string(p.name, strnlen(p.name, sizeof p.name)))
      replay_player_renamed(player_);
    copy_field(p.name, name_size, typed);
  }
  if (!use_pass.checked()) std::memset(p.password, 0, password_size);
  p.reveal_range = static_cast<std::uint8_t>(range);
  if (range_changed) record_reveal_rule_change(reveal_range_setting(player_), std::to_string(range));
  p.flags = static_cast<std::uint8_t>(p.flags & ~(uses_hidden | hidden_when_placed | pools_always_hidden));
  if (use_hidden.checked()) {
    p.flags |= uses_hidden;
    if (place_hidden.checked()) p.flags |= hidden_when_placed;
    if (pools_hidden.checked()) p.flags |= pools_always_hidden;
    p.default_hidden_symbol = default_sym.checked() ? chosen_symbol() : no_symbol;
  }
  copy_field(p.picture, picture_size,
             picture_loaded_ ? picture_base_name(wfc::WFilePath(picture_path_).name()) : std::string());
  game_changed = 1;
  close(wfc::id_ok);
  return true;
}

void run_player_info_form(bool joining) {
  int i = dialog_param;
  const int n = player_count();
  bool made_gamemaster = false;
  // A new player's record that is never saved goes again, leaving the table as it was: the record after the
  // last player is written with the game.
  TableSlotBefore<player_struct> before;
  before.keep(player_array, static_cast<std::size_t>(n));
  const std::uint8_t changed_before = game_changed;
  const bool adding = i < 0 || i >= n;
  // Another player's record is his own: neither his hiding options nor his password are another's to see
  // or change, so the form does not open for it.
  if (!adding && !may_change_or_refuse(Thing::player_record(i), "Player Information")) return;
  if (adding) {
    i = add_player_record();
    if (i < 0) return;
    if (i == 0) {
      const int answer = wfc::message_box(
          "First Player GAMEMASTER Option",
          "The first player may be defined as a GAMEMASTER. \n\r\n\rThe GAMEMASTER is able to see and move "
          "every piece  \n\ron the board, irrespective of which player the \n\rpiece actually belongs to.  "
          "Only "
          "one GAMEMASTER\n\rcan be defined for a game\n\r\n\rDo you want to have the first player be set "
          "up\n\r\tas a GAMEMASTER?",
          wfc::Icon::question, wfc::Buttons::yes_no);
      if (answer != wfc::id_no) {
        copy_field(player_array[0].name, name_size, "GAMEMASTER");
        enter_player_password(0);
        player_array[0].flags |= uses_hidden | hidden_when_placed | pools_always_hidden | gamemaster;
        game_changed = 1;
        made_gamemaster = true;
      }
    }
  }
  player_info_form dialog(i, made_gamemaster);
  dialog.create(services().main_window());
  // A gamemaster just made, whose password was left empty and whose form was closed unsaved, is told too.
  if (made_gamemaster && player_array[0].password[0] == 0 && !dialog.saved_without_password)
    info_box("Gamemaster Without a Password", gamemaster_without_password_text(player_name(0), "\n\r"));
  if (!adding) return;
  if (player_count() > n) {
    // Players come on record: every other player learns of the new one when he watches.
    const int kept = logged_on_player;
    if (joining) logged_on_player = i;
    replay_record_player_added(player_name(i));
    logged_on_player = kept;
    return;
  }
  before.put_back(player_array);
  game_changed = changed_before;
}

}  // namespace kvrgame
