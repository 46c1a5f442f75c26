/*
 * Carries each control operation through to the Qt widget made for its template slot. A Control
 * holds only its form and id. Every call looks up the slot in the form's implementation, then the
 * slot's widget, and does nothing or returns an empty value when either is missing. Text crosses
 * between the controls' WString form, with "\r\n" line ends in edit boxes, and Qt strings.
 * Settings the Qt widgets lack are kept as dynamic properties on the widget. attach and detach
 * keep the form's control list and the slot's attached pointer in step.
 */
#include "platform/wfc/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTreeWidget>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/internal/widgets.h"

namespace wfc {

using detail::Slot;

namespace detail {

// Null for a detached control, or when the form has no slot for the id.
Slot* slot_of(const Control& c) {
  if (!c.form()) return nullptr;
  return c.form()->impl().slot(c.id());
}

// Null also when the slot has no widget, so every caller's null check covers all three cases.
QWidget* widget_of(const Control& c) {
  Slot* s = slot_of(c);
  return s ? s->widget.data() : nullptr;
}

}  // namespace detail

namespace {

using detail::qt_text;
using detail::wfc_text;
using detail::widget_as;

// The edit controls keep line ends as "\r\n"; Qt keeps "\n".
QString from_crlf(const WString& s) {
  QString t = qt_text(s);
  // The pairs go first so "\r\n" becomes one "\n", then a lone "\r" becomes "\n": "a\r\nb\rc"
  // gives "a\nb\nc".
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}
// Each "\n" becomes "\r\n", the line ends the edit controls keep.
WString to_crlf(const QString& t) {
  QString out = t;
  out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return wfc_text(out);
}

// Copies the widget's palette and changes one role, so the other roles the widget already has stay
// as they were.
void set_palette_color(QWidget* w, QPalette::ColorRole role, Color c) {
  QPalette p = w->palette();
  p.setColor(role, detail::to_qcolor(c));
  w->setPalette(p);
}

}  // namespace

// ---- Control ----

Control::Control(Form& form, int id) { attach(form, id); }

// Detaching takes this object out of the form's list and the slot, so neither points at it
// afterwards.
Control::~Control() { detach(); }

void Control::attach(Form& form, int id) {
  // Detaching first keeps a control on one form's list at most, even when attach is called again.
  detach();
  form_ = &form;
  id_ = id;
  form.impl().controls.push_back(this);
  // When the form has no slot for the id yet, only the list entry is made.
  if (Slot* s = form.impl().slot(id)) {
    s->attached = this;
    // A name given earlier with set_name wins over the template's name.
    if (name_.empty()) name_ = s->name;
  }
}

void Control::detach() {
  if (!form_) return;
  auto& list = form_->impl().controls;
  std::erase(list, this);
  // The link is cleared only when it still points here, so another control attached to the same id
  // later keeps its link.
  if (Slot* s = form_->impl().slot(id_))
    if (s->attached == this) s->attached = nullptr;
  form_ = nullptr;
  id_ = 0;
}

bool Control::exists() const { return detail::widget_of(*this) != nullptr; }

// Kind::label is the answer for a control with no slot.
Kind Control::kind() const {
  Slot* s = detail::slot_of(*this);
  return s ? s->kind : Kind::label;
}

std::string Control::template_name() const {
  Slot* s = detail::slot_of(*this);
  return s ? s->name : std::string();
}

void Control::set_text(const WString& text) {
  QWidget* w = detail::widget_of(*this);
  if (!w) return;
  // Push buttons, check boxes and radio buttons are all QAbstractButton, so they all take this
  // branch.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // A picture button shows its picture, so its text is ignored.
    if (kind() == Kind::picture_button) return;
    b->setText(qt_text(text));
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    QString t = qt_text(text);
    // Both orders of the line-end pair collapse to "\n", so labels given either form break once
    // per line.
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    l->setText(t);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(qt_text(text));
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setPlainText(from_crlf(text));
  } else if (auto* t = qobject_cast<QTextBrowser*>(w)) {
    t->setPlainText(from_crlf(text));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(qt_text(text));
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // An editable combo takes the text as typed. A drop-down list selects the entry with that
    // text, and findText's -1 clears the selection when none matches.
    if (c->isEditable())
      c->setEditText(qt_text(text));
    else
      c->setCurrentIndex(c->findText(qt_text(text)));
  } else if (auto* sb = dynamic_cast<detail::WStatusBar*>(w)) {
    // A status bar's text is its first pane.
    sb->set_text(0, qt_text(text));
  }
}

