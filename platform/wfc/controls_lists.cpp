// List boxes, combo boxes, list views, grids, picture boxes and clips.
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/media/clip_player.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/internal/widgets.h"

namespace wfc {
namespace {

using detail::qt_text;
using detail::wfc_text;
using detail::widget_as;

// A line shorter than the prefix cannot start with it, so it is rejected before any comparison;
// otherwise only the first prefix.size() bytes of the line are compared, without regard to case.
bool starts_with_ignoring_case(const std::string& line, const std::string& prefix) {
  if (prefix.size() > line.size()) return false;
  return compare_ignoring_case(std::string_view(line).substr(0, prefix.size()), prefix) == 0;
}

}  // namespace

// Binary search over lines that are assumed to be already in case-insensitive order. Returns the
// index of an equal line if one is met, otherwise the first index whose line sorts after text; an
// empty vector gives 0. Example: lines {"apple", "Cherry"} and text "banana": mid 1 compares below
// "Cherry" so hi becomes 1, mid 0 compares above "apple" so lo becomes 1, and the result is 1.
int sorted_insert_position(const std::vector<std::string>& lines, std::string_view text) {
  int lo = 0, hi = static_cast<int>(lines.size());
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int c = compare_ignoring_case(text, lines[static_cast<size_t>(mid)]);
    // An equal line may be any one of a run of duplicates, and the new text goes in front of it.
    if (c == 0) return mid;
    if (c < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  // Here lo equals hi, the first slot whose line sorts after text.
  return hi;
}

// ---- ListBox ----

namespace {
// Item texts are converted with to_cp1252 so they are compared as the same kind of byte string
// that WString::bytes() gives.
std::vector<std::string> lines_of(QListWidget* l) {
  std::vector<std::string> v;
  v.reserve(static_cast<size_t>(l->count()));
  for (int i = 0; i < l->count(); ++i) v.push_back(to_cp1252(l->item(i)->text()));
  return v;
}
std::vector<std::string> lines_of(QComboBox* c) {
  std::vector<std::string> v;
  for (int i = 0; i < c->count(); ++i) v.push_back(to_cp1252(c->itemText(i)));
  return v;
}
}  // namespace

// Returns the index the text landed at, or -1 when the control has no list box widget. The
// widget's signals are blocked during the insert, so handlers connected to it do not run.
int ListBox::add(const WString& text) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return -1;
  // For a sorted list, every add copies all the lines to find the position; an unsorted list
  // appends.
  const int at = l->sorted ? sorted_insert_position(lines_of(l), text.bytes()) : l->count();
  QSignalBlocker block(l);
  l->insertItem(at, qt_text(text));
  return at;
}
// A negative index, or one past the end, appends; the returned index is the one actually used.
int ListBox::insert(int index, const WString& text) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return -1;
  if (index < 0 || index > l->count()) index = l->count();
  QSignalBlocker block(l);
  l->insertItem(index, qt_text(text));
  return index;
}
// takeItem detaches the item from the list and the delete frees it. An out-of-range index is
// ignored.
void ListBox::remove(int index) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || index < 0 || index >= l->count()) return;
  QSignalBlocker block(l);
  delete l->takeItem(index);
}
void ListBox::clear() {
  if (auto* l = widget_as<detail::WListBox>(*this)) {
    QSignalBlocker block(l);
    l->clear();
  }
}
int ListBox::count() const {
  auto* l = widget_as<detail::WListBox>(*this);
  return l ? l->count() : 0;
}
WString ListBox::item(int index) const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || index < 0 || index >= l->count()) return {};
  return wfc_text(l->item(index)->text());
}
// The long is stored as a qlonglong under Qt::UserRole; item_data reads it back and gives 0 for an
// item with no stored data or a bad index.
void ListBox::set_item_data(int index, long data) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || index < 0 || index >= l->count()) return;
  l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}
