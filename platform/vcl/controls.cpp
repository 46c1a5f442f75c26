/*
 * Implements the vcl controls over wfc's controls. Each constructor attaches the control to the
 * form's table row of its name, and bind_common turns wfc click, double-click and mouse events
 * into the On... members, tracking held buttons for the shift state. Some constructors replace the
 * common click binding to add their own steps, such as modal results, grid selection and cell
 * hits. Painted controls redraw into their own bitmap through paint_self, then OnPaint, then copy
 * that bitmap to the screen. A grid in editing mode gets a Qt delegate that writes each keystroke
 * into its cell.
 */
#include "platform/vcl/controls.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "platform/wfc/event_ids.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace vcl {
namespace {

// Any value other than the right or middle button, including an unknown one, is reported as the
// left button.
TMouseButton mouse_button(int b) {
  return b == wfc::button_right ? TMouseButton::mbRight
         : b == wfc::button_middle ? TMouseButton::mbMiddle
                                   : TMouseButton::mbLeft;
}

// Turns wfc's held-button mask into the ss bits; for example, left and middle held give
// ssLeft|ssMiddle = 40.
int button_bits(int buttons) {
  return (buttons & wfc::button_left ? ssLeft : 0) | (buttons & wfc::button_right ? ssRight : 0) |
         (buttons & wfc::button_middle ? ssMiddle : 0);
}

// Searches the owner's table row by row and returns the first row with this name, or null when
// none matches; callers then keep their defaults.
const Item* row_of(const TForm& owner, const std::string& name) {
  for (const Item& it : owner.layout().items)
    if (it.name == name) return &it;
  return nullptr;
}

// The editor of a typed cell: it writes each key into the cell as it comes, since the form reads the cells
// when a button is pressed, which may be while the cell is still open; Esc writes back what the cell held
// when the editing began. Headings take no editor.
class TypedCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Columns and rows below these indexes are headings; SetEditing sets them on every call.
  int fixed_cols = 0;
  int fixed_rows = 0;

  // A heading cell gets no editor, so it cannot be edited. For a line edit, the cell's text at the
  // start is stored in the "held_before" property for Esc, and every textEdited commits at once.
  // The const_cast gives the connection a non-const delegate to emit commitData from, because
  // createEditor is const.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (index.column() < fixed_cols || index.row() < fixed_rows) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setProperty("held_before", index.data(Qt::EditRole).toString());
      auto* self = const_cast<TypedCells*>(this);
      QObject::connect(line, &QLineEdit::textEdited, self, [self, line] { Q_EMIT self->commitData(line); });
    }
    return editor;
  }
  // The cell changed by the editor itself: the editor keeps its caret where the typing is.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // After each per-key commit the model already holds the editor's own text, so the reload is
    // skipped and the caret stays put. A change made from elsewhere still reaches the editor.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      if (line->text() == index.data(Qt::EditRole).toString()) return;
    QStyledItemDelegate::setEditorData(editor, index);
  }

 protected:
  // Esc puts back the held text and commits it before the base filter handles the key, so the cell
  // ends with what it held when editing began.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      if (auto* line = qobject_cast<QLineEdit*>(object)) {
        line->setText(line->property("held_before").toString());
        Q_EMIT commitData(line);
      }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

}  // namespace

// control_id gives 0 for a name with no row, and the control is then left unattached.
void attach_field(wfc::Control& control, TForm& owner, const std::string& name) {
  const int id = owner.control_id(name);
  if (id) control.attach(owner.wfc_form(), id);
}

