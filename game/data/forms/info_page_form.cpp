/*
 * Shows the game's Info-Pages, each in its own modeless window kept in info_page_forms by slot and
 * read from the slot's ip_array entry and page file. show_info_page reuses a slot's window or
 * makes one, and its create handler calls set_up. set_up reads an existing page into the view
 * layout (layout_ 2, only the small buttons) or starts a new text page in the edit layout (layout_
 * 1). Change handlers set modified_ and content_edited_ while setting_up_ is false. save,
 * switch_to_text, switch_to_picture, delete_page and edit_more call may_change_pages before they
 * write, and each written change is recorded in the replay.
 */
#include "game/data/forms/info_page_form.h"

#include <algorithm>
#include <filesystem>

#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "game/data/model/sounds.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/player_table.h"
#include "game/replay/record/replay_actions.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

// Control ids run from 101 in the template's order; the status bar, which is not in the template,
// takes the last one.
enum : int {
  id_frame_1 = 101,
  id_pagename,
  id_text,
  id_pic,
  id_loadpic,
  id_ok,
  id_cancel,
  id_del_page,
  id_b1,
  id_b2,
  id_small_cancel,
  id_textbox,
  id_picbox,
  id_real_size_picbox,
  id_status_bar,
};

constexpr const char* button_font = "10.MS Sans Serif.Bold";
constexpr const char* not_named = "(Not Named)";
// The caption of the boxes that refuse a change of the pages to a player who may not make it.
constexpr const char* pages_caption = "Info-Pages";

// The pages are the game's shared texts: the gamemaster's (in a game without one, changed with the other
// players' agreement). Asked before anything is written; a refusal is told in a box that calls them what
// they are.
bool pages_may_change() {
  // A player who may not change the game rules is told why here; everyone else goes through
  // may_change_or_refuse, which can still refuse.
  if (logged_on_as_player() && !may_change(Thing::game_rules())) {
    wfc::message_box(pages_caption,
                     "The Info-Pages are the game's shared texts: only the gamemaster can change them.",
                     wfc::Icon::exclamation);
    return false;
  }
  return may_change_or_refuse(Thing::game_rules(), pages_caption);
}

// Every change of a page is told to every player in the replay, naming the page.
void record_page_change(int page, const std::string& name, const std::string& what) {
  // Example: saving page 3 with an empty name records "Info-Page 3 ((Not Named)) saved".
  replay_record_rule_change("Info-Page " + std::to_string(page) + " (" + (name.empty() ? not_named : name) +
                            ") " + what);
}

// An empty path counts as missing without a lookup; otherwise the file is found through
// resolve_existing.
bool exists(const std::string& path) { return !path.empty() && !wfc::resolve_existing(path).empty(); }

void remove_file(const std::string& path) {
  std::string found = wfc::resolve_existing(path);
  std::error_code ec;
  // The error_code form does not throw, so a file that cannot be removed is left as it is.
  if (!found.empty()) std::filesystem::remove(found, ec);
}

}  // namespace

// info_page_path names the file that the next window's set_up reads; an empty path means a new
// page.
wfc::WFilePath info_page_path;
std::uint8_t scale_info_bitmaps = 0;
info_page* info_page_forms[info_page_slots] = {};

// Deleting a window also clears its slot through the destructor; the loop then clears it again and
// resets the path and the picture scaling.
void reset_info_page_windows() {
  for (auto& page : info_page_forms) {
    delete page;
    page = nullptr;
  }
  info_page_path = wfc::WFilePath();
  scale_info_bitmaps = 0;
}

