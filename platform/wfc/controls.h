#pragma once
// Controls: objects that stand for a control of a form's template (attached by id) and carry its events.
// Every operation on a control whose window does not exist (not attached, form not created or closed)
// does nothing and returns an empty value.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/event.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/geometry.h"

namespace wfc {

class Form;

class Control : public EventTarget {
 public:
  Control() = default;
  // Attached to the template control `id` of `form`, before or after the form is created.
  Control(Form& form, int id);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void attach(Form& form, int id);
  void detach();
  Form* form() const { return form_; }
  int id() const { return id_; }
  // The control's window exists.
  bool exists() const;
  Kind kind() const;
  std::string template_name() const;

  void set_text(const WString& text);
  WString text() const;
  void enable(bool on = true);
  bool enabled() const;
  void show(bool on = true);
  void hide() { show(false); }
  bool visible() const;
  // Place in the form's client area, pixels.
  Rect rect() const;
  void set_rect(const Rect& r);
  void move(int x, int y);
  void resize(int width, int height);
  void set_font(const std::string& spec);
  void set_text_color(Color c);
  void set_back_color(Color c);
  void set_tool_tip(const WString& tip);
  void set_name(const std::string& name);
  const std::string& name() const { return name_; }
  void focus();
  bool has_focus() const;
  void invalidate();
  void repaint();
  void set_cursor(const Cursor& c);

  // The native widget (a QWidget*), for the platform layer's own use.
  void* native() const;