template <class W>
void TControlOf<W>::bind_common(wfc::Control& c, TNotifyEvent& click, TNotifyEvent& dbl, TMouseEvent& down,
                                TMouseMoveEvent& move, TMouseEvent& up, int& buttons) {
  // Each binding returns whether a handler is set, so the event counts as handled only when one
  // is.
  c.bind(wfc::ev::click, [&click](wfc::Event&) {
    if (click) click();
    return static_cast<bool>(click);
  });
  c.bind(wfc::ev::double_click, [&dbl](wfc::Event&) {
    if (dbl) dbl();
    return static_cast<bool>(dbl);
  });
  // The pressed button is added to `buttons` before the handler runs, so the shift state includes
  // it. For example, right pressed while left is held gives ssLeft|ssRight plus the modifiers. An
  // event with no mouse data is passed over.
  c.bind(wfc::ev::mouse_down, [&down, &buttons](wfc::Event& e) {
    auto* m = static_cast<wfc::MouseInfo*>(e.data);
    if (!m) return false;
    buttons |= m->button;
    if (down) down(mouse_button(m->button), m->modifiers | button_bits(buttons), m->x, m->y);
    return static_cast<bool>(down);
  });
  c.bind(wfc::ev::mouse_move, [&move, &buttons](wfc::Event& e) {
    auto* m = static_cast<wfc::MouseInfo*>(e.data);
    if (!m) return false;
    if (move) move(m->modifiers | button_bits(buttons), m->x, m->y);
    return static_cast<bool>(move);
  });
  // The released button is cleared first, so the shift state of a mouse-up no longer holds it.
  c.bind(wfc::ev::mouse_up, [&up, &buttons](wfc::Event& e) {
    auto* m = static_cast<wfc::MouseInfo*>(e.data);
    if (!m) return false;
    buttons &= ~m->button;
    if (up) up(mouse_button(m->button), m->modifiers | button_bits(buttons), m->x, m->y);
    return static_cast<bool>(up);
  });
}

// bind_common is defined only in this file, so each wfc control a vcl class builds on is
// instantiated here.
template class TControlOf<wfc::PushButton>;
template class TControlOf<wfc::PictureButton>;
template class TControlOf<wfc::Label>;
template class TControlOf<wfc::Edit>;
template class TControlOf<wfc::CheckBox>;
template class TControlOf<wfc::RadioButton>;
template class TControlOf<wfc::GroupBox>;
template class TControlOf<wfc::PaintArea>;
template class TControlOf<wfc::Grid>;
template class TControlOf<wfc::ScrollBar>;
template class TControlOf<wfc::UpDown>;
template class TControlOf<wfc::ProgressBar>;
template class TControlOf<wfc::StatusBar>;

// ---- buttons and edits ----

TButton::TButton(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  // A modal result in the row makes each click also set the form's modal result, which closes a
  // modal form; mrNone leaves the form open.
  if (const Item* it = row_of(owner, name)) modal_result_ = it->props.modal_result;
  // The form's handler does its work before the button's modal result closes the form.
  unbind_all(wfc::ev::click);
  // Claims the click even with no OnClick, unlike the common binding.
  bind(wfc::ev::click, [this](wfc::Event&) {
    if (OnClick) OnClick();
    if (modal_result_ != mrNone) owner_->SetModalResult(modal_result_);
    return true;
  });
}

TEdit::TEdit(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  // Change and focus-out return false whatever the handler does; only Enter, and only with OnEnter
  // set, is claimed.
  bind(wfc::ev::change, [this](wfc::Event&) {
    if (OnChange) OnChange();
    return false;
  });
  bind(wfc::ev::focus_out, [this](wfc::Event&) {
    if (OnExit) OnExit();
    return false;
  });
  bind(wfc::ev::key_down, [this](wfc::Event& e) {
    if (e.param1 != wfc::vk::enter || !OnEnter) return false;
    OnEnter();
    return true;
  });
}

// ---- radio groups ----

TRadioGroup::TRadioGroup(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  const Item* it = row_of(owner, name);
  const int n = it ? static_cast<int>(it->props.items.size()) : 0;
  for (int i = 0; i < n; ++i) {
    // Makes one wfc radio button per item, attached to the row name_i that the form's template
    // adds after the group. The group owns these buttons and deletes them in its destructor.
    auto* b = new wfc::RadioButton();
    const int id = owner.control_id(name + "_" + std::to_string(i));
    if (id) b->attach(owner.wfc_form(), id);
    b->bind(wfc::ev::click, [this](wfc::Event&) {
      if (OnClick) OnClick();
      return true;
    });
    buttons_.push_back(b);
  }
}

TRadioGroup::~TRadioGroup() {
  for (wfc::RadioButton* b : buttons_) delete b;
}

// Returns the first checked button's index, or -1 when none is checked.
int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->checked()) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // An index outside 0..Count()-1, such as -1, unchecks every button.
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->set_checked(static_cast<int>(i) == index);
}

// ---- painted controls ----

TPaintedControl::TPaintedControl(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  // A zero-sized area draws nothing but still claims the event. Otherwise the bitmap is redrawn
  // whole: the control's own content first so OnPaint draws over it, then the copy to the screen.
  bind(wfc::ev::paint, [this](wfc::Event&) {
    if (!ensure_surface()) return true;
    paint_self();
    if (OnPaint) OnPaint();
    gdi::copy_to_paint_area(surface_, surface_.bounds(), *this, 0, 0, false);
    return true;
  });
}

