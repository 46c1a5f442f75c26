#include "platform/testing/caption_fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

#include "platform/wfc/internal/message_box_qt.h"
#include "platform/wfc/internal/widgets.h"

namespace wfc::testing {
namespace {

// What a button shows of its text: "&" marks the access key, "&&" is one "&".
QString shown_text(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// The nearest ancestor (or the widget) that has a control's name.
QString control_name(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w; p && p != window; p = p->parentWidget())
    if (!p->objectName().isEmpty()) return p->objectName();
  return QStringLiteral("?");
}

std::string describe(const QWidget* window, const QWidget* w, const char* kind, const QString& text,
                     QSize need, QSize have) {
  return window->objectName().toStdString() + " " + control_name(w, window).toStdString() + " (" + kind +
         ") \"" + text.toStdString() + "\" needs " + std::to_string(need.width()) + " x " +
         std::to_string(need.height()) + " px, has " + std::to_string(have.width()) + " x " +
         std::to_string(have.height());
}

bool fits(QSize need, QSize have) {
  return need.width() <= have.width() && need.height() <= have.height();
}

void check_label(const QWidget* window, const QLabel* l, std::vector<std::string>& out) {
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  const int m = l->margin();
  QRect box = l->contentsRect().adjusted(m, m, -m, -m);
  const QFontMetrics fm(l->font());
  // A label with a frame and no indent of its own keeps its text half an "x" in from the frame on the
  // side it is aligned to (a status field's text starts there).
  int indent = l->indent();
  if (indent < 0 && l->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - m;
  if (indent > 0) {
    const Qt::Alignment a = l->alignment();
    if (a & Qt::AlignLeft) box.setLeft(box.left() + indent);
    if (a & Qt::AlignRight) box.setRight(box.right() - indent);
    if (a & Qt::AlignTop) box.setTop(box.top() + indent);
    if (a & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
  }
  // Measured from the top: a vertical alignment inside the measuring box would only add rounding.
  int flags = static_cast<int>(l->alignment() & Qt::AlignHorizontal_Mask);
  if (l->wordWrap()) flags |= Qt::TextWordWrap;
  const QRect need =
      fm.boundingRect(QRect(0, 0, l->wordWrap() ? box.width() : 1 << 20, 1 << 20), flags, l->text());
  // A status field is a label of the status bar.
  const bool status = dynamic_cast<const detail::WStatusBar*>(l->parentWidget()) != nullptr;
  if (fits(need.size(), box.size())) return;
  std::string line =
      describe(window, l, status ? "status field" : "label", l->text(), need.size(), box.size());
  // What the text needs unwrapped tells how much the box must grow.
  if (l->wordWrap())
    line +=
        " (" +
        std::to_string(
            fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags & ~Qt::TextWordWrap, l->text()).width()) +
        " px on one line)";
  out.push_back(line);
}

// The lines a caption is drawn in, broken at blanks to fit `width` as a word-wrapped text is drawn.
QStringList drawn_lines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.append(text.mid(line.textStart(), line.textLength()));
  }
  layout.endLayout();
  return lines;
}

void check_button(const QWidget* window, const QAbstractButton* b, std::vector<std::string>& out) {
  const QString text = shown_text(b->text());
  if (text.isEmpty()) return;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QStyle::SubElement area = QStyle::SE_PushButtonContents;
  const char* kind = "button";
  if (qobject_cast<const QCheckBox*>(b)) {
    area = QStyle::SE_CheckBoxContents;
    kind = "check box";
  } else if (qobject_cast<const QRadioButton*>(b)) {
    area = QStyle::SE_RadioButtonContents;
    kind = "radio button";
  }
  const QRect box = b->style()->subElementRect(area, &opt, b);
  const QFontMetrics fm(b->font());
  // A wrapping check box lays its text out over the width right of its box, a wrapping push button
  // over its face.
  const bool wraps = b->property("word_wrap").toBool();
  const bool push = area == QStyle::SE_PushButtonContents;
  const int width = !wraps ? 1 << 20 : std::max(1, push ? box.width() : b->width() - box.left());
  QSize need = fm.boundingRect(QRect(0, 0, width, 1 << 20),
                               Qt::AlignLeft | Qt::TextShowMnemonic | (wraps ? Qt::TextWordWrap : 0), text)
                   .size();
  if (!b->icon().isNull()) need.rwidth() += b->iconSize().width() + 4;
  // A push button's label may use its frame's inside too; a check box's or radio button's ends at the
  // control's right edge.
  const QSize have = push ? box.size() : QSize(b->width() - box.left(), b->height());
  if (!fits(need, have)) out.push_back(describe(window, b, kind, text, need, have));
  // Blanks run together between the words of a push button's caption mark where a multi-line button
  // breaks it, in a button of the size it was laid out for: a multi-line button shows no such run
  // within a line, and a long run (three blanks or more) in a button that keeps one line is a break
  // the button does not make.
  if (push) {
    static const QRegularExpression wrapped_run(QStringLiteral("\\S {2,}\\S"));
    static const QRegularExpression long_run(QStringLiteral("\\S {3,}\\S"));
    const QRegularExpression& run = wraps ? wrapped_run : long_run;
    for (const QString& line : drawn_lines(text, b->font(), width))
      if (line.contains(run)) {
        out.push_back(describe(window, b, kind, text, need, have) + " shows the run of blanks in \"" +
                      line.trimmed().toStdString() + "\" on one line");
        break;
      }
  }
}

void check_header(const QWidget* window, const QHeaderView* h, std::vector<std::string>& out) {
  if (!h->isVisible() || h->orientation() != Qt::Horizontal || !h->model()) return;
  const QFontMetrics fm(h->font());
  const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
    if (text.isEmpty()) continue;
    const QSize need(fm.horizontalAdvance(text) + 2 * margin, fm.height());
    const QSize have(h->sectionSize(i), h->height());
    if (!fits(need, have)) out.push_back(describe(window, h, "column header", text, need, have));
  }
}