// The text box and both picture boxes share one rectangle, and lay_out_content shows only one of
// them; b1, b2 and small_cancel start hidden and only the view layout shows them.
const wfc::DialogTemplate ID_info_page{
    "ID_info_page",
    "",
    {0, 0, 260, 200},
    wfc::sizing_frame,
    "8.MS Sans Serif.Bold",
    {{id_frame_1, "frame_1", wfc::group_box, {2, 0, 256, 46}, "", {}},
     {id_pagename, "pagename", wfc::edit, {8, 10, 120, 12}, "", wfc::limit(info_page_name_size)},
     {id_text, "text", wfc::radio_button, {136, 8, 50, 10}, "Text", wfc::group},
     {id_pic, "pic", wfc::radio_button, {136, 20, 50, 10}, "Picture", {}},
     {id_loadpic, "loadpic", wfc::push_button, {190, 8, 64, 14}, "Clear All Text", {}},
     {id_ok, "ok", wfc::push_button, {8, 28, 50, 14}, "OK", wfc::default_button},
     {id_cancel, "cancel", wfc::push_button, {64, 28, 50, 14}, "Cancel", wfc::cancel_button},
     {id_del_page, "del_page", wfc::push_button, {190, 28, 64, 14}, "Delete Page", {}},
     {id_b1, "b1", wfc::push_button, {6, 2, 40, 12}, "Edit More", wfc::hidden},
     {id_b2, "b2", wfc::push_button, {52, 2, 40, 12}, "OK", wfc::hidden},
     {id_small_cancel, "small_cancel", wfc::push_button, {98, 2, 40, 12}, "Cancel", wfc::hidden},
     {id_textbox, "textbox", wfc::multi_edit, {0, 52, 255, 130}, "",
      wfc::vertical_scroll | wfc::word_wrap | wfc::want_return | wfc::limit(info_page_max_text)},
     {id_picbox, "picbox", wfc::picture_box, {0, 52, 255, 130}, "", wfc::hidden | wfc::scaled},
     {id_real_size_picbox, "real_size_picbox", wfc::picture_box, {0, 52, 255, 130}, "",
      wfc::hidden | wfc::centered_picture}}};

info_page_Base::info_page_Base()
    : wfc::Form(ID_info_page, wfc::FormKind::modeless),
      frame_1(*this, id_frame_1),
      pagename(*this, id_pagename),
      text(*this, id_text),
      pic(*this, id_pic),
      loadpic(*this, id_loadpic),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      del_page(*this, id_del_page),
      b1(*this, id_b1),
      b2(*this, id_b2),
      small_cancel(*this, id_small_cancel),
      textbox(*this, id_textbox),
      picbox(*this, id_picbox),
      real_size_picbox(*this, id_real_size_picbox) {}

info_page::info_page(int page) : page_(page), picture_dialog_(wfc::FileDialog::Mode::open) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    // Status-bar panes: 0 shows the caret's line, 1 the page's file or number, and 2 "Modified".
    status_bar.create(*this, id_status_bar, true);
    status_bar.set_panes({80, 200, -1});
    for (wfc::PushButton* b : {&ok, &cancel, &del_page}) b->set_font(button_font);
    textbox.set_font("10.Times New Roman");
    textbox.set_back_color(wfc::rgb(250, 250, 230));
    text.set_checked(true);
    picture_dialog_.set_owner(this);
    picture_dialog_.set_title("Select a Picture File (.BMP) for this Info-Page");
    picture_dialog_.set_filters({{"Bitmap files (*.BMP)", "*.bmp"}, {"All Files (*.*)", "*.*"}});
    picture_dialog_.set_initial_folder("C:\\");
    set_up();
    return false;
  });
  // Closing only hides the window: the menu shows it again as it was left.
  bind(wfc::ev::close, [this](wfc::Event&) {
    hide();
    return true;
  });
  // size_allowance_ lets some resizes pass without marking the page modified. From 0, the first
  // resize raises it to 1 and the second marks the page. From -1, set by cancel_changes or lowered
  // by edit_more, two resizes pass before the third marks it. Resizes made while setting_up_ is
  // true are skipped altogether.
  bind(wfc::ev::size, [this](wfc::Event&) {
    if (setting_up_) return false;
    if (!modified_) {
      if (size_allowance_ <= 0)
        ++size_allowance_;
      else
        mark_modified();
    }
    lay_out_content(content_kind_ == 1);
    refresh();
    return false;
  });
  // Only a change the user made counts as an edit: the control's modified flag, outside set-up.
  // The caption follows the name either way, showing "(Not Named)" when it is empty.
  pagename.bind(wfc::ev::change, [this](wfc::Event&) {
    if (!setting_up_ && pagename.modified()) {
      mark_modified();
      content_edited_ = true;
      cancel.enable(true);
    }
    set_caption(pagename.text().bytes().empty() ? wfc::WString(not_named) : pagename.text());
    refresh();
    return false;
  });
  textbox.bind(wfc::ev::change, [this](wfc::Event&) {
    if (!setting_up_) {
      mark_modified();
      content_edited_ = true;
      cancel.enable(true);
      status_bar.set_pane_text(2, "Modified");
    }
    line_status();
    return false;
  });
  for (int event : {wfc::ev::focus_in, wfc::ev::key_up, wfc::ev::mouse_up})
    textbox.bind(event, [this](wfc::Event&) {
      line_status();
      return false;
    });
  textbox.bind(wfc::ev::focus_out, [this](wfc::Event&) {
    status_bar.set_pane_text(0, "");
    return false;
  });
  auto on_click = [this](wfc::Control& c, void (info_page::*handler)()) {
    c.bind(wfc::ev::click, [this, handler](wfc::Event&) {
      (this->*handler)();
      return true;
    });
  };
  on_click(ok, &info_page::save);
  on_click(b2, &info_page::view_ok);
  on_click(cancel, &info_page::cancel_changes);
  on_click(small_cancel, &info_page::cancel_changes);
  on_click(loadpic, &info_page::load_or_clear);
  on_click(del_page, &info_page::delete_page);
  on_click(b1, &info_page::edit_more);
  on_click(text, &info_page::switch_to_text);
  on_click(pic, &info_page::switch_to_picture);
}