WString Control::text() const {
  QWidget* w = detail::widget_of(*this);
  if (!w) return {};
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return wfc_text(b->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return wfc_text(l->text());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return wfc_text(e->text());
  // Multi-line boxes give their text back with "\r\n" line ends, the inverse of set_text.
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return to_crlf(m->toPlainText());
  if (auto* t = qobject_cast<QTextBrowser*>(w)) return to_crlf(t->toPlainText());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return wfc_text(g->title());
  if (auto* c = qobject_cast<QComboBox*>(w)) return wfc_text(c->currentText());
  if (auto* sb = dynamic_cast<detail::WStatusBar*>(w)) return wfc_text(sb->text(0));
  return {};
}

void Control::enable(bool on) {
  if (QWidget* w = detail::widget_of(*this)) w->setEnabled(on);
}
bool Control::enabled() const {
  QWidget* w = detail::widget_of(*this);
  return w && w->isEnabled();
}
void Control::show(bool on) {
  if (QWidget* w = detail::widget_of(*this)) {
    w->setVisible(on);
    // The status bar sits inside a container widget, which is shown or hidden with it.
    if (kind() == Kind::status_bar && w->parentWidget()) w->parentWidget()->setVisible(on);
  }
}
bool Control::visible() const {
  QWidget* w = detail::widget_of(*this);
  // isHidden rather than isVisible, so a control shown on a form not yet on screen still counts as
  // visible.
  return w && !w->isHidden();
}
Rect Control::rect() const {
  QWidget* w = detail::widget_of(*this);
  if (!w) return {};
  QRect g = w->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}
void Control::set_rect(const Rect& r) {
  // Negative sizes become 0.
  if (QWidget* w = detail::widget_of(*this)) w->setGeometry(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}
void Control::move(int x, int y) {
  if (QWidget* w = detail::widget_of(*this)) w->move(x, y);
}
void Control::resize(int width, int height) {
  if (QWidget* w = detail::widget_of(*this)) w->resize(std::max(0, width), std::max(0, height));
}
void Control::set_font(const std::string& spec) {
  if (QWidget* w = detail::widget_of(*this)) w->setFont(detail::font_from_spec(spec));
}
void Control::set_text_color(Color c) {
  QWidget* w = detail::widget_of(*this);
  if (!w) return;
  // Three roles, because labels, edit text and button text each read a different one.
  set_palette_color(w, QPalette::WindowText, c);
  set_palette_color(w, QPalette::Text, c);
  set_palette_color(w, QPalette::ButtonText, c);
}
void Control::set_back_color(Color c) {
  QWidget* w = detail::widget_of(*this);
  if (!w) return;
  set_palette_color(w, QPalette::Window, c);
  set_palette_color(w, QPalette::Base, c);
  set_palette_color(w, QPalette::Button, c);
  // Without auto fill the Window role is not painted behind the widget.
  w->setAutoFillBackground(true);
  // A paint area's screen image is filled too, so the new colour replaces whatever was drawn
  // there.
  if (auto* a = dynamic_cast<detail::WPaintArea*>(w)) a->screen().fill(detail::to_qcolor(c));
}
void Control::set_tool_tip(const WString& tip) {
  if (QWidget* w = detail::widget_of(*this)) w->setToolTip(qt_text(tip));
}
void Control::set_name(const std::string& name) { name_ = name; }
void Control::focus() {
  if (QWidget* w = detail::widget_of(*this)) w->setFocus(Qt::OtherFocusReason);
}
bool Control::has_focus() const {
  QWidget* w = detail::widget_of(*this);
  // Also true when focus sits on a child of the widget, such as the line edit inside an editable
  // combo.
  return w && (w->hasFocus() || w->isAncestorOf(w->window()->focusWidget()));
}
void Control::invalidate() {
  if (QWidget* w = detail::widget_of(*this)) w->update();
}
void Control::repaint() {
  if (QWidget* w = detail::widget_of(*this)) w->repaint();
}
void Control::set_cursor(const Cursor& c) {
  QWidget* w = detail::widget_of(*this);
  if (!w) return;
  // An empty cursor drops the widget's own cursor, so it shows its parent's.
  if (c.empty())
    w->unsetCursor();
  else
    w->setCursor(detail::qt_cursor(c));
}
void* Control::native() const { return detail::widget_of(*this); }

// ---- Buttons ----

void PushButton::set_default(bool on) {
  if (auto* b = widget_as<QPushButton>(*this)) b->setDefault(on);
}
bool PushButton::is_default() const {
  auto* b = widget_as<QPushButton>(*this);
  return b && b->isDefault();
}
void PushButton::click() {
  if (auto* b = widget_as<QPushButton>(*this)) b->click();
}

void PictureButton::set_picture(int resource) {
  auto* b = widget_as<QPushButton>(*this);
  if (!b) return;
  QImage img = detail::bitmap_resource(resource);
  b->setIcon(QIcon(QPixmap::fromImage(img)));
  b->setIconSize(img.size());
  // The resource number is kept on the widget so picture() can give it back; a picture loaded from
  // a file leaves the stored number as it was.
  b->setProperty("wfc_picture", resource);
}
bool PictureButton::set_picture_file(const std::string& path) {
  auto* b = widget_as<QPushButton>(*this);
  if (!b) return false;
  // The path goes through qt_path, and QImage picks the reader from the file's contents.
  QImage img(wfc::qt_path(path));
  if (img.isNull()) return false;
  b->setIcon(QIcon(QPixmap::fromImage(img)));
  b->setIconSize(img.size());
  return true;
}
int PictureButton::picture() const {
  auto* b = widget_as<QPushButton>(*this);
  // 0 when no resource picture was ever set.
  return b ? b->property("wfc_picture").toInt() : 0;
}
void PictureButton::set_pushed(bool down) {
  auto* b = widget_as<QPushButton>(*this);
  if (!b) return;
  // The button becomes checkable only here, so pushed() stays false until set_pushed has been
  // called.
  b->setCheckable(true);
  b->setChecked(down);
}
bool PictureButton::pushed() const {
  auto* b = widget_as<QPushButton>(*this);
  return b && b->isCheckable() && b->isChecked();
}
void PictureButton::click() {
  if (auto* b = widget_as<QPushButton>(*this)) b->click();
}

// ---- Label ----

void Label::set_align(Align a) {
  auto* l = widget_as<QLabel>(*this);
  if (!l) return;
  // Labels stay top-aligned vertically, whatever the horizontal choice.
  Qt::Alignment al = Qt::AlignTop;
  al |= a == Align::center ? Qt::AlignHCenter : a == Align::right ? Qt::AlignRight : Qt::AlignLeft;
  l->setAlignment(al);
}
void Label::set_wrap(bool on) {
  if (auto* l = widget_as<QLabel>(*this)) l->setWordWrap(on);
}

// ---- Edit ----

void Edit::set_limit(int n) {
  // A limit of 0 or less means 32767 characters.
  if (auto* e = widget_as<QLineEdit>(*this)) e->setMaxLength(n > 0 ? n : 32767);
}
int Edit::limit() const {
  auto* e = widget_as<QLineEdit>(*this);
  return e ? e->maxLength() : 0;
}
void Edit::set_read_only(bool on) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setReadOnly(on);
}
bool Edit::read_only() const {
  auto* e = widget_as<QLineEdit>(*this);
  return e && e->isReadOnly();
}
void Edit::set_password(bool on) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}
void Edit::set_centered(bool on) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setAlignment(on ? Qt::AlignHCenter : Qt::AlignLeft);
}
void Edit::select(int start, int end) {
  if (auto* e = widget_as<QLineEdit>(*this)) {
    // An end of -1 means the end of the text: select(2, -1) on "hello" selects 3 characters.
    if (end < 0) end = static_cast<int>(e->text().size());
    e->setSelection(start, end - start);
  }
}
void Edit::select_all() {
  if (auto* e = widget_as<QLineEdit>(*this)) e->selectAll();
}
int Edit::caret() const {
  auto* e = widget_as<QLineEdit>(*this);
  return e ? e->cursorPosition() : 0;
}
void Edit::set_caret(int position) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setCursorPosition(position);
}
bool Edit::modified() const {
  auto* e = widget_as<QLineEdit>(*this);
  return e && e->isModified();
}
void Edit::set_modified(bool on) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setModified(on);
}