// A combo box shows its chosen item in its field, and its items in a drop-down list. The style widens the
// list of a combo box that cannot be typed in to its widest item; any other list is as wide as the box,
// its frame and, when the items outnumber its lines, its scroll bar taking their part.
void check_combo(const QWidget* window, const QComboBox* c, std::vector<std::string>& out) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.frame = c->hasFrame();
  const QFontMetrics fm(c->font());
  QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  // The field draws its text a pixel in from each side; an edit field keeps its own margins.
  int margin = 2;
  if (const QLineEdit* e = c->lineEdit()) {
    field = e->contentsRect();
    const QMargins m = e->textMargins();
    margin = m.left() + m.right() + 4;
  }
  const QString shown = c->currentText();
  if (!shown.isEmpty()) {
    const QSize need(fm.horizontalAdvance(shown) + margin, fm.height());
    const QSize have(field.width(), field.height());
    if (!fits(need, have)) out.push_back(describe(window, c, "combo box", shown, need, have));
  }
  if (c->style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, c)) return;
  int list = c->width() - 2;
  if (c->count() > c->maxVisibleItems())
    list -= c->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c);
  const int item_margin = 2 * (c->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, c) + 1);
  for (int i = 0; i < c->count(); ++i) {
    const QString text = c->itemText(i);
    if (text.isEmpty() || text == shown) continue;
    const QSize need(fm.horizontalAdvance(text) + item_margin, fm.height());
    const QSize have(list, fm.height());
    if (!fits(need, have)) out.push_back(describe(window, c, "combo box item", text, need, have));
  }
}

// A group box's title sits in its top edge, after the style's indent.
void check_group(const QWidget* window, const QGroupBox* g, std::vector<std::string>& out) {
  const QString text = shown_text(g->title());
  if (text.trimmed().isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(g);
  opt.text = g->title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  opt.textAlignment = g->alignment();
  const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  const QFontMetrics fm(g->font());
  const QSize need(label.left() + fm.horizontalAdvance(text), fm.height());
  const QSize have(g->width(), g->height());
  if (!fits(need, have)) out.push_back(describe(window, g, "group title", text, need, have));
  // A control laid over the title hides it, however wide the group is: a button, a box or a label of the
  // same window that reaches into the title's line counts as a cut title.
  const QRect title(g->mapTo(window, label.topLeft()),
                    QSize(std::min(fm.horizontalAdvance(text), g->width() - label.left()), fm.height()));
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (w == g || !w->isVisibleTo(window) || w->isAncestorOf(g)) continue;
    if (!(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
          qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w)))
      continue;
    const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
    if (at.intersects(title))
      out.push_back(describe(window, g, "group title under a control", text, need,
                             QSize(g->width(), std::max(0, at.top() - title.top()))) +
                    " (" + control_name(w, window).toStdString() + ")");
  }
}