// Any slot still pointing at this window is cleared, so show_info_page never reuses a deleted
// window.
info_page::~info_page() {
  for (auto& slot : info_page_forms)
    if (slot == this) slot = nullptr;
}

bool info_page_create(info_page& window, wfc::Form* parent) { return window.create(parent) >= 0; }

// With scale_info_bitmaps nonzero, the centred real-size box shows the picture; otherwise the
// scaled one does. other_picture_box is always the box not shown.
wfc::PictureBox& info_page::shown_picture_box() { return scale_info_bitmaps ? real_size_picbox : picbox; }
wfc::PictureBox& info_page::other_picture_box() { return scale_info_bitmaps ? picbox : real_size_picbox; }

void info_page::mark_modified() { modified_ = true; }

void info_page::set_up() {
  // setting_up_ keeps the change and size handlers from counting the loading as an edit.
  setting_up_ = true;
  hide();
  chosen_picture_.clear();
  content_edited_ = false;
  // A player who may not change the pages reads them.
  textbox.set_read_only(!may_change(Thing::game_rules()));
  const std::string file = info_page_path.path();
  if (!file.empty() && exists(file)) {
    present_ = true;
    std::string ext = wfc::WFilePath(file).extension();
    // Example: an extension string ".B4" gives page 4 and, below, kind 'B' when the slot is free;
    // any other second character gives a text page.
    if (ext.size() >= 3 && ext[2] >= '0' && ext[2] <= '9') page_ = ext[2] - '0';
    ip_array_struct& slot = ip_array[page_];
    // A page found beside the game by its file name fills its free slot, which the reading goes by.
    if (slot.kind == 0 || slot.page_file.empty()) {
      slot.page_file = wfc::WFilePath(file);
      slot.kind = ext.size() >= 2 && (ext[1] == 'B' || ext[1] == 'b') ? 'B' : 'T';
    }
    std::string name = slot.name.empty() ? not_named : slot.name;
    set_rect({slot.left, slot.top, std::max(slot.width, 50), std::max(slot.height, 50)});
    status_bar.set_pane_text(1, wfc::shown_path(wfc::WFilePath(file).file_name()));
    set_caption(name);
    pagename.set_text(name);
    pagename.set_modified(false);
    if (slot.kind == 'T') {
      read_text_page();
    } else if (!show_picture_page()) {
      setting_up_ = false;
      return;
    }
    wfc::Rect r = rect();
    // The shown geometry is kept so that view_ok can tell whether the window was moved or sized.
    stored_left_ = r.x, stored_top_ = r.y, stored_width_ = r.width, stored_height_ = r.height;
    layout_ = 2;
  } else {
    present_ = false;
    // page_ below 0 means the window was made without a slot. The first free slot is taken, and
    // with none left the window closes.
    if (page_ < 0) page_ = first_free_info_page();
    if (page_ < 0) {
      wfc::message_box("Information Page Error",
                       "Each game may have only 10 information pages  \n\rassigned.  All 10 are in use for this "
                       "game.",
                       wfc::Icon::error);
      setting_up_ = false;
      close();
      return;
    }
    ip_array_struct& slot = ip_array[page_];
    slot.kind = 'T';
    wfc::Rect r = rect();
    // A new slot is a text page at the window's current place and size.
    slot.left = r.x, slot.top = r.y, slot.width = r.width, slot.height = r.height;
    status_bar.set_pane_text(1, std::string("Info-Page  ") + static_cast<char>('0' + page_) + "  (New)");
    set_caption(not_named);
    pagename.set_text("");
    textbox.set_text("");
    layout_ = 1;
    content_kind_ = 0;
  }
  // Only an existing picture page starts with its picture; every new page starts as text.
  lay_out_content(present_ && ip_array[page_].kind != 'T');
  refresh();
  setting_up_ = false;
  show();
}