// Keeps the bitmap the control's size. On a size change the bitmap is made afresh and filled grey,
// so earlier drawing is lost, and the canvas is pointed at the new bitmap. Returns false when the
// control has no area or the bitmap cannot be made.
bool TPaintedControl::ensure_surface() {
  const wfc::Rect r = rect();
  if (r.width < 1 || r.height < 1) return false;
  if (surface_.empty() || surface_.width() != r.width || surface_.height() != r.height) {
    if (!surface_.create(r.width, r.height, 24)) return false;
    surface_.fill(gdi::rgb(240, 240, 240));
    surface_canvas_.select(&surface_);
  }
  return true;
}

void TPaintedControl::show_bitmap() {
  if (!exists() || !ensure_surface()) return;
  gdi::copy_to_paint_area(surface_, surface_.bounds(), *this, 0, 0, true);
}

// Redraws the whole bitmap and shows it; does nothing before the control exists or while it has no
// area.
void TPaintedControl::Invalidate() {
  if (!exists() || !ensure_surface()) return;
  paint_self();
  if (OnPaint) OnPaint();
  show_bitmap();
}

TPaintBox::TPaintBox(TForm& owner, const std::string& name) : TPaintedControl(owner, name) {}

gdi::Canvas& TPaintBox::Canvas() {
  // Brings the bitmap to the current size first, so the canvas draws into a bitmap the size of the
  // control.
  ensure_surface();
  return surface_canvas_;
}

// Stays grey unless the table row gives a colour; the row's caption is drawn by paint_self.
TPanel::TPanel(TForm& owner, const std::string& name) : TPaintedControl(owner, name), color_(gdi::rgb(240, 240, 240)) {
  if (const Item* it = row_of(owner, name)) {
    caption_ = it->caption;
    if (it->props.has_color) color_ = it->props.color;
  }
}

// Each setter redraws at once.
void TPanel::SetColor(gdi::Color c) {
  color_ = c;
  Invalidate();
}

void TPanel::SetCaption(const std::string& s) {
  caption_ = s;
  Invalidate();
}

// Fills with the colour, then draws the caption on one line, centred both ways, over a transparent
// background.
void TPanel::paint_self() {
  surface_.fill(color_);
  if (caption_.empty()) return;
  gdi::Rect box = surface_.bounds();
  surface_canvas_.set_bk_mode(gdi::BkMode::transparent);
  surface_canvas_.set_font("8.Arial");
  surface_canvas_.draw_text(caption_, box, gdi::dt_center | gdi::dt_vcenter | gdi::dt_singleline);
}

TImage::TImage(TForm& owner, const std::string& name) : TPaintedControl(owner, name) {
  // The row's scaled style turns stretching on.
  if (const Item* it = row_of(owner, name)) stretch_ = it->props.style.has(wfc::scaled);
}

gdi::Canvas& TImage::Canvas() {
  // An empty picture is made the control's size, at least 1x1, and filled white. The canvas is
  // pointed at the picture on every call, since SetPicture or Picture() may have replaced it.
  if (picture_.empty()) {
    const wfc::Rect r = rect();
    picture_.create(std::max(1, r.width), std::max(1, r.height), 24);
    picture_.fill(gdi::white);
  }
  canvas_.select(&picture_);
  return canvas_;
}

void TImage::SetPicture(const gdi::Bitmap& b) {
  // Takes b.clone() as the picture, points the canvas at it, then redraws.
  picture_ = b.clone();
  canvas_.select(&picture_);
  PictureChanged();
}

void TImage::PictureChanged() { Invalidate(); }

void TImage::ShowParts(const std::vector<gdi::Rect>& parts) {
  if (!exists()) return;
  const wfc::Rect r = rect();
  // Copying part by part is only right when the bitmap already holds the unstretched picture at
  // the control's size with nothing drawn over it. In every other case the whole area is redrawn
  // instead.
  if (stretch_ || OnPaint || picture_.empty() || surface_.empty() || surface_.width() != r.width ||
      surface_.height() != r.height) {
    Invalidate();
    return;
  }
  // Parts are clipped to where picture and bitmap overlap. For example, a 100x50 picture on an
  // 80x80 bitmap shows (0,0)-(80,50), and a part (70,40)-(90,60) becomes (70,40)-(80,50).
  const gdi::Rect shown = gdi::intersect(picture_.bounds(), surface_.bounds());
  for (const gdi::Rect& part : parts) {
    const gdi::Rect p = gdi::intersect(part, shown);
    if (p.empty()) continue;
    surface_canvas_.bit_blt(p.left, p.top, p.width(), p.height(), picture_, p.left, p.top, gdi::srccopy);
    gdi::copy_to_paint_area(surface_, p, *this, p.left, p.top, false);
  }
  invalidate();
}

