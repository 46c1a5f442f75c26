#pragma once
// The controls of vcl forms. Each is a field of its form class, made with (*this, "Name") and so bound to
// the table row of that name; its events are std::function members named as the handlers' events
// (OnClick, OnChange, OnMouseDown, ...), which the form's constructor points at its handlers. They are
// wfc's controls underneath, so the scripted mode's drivers act on them by name.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/timer.h"
#include "platform/vcl/forms.h"

namespace vcl {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// Shift state bits of mouse events.
constexpr int ssShift = 1;
constexpr int ssCtrl = 2;
constexpr int ssAlt = 4;
constexpr int ssLeft = 8;
constexpr int ssRight = 16;
constexpr int ssMiddle = 32;

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton button, int shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(int shift, int x, int y)>;

// Binds a wfc control to the row `name` of the owner's table (a missing row leaves it unattached: every
// operation on it then does nothing).
void attach_field(wfc::Control& control, TForm& owner, const std::string& name);

// What every control has: caption, enabled, visible, hint, place, cursor, click and mouse events.
template <class W>
class TControlOf : public W {
 public:
  TControlOf(TForm& owner, const std::string& name) : owner_(&owner) {
    attach_field(*this, owner, name);
    bind_common(*this, OnClick, OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp, buttons_down_);
  }
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  void SetCaption(const std::string& s) { this->set_text(wfc::WString(s)); }
  std::string Caption() const { return this->text().bytes(); }
  void SetEnabled(bool on) { this->enable(on); }
  bool Enabled() const { return this->enabled(); }
  void SetVisible(bool on) { this->show(on); }
  bool Visible() const { return this->visible(); }
  void SetHint(const std::string& s) { this->set_tool_tip(wfc::WString(s)); }
  void SetCursor(TCursor c) { this->set_cursor(to_wfc_cursor(c)); }
  int Left() const { return this->rect().x; }
  int Top() const { return this->rect().y; }
  int Width() const { return this->rect().width; }
  int Height() const { return this->rect().height; }
  void SetBounds(int x, int y, int w, int h) { this->set_rect({x, y, w, h}); }
  TForm& Owner() const { return *owner_; }

 protected:
  TForm* owner_;
  int buttons_down_ = 0;

 private:
  static void bind_common(wfc::Control& c, TNotifyEvent& click, TNotifyEvent& dbl, TMouseEvent& down,
                          TMouseMoveEvent& move, TMouseEvent& up, int& buttons);
};

class TButton : public TControlOf<wfc::PushButton> {
 public:
  TButton(TForm& owner, const std::string& name);
  void SetDefault(bool on) { set_default(on); }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int r) { modal_result_ = r; }
  void Click() { click(); }

 private:
  int modal_result_ = mrNone;
};
using TBitBtn = TButton;

class TSpeedButton : public TControlOf<wfc::PictureButton> {
 public:
  using TControlOf::TControlOf;
  void SetDown(bool down) { set_pushed(down); }
  bool Down() const { return pushed(); }
};

class TLabel : public TControlOf<wfc::Label> {
 public:
  using TControlOf::TControlOf;
  void SetFontColor(gdi::Color c) { set_text_color(wfc::rgb(gdi::red(c), gdi::green(c), gdi::blue(c))); }
};

class TEdit : public TControlOf<wfc::Edit> {
 public:
  TEdit(TForm& owner, const std::string& name);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;
  // Enter pressed in the edit.
  TNotifyEvent OnEnter;
  void SetText(const std::string& s) { set_text(wfc::WString(s)); }
  std::string Text() const { return text().bytes(); }
  void SetMaxLength(int n) { set_limit(n); }
  void SelectAll() { select_all(); }
  void SetFocus() { focus(); }
};

// Code that sets Checked does not run OnClick: only the user's click does.
class TCheckBox : public TControlOf<wfc::CheckBox> {
 public:
  using TControlOf::TControlOf;
  void SetChecked(bool on) { set_checked(on); }
  bool Checked() const { return checked(); }
};