long ListBox::item_data(int index) const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || index < 0 || index >= l->count()) return 0;
  return static_cast<long>(l->item(index)->data(Qt::UserRole).toLongLong());
}
// In single-selection mode, the answer is the row of the selected item, or -1 when nothing is
// selected. In other modes it is the current (focus) row, which need not be selected.
int ListBox::selected() const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return -1;
  if (l->selectionMode() == QAbstractItemView::SingleSelection) {
    auto items = l->selectedItems();
    return items.isEmpty() ? -1 : l->row(items.first());
  }
  return l->currentRow();
}
// Drops every other selection, then makes the row current, selected and scrolled into view. An
// out-of-range index leaves nothing selected and no current row.
void ListBox::set_selected(int index) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return;
  QSignalBlocker block(l);
  l->clearSelection();
  if (index >= 0 && index < l->count()) {
    l->setCurrentRow(index);
    l->item(index)->setSelected(true);
    l->scrollToItem(l->item(index));
  } else {
    l->setCurrentRow(-1);
  }
}
bool ListBox::is_selected(int index) const {
  auto* l = widget_as<detail::WListBox>(*this);
  return l && index >= 0 && index < l->count() && l->item(index)->isSelected();
}
// Changes one item without touching the others, for multi-select lists; index -1 applies on to
// every item, and any other out-of-range index is ignored.
void ListBox::set_selected(int index, bool on) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return;
  QSignalBlocker block(l);
  if (index == -1) {
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(on);
    return;
  }
  if (index >= 0 && index < l->count()) l->item(index)->setSelected(on);
}
int ListBox::selected_count() const {
  auto* l = widget_as<detail::WListBox>(*this);
  return l ? static_cast<int>(l->selectedItems().size()) : 0;
}
std::vector<int> ListBox::selected_indices() const {
  std::vector<int> v;
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return v;
  for (int i = 0; i < l->count(); ++i)
    if (l->item(i)->isSelected()) v.push_back(i);
  return v;
}
// The item a couple of pixels inside the viewport's top-left corner is the first visible row. When
// no item lies there, the vertical scroll bar's value is returned instead.
int ListBox::top_index() const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || l->count() == 0) return 0;
  QListWidgetItem* it = l->itemAt(2, 2);
  return it ? l->row(it) : l->verticalScrollBar()->value();
}
// Scrolls so that the row sits at the top of the view; an out-of-range index does nothing.
void ListBox::set_top_index(int index) {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l || index < 0 || index >= l->count()) return;
  l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}
// Searches forward from start (a negative start counts as 0) to the end without wrapping,
// case-insensitively on cp1252 bytes, and returns -1 when no item starts with text.
int ListBox::find_prefix(const WString& text, int start) const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return -1;
  for (int i = std::max(0, start); i < l->count(); ++i)
    if (starts_with_ignoring_case(to_cp1252(l->item(i)->text()), text.bytes())) return i;
  return -1;
}
// Same walk as find_prefix, but the whole item must equal text, ignoring case.
int ListBox::find_exact(const WString& text, int start) const {
  auto* l = widget_as<detail::WListBox>(*this);
  if (!l) return -1;
  for (int i = std::max(0, start); i < l->count(); ++i)
    if (compare_ignoring_case(to_cp1252(l->item(i)->text()), text.bytes()) == 0) return i;
  return -1;
}
bool ListBox::sorted() const {
  auto* l = widget_as<detail::WListBox>(*this);
  return l && l->sorted;
}

// ---- ComboBox ----

