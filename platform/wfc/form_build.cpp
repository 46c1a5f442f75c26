// Building the widget of each control kind from its template entry, and wiring its signals to events.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/base/codepage.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/internal/widgets.h"
#include "platform/wfc/message_box.h"

namespace wfc {

using detail::Slot;

namespace {

// Every caption and text that build_control reads from a template passes through from_cp1252 on
// its way into a QString.
QString qs(const std::string& s) { return from_cp1252(s); }

// Scroll codes for the slider actions of scroll bars and track bars.
int scroll_code(int action) {
  // Maps a Qt slider action to the sb scroll code that the scroll events carry. Any action not
  // listed gives -1, and both callers then raise nothing.
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return sb::line_down;
    case QAbstractSlider::SliderSingleStepSub: return sb::line_up;
    case QAbstractSlider::SliderPageStepAdd: return sb::page_down;
    case QAbstractSlider::SliderPageStepSub: return sb::page_up;
    case QAbstractSlider::SliderToMinimum: return sb::top;
    case QAbstractSlider::SliderToMaximum: return sb::bottom;
    // Dragging the thumb: wire_control reports it with the live slider position, not the committed
    // value.
    case QAbstractSlider::SliderMove: return sb::thumb_track;
    default: return -1;
  }
}

class UpperValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Rewrites the text in place to upper case and accepts every input, so a lowercase letter typed
  // into the edit shows up as a capital.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

// Gives a readable name for each Kind. The return after the switch covers a value outside the
// enumerators.
const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::push_button: return "push button";
    case Kind::picture_button: return "picture button";
    case Kind::label: return "label";
    case Kind::edit: return "edit";
    case Kind::multi_edit: return "multi-line edit";
    case Kind::rich_text: return "rich text";
    case Kind::check_box: return "check box";
    case Kind::radio_button: return "radio button";
    case Kind::group_box: return "group box";
    case Kind::etched_frame: return "etched frame";
    case Kind::paint_area: return "paint area";
    case Kind::scroll_bar: return "scroll bar";
    case Kind::split_bar: return "split bar";
    case Kind::status_bar: return "status bar";
    case Kind::up_down: return "up-down";
    case Kind::track_bar: return "track bar";
    case Kind::progress_bar: return "progress bar";
    case Kind::list_box: return "list box";
    case Kind::combo_box: return "combo box";
    case Kind::list_view: return "list view";
    case Kind::grid: return "grid";
    case Kind::picture_box: return "picture box";
    case Kind::clip: return "clip";
  }
  return "control";
}