class TRadioButton : public TControlOf<wfc::RadioButton> {
 public:
  using TControlOf::TControlOf;
  void SetChecked(bool on) { set_checked(on); }
  bool Checked() const { return checked(); }
};

class TGroupBox : public TControlOf<wfc::GroupBox> {
 public:
  using TControlOf::TControlOf;
};

// The chosen item of a radio group; OnClick when the user picks one (not when code sets ItemIndex).
class TRadioGroup : public TControlOf<wfc::GroupBox> {
 public:
  TRadioGroup(TForm& owner, const std::string& name);
  ~TRadioGroup();
  int ItemIndex() const;
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(buttons_.size()); }

 private:
  std::vector<wfc::RadioButton*> buttons_;
};

// Drawn areas (panels, images, paint boxes, draw grids) keep a 24-bit bitmap of their size that their
// canvas draws into and that the screen shows.
class TPaintedControl : public TControlOf<wfc::PaintArea> {
 public:
  TPaintedControl(TForm& owner, const std::string& name);
  // Shows what was drawn.
  void Invalidate();
  void Refresh() { Invalidate(); }
  // Runs when the area must be drawn afresh (before it shows); the canvas draws into it.
  TNotifyEvent OnPaint;

 protected:
  // Draws the area's own content into its bitmap, then OnPaint draws over it.
  virtual void paint_self() {}
  void show_bitmap();
  gdi::Bitmap surface_;
  gdi::Canvas surface_canvas_;
  bool ensure_surface();
};

class TPaintBox : public TPaintedControl {
 public:
  TPaintBox(TForm& owner, const std::string& name);
  // Valid from FormCreate on; draws into the area's bitmap.
  gdi::Canvas& Canvas();
};

class TPanel : public TPaintedControl {
 public:
  TPanel(TForm& owner, const std::string& name);
  void SetColor(gdi::Color c);
  gdi::Color Color() const { return color_; }
  void SetCaption(const std::string& s);
  std::string Caption() const { return caption_; }

 private:
  void paint_self() override;
  gdi::Color color_;
  std::string caption_;
};

// A picture of its own with a canvas on it, shown at its actual size or stretched to the control.
class TImage : public TPaintedControl {
 public:
  TImage(TForm& owner, const std::string& name);
  // The picture; after changing its size call PictureChanged. Empty until set (or until Canvas is used,
  // which makes it the control's size).
  gdi::Bitmap& Picture() { return picture_; }
  gdi::Canvas& Canvas();
  // Takes a copy of a bitmap as the picture.
  void SetPicture(const gdi::Bitmap& b);
  void PictureChanged();
  // Shows the parts of the picture given (its pixels) after only they changed; the rest of the screen
  // image stays as it is. A stretched picture, or one drawn over by OnPaint, is shown whole.
  void ShowParts(const std::vector<gdi::Rect>& parts);
  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }

 private:
  void paint_self() override;
  gdi::Bitmap picture_;
  gdi::Canvas canvas_;
  bool stretch_ = false;
};

// Rows of text cells in one or more columns; one row or a range of rows selected. A click selects the
// row clicked; Shift+click extends the selection from the row clicked before.
class TStringGrid : public TControlOf<wfc::Grid> {
 public:
  TStringGrid(TForm& owner, const std::string& name);
  struct TGridRect {
    int Top = -1;
    int Bottom = -1;
  };
  void SetRowCount(int n);
  int RowCount() const { return rows(); }
  void SetColCount(int n) { set_columns(n); }
  int ColCount() const { return columns(); }
  void SetColWidth(int column, int pixels) { set_column_width(column, pixels); }
  int ColWidth(int column) const { return column_width(column); }
  void SetCell(int column, int row, const std::string& s) { set_cell(row, column, wfc::WString(s)); }
  std::string Cell(int column, int row) const { return cell(row, column).bytes(); }
  int Row() const { return selection_.Bottom; }
  // Selects one row (code: no OnClick).
  void SetRow(int row);
  TGridRect Selection() const { return selection_; }
  void SetSelection(int top, int bottom);
  int TopRow() const { return top_row(); }
  void SetTopRow(int row) { set_top_row(row); }
  // What a user's click on a row does: selects it, or with `extend` the range from the anchor to it;
  // then OnClick.
  void UserSelect(int row, bool extend);
  // Cells the user types into: a click chooses a cell and typing replaces what it holds (a double click
  // or F2 edits it in place). The cell holds each key as it is typed, so a button pressed with the cell
  // still being edited reads what was typed; Esc puts back what the cell held. The first `fixed_cols`
  // columns and `fixed_rows` rows are headings and take no typing.
  void SetEditing(bool on, int fixed_cols = 0, int fixed_rows = 0);

