#pragma once
// The window of one info page, and the Info-Pages menu's work of showing it (the pages' files are in
// game/data/files/info_page.h).

#include <cstdint>
#include <string>

#include "game/data/files/info_page.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/form.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

// Hand-over from the Info-Pages menu to a new window: the page file to show (empty for a page without a
// file yet). The page number goes in base250_digits[0].
extern wfc::WFilePath info_page_path;
// Set from the main menu: a picture page is shown scaled to its window.
extern std::uint8_t scale_info_bitmaps;

// The window of one info page: modeless, kept while the game is open, shown again by the Info-Pages menu.
// A page opened from its file starts in the view layout (its content and three small buttons); a new page
// starts in the edit layout (name, kind, load, delete, OK and Cancel above the content). The content is
// the page's text or its picture.
extern const wfc::DialogTemplate ID_info_page;

class info_page_Base : public wfc::Form {
 public:
  info_page_Base();
  wfc::GroupBox frame_1;
  wfc::Edit pagename;
  wfc::RadioButton text;
  wfc::RadioButton pic;
  wfc::PushButton loadpic;
  wfc::PushButton ok;
  wfc::PushButton cancel;
  wfc::PushButton del_page;
  wfc::PushButton b1;
  wfc::PushButton b2;
  wfc::PushButton small_cancel;
  wfc::MultiEdit textbox;
  wfc::PictureBox picbox;
  wfc::PictureBox real_size_picbox;
  wfc::StatusBar status_bar;
};

class info_page : public info_page_Base {
 public:
  // `page` is the page number the window is made for; a negative one takes the first free page.
  explicit info_page(int page = -1);
  ~info_page() override;

  int page() const { return page_; }
  bool present() const { return present_; }
  bool modified() const { return modified_; }
  // 1 edit, 2 view.
  int layout() const { return layout_; }
  // 0 text, 1 picture.
  int content_kind() const { return content_kind_; }

 private:
  void set_up();
  void lay_out_content(bool picture);
  void refresh();
  void line_status();
  void read_text_page();
  bool show_picture_page();
  wfc::PictureBox& shown_picture_box();
  wfc::PictureBox& other_picture_box();
  void save();
  void view_ok();
  void cancel_changes();
  void load_or_clear();
  void switch_to_text();
  void switch_to_picture();
  void delete_page();
  void edit_more();
  void mark_modified();
  bool geometry_unchanged() const;
  // Whether the logged-on player may change the pages, asked once per window and player: a change that
  // takes several steps (edit, then save) asks the other players' agreement only once.
  bool may_change_pages();

 public:
  // The player whose change of this page the others agreed to (or who needs nobody's); -3 for none yet.
  int agreed_for = -3;

 private:
  int page_;
  bool present_ = false;
  bool modified_ = false;
  int stored_left_ = 0, stored_top_ = 0, stored_width_ = 0, stored_height_ = 0;
  int size_allowance_ = 0;
  int layout_ = 1;
  int content_kind_ = 0;
  std::string chosen_picture_;
  bool setting_up_ = false;
  // The page's name, text or picture was changed since it was set up or saved (not only its window).
  bool content_edited_ = false;
  wfc::FileDialog picture_dialog_;
};

// Creates the modeless window (no parent) and returns at once; true when created.
bool info_page_create(info_page& window, wfc::Form* parent);

// One kept window per page, deleted with the game.
extern info_page* info_page_forms[info_page_slots];
// No windows and no hand-over, as the program starts.
void reset_info_page_windows();

// The Info-Pages menu's work for page n (0 to 9): shows the page's kept window again, or makes one for the
// page's file (or for a new page) and opens it.
void show_info_page(int n);

}  // namespace kvrgame