void info_page::lay_out_content(bool picture) {
  wfc::Control& content = picture ? static_cast<wfc::Control&>(shown_picture_box()) : textbox;
  wfc::Rect frame = frame_1.rect();
  wfc::Size client = client_size();
  // Example: in the edit layout, with a 400 by 300 client and the frame at y 0 and 46 high, the
  // content sits at y 56 and is 390 wide and 196 high. In the view layout it sits at y 30 and is
  // 250 high. Neither side goes below 10.
  int top = layout_ == 2 ? 30 : frame.y + frame.height + 10;
  int height = layout_ == 2 ? client.height - 50 : client.height - top - 48;
  content.set_rect({0, top, std::max(client.width - 10, 10), std::max(height, 10)});
  content.show();
  if (picture) {
    textbox.hide();
    other_picture_box().hide();
  } else {
    picbox.hide();
    real_size_picbox.hide();
  }
}

void info_page::refresh() {
  status_bar.set_pane_text(2, modified_ ? "Modified" : " ");
  // A first change makes even a new page present, so Delete Page is enabled from then on.
  if (modified_) present_ = true;
  const bool view = layout_ == 2;
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&pagename, &ok, &cancel, &loadpic, &del_page, &text,
                                                             &pic, &frame_1})
    c->show(!view);
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&b1, &b2, &small_cancel}) c->show(view);
  // The view layout shows only the three small buttons, with OK as the default and Cancel enabled
  // only while there are unsaved changes.
  if (view) {
    b1.move(10, 2);
    b2.move(100, 2);
    small_cancel.move(190, 2);
    b2.set_default(true);
    small_cancel.enable(modified_);
    return;
  }
  ok.set_default(true);
  del_page.enable(present_);
  // The radio buttons follow what is shown: a visible picture box checks Picture, and a page not
  // yet present is text with nothing to clear.
  bool picture_shown = picbox.visible() || real_size_picbox.visible();
  if (present_ && picture_shown) {
    pic.set_checked(true);
    text.set_checked(false);
    loadpic.set_text("Load A Picture");
  } else if (present_) {
    text.set_checked(true);
    pic.set_checked(false);
    loadpic.set_text("Clear All Text");
  } else {
    text.set_checked(true);
    pic.set_checked(false);
    picbox.hide();
    loadpic.set_text("Clear All Text");
    loadpic.enable(false);
  }
}