int ComboBox::add(const WString& text) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return -1;
  // The position is chosen here, then insert does the work, so a sorted add keeps the edit text
  // and selection behaviour of insert.
  const int at = c->sorted ? sorted_insert_position(lines_of(c), text.bytes()) : c->count();
  return insert(at, text);
}
int ComboBox::insert(int index, const WString& text) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return -1;
  if (index < 0 || index > c->count()) index = c->count();
  QSignalBlocker block(c);
  // Inserting into an empty box makes the new item current and can overwrite the edit field, so
  // its text is saved here and put back after the insert.
  const QString keep = c->isEditable() ? c->lineEdit()->text() : QString();
  // This must be read before insertItem, since afterwards the first item may already be current.
  const bool had_selection = c->currentIndex() >= 0;
  c->insertItem(index, qt_text(text));
  // Adding an entry never selects it, as the combo box control leaves the selection alone.
  if (!had_selection) c->setCurrentIndex(-1);
  if (c->isEditable()) c->lineEdit()->setText(keep);
  return index;
}
void ComboBox::remove(int index) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c || index < 0 || index >= c->count()) return;
  QSignalBlocker block(c);
  c->removeItem(index);
}
void ComboBox::replace(int index, const WString& text) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c || index < 0 || index >= c->count()) return;
  QSignalBlocker block(c);
  c->setItemText(index, qt_text(text));
}
// The edit field is emptied explicitly as well, so the box ends with neither items nor leftover
// text.
void ComboBox::clear() {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return;
  QSignalBlocker block(c);
  c->clear();
  if (c->isEditable()) c->lineEdit()->clear();
}
int ComboBox::count() const {
  auto* c = widget_as<detail::WComboBox>(*this);
  return c ? c->count() : 0;
}
WString ComboBox::item(int index) const {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c || index < 0 || index >= c->count()) return {};
  return wfc_text(c->itemText(index));
}
int ComboBox::selected() const {
  auto* c = widget_as<detail::WComboBox>(*this);
  return c ? c->currentIndex() : -1;
}
// Any index outside 0..count-1 clears the selection (current index -1).
void ComboBox::set_selected(int index) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return;
  QSignalBlocker block(c);
  c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}
// For an editable box, this is the typed text, which need not match any item; for a drop-down
// list, it is the current item's text, empty when nothing is selected.
WString ComboBox::edit_text() const {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return {};
  return wfc_text(c->isEditable() ? c->lineEdit()->text() : c->currentText());
}
// Ignored for drop-down lists, which have no edit field.
void ComboBox::set_edit_text(const WString& text) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c || !c->isEditable()) return;
  QSignalBlocker block(c);
  c->lineEdit()->setText(qt_text(text));
}
// A limit of 0 or less means the largest length, 32767; only editable boxes take a limit.
void ComboBox::set_limit(int n) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (c && c->isEditable()) c->lineEdit()->setMaxLength(n > 0 ? n : 32767);
}
void ComboBox::set_sorted(bool on) {
  if (auto* c = widget_as<detail::WComboBox>(*this)) c->sorted = on;
}
bool ComboBox::sorted() const {
  auto* c = widget_as<detail::WComboBox>(*this);
  return c && c->sorted;
}
void ComboBox::show_drop_down(bool open) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return;
  if (open)
    c->showPopup();
  else
    c->hidePopup();
}
bool ComboBox::drop_down_shown() const {
  auto* c = widget_as<detail::WComboBox>(*this);
  return c && c->shown;
}
// Pixels are turned into a count of visible rows, each taken as the font height plus 2, with at
// least one row. Example: a 14-pixel font gives 16-pixel rows, so 100 pixels shows 6 items and 10
// pixels still shows 1.
void ComboBox::set_drop_height(int pixels) {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return;
  const int line = std::max(1, c->fontMetrics().height() + 2);
  c->setMaxVisibleItems(std::max(1, pixels / line));
}
// Same forward, non-wrapping, case-insensitive search as ListBox::find_prefix, over the combo
// box's items.
int ComboBox::find_prefix(const WString& text, int start) const {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return -1;
  for (int i = std::max(0, start); i < c->count(); ++i)
    if (starts_with_ignoring_case(to_cp1252(c->itemText(i)), text.bytes())) return i;
  return -1;
}
int ComboBox::find_exact(const WString& text, int start) const {
  auto* c = widget_as<detail::WComboBox>(*this);
  if (!c) return -1;
  for (int i = std::max(0, start); i < c->count(); ++i)
    if (compare_ignoring_case(to_cp1252(c->itemText(i)), text.bytes()) == 0) return i;
  return -1;
}

// ---- ListView ----

