// Shared pieces of the form layer's Qt side: dispatch guards, fonts, colours, keys, resources, cursors.
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include "platform/base/system_path.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/geometry.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/resources.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace detail {
namespace {

// Counts the Dispatch guards now alive; while it is above zero, doom() keeps widgets in the list
// below instead of deleting them, and the outermost guard's destructor deletes them.
int depth = 0;
// QPointer entries turn null if their widget is destroyed some other way first, and deleting a
// null pointer does nothing. So a widget doomed twice during one dispatch is still deleted only
// once.
std::vector<QPointer<QWidget>>& doomed() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}

// A registered cursor picture with its hot spot, stored by register_cursor() and turned into a
// QCursor by qt_cursor().
struct CursorResource {
  QImage image;
  QPoint hot;
};
// Function-local statics, built on first use. Registering an id again replaces its earlier entry,
// since QHash::insert overwrites.
QHash<int, QImage>& bitmaps() {
  static QHash<int, QImage> map;
  return map;
}
QHash<int, CursorResource>& cursors() {
  static QHash<int, CursorResource> map;
  return map;
}

// Faces of the original desktop and the installed faces that stand in for them.
QString substitute_face(const QString& face) {
  // Case and surrounding spaces are ignored, and any face not listed, the empty one included,
  // becomes DejaVu Sans: "  Courier New " gives DejaVu Sans Mono, "Arial" gives DejaVu Sans.
  const QString f = face.trimmed().toLower();
  if (f == "times new roman" || f == "ms serif" || f == "serif" || f == "times") return "DejaVu Serif";
  if (f == "courier" || f == "courrier" || f == "courier new" || f == "fixedsys" || f == "terminal")
    return "DejaVu Sans Mono";
  if (f == "impact") return "DejaVu Sans Condensed";
  if (f == "brush script mt") return "DejaVu Serif";
  return "DejaVu Sans";
}

}  // namespace

Dispatch::Dispatch() { ++depth; }
Dispatch::~Dispatch() {
  if (--depth == 0) {
    // The list is moved out and the shared one cleared before any deletion. Depth is already zero
    // here, so a widget doomed while these are being deleted is deleted at once rather than added
    // to a list being walked.
    auto list = std::move(doomed());
    doomed().clear();
    for (auto& w : list) delete w.data();
  }
}
bool dispatching() { return depth > 0; }

// The widget is hidden immediately in either case. Outside any Dispatch it is deleted now; inside
// one it waits for the outermost guard to end.
void doom(QWidget* w) {
  if (!w) return;
  w->hide();
  if (depth == 0)
    delete w;
  else
    doomed().push_back(w);
}

// Only a widget found in the doomed list is deleted, and it is removed first so the Dispatch
// destructor will not reach it again. Any other widget is left untouched.
void delete_if_doomed(QWidget* w) {
  if (!w) return;
  auto& list = doomed();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->data() == w) {
      list.erase(it);
      delete w;
      return;
    }
}

// The spec is "points.face.style.style…". For "10.Arial.bold" the size is (10*96+36)/72 = 13
// pixels, the face is DejaVu Sans, and the font is bold. A size that is missing, not a number, or
// outside 1..199 stays at 8 points, which is 11 pixels.
QFont font_from_spec(const std::string& spec) {
  QStringList parts = QString::fromLatin1(spec.c_str()).split('.');
  int points = 8;
  QString face = "MS Sans Serif";
  if (!parts.isEmpty()) {
    bool ok = false;
    int p = parts[0].toInt(&ok);
    if (ok && p > 0 && p < 200) points = p;
  }
  if (parts.size() > 1 && !parts[1].isEmpty()) face = parts[1];
  QFont f(substitute_face(face));
  // The original desktop lays out at 96 pixels per inch; pixel sizes keep layouts independent of the
  // screen Qt reports.
  f.setPixelSize(std::max(1, (points * 96 + 36) / 72));
  // These tests look at the requested face name, not the substitute, so Impact and Brush Script MT
  // keep their weight or slant through the replacement.
  if (face.trimmed().toLower() == "impact") f.setBold(true);
  if (face.trimmed().toLower() == "brush script mt") f.setItalic(true);
  for (int i = 2; i < parts.size(); ++i) {
    const QString s = parts[i].trimmed().toLower();
    if (s == "bold") f.setBold(true);
    if (s == "italic") f.setItalic(true);
    if (s == "underline") f.setUnderline(true);
    if (s == "strikeout") f.setStrikeOut(true);
  }
  return f;
}