// Makes the widget for one template slot as a child of the client area and applies the kind's
// style flags. It then stores the widget in the slot, places it and sets its visibility.
// wire_control reads s.widget, so it can only follow this call. Returns null when no case made a
// widget.
QWidget* Form::Impl::build_control(Slot& s) {
  QWidget* parent = client.data();
  QWidget* w = nullptr;
  const QString text = qs(s.text);
  const bool vertical_style = s.style.has(vertical);
  switch (s.kind) {
    case Kind::push_button: {
      // A multi-line button breaks its caption at blanks; any other keeps one line.
      QPushButton* b =
          s.style.has(word_wrap) ? new detail::WWrapButton(text, parent) : new QPushButton(text, parent);
      // In a dialog, a push button that has the focus takes Enter. A plain form gets no
      // auto-default, because Enter means nothing there.
      b->setAutoDefault(kind != FormKind::plain);
      if (s.style.has(default_button)) b->setDefault(true);
      w = b;
      break;
    }
    case Kind::picture_button: {
      auto* b = new QPushButton(parent);
      // A picture button becomes the default only through the default_button style, never by
      // taking the focus.
      b->setAutoDefault(false);
      if (s.style.has(default_button)) b->setDefault(true);
      b->setCheckable(false);
      // The resource number is kept on the widget even when it is 0. The icon is loaded only for a
      // nonzero number, and its size is taken from the bitmap so the picture is not scaled.
      b->setProperty("wfc_picture", s.style.picture);
      if (s.style.picture) {
        QImage img = detail::bitmap_resource(s.style.picture);
        b->setIcon(QIcon(QPixmap::fromImage(img)));
        b->setIconSize(img.size());
      }
      // The button shows only its picture, so any caption becomes its tooltip.
      if (!text.isEmpty()) b->setToolTip(text);
      w = b;
      break;
    }
    case Kind::label: {
      auto* l = new QLabel(text, parent);
      // Static text wraps at word breaks unless it is a single centred line.
      l->setWordWrap(!s.style.has(centered) || s.style.has(word_wrap));
      Qt::Alignment a = Qt::AlignTop;
      // centered wins over right_aligned when a label has both.
      a |= s.style.has(centered) ? Qt::AlignHCenter : s.style.has(right_aligned) ? Qt::AlignRight : Qt::AlignLeft;
      l->setAlignment(a);
      if (s.style.has(border)) l->setFrameStyle(QFrame::Box | QFrame::Plain);
      // Applied after border, so a label with both styles ends up as a sunken panel.
      if (s.style.has(sunken)) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      // The text is shown as written and is never read as rich text.
      l->setTextFormat(Qt::PlainText);
      w = l;
      break;
    }
    case Kind::edit: {
      auto* e = new QLineEdit(text, parent);
      // A limit of 0 or less leaves Qt's own maximum length in place.
      if (s.style.limit > 0) e->setMaxLength(s.style.limit);
      e->setReadOnly(s.style.has(read_only));
      if (s.style.has(password)) e->setEchoMode(QLineEdit::Password);
      if (s.style.has(centered)) e->setAlignment(Qt::AlignHCenter);
      // Set after centered, so an edit with both styles aligns right, which is the opposite of the
      // label rule.
      if (s.style.has(right_aligned)) e->setAlignment(Qt::AlignRight);
      // digits_only takes precedence over uppercase. Each validator is a child of the edit, so it
      // goes when the edit does.
      if (s.style.has(digits_only))
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
      else if (s.style.has(uppercase))
        e->setValidator(new UpperValidator(e));
      e->setFrame(true);
      w = e;
      break;
    }
    case Kind::multi_edit: {
      auto* e = new QPlainTextEdit(parent);
      e->setPlainText(text);
      e->setReadOnly(s.style.has(read_only));
      // Lines stay unbroken only with horizontal_scroll and no word_wrap; every other edit wraps
      // at its width.
      e->setLineWrapMode(s.style.has(horizontal_scroll) && !s.style.has(word_wrap) ? QPlainTextEdit::NoWrap
                                                                                    : QPlainTextEdit::WidgetWidth);
      // QPlainTextEdit has no maximum length, so the limit is stored on the widget. The
      // textChanged handler in wire_control enforces it.
      e->setProperty("wfc_limit", s.style.limit);
      // Tab moves the focus instead of inserting a tab character.
      e->setTabChangesFocus(true);
      w = e;
      break;
    }
    case Kind::rich_text: {
      auto* t = new QTextBrowser(parent);
      t->setReadOnly(true);
      // Clicking a link does not navigate, so the shown text stays put.
      t->setOpenLinks(false);
      if (!text.isEmpty()) t->setPlainText(text);
      w = t;
      break;
    }
    case Kind::check_box: {
      auto* c =
          s.style.has(word_wrap) ? new detail::WWrapCheckBox(text, parent) : new QCheckBox(text, parent);
      w = c;
      break;
    }
    case Kind::radio_button: {
      auto* r = new QRadioButton(text, parent);
      // Auto-exclusion is off. The group is handled by radio_clicked, which the click handler in
      // wire_control calls.
      r->setAutoExclusive(false);
      w = r;
      break;
    }
    case Kind::group_box: {
      auto* g = new QGroupBox(text, parent);
      // Mouse events pass through the group box to whatever lies under it.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = g;
      break;
    }
    case Kind::etched_frame: {
      // An etched frame is a paint area with a sunken box frame, marked by the wfc_frame property.
      auto* f = new detail::WPaintArea(this, s.id, parent);
      f->setFrameStyle(QFrame::Box | QFrame::Sunken);
      f->setProperty("wfc_frame", true);
      w = f;
      break;
    }
    case Kind::paint_area: {
      auto* p = new detail::WPaintArea(this, s.id, parent);
      if (s.style.has(border)) p->setFrameStyle(QFrame::Box | QFrame::Plain);
      if (s.style.has(sunken)) p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      p->setFocusPolicy(Qt::ClickFocus);
      w = p;
      break;
    }
    case Kind::scroll_bar: {
      // Vertical with the vertical style, or else when taller than wide without the horizontal
      // style. For example, 10×50 units gives a vertical bar and 50×50 gives a horizontal one.
      const bool v = vertical_style || (!s.style.has(horizontal) && s.units.height > s.units.width);
      auto* sb = new QScrollBar(v ? Qt::Vertical : Qt::Horizontal, parent);
      // Every new bar starts with the range 0 to 100.
      sb->setRange(0, 100);
      sb->setTracking(true);
      w = sb;
      break;
    }
    case Kind::split_bar: {
      // Unlike the scroll bar, a square split bar (50×50) is vertical because of >=.
      const bool v = vertical_style || (!s.style.has(horizontal) && s.units.height >= s.units.width);
      w = new detail::WSplitBar(this, s.id, v, parent);
      break;
    }
    case Kind::status_bar: {
      // When the form has a status area, the bar is put into that area's layout and the area is
      // shown. Otherwise the bar is a child of the client area.
      auto* bar = new detail::WStatusBar(status_area ? status_area.data() : parent, s.style.has(size_grip));
      if (status_area) {
        status_area->layout()->addWidget(bar);
        status_area->show();
      }
      w = bar;
      break;
    }
    case Kind::up_down: {
      // Vertical unless the horizontal style is set; the vertical style plays no part here.
      const bool v = !s.style.has(horizontal);
      w = new detail::WUpDown(this, s.id, v, parent);
      static_cast<detail::WUpDown*>(w)->wrap = s.style.has(wrap_around);
      break;
    }
    case Kind::track_bar: {
      auto* t = new QSlider(vertical_style ? Qt::Vertical : Qt::Horizontal, parent);
      t->setRange(0, 100);
      t->setTickPosition(s.style.has(tick_marks) ? QSlider::TicksBelow : QSlider::NoTicks);
      w = t;
      break;
    }
    case Kind::progress_bar: {
      auto* p = new QProgressBar(parent);
      p->setRange(0, 100);
      p->setValue(0);
      // The bar shows no percentage text.
      p->setTextVisible(false);
      w = p;
      break;
    }
    case Kind::list_box: {
      auto* l = new detail::WListBox(parent);
      l->sorted = s.style.has(sorted);
      l->setSelectionMode(s.style.has(extended_select) ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
      l->setUniformItemSizes(true);
      w = l;
      break;
    }
    case Kind::combo_box: {
      auto* c = new detail::WComboBox(this, s.id, parent);
      c->sorted = s.style.has(sorted);
      // drop_down_list makes a list-only box. Any other combo box takes typing, with the limit and
      // the text applied only in that case.
      c->setEditable(!s.style.has(drop_down_list));
      c->setInsertPolicy(QComboBox::NoInsert);
      if (c->isEditable()) {
        // Removes the completer, so typing does not fill in matching list items.
        c->setCompleter(nullptr);
        if (s.style.limit > 0) c->lineEdit()->setMaxLength(s.style.limit);
        c->lineEdit()->setText(text);
      }
      // Templates give a combo box the height of its opened list; the closed box is one line high.
      c->setMaxVisibleItems(std::max(1, (s.units.height * base.height() / 8) / std::max(1, base.height()) - 1));
      w = c;
      break;
    }
    case Kind::list_view: {
      auto* t = new QTreeWidget(parent);
      t->setRootIsDecorated(false);
      t->setColumnCount(0);
      t->setUniformRowHeights(true);
      t->setSelectionBehavior(QAbstractItemView::SelectRows);
      t->setAllColumnsShowFocus(true);
      if (s.style.has(no_header)) t->setHeaderHidden(true);
      w = t;
      break;
    }
    case Kind::grid: {
      auto* g = new QTableWidget(parent);
      g->setEditTriggers(QAbstractItemView::NoEditTriggers);
      g->setSelectionBehavior(QAbstractItemView::SelectRows);
      g->setSelectionMode(QAbstractItemView::SingleSelection);
      g->verticalHeader()->setVisible(s.style.has(row_labels));
      g->horizontalHeader()->setVisible(!s.style.has(no_header));
      // Rows are the base height plus 4 pixels, and never less than 12.
      g->verticalHeader()->setDefaultSectionSize(std::max(12, base.height() + 4));
      g->setWordWrap(false);
      w = g;
      break;
    }
    case Kind::picture_box: {
      auto* p = new detail::WPictureBox(parent);
      p->scaled = s.style.has(scaled);
      p->centered = s.style.has(centered_picture);
      if (s.style.picture) p->picture = detail::bitmap_resource(s.style.picture);
      if (s.style.has(border)) p->setFrameStyle(QFrame::Box | QFrame::Plain);
      if (s.style.has(sunken)) p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      w = p;
      break;
    }
    case Kind::clip: {
      w = new detail::WClip(this, s.id, parent);
      break;
    }
  }
  // Only a kind that fell outside every case reaches this with no widget.
  if (!w) return nullptr;
  w->setObjectName(QString::fromStdString(s.name));
  if (s.style.has(disabled)) w->setEnabled(false);
  // Stored in the slot before place_control, which is passed only the slot.
  s.widget = w;
  place_control(s);
  w->setVisible(!s.style.has(hidden));
  // The status area follows the bar's hidden style, which undoes the show above for a hidden bar.
  if (s.kind == Kind::status_bar && status_area) status_area->setVisible(!s.style.has(hidden));
  return w;
}

// Connects the widget's Qt signals to form events through raise. Kinds with no case here get no
// connections from this function.
void Form::Impl::wire_control(Slot& s) {
  QWidget* w = s.widget.data();
  const int id = s.id;
  // Every connection finds its slot again by id, so a control re-attached later gets the events.
  auto raise = [this, id](int event, std::intptr_t p1 = 0, std::intptr_t p2 = 0, void* data = nullptr) {
    Slot* sl = slot(id);
    if (!sl) return false;
    detail::Dispatch guard;
    return raise_on(*sl, event, p1, p2, data);
  };
  switch (s.kind) {
    case Kind::push_button:
    case Kind::picture_button: {
      auto* b = static_cast<QAbstractButton*>(w);
      QObject::connect(b, &QAbstractButton::clicked, b, [this, id, raise] {
        detail::Dispatch guard;
        bool handled = raise(ev::click);
        // Dialogs end with OK and Cancel unless the form handles them.
        if (!handled && kind != FormKind::plain && (id == id_ok || id == id_cancel) && open) request_close(id);
      });
      break;
    }
    case Kind::check_box: {
      auto* b = static_cast<QAbstractButton*>(w);
      QObject::connect(b, &QAbstractButton::clicked, b, [raise] { raise(ev::click); });
      break;
    }
    case Kind::radio_button: {
      auto* b = static_cast<QAbstractButton*>(w);
      QObject::connect(b, &QAbstractButton::clicked, b, [this, id, raise] {
        // radio_clicked runs before the click event is raised, so the group's handling is done by
        // the time handlers see the click.
        if (Slot* sl = slot(id)) radio_clicked(*sl);
        raise(ev::click);
      });
      break;
    }
    case Kind::edit: {
      auto* e = static_cast<QLineEdit*>(w);
      // textChanged fires for changes made by the program as well as typing. The combo box below
      // uses textEdited, which fires only for typing.
      QObject::connect(e, &QLineEdit::textChanged, e, [raise] { raise(ev::change); });
      break;
    }
    case Kind::multi_edit: {
      auto* e = static_cast<QPlainTextEdit*>(w);
      QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, raise] {
        const int lim = e->property("wfc_limit").toInt();
        // For example, with a limit of 10 and a paste that makes 14 characters, the text is cut to
        // its first 10 characters. The cursor returns to its old position or to 10, whichever is
        // smaller. The blocker keeps setPlainText from re-entering this handler, and change is
        // still raised afterwards.
        if (lim > 0 && e->toPlainText().size() > lim) {
          // Typing past the limit is refused, as the edit control does.
          QSignalBlocker block(e);
          QTextCursor c = e->textCursor();
          int pos = c.position();
          e->setPlainText(e->toPlainText().left(lim));
          c = e->textCursor();
          c.setPosition(std::min(pos, static_cast<int>(lim)));
          e->setTextCursor(c);
        }
        raise(ev::change);
      });
      break;
    }
    case Kind::scroll_bar: {
      auto* sb = static_cast<QScrollBar*>(w);
      QObject::connect(sb, &QAbstractSlider::actionTriggered, sb, [sb, raise](int action) {
        int code = scroll_code(action);
        // Actions without a scroll code raise nothing.
        if (code < 0) return;
        if (code == sb::thumb_track) {
          // While the thumb is dragged, the bar follows it and the handler gets the live position.
          raise(ev::scroll, code, sb->sliderPosition());
          return;
        }
        // The bar stays where it is until the program's scroll handler sets the new position: the handler
        // decides how far a line or a page goes, and it may refuse to move at all.
        const int old = sb->value();
        // actionTriggered comes after Qt has moved the slider position but before the value is
        // committed, so resetting the position cancels the move. For example, with a value of 40
        // and a page down, the scroll event carries 40. If the handler sets 50, end_scroll then
        // carries 50.
        sb->setSliderPosition(old);
        raise(ev::scroll, code, old);
        raise(ev::scroll, sb::end_scroll, sb->value());
      });
      QObject::connect(sb, &QAbstractSlider::sliderReleased, sb, [sb, raise] {
        // Letting go of the thumb raises thumb_position and then end_scroll, both with the final
        // drag position.
        raise(ev::scroll, sb::thumb_position, sb->sliderPosition());
        raise(ev::scroll, sb::end_scroll, sb->sliderPosition());
      });
      break;
    }
    case Kind::track_bar: {
      auto* t = static_cast<QSlider*>(w);
      QObject::connect(t, &QAbstractSlider::actionTriggered, t, [t, raise](int action) {
        int code = scroll_code(action);
        // Unlike the scroll bar, the track bar keeps Qt's own move and reports the position after
        // the action.
        if (code >= 0) raise(ev::scroll, code, t->sliderPosition());
      });
      QObject::connect(t, &QAbstractSlider::sliderReleased, t,
                       [t, raise] { raise(ev::scroll, sb::thumb_position, t->sliderPosition()); });
      // Raised on every value change, including values the program sets, with the new value as
      // param1.
      QObject::connect(t, &QAbstractSlider::valueChanged, t, [raise](int v) { raise(ev::change, v); });
      break;
    }
    case Kind::list_box: {
      auto* l = static_cast<detail::WListBox*>(w);
      QObject::connect(l, &QListWidget::itemSelectionChanged, l,
                       [l, raise] { raise(ev::select_change, l->currentRow()); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                       [l, raise](QListWidgetItem* it) { raise(ev::double_click, l->row(it)); });
      break;
    }
    case Kind::combo_box: {
      auto* c = static_cast<detail::WComboBox*>(w);
      // activated fires only when the user picks an item. select_change and select_end follow in
      // that order with the same index.
      QObject::connect(c, &QComboBox::activated, c, [raise](int index) {
        raise(ev::select_change, index);
        raise(ev::select_end, index);
      });
      if (c->isEditable())
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [raise] { raise(ev::change); });
      break;
    }
    case Kind::list_view: {
      auto* t = static_cast<QTreeWidget*>(w);
      QObject::connect(t, &QTreeWidget::itemSelectionChanged, t, [t, raise] {
        auto* cur = t->currentItem();
        // The index is among the top-level items, and -1 when there is no current item.
        raise(ev::select_change, cur ? t->indexOfTopLevelItem(cur) : -1);
      });
      QObject::connect(t, &QTreeWidget::itemClicked, t, [t, raise](QTreeWidgetItem* it, int col) {
        raise(ev::click, t->indexOfTopLevelItem(it), col);
      });
      QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [t, raise](QTreeWidgetItem* it, int col) {
        raise(ev::double_click, t->indexOfTopLevelItem(it), col);
      });
      break;
    }
    case Kind::grid: {
      auto* g = static_cast<QTableWidget*>(w);
      // The row and column arrive as param1 and param2.
      QObject::connect(g, &QTableWidget::cellClicked, g, [raise](int r, int c) { raise(ev::click, r, c); });
      QObject::connect(g, &QTableWidget::cellDoubleClicked, g,
                       [raise](int r, int c) { raise(ev::double_click, r, c); });
      break;
    }
    default: break;
  }
}

}  // namespace wfc