void TImage::SetStretch(bool on) {
  stretch_ = on;
  Invalidate();
}

void TImage::paint_self() {
  // Fills with grey; unstretched, the picture sits at the top-left at its own size and is cut off
  // where the area is smaller.
  surface_.fill(gdi::rgb(240, 240, 240));
  if (picture_.empty()) return;
  if (stretch_)
    surface_canvas_.stretch_blt(0, 0, surface_.width(), surface_.height(), picture_, 0, 0, picture_.width(),
                                picture_.height(), gdi::srccopy);
  else
    surface_canvas_.bit_blt(0, 0, picture_.width(), picture_.height(), picture_, 0, 0, gdi::srccopy);
}

// ---- grids ----

TStringGrid::TStringGrid(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  if (const Item* it = row_of(owner, name))
    owner.when_built([this, it] {
      const int cols = std::max(1, it->props.columns);
      set_columns(cols);
      set_rows(it->props.rows);
      const int w = it->props.col_width ? it->props.col_width : std::max(8, (it->place.width - 20) / cols);
      for (int c = 0; c < cols; ++c) set_column_width(c, w);
    });
  // Shift is noted at the press because the click event brings only the row, in param1.
  bind(wfc::ev::mouse_down, [this](wfc::Event& e) {
    auto* m = static_cast<wfc::MouseInfo*>(e.data);
    shift_at_press_ = m && (m->modifiers & wfc::mod_shift);
    return false;
  });
  unbind_all(wfc::ev::click);
  bind(wfc::ev::click, [this](wfc::Event& e) {
    const bool extend = shift_at_press_;
    shift_at_press_ = false;
    UserSelect(static_cast<int>(e.param1), extend);
    return true;
  });
}

void TStringGrid::SetRowCount(int n) {
  set_rows(n);
  // A selection reaching past the new last row is cleared to -1.
  if (selection_.Bottom >= n) SetSelection(-1, -1);
}

// An edited grid shows its chosen cell rather than a row.
void TStringGrid::show_selection() {
  if (!editing_) highlight_row(selection_.Bottom);
}

void TStringGrid::SetEditing(bool on, int fixed_cols, int fixed_rows) {
  editing_ = on;
  set_editable(on);
  // The Qt steps below need the native table. The delegate is made once, parented to the table,
  // and its heading counts are updated on every call.
  auto* g = qobject_cast<QTableWidget*>(static_cast<QWidget*>(native()));
  if (!g) return;
  g->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  auto* cells = dynamic_cast<TypedCells*>(g->itemDelegate());
  if (!cells) {
    cells = new TypedCells(g);
    g->setItemDelegate(cells);
  }
  cells->fixed_cols = fixed_cols;
  cells->fixed_rows = fixed_rows;
}

void TStringGrid::SetRow(int row) {
  // Also moves the anchor, so a following Shift+click extends from this row.
  anchor_ = row;
  SetSelection(row, row);
}

void TStringGrid::SetSelection(int top, int bottom) {
  // Keeps Top no greater than Bottom and leaves the anchor where it is.
  if (top > bottom) std::swap(top, bottom);
  selection_ = {top, bottom};
  show_selection();
}

void TStringGrid::UserSelect(int row, bool extend) {
  // Rows outside 0..RowCount()-1 are ignored. With Shift and an anchor, the rows between them are
  // selected: anchor 3 and Shift+click on 1 give Top 1, Bottom 3, with the anchor still 3. Without
  // an anchor it acts as a plain click.
  if (row < 0 || row >= rows()) return;
  if (extend && anchor_ >= 0) {
    selection_ = {std::min(anchor_, row), std::max(anchor_, row)};
  } else {
    anchor_ = row;
    selection_ = {row, row};
  }
  show_selection();
  if (OnClick) OnClick();
}