void ListView::add_column(const WString& title, int width, Align align) {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t) return;
  // The new column's index is the old column count; raising the count by one appends it.
  const int n = t->columnCount();
  t->setColumnCount(n + 1);
  QTreeWidgetItem* h = t->headerItem();
  h->setText(n, qt_text(title));
  // Align::center and Align::right map to their Qt alignments, and anything else is left-aligned.
  Qt::Alignment a = align == Align::center ? Qt::AlignHCenter : align == Align::right ? Qt::AlignRight : Qt::AlignLeft;
  h->setTextAlignment(n, a | Qt::AlignVCenter);
  // The alignment is kept as a dynamic property named by column index (for example "wfc_align2"),
  // because the header alignment does not carry over to row cells; add_row reads it back.
  t->setProperty(("wfc_align" + std::to_string(n)).c_str(), static_cast<int>(a));
  t->setColumnWidth(n, width);
}
int ListView::column_count() const {
  auto* t = widget_as<QTreeWidget>(*this);
  return t ? t->columnCount() : 0;
}
// Cells beyond the column count are dropped and missing cells stay empty. The return value is the
// new row's index, the last top-level row.
int ListView::add_row(const std::vector<WString>& cells) {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t) return -1;
  auto* it = new QTreeWidgetItem();
  for (int i = 0; i < static_cast<int>(cells.size()) && i < t->columnCount(); ++i) {
    it->setText(i, qt_text(cells[static_cast<size_t>(i)]));
    QVariant a = t->property(("wfc_align" + std::to_string(i)).c_str());
    // Columns not made through add_column have no property, and their cells keep the default
    // alignment.
    if (a.isValid()) it->setTextAlignment(i, Qt::Alignment(a.toInt()) | Qt::AlignVCenter);
  }
  QSignalBlocker block(t);
  t->addTopLevelItem(it);
  return t->topLevelItemCount() - 1;
}
// Only the row is range-checked here; the cell keeps whatever alignment add_row gave it.
void ListView::set_cell(int row, int column, const WString& text) {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return;
  t->topLevelItem(row)->setText(column, qt_text(text));
}
WString ListView::cell(int row, int column) const {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return {};
  return wfc_text(t->topLevelItem(row)->text(column));
}
int ListView::row_count() const {
  auto* t = widget_as<QTreeWidget>(*this);
  return t ? t->topLevelItemCount() : 0;
}
// takeTopLevelItem detaches the row and the delete frees it; an out-of-range row is ignored.
void ListView::remove_row(int row) {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t || row < 0 || row >= t->topLevelItemCount()) return;
  QSignalBlocker block(t);
  delete t->takeTopLevelItem(row);
}
void ListView::clear() {
  if (auto* t = widget_as<QTreeWidget>(*this)) {
    QSignalBlocker block(t);
    t->clear();
  }
}
// The index of the first selected item among the top-level rows, or -1 when nothing is selected.
int ListView::selected() const {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t) return -1;
  auto items = t->selectedItems();
  return items.isEmpty() ? -1 : t->indexOfTopLevelItem(items.first());
}
// An out-of-range row leaves nothing selected and does not change the current item.
void ListView::set_selected(int row) {
  auto* t = widget_as<QTreeWidget>(*this);
  if (!t) return;
  QSignalBlocker block(t);
  t->clearSelection();
  if (row >= 0 && row < t->topLevelItemCount()) {
    t->setCurrentItem(t->topLevelItem(row));
    t->topLevelItem(row)->setSelected(true);
  }
}

// ---- Grid ----

namespace {
// Cells that were never set have no item, so one is made on demand and handed to the table with
// setItem.
QTableWidgetItem* cell_item(QTableWidget* g, int row, int column) {
  QTableWidgetItem* it = g->item(row, column);
  if (!it) {
    it = new QTableWidgetItem();
    g->setItem(row, column, it);
  }
  return it;
}
}  // namespace

// Negative counts are clamped to 0.
void Grid::set_columns(int n) {
  if (auto* g = widget_as<QTableWidget>(*this)) g->setColumnCount(std::max(0, n));
}
int Grid::columns() const {
  auto* g = widget_as<QTableWidget>(*this);
  return g ? g->columnCount() : 0;
}
// Shrinking the count drops the rows past the new end; signals stay blocked while that happens.
void Grid::set_rows(int n) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return;
  QSignalBlocker block(g);
  g->setRowCount(std::max(0, n));
}
// When on, editing starts on a double click, on the platform's edit key, or on any typed key; when
// off, cells cannot be edited in place.
void Grid::set_editable(bool on) {
  if (auto* g = widget_as<QTableWidget>(*this))
    g->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}
