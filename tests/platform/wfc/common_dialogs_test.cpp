// Colour, font, page-setup and print dialogs answered by the scripted mode; printing to PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/open_document.h"
#include "platform/base/system_path.h"
#include "platform/testing/script.h"
#include "platform/wfc/common_dialogs.h"
#include "platform/wfc/print.h"
#include "tests/support/test_output.h"

namespace wfc {
namespace {

using testing::Script;

TEST(ColorDialog, AnswerReplacesTheColourAndCancelKeepsIt) {
  Script s;
  s.answer_color(rgb(1, 2, 3)).cancel_color();
  ColorChoice c;
  c.color = rgb(9, 9, 9);
  c.full_open = true;
  EXPECT_TRUE(choose_color(c));
  EXPECT_EQ(c.color, rgb(1, 2, 3));
  c.color = rgb(7, 7, 7);
  EXPECT_FALSE(choose_color(c));
  EXPECT_EQ(c.color, rgb(7, 7, 7));
  EXPECT_TRUE(s.all_answers_used());
}

TEST(FontDialog, AnswerGivesFontAndColour) {
  Script s;
  s.answer_font("10.Arial.Bold", rgb(200, 0, 0)).cancel_font().answer_font("9.Arial", rgb(1, 1, 1));
  FontChoice f{"8.MS Sans Serif", rgb(0, 0, 0)};
  EXPECT_TRUE(choose_font(f));
  EXPECT_EQ(f.font, "10.Arial.Bold");
  EXPECT_EQ(f.color, rgb(200, 0, 0));
  EXPECT_FALSE(choose_font(f));
  EXPECT_EQ(f.font, "10.Arial.Bold");
  // Without the colour part the colour stays.
  f.with_color = false;
  EXPECT_TRUE(choose_font(f));
  EXPECT_EQ(f.font, "9.Arial");
  EXPECT_EQ(f.color, rgb(200, 0, 0));
}

TEST(PageSetup, DefaultPageHasPaperAndMarginsAndTheDialogIsScripted) {
  Script s;
  PageSetup p = default_page_setup();
  EXPECT_GT(p.paper_width, 5000);
  EXPECT_GT(p.paper_height, p.paper_width);
  EXPECT_GT(p.margin_left, 0);
  EXPECT_LT(p.margin_left + p.margin_right, p.paper_width);
  s.answer_page_setup(true).answer_page_setup(false);
  EXPECT_TRUE(page_setup_dialog(p));
  EXPECT_FALSE(page_setup_dialog(p));
}

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Printer, PrintsPagesToAPdfWithoutAPrinter) {
  const auto pdf = kvr_test::output_dir() / "printer_two_pages.pdf";
  std::filesystem::remove(pdf);
  Script s;
  testing::PrintAnswer a;
  a.pdf_path = pdf.string();
  a.copies = 2;
  a.from_page = 2;
  a.to_page = 3;
  s.answer_print(a).cancel_print();
  Printer printer;
  PrintChoice choice;  // pages 1 to 5, all of them, once
  choice.max_page = 5;
  choice.to_page = 5;
  ASSERT_TRUE(printer.run_dialog(choice));
  EXPECT_EQ(choice.from_page, 2);
  EXPECT_EQ(choice.to_page, 3);
  EXPECT_EQ(choice.copies, 2);
  EXPECT_EQ(choice.pdf_path, pdf.string());
  ASSERT_TRUE(printer.begin_document("Board"));
  EXPECT_TRUE(printer.printing());
  EXPECT_GT(printer.page_width(), 1000);
  EXPECT_GT(printer.dpi_x(), 96);
  printer.draw_text(100, 100, "Page one", "12.Times New Roman.Bold", rgb(0, 0, 0));
  printer.fill_rect({100, 300, 500, 200}, rgb(0, 128, 0));
  ASSERT_TRUE(printer.new_page());
  printer.draw_line(0, 0, printer.page_width(), printer.page_height(), 3, rgb(255, 0, 0));
  ASSERT_TRUE(printer.end_document());
  EXPECT_EQ(printer.pages(), 2);
  const std::string bytes = read_all(pdf);
  ASSERT_GT(bytes.size(), 100u);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
  // A second print dialog cancelled leaves nothing to print.
  Printer other;
  PrintChoice c2;
  EXPECT_FALSE(other.run_dialog(c2));
}

// A printout laid out in pixels of its own resolution: bitmaps stretched from a part of them, text sized in
// device pixels; one copy from the device however many the dialog asked for.
TEST(Printer, DrawsBitmapsAndDeviceSizedTextAtAChosenResolution) {
  const auto pdf = kvr_test::output_dir() / "printer_bitmap_page.pdf";
  std::filesystem::remove(pdf);
  Script s;
  testing::PrintAnswer a;
  a.pdf_path = pdf.string();
  a.copies = 3;
  s.answer_print(a);
  Printer printer;
  PrintChoice choice;
  ASSERT_TRUE(printer.run_dialog(choice));
  EXPECT_EQ(choice.copies, 3);
  EXPECT_FALSE(choice.print_to_file);
  printer.set_resolution(300);
  printer.set_copy_count(1);
  // The printable area is the one the page setup reported.
  const PageSetup page = default_page_setup();
  printer.apply_page_setup(page);
  gdi::Bitmap b;
  ASSERT_TRUE(b.create(40, 20, 24));
  b.fill(gdi::rgb(0, 0, 200));
  EXPECT_FALSE(printer.draw_bitmap(b, gdi::Rect{0, 0, 40, 20}, {0, 0, 100, 100}));  // no document yet
  ASSERT_TRUE(printer.begin_document("Bitmap"));
  EXPECT_EQ(printer.dpi_x(), 300);
  EXPECT_NEAR(printer.page_width(), (page.paper_width - page.margin_left - page.margin_right) * 300 / 1000, 2);
  EXPECT_NEAR(printer.page_height(), (page.paper_height - page.margin_top - page.margin_bottom) * 300 / 1000, 2);
  EXPECT_TRUE(printer.draw_bitmap(b, gdi::Rect{10, 0, 30, 20}, {100, 100, 400, 300}));
  EXPECT_FALSE(printer.draw_bitmap(b, gdi::Rect{0, 0, 0, 0}, {100, 100, 400, 300}));
  printer.draw_text_device(100, 500, "Class List", "36.Courier New.Bold", rgb(0, 0, 0));
  ASSERT_TRUE(printer.end_document());
  const std::string bytes = read_all(pdf);
  EXPECT_EQ(bytes.substr(0, 4), "%PDF");
  EXPECT_EQ(printer.pages(), 1);
}

// The dialog's "print to file" box: the caller writes its own file, and the printer is told nothing.
TEST(Printer, PrintToFileLeavesThePrinterWithoutAFile) {
  Script s;
  testing::PrintAnswer a;
  a.print_to_file = true;
  s.answer_print(a);
  Printer printer;
  PrintChoice choice;
  ASSERT_TRUE(printer.run_dialog(choice));
  EXPECT_TRUE(choice.print_to_file);
  EXPECT_TRUE(choice.pdf_path.empty());
}

// The real dialog, as a user meets it: its title is the caller's, and "Print to file" is a box of its own,
// so that the caller's save dialog is the only place a BMP or TXT file is named.
TEST(Printer, TheRealDialogCarriesTheCaptionAndAPrintToFileBox) {
  // Out of strict mode for the real dialog; the timer below answers it, so nothing waits for a person.
  const bool was_strict = testing::strict();
  testing::set_strict(false);
  struct Restore {
    bool on;
    ~Restore() { testing::set_strict(on); }
  } restore{was_strict};
  for (bool tick : {true, false}) {
    Printer printer;
    PrintChoice choice;
    choice.caption = "Print Job Setup";
    choice.max_page = 3;
    choice.to_page = 3;
    QString title;
    bool found_box = false;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      title = dlg->windowTitle();
      auto* box = dlg->findChild<QCheckBox*>(QStringLiteral("print_to_file"));
      found_box = box && box->isVisible();
      if (tick) {
        dlg->grab().save(QString::fromStdString((kvr_test::output_dir() / "print_job_setup.png").string()));
      }
      if (box) box->setChecked(tick);
      dlg->accept();
    });
    ASSERT_TRUE(printer.run_dialog(choice));
    EXPECT_EQ(title.toStdString(), "Print Job Setup");
    EXPECT_TRUE(found_box);
    EXPECT_EQ(choice.print_to_file, tick);
    if (tick) {
      EXPECT_TRUE(choice.pdf_path.empty());
    }
  }
}

