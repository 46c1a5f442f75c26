#include "platform/wfc/print.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/gdi/qt_image.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace {

QWidget* owner_widget(Form* owner) { return owner ? static_cast<QWidget*>(owner->native()) : nullptr; }

bool have_printer() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

int thousandths(double inches) { return static_cast<int>(inches * 1000.0 + 0.5); }

PageSetup setup_of(const QPrinter& p) {
  QPageLayout l = p.pageLayout();
  PageSetup s;
  const QSizeF paper = l.fullRect(QPageLayout::Inch).size();
  const QMarginsF m = l.margins(QPageLayout::Inch);
  s.paper_width = thousandths(paper.width());
  s.paper_height = thousandths(paper.height());
  s.margin_left = thousandths(m.left());
  s.margin_top = thousandths(m.top());
  s.margin_right = thousandths(m.right());
  s.margin_bottom = thousandths(m.bottom());
  s.landscape = l.orientation() == QPageLayout::Landscape;
  return s;
}

void apply_setup(QPrinter& p, const PageSetup& s) {
  p.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  p.setPageMargins(QMarginsF(s.margin_left / 1000.0, s.margin_top / 1000.0, s.margin_right / 1000.0,
                             s.margin_bottom / 1000.0),
                   QPageLayout::Inch);
}

// The dialog asks whether to replace an existing output file as its Print button is pressed, and then
// accepts: a file of the open document is refused before that, and the dialog stays for another name. Where
// the dialog is not built as expected, the check after it returns still refuses the file.
void refuse_own_files_before_the_dialog_asks(QPrintDialog& dlg, QCheckBox* to_file) {
  auto* buttons = dlg.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!buttons || !file || dlg.metaObject()->indexOfMethod("_q_checkFields()") < 0) return;
  QObject::disconnect(buttons, SIGNAL(accepted()), &dlg, nullptr);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&dlg, file, to_file] {
    if (!to_file->isChecked() && file->isEnabled() && !file->text().isEmpty() &&
        refuse_open_document_file(path_from_qt(file->text())))
      return;
    QMetaObject::invokeMethod(&dlg, "_q_checkFields");
  });
}

}  // namespace

PageSetup default_page_setup() {
  if (scripted_mode() || !have_printer()) {
    // Without a printer the pages go to a PDF of the default paper with one-inch margins.
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    return setup_of(p);
  }
  QPrinter p(QPrinter::HighResolution);
  return setup_of(p);
}

bool page_setup_dialog(PageSetup& setup, Form* owner) {
  const AskingTheUser asked;
  if (ScriptedMode* scripted = scripted_mode()) return scripted->page_setup_answer();
  QPrinter p(QPrinter::HighResolution);
  if (!have_printer()) p.setOutputFormat(QPrinter::PdfFormat);
  apply_setup(p, setup);
  QPageSetupDialog dlg(&p, owner_widget(owner));
  if (dlg.exec() != QDialog::Accepted) return false;
  setup = setup_of(p);
  return true;
}

struct Printer::Impl {
  QPrinter printer{QPrinter::HighResolution};
  QPainter* painter = nullptr;
  int pages = 0;
  std::string pdf_path;
};

Printer::Printer() : impl_(std::make_unique<Impl>()) {
  if (!have_printer()) impl_->printer.setOutputFormat(QPrinter::PdfFormat);
}

Printer::~Printer() {
  if (impl_->painter) end_document();
}

void Printer::set_pdf_output(const std::string& path) {
  impl_->pdf_path = path;
  impl_->printer.setOutputFormat(QPrinter::PdfFormat);
  impl_->printer.setOutputFileName(wfc::qt_path(path));
}

void Printer::set_resolution(int dpi) {
  if (dpi > 0 && !impl_->painter) impl_->printer.setResolution(dpi);
}

void Printer::set_copy_count(int copies) { impl_->printer.setCopyCount(std::max(1, copies)); }