void info_page::line_status() {
  const std::string t = textbox.text().bytes();
  int caret = std::clamp(textbox.caret(), 0, static_cast<int>(t.size()));
  int line = 1 + static_cast<int>(std::count(t.begin(), t.begin() + caret, '\n'));
  status_bar.set_pane_text(0, "Line " + std::to_string(line));
  loadpic.enable(!t.empty());
}

void info_page::read_text_page() {
  wfc::ByteReader in;
  std::string shown;
  // A page file that cannot be opened shows a box and leaves the text empty.
  if (!in.open(ip_array[page_].page_file.path()))
    execution_message_box("File Error: Could not open page file.");
  else
    shown = read_info_page_text(in.bytes());
  textbox.set_text(shown);
  text.set_checked(true);
  loadpic.set_text("Clear All Text");
  loadpic.enable(false);
  picbox.hide();
  real_size_picbox.hide();
  content_kind_ = 0;
}

bool info_page::show_picture_page() {
  const std::string file = ip_array[page_].page_file.path();
  // A missing picture file closes the window and returns false, so set_up stops without laying the
  // window out or showing it.
  if (!exists(file)) {
    execution_message_box("Could not open Info-Page picture file");
    content_kind_ = 0;
    close();
    return false;
  }
  shown_picture_box().load_file(wfc::resolve_existing(file));
  shown_picture_box().show();
  other_picture_box().hide();
  content_kind_ = 1;
  text.set_checked(false);
  pic.enable(true);
  textbox.hide();
  return true;
}

bool info_page::geometry_unchanged() const {
  wfc::Rect r = rect();
  return r.x == stored_left_ && r.y == stored_top_ && r.width == stored_width_ && r.height == stored_height_;
}

bool info_page::may_change_pages() {
  // Agreement is kept per logged-on player in agreed_for, so a player is asked once for this
  // window and a different player is asked again. Anyone not logged on as a player is asked each
  // time.
  if (agreed_for == logged_on_player && logged_on_as_player()) return true;
  if (!pages_may_change()) return false;
  agreed_for = logged_on_player;
  return true;
}

void info_page::save() {
  if (present_ && !modified_) {
    close();
    return;
  }
  // Nothing is written for a player who may not change the pages: the window stays open with its edits.
  if (!may_change_pages()) return;
  // A page counts as present from its first change, so only its file tells whether it had one before
  // this save: a page without one is set up again from the file now written, or it would still say it is
  // new.
  const ip_array_struct& slot = ip_array[page_];
  const bool had_file = !slot.page_file.empty() && exists(slot.page_file.path());
  // A page that had no file before always counts as edited, since what every player reads has
  // changed.
  const bool edited = content_edited_ || !had_file;
  wfc::Rect r = rect();
  // The index keeps the view layout's height: the edit controls take 75 pixels above the content.
  int stored_height = layout_ == 1 ? r.height - info_page_edit_height : r.height;
  const std::string name = pagename.text().bytes();
  bool saved;
  // The radio button decides the kind written: the text keeps its soft line breaks, and a picture
  // is written from chosen_picture_.
  if (text.checked()) {
    saved = save_info_text_page(page_, name, textbox.text_with_soft_breaks().bytes(), r.x, r.y, r.width,
                                stored_height);
  } else {
    saved = save_info_picture_page(page_, name, chosen_picture_, r.x, r.y, r.width, stored_height);
  }
  // A failed write only closes the window, with its edits still in it.
  if (!saved) {
    close();
    return;
  }
  // A page only moved or sized keeps its text: what every player reads is unchanged.
  if (edited) record_page_change(page_, name, "saved");
  content_edited_ = false;
  // A new page is set up again from the file just written, which also moves it to the view layout.
  if (!had_file) {
    info_page_path = ip_array[page_].page_file;
    modified_ = false;
    set_up();
  }
  modified_ = false;
  size_allowance_ = 0;
  stored_left_ = r.x, stored_top_ = r.y, stored_width_ = r.width, stored_height_ = r.height;
  // The window is shown again as it is left: saved, it no longer says "Modified".
  refresh();
  close();
}