void Edit::set_path(const std::string& path) {
  if (auto* e = widget_as<QLineEdit>(*this)) e->setText(qt_path(path));
}

std::string Edit::path() const {
  auto* e = widget_as<QLineEdit>(*this);
  return e ? path_from_qt(e->text()) : std::string();
}

// ---- MultiEdit ----

void MultiEdit::set_limit(int n) {
  // The limit is only stored as a property on the widget; this method does not enforce it.
  if (auto* e = widget_as<QPlainTextEdit>(*this)) e->setProperty("wfc_limit", n);
}
void MultiEdit::set_read_only(bool on) {
  if (auto* e = widget_as<QPlainTextEdit>(*this)) e->setReadOnly(on);
}
void MultiEdit::set_wrap(bool on) {
  if (auto* e = widget_as<QPlainTextEdit>(*this))
    e->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

WString MultiEdit::text_with_soft_breaks() const {
  auto* e = widget_as<QPlainTextEdit>(*this);
  if (!e) return {};
  // Lay the text out as shown, then mark each break the wrapping made.
  QString out;
  // Each block of the document is one typed paragraph, and its layout holds the lines the wrapping
  // made.
  const QTextDocument* doc = e->document();
  bool first = true;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // Typed line ends go between blocks, never after the last one.
    if (!first) out += QLatin1String("\r\n");
    first = false;
    const QString text = b.text();
    QTextLayout* layout = b.layout();
    // A block with no layout, or one that fits on one line, goes in whole.
    if (!layout || layout->lineCount() <= 1) {
      out += text;
      continue;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
      QTextLine line = layout->lineAt(i);
      out += text.mid(line.textStart(), line.textLength());
      // "hello world" wrapped after "hello " gives "hello \r\r\nworld".
      if (i + 1 < layout->lineCount()) out += QLatin1String("\r\r\n");
    }
  }
  return wfc_text(out);
}