// A read-only text box shows a text the program gives, as a caption is: each of its lines fits the box's
// width (a longer one would be read only by scrolling sideways). A box that wraps breaks its lines at its
// width, a word wider than the box too, so it shows them whole. Scrolling down through more lines than the
// box holds is what the box is for.
void check_text_box(const QWidget* window, const QPlainTextEdit* e, std::vector<std::string>& out) {
  if (!e->isReadOnly() || e->lineWrapMode() != QPlainTextEdit::NoWrap) return;
  const QFontMetrics fm(e->font());
  const int margin = 2 * static_cast<int>(e->document()->documentMargin());
  const int have = e->viewport()->width();
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    const QString line = b.text();
    if (line.isEmpty()) continue;
    const int need = fm.horizontalAdvance(line) + margin;
    if (need > have) {
      out.push_back(describe(window, e, "text box", line, QSize(need, fm.height()),
                             QSize(have, e->viewport()->height())));
      return;
    }
  }
}

// A menu bar too narrow for its menus hides the last ones behind an extension button.
void check_menu_bar(const QWidget* window, const QMenuBar* bar, std::vector<std::string>& out) {
  const QSize need = bar->sizeHint();
  if (need.width() > bar->width())
    out.push_back(describe(window, bar, "menu bar", QStringLiteral("(the menus)"), need, bar->size()));
}

}  // namespace

std::vector<std::string> cut_captions(const wfc::Form& form) {
  std::vector<std::string> out;
  auto* window = static_cast<QWidget*>(form.native());
  if (!window) return out;
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (const QWidget* w : all) {
    if (!w->isVisibleTo(window)) continue;
    if (auto* l = qobject_cast<const QLabel*>(w)) {
      check_label(window, l, out);
    } else if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
               qobject_cast<const QRadioButton*>(w)) {
      check_button(window, static_cast<const QAbstractButton*>(w), out);
    } else if (auto* h = qobject_cast<const QHeaderView*>(w)) {
      check_header(window, h, out);
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
      check_combo(window, c, out);
    } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
      check_group(window, g, out);
    } else if (auto* m = qobject_cast<const QMenuBar*>(w)) {
      check_menu_bar(window, m, out);
    } else if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) {
      check_text_box(window, e, out);
    }
  }
  return out;
}

std::vector<std::string> rebroken_box_lines(const BoxRecord& record, const std::string& png_path) {
  std::vector<std::string> out;
  detail::MessageBoxParts parts =
      detail::make_message_box(record.caption, record.text, record.icon, record.buttons, 0);
  QMessageBox& box = *parts.box;
  box.show();
  if (box.layout()) box.layout()->activate();
  QApplication::processEvents();
  const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label) {
    const int m = label->margin();
    const int width = label->contentsRect().adjusted(m, m, -m, -m).width();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
      // A line the text ends, or one before a blank line, may wrap: no stub stands inside a paragraph.
      if (lines[i + 1].trimmed().isEmpty()) continue;
      const QStringList drawn = drawn_lines(lines[i], label->font(), width);
      if (drawn.size() > 1)
        out.push_back("box \"" + record.caption + "\": the line \"" + lines[i].trimmed().toStdString() +
                      "\" is broken again (its text is " + std::to_string(width) + " px wide), leaving \"" +
                      drawn.back().trimmed().toStdString() + "\" on a line of its own");
    }
  }
  if (!png_path.empty()) box.grab().save(QString::fromStdString(png_path));
  box.hide();
  return out;
}

}  // namespace wfc::testing