// The real dialog's own output file set on a file of the open document (one that exists, which the dialog
// would ask about replacing): Print is refused with the box naming it before the dialog asks anything, and
// the dialog stays; the next file chosen there is where the pages go. The file stays as it was.
TEST(Printer, TheRealDialogRefusesAnOpenDocumentsFileBeforeItAsks) {
  const bool was_strict = testing::strict();
  testing::set_strict(false);
  struct Restore {
    bool on;
    ~Restore() {
      testing::set_strict(on);
      set_open_document("the open test game", {});
    }
  } restore{was_strict};
  const auto folder = kvr_test::output_dir() / "print_own_file";
  std::filesystem::create_directories(folder);
  const std::string game = (folder / "GAME.OPS").string(), other = (folder / "printout.pdf").string();
  std::filesystem::remove(other);
  { std::ofstream(game, std::ios::binary) << "the game"; }
  set_open_document("the open test game", [game] { return std::vector<std::string>{game}; });

  Printer printer;
  PrintChoice choice;
  choice.caption = "Print Job Setup";
  QStringList shown;  // the boxes over the dialog, by caption and text
  bool stayed = false;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dlg->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(printers && file && buttons);
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    file->setText(qt_path(game));
    QTimer::singleShot(0, [&, dlg, file, buttons] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown << box->windowTitle() + ": " + box->text();
        box->close();
      }
      QTimer::singleShot(0, [&, dlg, file, buttons] {
        stayed = dlg->isVisible();
        file->setText(qt_path(other));
        buttons->button(QDialogButtonBox::Ok)->click();
      });
    });
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(printer.run_dialog(choice));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("File In Use: GAME.OPS is a file of the open test game"))
      << shown[0].toStdString();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(choice.pdf_path, other);
  EXPECT_EQ(read_all(game), "the game");
}

}  // namespace
}  // namespace wfc