// Dividing the width of the 52 letters by 26 and then halving with +1 rounds the average letter
// width to the nearest pixel. A total of 364 gives (14+1)/2 = 7.
QSize base_units(const QFont& f) {
  QFontMetrics fm(f);
  const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return QSize((width / 26 + 1) / 2, fm.height());
}

QColor to_qcolor(Color c) { return QColor(c.r, c.g, c.b); }
Color from_qcolor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// A missing id gets a new 32×24 grey image with the id printed on it. It is not stored, so every
// call draws it again and has_bitmap() stays false.
QImage bitmap_resource(int id) {
  auto it = bitmaps().find(id);
  if (it != bitmaps().end()) return *it;
  // A missing picture still shows where it belongs.
  QImage img(32, 24, QImage::Format_ARGB32);
  img.fill(QColor(192, 192, 192));
  QPainter p(&img);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 31, 23);
  QFont f("DejaVu Sans");
  f.setPixelSize(9);
  p.setFont(f);
  p.drawText(img.rect(), Qt::AlignCenter, QString::number(id));
  return img;
}

// Shape none shows the arrow. A resource id never registered shows the cross.
QCursor qt_cursor(const Cursor& c) {
  switch (c.shape()) {
    case Cursor::Shape::none:
    case Cursor::Shape::arrow: return QCursor(Qt::ArrowCursor);
    case Cursor::Shape::wait: return QCursor(Qt::WaitCursor);
    case Cursor::Shape::cross: return QCursor(Qt::CrossCursor);
    case Cursor::Shape::hand: return QCursor(Qt::PointingHandCursor);
    case Cursor::Shape::ibeam: return QCursor(Qt::IBeamCursor);
    case Cursor::Shape::size_all: return QCursor(Qt::SizeAllCursor);
    case Cursor::Shape::resource: {
      auto it = cursors().find(c.resource_id());
      if (it == cursors().end()) return QCursor(Qt::CrossCursor);
      return QCursor(QPixmap::fromImage(it->image), it->hot.x(), it->hot.y());
    }
  }
  return QCursor(Qt::ArrowCursor);
}

// Only Shift, Ctrl and Alt are carried over; Meta and the keypad flag are dropped.
int modifier_flags(Qt::KeyboardModifiers mods) {
  int m = 0;
  if (mods & Qt::ShiftModifier) m |= mod_shift;
  if (mods & Qt::ControlModifier) m |= mod_ctrl;
  if (mods & Qt::AltModifier) m |= mod_alt;
  return m;
}

int virtual_key(int k, Qt::KeyboardModifiers mods) {
  // Qt's codes for 0–9 and A–Z are their ASCII values, so those keys pass through unchanged. With
  // the keypad modifier a digit n becomes numpad0 + n.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (mods & Qt::KeypadModifier) ? vk::numpad0 + (k - Qt::Key_0) : k;
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
  // Qt numbers F1 to F24 consecutively, so the offset from F1 carries over to vk::f1.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::f1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vk::back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::enter;
    case Qt::Key_Shift: return vk::shift;
    case Qt::Key_Control: return vk::control;
    case Qt::Key_Alt: return vk::alt;
    case Qt::Key_Escape: return vk::escape;
    case Qt::Key_Space: return vk::space;
    case Qt::Key_PageUp: return vk::page_up;
    case Qt::Key_PageDown: return vk::page_down;
    case Qt::Key_End: return vk::end;
    case Qt::Key_Home: return vk::home;
    case Qt::Key_Left: return vk::left;
    case Qt::Key_Up: return vk::up;
    case Qt::Key_Right: return vk::right;
    case Qt::Key_Down: return vk::down;
    case Qt::Key_Insert: return vk::insert;
    case Qt::Key_Delete: return vk::del;
    // The keypad modifier chooses between the two codes returned. Any key not listed gives 0.
    case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (mods & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return (mods & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return (mods & Qt::KeypadModifier) ? 110 : 190;
    default: break;
  }
  return 0;
}

}  // namespace detail