void Printer::apply_page_setup(const PageSetup& setup) {
  if (!impl_->painter) apply_setup(impl_->printer, setup);
}

void Printer::set_landscape(bool on) {
  impl_->printer.setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool Printer::run_dialog(PrintChoice& choice, Form* owner) {
  const AskingTheUser asked;
  QPrinter& p = impl_->printer;
  if (ScriptedMode* scripted = scripted_mode()) {
    for (;;) {
      PrintAnswer a;
      if (!scripted->print_answer(choice.caption, a)) return false;
      // The dialog's own output file is a write like any other: a file of the open document is refused
      // before anything is asked or written, and the dialog comes back for another.
      if (!a.pdf_path.empty() && !a.print_to_file && refuse_open_document_file(a.pdf_path)) continue;
      if (a.from_page > 0) choice.from_page = a.from_page;
      if (a.to_page > 0) choice.to_page = a.to_page;
      choice.copies = std::max(1, a.copies);
      choice.print_to_file = a.print_to_file;
      if (!a.pdf_path.empty()) {
        choice.pdf_path = a.pdf_path;
        set_pdf_output(a.pdf_path);
      }
      p.setCopyCount(choice.copies);
      return true;
    }
  }
  p.setFromTo(std::max(choice.min_page, choice.from_page), std::min(choice.max_page, choice.to_page));
  p.setCopyCount(std::max(1, choice.copies));
  QPrintDialog dlg(&p, owner_widget(owner));
  if (!choice.caption.empty()) dlg.setWindowTitle(QString::fromStdString(choice.caption));
  // Our own box rather than the dialog's output file: a picture or text file is named once, in the
  // caller's save dialog, with its own extension and filters.
  auto* to_file = new QCheckBox(QStringLiteral("Print to file"), &dlg);
  to_file->setObjectName(QStringLiteral("print_to_file"));
  to_file->setChecked(choice.print_to_file);
  if (auto* box = qobject_cast<QBoxLayout*>(dlg.layout())) {
    box->insertWidget(std::max(0, box->count() - 1), to_file);
  } else if (dlg.layout()) {
    dlg.layout()->addWidget(to_file);
  }
  refuse_own_files_before_the_dialog_asks(dlg, to_file);
  dlg.setMinMax(choice.min_page, choice.max_page);
  dlg.setOption(QAbstractPrintDialog::PrintSelection, choice.selection_enabled);
  dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
  dlg.setOption(QAbstractPrintDialog::PrintPageRange, choice.max_page > choice.min_page);
  if (dlg.exec() != QDialog::Accepted) return false;
  if (p.printRange() == QPrinter::PageRange) {
    choice.from_page = p.fromPage();
    choice.to_page = p.toPage();
  } else {
    choice.from_page = choice.min_page;
    choice.to_page = choice.max_page;
  }
  choice.copies = p.copyCount();
  choice.print_to_file = to_file->isChecked();
  const QString out = p.outputFileName();
  if (choice.print_to_file || out.isEmpty() || QFileInfo(out).isDir()) {
    // Nothing printed goes to the dialog's file (it may show only a folder): a PDF is named by the
    // document when it starts.
    p.setOutputFileName(QString());
  } else if (p.outputFormat() == QPrinter::PdfFormat) {
    // The dialog's own output file is a write like any other: a file of the open game, board or set is
    // refused by its final name, and nothing is printed.
    const std::string pdf = wfc::path_from_qt(out);
    if (refuse_open_document_file(pdf)) {
      p.setOutputFileName(QString());
      impl_->pdf_path.clear();
      return false;
    }
    choice.pdf_path = pdf;
  }
  return true;
}

bool Printer::begin_document(const WString& title) {
  if (impl_->painter) return false;
  QPrinter& p = impl_->printer;
  p.setDocName(from_cp1252(title.bytes()));
  if (p.outputFormat() == QPrinter::PdfFormat && p.outputFileName().isEmpty()) {
    // No printer and no file chosen: the pages go to a PDF in the home folder, named after the document.
    QString name = from_cp1252(title.bytes()).trimmed();
    name.replace('/', '_');
    if (name.isEmpty()) name = QStringLiteral("printout");
    p.setOutputFileName(QDir::home().filePath(name + ".pdf"));
  }
  auto* painter = new QPainter();
  if (!painter->begin(&p)) {
    delete painter;
    return false;
  }
  impl_->painter = painter;
  impl_->pages = 1;
  return true;
}

bool Printer::new_page() {
  if (!impl_->painter) return false;
  if (!impl_->printer.newPage()) return false;
  ++impl_->pages;
  return true;
}

bool Printer::end_document() {
  if (!impl_->painter) return false;
  const bool ok = impl_->painter->end();
  delete impl_->painter;
  impl_->painter = nullptr;
  return ok;
}

bool Printer::printing() const { return impl_->painter != nullptr; }
int Printer::pages() const { return impl_->pages; }

int Printer::page_width() const { return impl_->printer.pageLayout().paintRectPixels(impl_->printer.resolution()).width(); }
int Printer::page_height() const {
  return impl_->printer.pageLayout().paintRectPixels(impl_->printer.resolution()).height();
}
int Printer::dpi_x() const { return impl_->printer.logicalDpiX(); }
int Printer::dpi_y() const { return impl_->printer.logicalDpiY(); }

void Printer::draw_text(int x, int y, const WString& text, const std::string& font, Color color) {
  QPainter* p = impl_->painter;
  if (!p) return;
  QFont f = detail::font_from_spec(font);
  // Font specs are sized for a 96 pixels-per-inch screen; the printer has its own resolution.
  f.setPixelSize(std::max(1, f.pixelSize() * dpi_y() / 96));
  p->setFont(f);
  p->setPen(detail::to_qcolor(color));
  p->drawText(QPoint(x, y + QFontMetrics(f, &impl_->printer).ascent()), from_cp1252(text.bytes()));
}

void Printer::draw_line(int x1, int y1, int x2, int y2, int width, Color color) {
  QPainter* p = impl_->painter;
  if (!p) return;
  p->setPen(QPen(detail::to_qcolor(color), std::max(1, width)));
  p->drawLine(x1, y1, x2, y2);
}

void Printer::fill_rect(const Rect& r, Color color) {
  if (QPainter* p = impl_->painter) p->fillRect(QRect(r.x, r.y, r.width, r.height), detail::to_qcolor(color));
}

bool Printer::draw_image_file(const std::string& path, const Rect& r) {
  QPainter* p = impl_->painter;
  if (!p) return false;
  QImage img(wfc::qt_path(path));
  if (img.isNull()) return false;
  p->drawImage(QRect(r.x, r.y, r.width, r.height), img);
  return true;
}

void Printer::draw_text_device(int x, int y, const WString& text, const std::string& font, Color color) {
  QPainter* p = impl_->painter;
  if (!p) return;
  QFont f = detail::font_from_spec(font);
  f.setPixelSize(std::max(1, f.pixelSize()));
  p->setFont(f);
  p->setPen(detail::to_qcolor(color));
  p->drawText(QPoint(x, y + QFontMetrics(f, &impl_->printer).ascent()), from_cp1252(text.bytes()));
}

bool Printer::draw_bitmap(const gdi::Bitmap& bitmap, const gdi::Rect& source, const Rect& r) {
  QPainter* p = impl_->painter;
  if (!p || bitmap.empty() || source.empty() || r.width <= 0 || r.height <= 0) return false;
  const QImage img = gdi::view_qimage(bitmap);
  p->drawImage(QRect(r.x, r.y, r.width, r.height), img,
               QRect(source.left, source.top, source.width(), source.height()));
  return true;
}

void* Printer::native_printer() const { return &impl_->printer; }
void* Printer::native_painter() const { return impl_->painter; }

}  // namespace wfc