void info_page::view_ok() {
  // The place and size of the window are its reader's own, unless the pages are his to change without
  // anybody's agreement: only then are they kept for every reader. Nobody is asked for a window's place.
  const bool asks_nobody = may_change(Thing::game_rules()) &&
                           (!logged_on_as_player() || logged_on_gamemaster() || game_being_set_up());
  // With no content edited and no right to keep the geometry for everyone, the window is only
  // closed.
  if (!content_edited_ && !asks_nobody) {
    close();
    return;
  }
  if (modified_) {
    save();
    return;
  }
  // Only the place or the size changed: the index is rewritten, and the slot and the stored
  // geometry follow only when that succeeds.
  if (!geometry_unchanged()) {
    wfc::Rect r = rect();
    if (rewrite_info_page_index(page_, pagename.text().bytes(), r.x, r.y, r.width, r.height)) {
      stored_left_ = r.x, stored_top_ = r.y, stored_width_ = r.width, stored_height_ = r.height;
      ip_array[page_].left = r.x, ip_array[page_].top = r.y;
      ip_array[page_].width = r.width, ip_array[page_].height = r.height;
    }
  }
  close();
}

void info_page::cancel_changes() {
  if (!modified_) {
    close();
    return;
  }
  int answer = wfc::message_box("Changes Will Be Lost!",
                                "This page has been modified.  Do you really want to discard the changes?",
                                wfc::Icon::exclamation, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) return;
  modified_ = false;
  // The allowance of -1 lets the next two resizes pass without marking the page.
  size_allowance_ = -1;
  // A page never written goes back to being new: with the path cleared, set_up starts it empty in
  // the same slot.
  if (!present_ || ip_array[page_].page_file.empty()) info_page_path = wfc::WFilePath();
  set_up();
}

void info_page::load_or_clear() {
  cancel.enable(true);
  mark_modified();
  content_edited_ = true;
  // In text mode the button clears the text, which counts as an edit.
  if (text.checked()) {
    textbox.set_text("");
    refresh();
    return;
  }
  picture_dialog_.set_initial_folder(game_file_path.folder());
  // The chosen picture is only shown here; it is written from chosen_picture_ when the page is
  // saved.
  if (picture_dialog_.run()) {
    chosen_picture_ = picture_dialog_.path();
    shown_picture_box().load_file(chosen_picture_);
    shown_picture_box().show();
    other_picture_box().hide();
    textbox.hide();
    content_kind_ = 1;
    lay_out_content(true);
  } else if (content_kind_ == 0) {
    text.set_checked(true);
    switch_to_text();
    return;
  }
  refresh();
}

void info_page::switch_to_text() {
  const wfc::WFilePath index = current_info_index_path();
  const std::string picture_file = info_page_file(index, page_, 'B');
  // The warning comes when a picture file for this page exists beside the current index or a
  // picture is shown. An existing file is deleted now, once the player may change the pages, and
  // the change is recorded then, not at the next save. Cancel or a refusal puts the radio buttons
  // back.
  if (exists(picture_file) || content_kind_ == 1) {
    int answer = wfc::message_box("Picture Will Be Lost!",
                                  "If you change to text now, the existing picture will be lost.  Continue?",
                                  wfc::Icon::exclamation, wfc::Buttons::ok_cancel);
    if (answer != wfc::id_ok) {
      pic.set_checked(true);
      text.set_checked(false);
      return;
    }
    if (exists(picture_file)) {
      if (!may_change_pages()) {
        pic.set_checked(true);
        text.set_checked(false);
        return;
      }
      remove_file(picture_file);
      record_page_change(page_, pagename.text().bytes(), "picture removed");
    }
  }
  content_edited_ = true;
  cancel.enable(true);
  textbox.show();
  picbox.clear();
  real_size_picbox.clear();
  picbox.hide();
  real_size_picbox.hide();
  lay_out_content(false);
  loadpic.set_text("Clear All Text");
  content_kind_ = 0;
  refresh();
}