 private:
  void show_selection();
  bool editing_ = false;
  TGridRect selection_;
  int anchor_ = -1;
  bool shift_at_press_ = false;
};

// A grid whose cells the form draws: OnDrawCell(column, row, cell rectangle) with Canvas.
class TDrawGrid : public TPaintedControl {
 public:
  TDrawGrid(TForm& owner, const std::string& name);
  void SetGrid(int columns, int rows, int cell_width, int cell_height);
  gdi::Canvas& Canvas() { return surface_canvas_; }
  std::function<void(int column, int row, gdi::Rect cell)> OnDrawCell;
  // The cell at a point of the control; false outside every cell.
  bool MouseToCell(int x, int y, int& column, int& row) const;
  // Selects a cell (code: no OnClick); the clicked cell is selected by the user's click.
  void SetSelected(int column, int row);
  int Col() const { return col_; }
  int Row() const { return row_; }

 private:
  void paint_self() override;
  int columns_ = 1, rows_ = 1, cell_w_ = 8, cell_h_ = 8, col_ = 0, row_ = 0;
};

class TScrollBar : public TControlOf<wfc::ScrollBar> {
 public:
  TScrollBar(TForm& owner, const std::string& name);
  // After the user moved the bar (Position holds the new place).
  TNotifyEvent OnChange;
  void SetRange(int min, int max) { set_range(min, max, true); }
  void SetPosition(int p) { set_position(p, true); }
  int Position() const { return position(); }
  void SetLargeChange(int n) { large_ = n; }

 private:
  int large_ = 1;
};

// Up and down arrows, each press a click of its own.
class TSpinButton : public TControlOf<wfc::UpDown> {
 public:
  TSpinButton(TForm& owner, const std::string& name);
  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
};

// Arrows moving a position in a range, shown in a buddy edit when the table names one.
class TUpDown : public TControlOf<wfc::UpDown> {
 public:
  TUpDown(TForm& owner, const std::string& name);
  TNotifyEvent OnChange;
  void SetRange(int min, int max) { set_range(min, max); }
  void SetPosition(int p) { set_position(p); }
  int Position() const { return position(); }
};

class TProgressBar : public TControlOf<wfc::ProgressBar> {
 public:
  using TControlOf::TControlOf;
  void SetRange(int min, int max) { set_range(min, max); }
  void SetPosition(int p) { set_position(p); }
  int Position() const { return position(); }
};

class TStatusBar : public TControlOf<wfc::StatusBar> {
 public:
  using TControlOf::TControlOf;
  void SetSimpleText(const std::string& s) { set_pane_text(0, wfc::WString(s)); }
  std::string SimpleText() const { return pane_text(0).bytes(); }
};

// A timer of a form: its ticks reach OnTimer only while the form shows, so a tick that comes after the
// form closed (or when it was never shown) does nothing. Destroyed with its form.
class TTimer {
 public:
  explicit TTimer(TForm& owner);
  TNotifyEvent OnTimer;
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  void SetEnabled(bool on);
  bool Enabled() const { return timer_.running(); }

 private:
  TForm* owner_;
  wfc::Timer timer_;
  int interval_ = 1000;
};

}  // namespace vcl