TDrawGrid::TDrawGrid(TForm& owner, const std::string& name) : TPaintedControl(owner, name) {
  unbind_all(wfc::ev::click);
  // param1 and param2 are the point clicked; a click outside every cell is claimed but changes
  // nothing.
  bind(wfc::ev::click, [this](wfc::Event& e) {
    int c = 0, r = 0;
    if (MouseToCell(static_cast<int>(e.param1), static_cast<int>(e.param2), c, r)) {
      col_ = c;
      row_ = r;
      if (OnClick) OnClick();
    }
    return true;
  });
}

void TDrawGrid::SetGrid(int columns, int rows, int cell_width, int cell_height) {
  // Each value is at least 1, so MouseToCell never divides by zero.
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  cell_w_ = std::max(1, cell_width);
  cell_h_ = std::max(1, cell_height);
  Invalidate();
}

bool TDrawGrid::MouseToCell(int x, int y, int& column, int& row) const {
  // Negative points are rejected first because integer division truncates toward zero, so x = -5
  // would otherwise land in column 0. With 20x10 cells, point (45,25) gives column 2, row 2.
  // column and row are written even when the result is false.
  if (x < 0 || y < 0) return false;
  column = x / cell_w_;
  row = y / cell_h_;
  return column < columns_ && row < rows_;
}

void TDrawGrid::SetSelected(int column, int row) {
  col_ = column;
  row_ = row;
  Invalidate();
}

void TDrawGrid::paint_self() {
  surface_.fill(gdi::rgb(240, 240, 240));
  // Without OnDrawCell the grid shows only grey. Otherwise every cell is offered row by row, with
  // its rectangle given as left, top, right, bottom.
  if (!OnDrawCell) return;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      OnDrawCell(c, r, gdi::Rect{c * cell_w_, r * cell_h_, (c + 1) * cell_w_, (r + 1) * cell_h_});
}

// ---- bars, spins, timers ----

TScrollBar::TScrollBar(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  bind(wfc::ev::scroll, [this](wfc::Event& e) {
    // Works out the new position from the scroll code: a line moves by 1, a page by the large
    // change, and the thumb codes bring the position in param2. Other codes are claimed and
    // ignored. For example, range 0..10, position 9 and page down with large change 5 give 14,
    // clamped to 10. OnChange runs only when the position changed.
    const int code = static_cast<int>(e.param1);
    int p = position();
    switch (code) {
      case wfc::sb::line_up: p -= 1; break;
      case wfc::sb::line_down: p += 1; break;
      case wfc::sb::page_up: p -= large_; break;
      case wfc::sb::page_down: p += large_; break;
      case wfc::sb::thumb_track:
      case wfc::sb::thumb_position: p = static_cast<int>(e.param2); break;
      case wfc::sb::top: p = range_min(); break;
      case wfc::sb::bottom: p = range_max(); break;
      default: return true;
    }
    p = std::clamp(p, range_min(), range_max());
    if (p != position()) {
      set_position(p, true);
      if (OnChange) OnChange();
    }
    return true;
  });
}

TSpinButton::TSpinButton(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  // A spin button has no buddy window.
  set_buddy(-1);
  // The arrows say which way; the position itself means nothing here.
  bind(wfc::ev::delta_position, [this](wfc::Event& e) {
    // Only the sign of param2 matters; zero calls neither handler.
    if (e.param2 > 0 && OnUpClick) OnUpClick();
    if (e.param2 < 0 && OnDownClick) OnDownClick();
    return true;
  });
}

TUpDown::TUpDown(TForm& owner, const std::string& name) : TControlOf(owner, name) {
  // A named buddy is the edit that shows the position; with no row the buddy is left as it was.
  if (const Item* it = row_of(owner, name)) {
    if (!it->props.buddy.empty())
      set_buddy(owner.control_id(it->props.buddy));
    else
      set_buddy(-1);
  }
  bind(wfc::ev::change, [this](wfc::Event&) {
    if (OnChange) OnChange();
    return false;
  });
}

TTimer::TTimer(TForm& owner) : owner_(&owner) {
  timer_.bind(wfc::ev::timer, [this](wfc::Event&) {
    // Ticks while the form is hidden are claimed but dropped.
    if (!owner_->Visible()) return true;
    if (OnTimer) OnTimer();
    return true;
  });
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  // A running timer restarts with the new interval; a stopped one keeps the interval for
  // SetEnabled(true).
  if (timer_.running()) timer_.start(ms);
}

void TTimer::SetEnabled(bool on) {
  // Starting uses the stored interval, 1000 ms unless set.
  if (on)
    timer_.start(interval_);
  else
    timer_.stop();
}

}  // namespace vcl