Color system_color(SystemColor which) {
  // Without an application the palette is Qt's built-in one, the same on every call: it is made once, as
  // building it costs more than the replay's clean-up of a move that asks for its colour.
  static const QPalette built_in;
  const QPalette p = QApplication::instance() ? QApplication::palette() : built_in;
  switch (which) {
    case SystemColor::button_face: return detail::from_qcolor(p.color(QPalette::Button));
    case SystemColor::button_text: return detail::from_qcolor(p.color(QPalette::ButtonText));
    case SystemColor::window: return detail::from_qcolor(p.color(QPalette::Base));
    case SystemColor::window_text: return detail::from_qcolor(p.color(QPalette::Text));
    case SystemColor::info_background: return detail::from_qcolor(p.color(QPalette::ToolTipBase));
    case SystemColor::info_text: return detail::from_qcolor(p.color(QPalette::ToolTipText));
    case SystemColor::menu: return detail::from_qcolor(p.color(QPalette::Window));
    case SystemColor::highlight: return detail::from_qcolor(p.color(QPalette::Highlight));
  }
  // Reached only for a value outside the enumerators; it gives black.
  return rgb(0, 0, 0);
}

bool register_bitmap_file(int id, const std::string& path) {
  QImage img(wfc::qt_path(path));
  if (img.isNull()) return false;
  // An unreadable file returns false and leaves any picture already under this id in place. A
  // readable one is stored converted to ARGB32.
  detail::bitmaps().insert(id, img.convertToFormat(QImage::Format_ARGB32));
  return true;
}

void register_bitmap(int id, int width, int height, const std::vector<std::uint32_t>& argb) {
  // Sizes of zero or less, or a vector shorter than width × height, are ignored without a trace.
  // Entries past width × height are never read.
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  QImage img(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    std::copy_n(argb.data() + static_cast<size_t>(y) * width, width, reinterpret_cast<std::uint32_t*>(img.scanLine(y)));
  detail::bitmaps().insert(id, img);
}

void register_bitmap(int id, const gdi::Bitmap& picture, gdi::Color see_through) {
  std::vector<std::uint32_t> argb;
  argb.reserve(static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const gdi::Color p = picture.pixel(x, y);
      // Pixels equal to see_through become 0, fully transparent. All others get alpha 0xFF with
      // red, green and blue packed in ARGB order.
      argb.push_back(p == see_through ? 0u
                                      : 0xFF000000u | static_cast<std::uint32_t>(gdi::red(p)) << 16 |
                                            static_cast<std::uint32_t>(gdi::green(p)) << 8 |
                                            static_cast<std::uint32_t>(gdi::blue(p)));
    }
  register_bitmap(id, picture.width(), picture.height(), argb);
}

bool has_bitmap(int id) { return detail::bitmaps().contains(id); }

Size bitmap_size(int id) {
  auto it = detail::bitmaps().find(id);
  if (it == detail::bitmaps().end()) return {};
  return {it->width(), it->height()};
}

void register_cursor(int id, int width, int height, const std::vector<std::uint32_t>& argb, Point hot_spot) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  QImage img(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    std::copy_n(argb.data() + static_cast<size_t>(y) * width, width, reinterpret_cast<std::uint32_t*>(img.scanLine(y)));
  detail::cursors().insert(id, {img, QPoint(hot_spot.x, hot_spot.y)});
}

namespace {
// Nesting count of wait-cursor requests: only the first begin and the last end touch Qt's override
// cursor.
int wait_depth = 0;
}

void begin_wait_cursor() {
  // In scripted mode or without an application the call is only counted, so the matching end still
  // balances it.
  if (wait_depth++ == 0 && QApplication::instance() && !scripted_mode())
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// An end with no begin outstanding is ignored. The override is restored only if one exists,
// because begin may have only counted.
void end_wait_cursor() {
  if (wait_depth == 0) return;
  if (--wait_depth == 0 && QApplication::instance() && QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

bool wait_cursor_on() { return wait_depth > 0; }

// Unwinds every outstanding nesting level, restoring the cursor once at the last.
void detail::reset_wait_cursor() {
  while (wait_depth > 0) end_wait_cursor();
}

Point pointer_position() {
  // In scripted mode the pointer lives in the script: the real cursor is neither read nor moved.
  if (ScriptedMode* scripted = scripted_mode()) return scripted->pointer();
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void set_pointer_position(int x, int y) {
  if (ScriptedMode* scripted = scripted_mode()) {
    scripted->pointer_moved({x, y});
    return;
  }
  QCursor::setPos(x, y);
}

}  // namespace wfc
