/*
 * Qt widgets that stand in for the form's controls, drawing them and turning the user's actions on
 * them into form events. The widgets that raise events hold the form's `Impl` and their own id,
 * look up their slot again at each event, and skip the event when the form or the slot is absent.
 * Each event is raised under a `Dispatch` guard.
 */
#include "platform/wfc/internal/widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/media/clip_player.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc::detail {

WWrapCheckBox::WWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setProperty("word_wrap", true);
}

// Draws the box with the caption blanked, so the style paints only the indicator. It then draws
// the caption itself, word-wrapped, from the contents rectangle's left edge to the widget's right
// edge over the full height, with the mnemonic underlined.
void WWrapCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString shown = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_CheckBox, opt);
  // The caption is put back before `subElementRect` so the contents rectangle is measured with the
  // text present.
  opt.text = shown;
  const QRect r = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(QRect(r.left(), 0, width() - r.left(), height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, shown);
}

WWrapButton::WWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setProperty("word_wrap", true);
}

// Same scheme as the check box: the face is drawn without its caption, then the caption is drawn
// wrapped and centred inside the contents rectangle.
void WWrapButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  const QString shown = opt.text;
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);
  opt.text = shown;
  QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
  // A pressed button's caption moves with its face, as the style moves a one-line caption.
  if (isDown() || isChecked())
    r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, shown);
}

// ---- WPaintArea ----

QImage& WPaintArea::screen() {
  // Keeps the backing image the widget's size, at least 1x1 so a zero-sized widget still gets a
  // non-null image. On a resize, the new image is filled with the window colour and the old one is
  // copied at the top-left, so earlier drawing survives. Growing from 100x50 to 120x50 leaves the
  // right 20 columns in window colour; shrinking crops.
  const QSize want = size().expandedTo(QSize(1, 1));
  if (screen_.size() != want) {
    QImage next(want, QImage::Format_RGB32);
    next.fill(palette().color(QPalette::Window));
    if (!screen_.isNull()) {
      QPainter p(&next);
      p.drawImage(0, 0, screen_);
    }
    screen_ = next;
  }
  return screen_;
}

void WPaintArea::paintEvent(QPaintEvent* e) {
  // With a paint handler, the image is sized before the event so the handler draws into it. The
  // guard covers only the raise, and the finished image is blitted afterwards.
  Slot* s = form_ ? form_->slot(id_) : nullptr;
  const bool painted = s && s->attached && s->attached->has_handler(ev::paint);
  if (painted) {
    screen();
    {
      Dispatch guard;
      form_->raise_on(*s, ev::paint);
    }
    QPainter p(this);
    p.drawImage(0, 0, screen_);
    if (frameStyle() != QFrame::NoFrame) drawFrame(&p);
    return;
  }
  // Without a handler, a widget not marked `wfc_frame` that already has an image keeps showing its
  // last picture; otherwise the frame paints normally.
  if (!property("wfc_frame").toBool() && !screen_.isNull()) {
    QPainter p(this);
    p.drawImage(0, 0, screen_);
    if (frameStyle() != QFrame::NoFrame) drawFrame(&p);
    return;
  }
  QFrame::paintEvent(e);
}

// ---- WSplitBar ----

WSplitBar::WSplitBar(Form::Impl* form, int id, bool vertical, QWidget* parent)
    : QFrame(parent), form_(form), id_(id), vertical_(vertical) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// Keeps the bar at least `before_` from the parent's start and `after_` plus its own thickness
// from the end. With a parent 300 wide, before_ 50, after_ 40 and a bar 6 wide, the range is
// 50..254, so 280 becomes 254. If the range is empty, the low bound wins.
int WSplitBar::clamp(int pos) const {
  if (!parentWidget()) return pos;
  const int extent = vertical_ ? parentWidget()->width() : parentWidget()->height();
  const int own = vertical_ ? width() : height();
  const int lo = before_;
  const int hi = extent - after_ - own;
  if (hi < lo) return lo;
  return std::clamp(pos, lo, hi);
}

// The old position is read before the move, so `split_moved` carries both the previous and the
// clamped new position.
void WSplitBar::drag_to(int pos) {
  const int old = vertical_ ? x() : y();
  const int now = clamp(pos);
  if (vertical_)
    move(now, y());
  else
    move(x(), now);
  if (!form_) return;
  if (Slot* s = form_->slot(id_)) {
    Dispatch guard;
    form_->raise_on(*s, ev::split_moved, old, now);
  }
}

// Records where in the bar the pointer grabbed it and where the bar stood, for the move and the
// release.
void WSplitBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  grab_ = vertical_ ? e->position().toPoint().x() : e->position().toPoint().y();
  start_ = vertical_ ? x() : y();
}

void WSplitBar::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  QPoint p = mapToParent(e->position().toPoint());
  // Subtracting the grab offset keeps the grabbed point under the pointer.
  const int pos = clamp((vertical_ ? p.x() : p.y()) - grab_);
  if (vertical_)
    move(pos, y());
  else
    move(x(), pos);
}

void WSplitBar::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_) return;
  dragging_ = false;
  QPoint p = mapToParent(e->position().toPoint());
  // Left unclamped here because `drag_to` clamps it.
  const int pos = (vertical_ ? p.x() : p.y()) - grab_;
  // Report from where the drag began.
  if (vertical_)
    move(start_, y());
  else
    move(x(), start_);
  drag_to(pos);
}

// ---- WStatusBar ----

WStatusBar::WStatusBar(QWidget* parent, bool grip) : QFrame(parent), grip_(grip) {
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(2, 1, 0, 1);
  layout_->setSpacing(2);
  set_panes({-1});
}