int Grid::rows() const {
  auto* g = widget_as<QTableWidget>(*this);
  return g ? g->rowCount() : 0;
}
// A header item is created the first time a column gets a title.
void Grid::set_header(int column, const WString& text) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || column < 0 || column >= g->columnCount()) return;
  QTableWidgetItem* h = g->horizontalHeaderItem(column);
  if (!h) {
    h = new QTableWidgetItem();
    g->setHorizontalHeaderItem(column, h);
  }
  h->setText(qt_text(text));
}
// Empty for an out-of-range column or one whose header was never set.
WString Grid::header(int column) const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || column < 0 || column >= g->columnCount() || !g->horizontalHeaderItem(column)) return {};
  return wfc_text(g->horizontalHeaderItem(column)->text());
}
void Grid::set_column_width(int column, int pixels) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return;
  // A narrow column (a mark beside a name) keeps the width asked for, below the style's usual least.
  QHeaderView* h = g->horizontalHeader();
  // Example: with a least section size of 20 and a request for 8, the least becomes 8 and the
  // column gets 8. The least applies to every column of the header and is never raised again here.
  // A negative width sets the column to 0 without touching it.
  if (pixels >= 0 && pixels < h->minimumSectionSize()) h->setMinimumSectionSize(pixels);
  g->setColumnWidth(column, std::max(0, pixels));
}
int Grid::column_width(int column) const {
  auto* g = widget_as<QTableWidget>(*this);
  return g ? g->columnWidth(column) : 0;
}
// Both coordinates are checked before cell_item, which would otherwise create an item outside the
// table.
void Grid::set_cell(int row, int column, const WString& text) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || row < 0 || column < 0 || row >= g->rowCount() || column >= g->columnCount()) return;
  cell_item(g, row, column)->setText(qt_text(text));
}
// item() gives null for cells never set and for out-of-range coordinates, and both give an empty
// string.
WString Grid::cell(int row, int column) const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || !g->item(row, column)) return {};
  return wfc_text(g->item(row, column)->text());
}
// Sets the default height that rows take unless they were sized one by one; at least 1 pixel.
void Grid::set_row_height(int pixels) {
  if (auto* g = widget_as<QTableWidget>(*this)) g->verticalHeader()->setDefaultSectionSize(std::max(1, pixels));
}
void Grid::set_header_height(int pixels) {
  if (auto* g = widget_as<QTableWidget>(*this)) g->horizontalHeader()->setFixedHeight(std::max(1, pixels));
}
// Selects the whole row after clearing any other selection; an out-of-range row just clears.
void Grid::highlight_row(int row) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return;
  QSignalBlocker block(g);
  g->clearSelection();
  if (row >= 0 && row < g->rowCount()) g->selectRow(row);
}
// selectedRows lists only rows whose every column is selected, and the first of them is reported;
// -1 when there is none.
int Grid::highlighted_row() const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return -1;
  auto rows = g->selectionModel() ? g->selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}
// The row at the viewport's top edge; rowAt gives -1 when no row is there, which is reported as 0.
int Grid::top_row() const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || g->rowCount() == 0) return 0;
  const int r = g->rowAt(0);
  return r < 0 ? 0 : r;
}
// A model index needs a column, so a grid without columns does not scroll.
void Grid::set_top_row(int row) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || row < 0 || row >= g->rowCount() || g->columnCount() == 0) return;
  g->scrollTo(g->model()->index(row, 0), QAbstractItemView::PositionAtTop);
}
// Pairs with resume_redraw. The flag does not nest: one resume undoes any number of suspends.
void Grid::suspend_redraw() {
  if (auto* g = widget_as<QTableWidget>(*this)) g->setUpdatesEnabled(false);
}
void Grid::resume_redraw() {
  if (auto* g = widget_as<QTableWidget>(*this)) {
    // Re-enabling updates alone does not repaint what changed meanwhile, so the whole viewport is
    // scheduled for repainting.
    g->setUpdatesEnabled(true);
    g->viewport()->update();
  }
}
void Grid::set_row_labels(bool on) {
  if (auto* g = widget_as<QTableWidget>(*this)) g->verticalHeader()->setVisible(on);
}
void Grid::set_row_label(int row, const WString& text) {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g || row < 0 || row >= g->rowCount()) return;
  QTableWidgetItem* h = g->verticalHeaderItem(row);
  if (!h) {
    h = new QTableWidgetItem();
    g->setVerticalHeaderItem(row, h);
  }
  h->setText(qt_text(text));
}
// y is in the table widget's own coordinates, header and frame included, and is mapped into the
// viewport before rowAt. A point above the rows maps to a negative y and gives -1.
int Grid::row_at(int y) const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return -1;
  return g->rowAt(g->viewport()->mapFrom(g, QPoint(0, y)).y());
}
// Same mapping as row_at, for x and columns.
int Grid::column_at(int x) const {
  auto* g = widget_as<QTableWidget>(*this);
  if (!g) return -1;
  return g->columnAt(g->viewport()->mapFrom(g, QPoint(x, 0)).x());
}