void info_page::switch_to_picture() {
  const wfc::WFilePath index = current_info_index_path();
  const std::string text_file = info_page_file(index, page_, 'T');
  // This works as switch_to_text does, for the text file or any text typed. The text is cleared
  // under setting_up_ so the change handler does not count it, and load_or_clear then asks for the
  // picture.
  if (exists(text_file) || !textbox.text().bytes().empty()) {
    int answer = wfc::message_box("Text Will Be Lost!",
                                  "If you change to a picture now, the existing text will be lost.  Continue?",
                                  wfc::Icon::exclamation, wfc::Buttons::ok_cancel);
    if (answer != wfc::id_ok) {
      text.set_checked(true);
      pic.set_checked(false);
      return;
    }
    if (exists(text_file)) {
      if (!may_change_pages()) {
        text.set_checked(true);
        pic.set_checked(false);
        return;
      }
      remove_file(text_file);
      record_page_change(page_, pagename.text().bytes(), "text removed");
    }
  }
  cancel.enable(true);
  textbox.hide();
  setting_up_ = true;
  textbox.set_text("");
  setting_up_ = false;
  shown_picture_box().show();
  loadpic.set_text("Load A Picture");
  loadpic.enable(true);
  load_or_clear();
}

void info_page::delete_page() {
  if (!may_change_pages()) return;
  int answer = wfc::message_box("Confirm Deletion!", "Do you really want to delete this Info-Page?",
                                wfc::Icon::exclamation, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) return;
  const std::string name = pagename.text().bytes();
  // Nothing is recorded or reset when delete_info_page fails.
  if (!delete_info_page(page_)) return;
  record_page_change(page_, name, "deleted");
  play_delete_sound();
  present_ = false;
  modified_ = false;
  setting_up_ = true;
  pagename.set_text("");
  textbox.set_text("");
  setting_up_ = false;
  picbox.clear();
  real_size_picbox.clear();
  text.set_checked(true);
  pic.set_checked(false);
  info_page_path = wfc::WFilePath();
  close();
}

void info_page::edit_more() {
  if (!may_change_pages()) return;
  hide();
  wfc::Rect r = rect();
  // The edit controls need info_page_edit_height more height. The resize happens under setting_up_
  // so it marks nothing, and the allowance is lowered so that one more user resize passes.
  r.height += info_page_edit_height;
  setting_up_ = true;
  set_rect(r);
  setting_up_ = false;
  --size_allowance_;
  layout_ = 1;
  lay_out_content(content_kind_ == 1);
  refresh();
  show();
}

void show_info_page(int n) {
  if (n < 0 || n >= info_page_slots) return;
  if (info_page_forms[n]) {
    // Shown again, perhaps to another player than the one it was made for.
    info_page_forms[n]->textbox.set_read_only(!may_change(Thing::game_rules()));
    info_page_forms[n]->show();
    info_page_forms[n]->bring_to_top();
    return;
  }
  const ip_array_struct& slot = ip_array[n];
  std::string file;
  // A slot with a kind and an existing file is used. Otherwise the code looks for a text file,
  // then a picture file, for page n beside the info-page index, or beside the game file when there
  // is no index.
  if (slot.kind != 0 && exists(slot.page_file.path())) {
    file = slot.page_file.path();
  } else {
    wfc::WFilePath index = info_page_index_path.empty() ? game_file_path : info_page_index_path;
    for (char kind : {'T', 'B'}) {
      std::string candidate = info_page_file(index, n, kind);
      if (exists(candidate)) {
        file = candidate;
        break;
      }
    }
  }
  // A page without a file is a new page: writing it is a change of the game's texts, agreed once for the
  // window that makes it.
  if (file.empty() && !pages_may_change()) return;
  info_page_path = wfc::WFilePath(file);
  base250_digits[0] = n;
  auto* window = new info_page(n);
  // The agreement just given for a new page is kept for this player, so the page's first save does
  // not ask again.
  if (file.empty()) window->agreed_for = logged_on_player;
  info_page_forms[n] = window;
  // A window that fails to create leaves its slot empty.
  if (!info_page_create(*window, nullptr)) {
    info_page_forms[n] = nullptr;
    delete window;
  }
}

}  // namespace kvrgame