int MultiEdit::line_count() const {
  auto* e = widget_as<QPlainTextEdit>(*this);
  if (!e) return 0;
  // Counts lines as shown: each wrapped piece counts, and an empty paragraph or one without a
  // layout counts as one.
  int n = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
    n += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
  return n;
}
int MultiEdit::caret() const {
  auto* e = widget_as<QPlainTextEdit>(*this);
  if (!e) return 0;
  // Positions count "\r\n" as two characters, as the text is read.
  const int pos = e->textCursor().position();
  const QString before = e->toPlainText().left(pos);
  // Each "\n" before the cursor adds one: in "ab\ncd" with the cursor before "d" (4), one newline
  // gives 5, the index of "d" in "ab\r\ncd".
  return pos + static_cast<int>(before.count(QLatin1Char('\n')));
}
void MultiEdit::set_caret(int position) {
  auto* e = widget_as<QPlainTextEdit>(*this);
  if (!e) return;
  const QString t = e->toPlainText();
  int qpos = 0, counted = 0;
  // The inverse walk: each "\n" counts as two. A position between "\r" and "\n" lands after the
  // newline, and a position past the end lands at the end of the text.
  while (qpos < t.size() && counted < position) {
    counted += t[qpos] == QLatin1Char('\n') ? 2 : 1;
    ++qpos;
  }
  QTextCursor c = e->textCursor();
  c.setPosition(qpos);
  e->setTextCursor(c);
}
void MultiEdit::caret_to_end() {
  if (auto* e = widget_as<QPlainTextEdit>(*this)) {
    e->moveCursor(QTextCursor::End);
    e->ensureCursorVisible();
  }
}
void MultiEdit::scroll_to_caret() {
  if (auto* e = widget_as<QPlainTextEdit>(*this)) e->ensureCursorVisible();
}
void MultiEdit::select(int start, int end) {
  auto* e = widget_as<QPlainTextEdit>(*this);
  if (!e) return;
  // Unlike caret(), start and end are the widget's own positions, where each line end counts as
  // one character.
  QTextCursor c = e->textCursor();
  c.setPosition(start);
  c.setPosition(end < 0 ? static_cast<int>(e->toPlainText().size()) : end, QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

// ---- RichText ----

bool RichText::load_rtf_file(const std::string& path) {
  QFile f(wfc::qt_path(path));
  // False only when the file cannot be opened; its bytes are passed on whole as RTF.
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = f.readAll();
  set_rtf(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return true;
}
void RichText::set_rtf(std::string_view rtf) {
  // rtf_to_html gives Windows-1252 bytes, which from_cp1252 decodes before Qt shows them as HTML.
  if (auto* t = widget_as<QTextBrowser>(*this)) t->setHtml(from_cp1252(rtf_to_html(rtf)));
}
WString RichText::plain_text() const {
  auto* t = widget_as<QTextBrowser>(*this);
  return t ? wfc_text(t->toPlainText()) : WString();
}
void RichText::set_read_only(bool on) {
  if (auto* t = widget_as<QTextBrowser>(*this)) t->setReadOnly(on);
}
void RichText::caret_to_start() {
  if (auto* t = widget_as<QTextBrowser>(*this)) t->moveCursor(QTextCursor::Start);
}

// ---- Check boxes and radio buttons ----

void CheckBox::set_checked(bool on) {
  if (auto* c = widget_as<QCheckBox>(*this)) c->setChecked(on);
}
bool CheckBox::checked() const {
  auto* c = widget_as<QCheckBox>(*this);
  return c && c->isChecked();
}
void RadioButton::set_checked(bool on) {
  if (auto* r = widget_as<QRadioButton>(*this)) r->setChecked(on);
}
bool RadioButton::checked() const {
  auto* r = widget_as<QRadioButton>(*this);
  return r && r->isChecked();
}

// ---- PaintArea ----

void* PaintArea::screen_image() const {
  auto* a = widget_as<detail::WPaintArea>(*this);
  return a ? &a->screen() : nullptr;
}
void PaintArea::fill(Color c) {
  auto* a = widget_as<detail::WPaintArea>(*this);
  if (!a) return;
  a->screen().fill(detail::to_qcolor(c));
  a->update();
}

// ---- ScrollBar ----

void ScrollBar::set_range(int min, int max, bool redraw) {
  auto* s = widget_as<QScrollBar>(*this);
  if (!s) return;
  // A max below min gives an empty range at min.
  s->setRange(min, std::max(min, max));
  if (redraw) s->update();
}
int ScrollBar::range_min() const {
  auto* s = widget_as<QScrollBar>(*this);
  return s ? s->minimum() : 0;
}
int ScrollBar::range_max() const {
  auto* s = widget_as<QScrollBar>(*this);
  return s ? s->maximum() : 0;
}
void ScrollBar::set_position(int position, bool redraw) {
  auto* s = widget_as<QScrollBar>(*this);
  if (!s) return;
  // Signals are blocked so a move made by the program does not reach the handlers as a user
  // scroll.
  QSignalBlocker block(s);
  s->setValue(position);
  // setValue has already clamped the position to the range; the slider is put at that clamped
  // value.
  s->setSliderPosition(s->value());
  if (redraw) s->update();
}
int ScrollBar::position() const {
  auto* s = widget_as<QScrollBar>(*this);
  return s ? s->value() : 0;
}
void ScrollBar::set_page(int page) {
  // The page is at least 1.
  if (auto* s = widget_as<QScrollBar>(*this)) s->setPageStep(std::max(1, page));
}

// ---- SplitBar ----

void SplitBar::set_margins(int before, int after) {
  if (auto* s = widget_as<detail::WSplitBar>(*this)) s->set_margins(before, after);
}
bool SplitBar::vertical() const {
  auto* s = widget_as<detail::WSplitBar>(*this);
  return s && s->vertical();
}

// ---- StatusBar ----

void StatusBar::create(Form& form, int id, bool grip) {
  // The size grip comes from the style, then this object attaches to the new slot.
  form.add_control(Kind::status_bar, id, {}, {}, grip ? size_grip : Style{});
  attach(form, id);
}
void StatusBar::set_panes(const std::vector<int>& widths) {
  if (auto* s = widget_as<detail::WStatusBar>(*this)) s->set_panes(widths);
}
void StatusBar::set_pane_text(int pane, const WString& text) {
  if (auto* s = widget_as<detail::WStatusBar>(*this)) s->set_text(pane, qt_text(text));
}
WString StatusBar::pane_text(int pane) const {
  auto* s = widget_as<detail::WStatusBar>(*this);
  return s ? wfc_text(s->text(pane)) : WString();
}

// ---- UpDown ----

void UpDown::set_range(int min, int max) {
  auto* u = widget_as<detail::WUpDown>(*this);
  if (!u) return;
  // min and max are kept as given, even reversed, but the position is clamped between the smaller
  // and the larger: set_range(10, 0) moves a position of 15 to 10.
  u->min = min;
  u->max = max;
  const int lo = std::min(min, max), hi = std::max(min, max);
  u->pos = std::clamp(u->pos, lo, hi);
}
int UpDown::range_min() const {
  auto* u = widget_as<detail::WUpDown>(*this);
  return u ? u->min : 0;
}
int UpDown::range_max() const {
  auto* u = widget_as<detail::WUpDown>(*this);
  return u ? u->max : 0;
}
void UpDown::set_position(int position) {
  auto* u = widget_as<detail::WUpDown>(*this);
  if (!u) return;
  const int lo = std::min(u->min, u->max), hi = std::max(u->min, u->max);
  u->pos = std::clamp(position, lo, hi);
  // The buddy is updated so its text shows the clamped number.
  if (Slot* s = detail::slot_of(*this)) form()->impl().update_buddy(*s);
}
int UpDown::position() const {
  auto* u = widget_as<detail::WUpDown>(*this);
  if (!u) return 0;
  // The buddy's number counts when the user typed one.
  if (Slot* s = detail::slot_of(*this))
    if (Slot* b = form()->impl().slot(s->buddy))
      if (auto* le = qobject_cast<QLineEdit*>(b->widget.data())) {
        bool ok = false;
        // Spaces around the number are ignored. A buddy reading "250" with a range of 0 to 100
        // gives 100, and a text that is no number falls back to the stored position.
        int v = le->text().trimmed().toInt(&ok);
        const int lo = std::min(u->min, u->max), hi = std::max(u->min, u->max);
        if (ok) return std::clamp(v, lo, hi);
      }
  return u->pos;
}
void UpDown::set_step(int step) {
  if (auto* u = widget_as<detail::WUpDown>(*this)) u->step_size = std::max(1, step);
}
void UpDown::set_wrap(bool on) {
  if (auto* u = widget_as<detail::WUpDown>(*this)) u->wrap = on;
}
void UpDown::set_buddy(int control_id) {
  if (Slot* s = detail::slot_of(*this)) {
    s->buddy = control_id;
    form()->impl().update_buddy(*s);
  }
}
void UpDown::step(int direction) {
  auto* u = widget_as<detail::WUpDown>(*this);
  if (!u) return;
  // The stored position is first made the buddy's number, so a step starts from what the user
  // typed.
  u->pos = position();
  u->step(direction);
}

// ---- TrackBar ----

void TrackBar::set_range(int min, int max) {
  if (auto* t = widget_as<QSlider>(*this)) t->setRange(min, std::max(min, max));
}
void TrackBar::set_position(int position) {
  auto* t = widget_as<QSlider>(*this);
  if (!t) return;
  // Signals are blocked, as for the scroll bar, so the program's moves raise no user events.
  QSignalBlocker block(t);
  t->setValue(position);
}
int TrackBar::position() const {
  auto* t = widget_as<QSlider>(*this);
  return t ? t->value() : 0;
}
void TrackBar::set_page_size(int n) {
  if (auto* t = widget_as<QSlider>(*this)) t->setPageStep(std::max(1, n));
}
void TrackBar::set_line_size(int n) {
  if (auto* t = widget_as<QSlider>(*this)) t->setSingleStep(std::max(1, n));
}
void TrackBar::set_tick_frequency(int n) {
  if (auto* t = widget_as<QSlider>(*this)) {
    // An interval of 0 leaves the tick marks to the style. Ticks are switched on below the bar
    // only when none show and n is positive; 0 does not hide them.
    t->setTickInterval(std::max(0, n));
    if (t->tickPosition() == QSlider::NoTicks && n > 0) t->setTickPosition(QSlider::TicksBelow);
  }
}
void TrackBar::set_selection(int start, int end) {
  if (auto* t = widget_as<QSlider>(*this)) {
    // The selection is only stored as properties on the widget.
    t->setProperty("wfc_sel_start", start);
    t->setProperty("wfc_sel_end", end);
  }
}

// ---- ProgressBar ----

void ProgressBar::set_range(int min, int max) {
  auto* p = widget_as<QProgressBar>(*this);
  if (!p) return;
  // The old value is saved before setRange, because QProgressBar resets itself when its value
  // falls outside the new range.
  const int old = p->value();
  p->setRange(min, std::max(min, max));
  p->setValue(std::clamp(old, p->minimum(), p->maximum()));
}
int ProgressBar::range_min() const {
  auto* p = widget_as<QProgressBar>(*this);
  return p ? p->minimum() : 0;
}
int ProgressBar::range_max() const {
  auto* p = widget_as<QProgressBar>(*this);
  return p ? p->maximum() : 0;
}
void ProgressBar::set_position(int position) {
  auto* p = widget_as<QProgressBar>(*this);
  if (!p) return;
  // The work that moves the bar keeps the event loop busy, so the bar must paint now: QProgressBar's own
  // setValue repaints at once whenever the new value shows, and a second paint here would only double it.
  p->setValue(std::clamp(position, p->minimum(), p->maximum()));
}
int ProgressBar::position() const {
  auto* p = widget_as<QProgressBar>(*this);
  return p ? p->value() : 0;
}
void ProgressBar::set_step(int step) {
  if (auto* p = widget_as<QProgressBar>(*this)) p->setProperty("wfc_step", step);
}
void ProgressBar::step_it() {
  auto* p = widget_as<QProgressBar>(*this);
  if (!p) return;
  QVariant v = p->property("wfc_step");
  // The step is 10 until set_step is called.
  const int step = v.isValid() ? v.toInt() : 10;
  int next = p->value() + step;
  // Stepping past the end starts the bar over, as the progress control does.
  if (next > p->maximum()) next = p->minimum() + (next - p->maximum());
  // With a range of 0 to 100, a value of 95 and a step of 10, next is 105 and becomes 5. A step
  // longer than the range can still overshoot, and set_position then holds it at the maximum.
  set_position(next);
}
void ProgressBar::set_bar_color(Color c) {
  // Only the Highlight role changes, and the style decides how the bar uses it.
  if (auto* p = widget_as<QProgressBar>(*this)) set_palette_color(p, QPalette::Highlight, c);
}

}  // namespace wfc