 private:
  Form* form_ = nullptr;
  int id_ = 0;
  std::string name_;
  friend class Form;
};

class PushButton : public Control {
 public:
  using Control::Control;
  // Enter presses the default button.
  void set_default(bool on);
  bool is_default() const;
  void click();
};

class PictureButton : public Control {
 public:
  using Control::Control;
  void set_picture(int bitmap_resource);
  // A picture from a BMP or PNG file; false when it cannot be read.
  bool set_picture_file(const std::string& path);
  int picture() const;
  void set_pushed(bool down);
  bool pushed() const;
  void click();
};

class Label : public Control {
 public:
  using Control::Control;
  enum class Align { left, center, right };
  void set_align(Align a);
  void set_wrap(bool on);
};

class Edit : public Control {
 public:
  using Control::Control;
  void set_limit(int characters);
  int limit() const;
  void set_read_only(bool on);
  bool read_only() const;
  void set_password(bool on);
  void set_centered(bool on);
  void select(int start, int end);
  void select_all();
  int caret() const;
  void set_caret(int position);
  // The user changed the text since the program last set it.
  bool modified() const;
  void set_modified(bool on);
  // A field that holds a path: shown with every letter as the system names it, and read back as the
  // system's path, every letter kept (text() gives "?" for a letter outside the code page).
  void set_path(const std::string& path);
  std::string path() const;
};

class MultiEdit : public Control {
 public:
  using Control::Control;
  void set_limit(int characters);
  void set_read_only(bool on);
  void set_wrap(bool on);
  // The text with "\r\r\n" where a line breaks only because it wraps, and "\r\n" at the line ends typed.
  WString text_with_soft_breaks() const;
  int line_count() const;
  int caret() const;
  void set_caret(int position);
  void caret_to_end();
  void scroll_to_caret();
  void select(int start, int end);
};

// Read-only text with paragraphs, bold, italic, underline, sizes and colours, loaded from plain RTF.
class RichText : public Control {
 public:
  using Control::Control;
  bool load_rtf_file(const std::string& path);
  void set_rtf(std::string_view rtf);
  // The plain text shown.
  WString plain_text() const;
  void set_read_only(bool on);
  void caret_to_start();
};

// Converts plain RTF to the HTML the rich-text box shows, in Windows-1252 bytes (kept separate so it can be
// checked alone).
std::string rtf_to_html(std::string_view rtf);

class CheckBox : public Control {
 public:
  using Control::Control;
  void set_checked(bool on);
  bool checked() const;
};

class RadioButton : public Control {
 public:
  using Control::Control;
  // Checking one radio button clears the others of its group.
  void set_checked(bool on);
  bool checked() const;
};

class GroupBox : public Control {
 public:
  using Control::Control;
};

class Frame : public Control {
 public:
  using Control::Control;
};

// A painted area: handlers of ev::paint draw into its screen image, which the area shows. Drawing done
// outside a paint event shows after invalidate() or repaint().
class PaintArea : public Control {
 public:
  using Control::Control;
  // The screen image (a QImage*), kept the size of the control, for the platform layer's canvases.
  void* screen_image() const;
  void fill(Color c);
};

class ScrollBar : public Control {
 public:
  using Control::Control;
  void set_range(int min, int max, bool redraw = false);
  int range_min() const;
  int range_max() const;
  void set_position(int position, bool redraw = false);
  int position() const;
  void set_page(int page);
};

// A bar the user drags to move a split; it reports the move and leaves the neighbours to the handler.
class SplitBar : public Control {
 public:
  using Control::Control;
  // How close to the edges of the form's client area the bar may be dragged, pixels.
  void set_margins(int before, int after);
  bool vertical() const;
};

class StatusBar : public Control {
 public:
  using Control::Control;
  // Makes the bar at the bottom of the form and hands it to the form.
  void create(Form& form, int id, bool grip = true);
  // Pane widths in pixels; -1 for the last pane stretches.
  void set_panes(const std::vector<int>& widths);
  void set_pane_text(int pane, const WString& text);
  WString pane_text(int pane) const;
};

class UpDown : public Control {
 public:
  using Control::Control;
  void set_range(int min, int max);
  int range_min() const;
  int range_max() const;
  void set_position(int position);
  int position() const;
  void set_step(int step);
  void set_wrap(bool on);
  // The edit whose number it moves (the control before it in the template unless set).
  void set_buddy(int control_id);
  // One step up (+1) or down (-1) as the arrows do.
  void step(int direction);
};

class TrackBar : public Control {
 public:
  using Control::Control;
  void set_range(int min, int max);
  void set_position(int position);
  int position() const;
  void set_page_size(int n);
  void set_line_size(int n);
  void set_tick_frequency(int n);
  void set_selection(int start, int end);
};

class ProgressBar : public Control {
 public:
  using Control::Control;
  void set_range(int min, int max);
  int range_min() const;
  int range_max() const;
  // A position outside the range is held to it. The bar repaints at once, so it moves during long work.
  void set_position(int position);
  int position() const;
  void set_step(int step);
  void step_it();
  void set_bar_color(Color c);
};

class ListBox : public Control {
 public:
  using Control::Control;
  // Adds a line: at the end, or where it sorts in a sorted list. Returns the index where it landed.
  int add(const WString& text);
  int insert(int index, const WString& text);
  void remove(int index);
  void clear();
  int count() const;
  WString item(int index) const;
  void set_item_data(int index, long data);
  long item_data(int index) const;
  // Single selection: the selected line, -1 for none.
  int selected() const;
  void set_selected(int index);
  // Extended selection.
  bool is_selected(int index) const;
  void set_selected(int index, bool on);
  int selected_count() const;
  std::vector<int> selected_indices() const;
  int top_index() const;
  void set_top_index(int index);
  // The first line from `start` that begins with `text` (ignoring case), -1 when none.
  int find_prefix(const WString& text, int start = 0) const;
  int find_exact(const WString& text, int start = 0) const;
  bool sorted() const;
};

// Where a line goes in a list sorted the list box's way: ignoring case, before the first line that
// sorts after it (an equal line found by the binary search takes the new line before it).
int sorted_insert_position(const std::vector<std::string>& lines, std::string_view text);

class ComboBox : public Control {
 public:
  using Control::Control;
  int add(const WString& text);
  int insert(int index, const WString& text);
  void remove(int index);
  // Replaces the entry at `index`, keeping the selection where it was.
  void replace(int index, const WString& text);
  void clear();
  int count() const;
  WString item(int index) const;
  int selected() const;
  void set_selected(int index);
  // The edit field's text (the selected entry's text for a drop-down list).
  WString edit_text() const;
  void set_edit_text(const WString& text);
  void set_limit(int characters);
  void set_sorted(bool on);
  bool sorted() const;
  void show_drop_down(bool open);
  bool drop_down_shown() const;
  void set_drop_height(int pixels);
  int find_prefix(const WString& text, int start = 0) const;
  int find_exact(const WString& text, int start = 0) const;
};

// A list view in report mode: columns with titles, rows of texts.
class ListView : public Control {
 public:
  using Control::Control;
  enum class Align { left, center, right };
  void add_column(const WString& title, int width, Align align = Align::left);
  int column_count() const;
  int add_row(const std::vector<WString>& cells);
  void set_cell(int row, int column, const WString& text);
  WString cell(int row, int column) const;
  int row_count() const;
  void remove_row(int row);
  void clear();
  int selected() const;
  void set_selected(int row);
};

// A grid of text cells with one header row.
class Grid : public Control {
 public:
  using Control::Control;
  void set_columns(int n);
  int columns() const;
  void set_rows(int n);
  int rows() const;
  // The user may type into the cells (a double click or typing starts the edit); off by default.
  void set_editable(bool on);
  void set_header(int column, const WString& text);
  WString header(int column) const;
  void set_column_width(int column, int pixels);
  int column_width(int column) const;
  void set_cell(int row, int column, const WString& text);
  WString cell(int row, int column) const;
  void set_row_height(int pixels);
  void set_header_height(int pixels);
  // The highlighted row, -1 for none.
  void highlight_row(int row);
  int highlighted_row() const;
  int top_row() const;
  void set_top_row(int row);
  // While suspended the grid does not repaint; resume repaints once.
  void suspend_redraw();
  void resume_redraw();
  void set_row_labels(bool on);
  void set_row_label(int row, const WString& text);
  // The row and column at a point of the control, -1 when the point lies on no cell.
  int row_at(int y) const;
  int column_at(int x) const;
};

class PictureBox : public Control {
 public:
  using Control::Control;
  void set_picture(int bitmap_resource);
  bool load_file(const std::string& path);
  // The picture as 0xAARRGGBB pixels, rows top down.
  void set_pixels(int width, int height, const std::vector<std::uint32_t>& argb);
  void clear();
  // Scaled to fill the control, or shown at its real size.
  void set_scaled(bool on);
  Size picture_size() const;
  bool has_picture() const;
};

// Plays an AVI clip in the control. ev::clip_stopped when it ends or is stopped.
class ClipControl : public Control {
 public:
  using Control::Control;
  // False, with no clip open, when the file does not exist (found ignoring letter case).
  bool open(const std::string& path);
  // Once, or over and over until stopped; false when no clip is open or it cannot be decoded.
  bool play(bool repeat = false);
  void stop();
  void close_clip();
  bool playing() const;
  const std::string& clip_path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace wfc