// ---- PictureBox ----

void PictureBox::set_picture(int resource) {
  auto* p = widget_as<detail::WPictureBox>(*this);
  if (!p) return;
  // The resource bitmap replaces the current picture, and update schedules a repaint.
  p->picture = detail::bitmap_resource(resource);
  p->update();
}
// When the file cannot be read as an image, false is returned and the current picture stays.
bool PictureBox::load_file(const std::string& path) {
  auto* p = widget_as<detail::WPictureBox>(*this);
  if (!p) return false;
  QImage img(wfc::qt_path(path));
  if (img.isNull()) return false;
  p->picture = img;
  p->update();
  return true;
}
// argb is row-major and must hold at least width*height values; any extra are ignored. Example:
// width 2, height 3 needs 6 values, and row 1 starts at argb[2].
void PictureBox::set_pixels(int width, int height, const std::vector<std::uint32_t>& argb) {
  auto* p = widget_as<detail::WPictureBox>(*this);
  if (!p || width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return;
  QImage img(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    std::copy_n(argb.data() + static_cast<size_t>(y) * width, width, reinterpret_cast<std::uint32_t*>(img.scanLine(y)));
  p->picture = img;
  p->update();
}
void PictureBox::clear() {
  if (auto* p = widget_as<detail::WPictureBox>(*this)) {
    // A null image makes has_picture false and picture_size empty.
    p->picture = QImage();
    p->update();
  }
}
void PictureBox::set_scaled(bool on) {
  if (auto* p = widget_as<detail::WPictureBox>(*this)) {
    p->scaled = on;
    p->update();
  }
}
Size PictureBox::picture_size() const {
  auto* p = widget_as<detail::WPictureBox>(*this);
  if (!p || p->picture.isNull()) return {};
  return {p->picture.width(), p->picture.height()};
}
bool PictureBox::has_picture() const {
  auto* p = widget_as<detail::WPictureBox>(*this);
  return p && !p->picture.isNull();
}

// ---- ClipControl ----

namespace {
// Null when the control is not a clip widget or that widget has no player.
media::ClipPlayer* clip_player(const Control& c) {
  auto* w = widget_as<detail::WClip>(c);
  return w ? w->player() : nullptr;
}
}  // namespace

// On failure the stored path is cleared; on success it is taken from the player's path() rather
// than from the argument.
bool ClipControl::open(const std::string& path) {
  media::ClipPlayer* p = clip_player(*this);
  if (!p || !p->open(path)) {
    path_.clear();
    return false;
  }
  path_ = p->path();
  return true;
}
bool ClipControl::play(bool repeat) {
  auto* p = clip_player(*this);
  // repeat is passed to the player as 0, and a single play as 1.
  return p && p->play(repeat ? 0 : 1);
}
void ClipControl::stop() {
  // stop is only called on a player that reports it is playing.
  if (auto* p = clip_player(*this); p && p->playing()) p->stop();
}
void ClipControl::close_clip() {
  if (auto* p = clip_player(*this)) p->close_clip();
  // The stored path is cleared even when the control has no player.
  path_.clear();
}
bool ClipControl::playing() const {
  auto* p = clip_player(*this);
  return p && p->playing();
}

}  // namespace wfc