// Rebuilds every pane, keeping earlier texts by index: panes {100,-1} holding "A","B" rebuilt as
// {-1} keep "A". Emptying the layout also deletes the old size grip, which is added again last
// when `grip_` is set. A negative width marks a stretching pane.
void WStatusBar::set_panes(const std::vector<int>& widths) {
  std::vector<QString> texts;
  for (auto* l : panes_) texts.push_back(l->text());
  while (QLayoutItem* it = layout_->takeAt(0)) {
    delete it->widget();
    delete it;
  }
  panes_.clear();
  for (size_t i = 0; i < widths.size(); ++i) {
    auto* l = new QLabel(this);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Each pane carries the bar's `wfc_slot` property.
    l->setProperty("wfc_slot", property("wfc_slot"));
    if (widths[i] >= 0) {
      l->setFixedWidth(widths[i]);
      layout_->addWidget(l, 0);
    } else {
      // The pane that takes the rest of the bar gives way when the bar is short: the panes of fixed
      // width keep theirs, as the window system's status bar keeps its panes' edges.
      l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
      layout_->addWidget(l, 1);
    }
    if (i < texts.size()) l->setText(texts[i]);
    panes_.push_back(l);
  }
  if (grip_) layout_->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
}

void WStatusBar::set_text(int pane, const QString& text) {
  // A pane index out of range is ignored here, and `text` returns an empty string for it.
  if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[pane]->setText(text);
}

QString WStatusBar::text(int pane) const {
  if (pane >= 0 && pane < static_cast<int>(panes_.size())) return panes_[pane]->text();
  return {};
}

// ---- WUpDown ----

WUpDown::WUpDown(Form::Impl* form, int id, bool vertical, QWidget* parent) : QWidget(parent), form_(form), id_(id) {
  QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  down->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  // Auto-repeat turns a held arrow into repeated `clicked` signals, so each repeat is one `step`.
  up->setAutoRepeat(true);
  down->setAutoRepeat(true);
  up->setObjectName("up");
  down->setObjectName("down");
  for (auto* b : {up, down}) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Across, the arrow pointing right (up) stands on the right.
  if (vertical) {
    l->addWidget(up);
    l->addWidget(down);
  } else {
    l->addWidget(down);
    l->addWidget(up);
  }
  connect(up, &QToolButton::clicked, this, [this] { step(+1); });
  connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

// The `delta_position` event is raised first; when `raise_on` returns true the step ends there and
// `pos` is left unchanged. Otherwise the value moves by the delta, wrapping or stopping at the
// ends. With min 0, max 10, step 1 and wrap set, up from 10 gives 11, above hi, so 0.
void WUpDown::step(int direction) {
  if (!form_) return;
  Slot* s = form_->slot(id_);
  if (!s) return;
  Dispatch guard;
  // A range given high-to-low counts down as the up arrow is pressed.
  const int delta = (max >= min ? step_size : -step_size) * direction;
  Event e{ev::delta_position, pos, delta, nullptr};
  if (form_->raise_on(*s, e)) return;
  const int lo = std::min(min, max), hi = std::max(min, max);
  int next = pos + delta;
  if (next > hi) next = wrap ? lo : hi;
  if (next < lo) next = wrap ? hi : lo;
  // At an end without wrap, nothing changes and no event is raised.
  if (next == pos) return;
  pos = next;
  // The buddy is updated first; then `scroll` (as a thumb position) and `change` both carry the
  // new value.
  form_->update_buddy(*s);
  form_->raise_on(*s, ev::scroll, sb::thumb_position, pos);
  form_->raise_on(*s, ev::change, pos);
}

// ---- WPictureBox ----

void WPictureBox::paintEvent(QPaintEvent* e) {
  // The frame is drawn first. The picture is then stretched to the contents rectangle, centred at
  // its own size (possibly spilling past the contents when larger), or placed at the contents'
  // top-left.
  QFrame::paintEvent(e);
  if (picture.isNull()) return;
  QPainter p(this);
  QRect area = contentsRect();
  if (scaled) {
    p.drawImage(area, picture);
  } else if (centered) {
    QRect r(QPoint(0, 0), picture.size());
    r.moveCenter(area.center());
    p.drawImage(r.topLeft(), picture);
  } else {
    p.drawImage(area.topLeft(), picture);
  }
}

// ---- WComboBox ----

void WComboBox::showPopup() {
  // `drop_down` is raised before the list opens, so its handler runs ahead of the list showing.
  if (form_)
    if (Slot* s = form_->slot(id_)) {
      Dispatch guard;
      form_->raise_on(*s, ev::drop_down);
    }
  // In scripted mode, only this flag records the open list and no real popup appears.
  shown = true;
  if (!scripted_mode()) QComboBox::showPopup();
}

void WComboBox::hidePopup() {
  const bool was = shown;
  shown = false;
  // Outside scripted mode, the real popup is closed as well.
  if (!scripted_mode()) QComboBox::hidePopup();
  (void)was;
}

// ---- WClip ----

WClip::WClip(Form::Impl* form, int id, QWidget* parent) : QFrame(parent), form_(form), id_(id) {
  setFrameStyle(QFrame::NoFrame);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  // The player fills the frame with no margins.
  player_ = new media::ClipPlayer(this);
  l->addWidget(player_);
  // When the player stops, `clip_stopped` is raised on the slot found at that moment.
  player_->on_stopped([this] {
    if (!form_) return;
    if (Slot* s = form_->slot(id_)) {
      Dispatch guard;
      form_->raise_on(*s, ev::clip_stopped);
    }
  });
}

}  // namespace wfc::detail
