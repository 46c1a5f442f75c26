#pragma once
// Page setup, the print dialog and the printer. Without a printer, and in tests, the pages go to a PDF
// file.

#include <memory>
#include <string>

#include "platform/base/wstring.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"
#include "platform/wfc/geometry.h"

namespace wfc {

class Form;

// Paper and margins in thousandths of an inch.
struct PageSetup {
  int paper_width = 8500;
  int paper_height = 11000;
  int margin_left = 1000;
  int margin_top = 1000;
  int margin_right = 1000;
  int margin_bottom = 1000;
  bool landscape = false;
};

// The default printer's page, without asking.
PageSetup default_page_setup();
// The page setup dialog; true when the user accepted it.
bool page_setup_dialog(PageSetup& setup, Form* owner = nullptr);

struct PrintChoice {
  int min_page = 1;
  int max_page = 1;
  int from_page = 1;
  int to_page = 1;
  int copies = 1;
  bool selection_enabled = false;
  std::string caption;  // the dialog's title; empty: the platform's own
  // The dialog's "Print to file" box: the caller then asks for a file name and writes its own file (a
  // ".BMP" or ".TXT") instead of printing. The dialog asks no name for it; a PDF file chosen in the
  // dialog is printing.
  bool print_to_file = false;
  std::string pdf_path;        // set: the pages go to this PDF file
};

class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The print dialog; true when the user chose to print. The choice configures this printer.
  bool run_dialog(PrintChoice& choice, Form* owner = nullptr);
  void set_pdf_output(const std::string& path);
  void set_landscape(bool on);
  // The paper's orientation and margins of a page setup, so that the printable area is the one the page
  // setup reported.
  void apply_page_setup(const PageSetup& setup);
  // The device's dots per inch, where the device allows it (a PDF does): a printout laid out in pixels of
  // a chosen resolution keeps its size on paper.
  void set_resolution(int dpi);
  // How many times the device itself repeats the document (1: a caller that prints its copies itself).
  void set_copy_count(int copies);

  bool begin_document(const WString& title);
  bool new_page();
  bool end_document();
  bool printing() const;
  int pages() const;

  // The printable page in device pixels, and the device's resolution.
  int page_width() const;
  int page_height() const;
  int dpi_x() const;
  int dpi_y() const;

  // Plain drawing for callers that need no canvas (device pixels).
  void draw_text(int x, int y, const WString& text, const std::string& font, Color color);
  void draw_line(int x1, int y1, int x2, int y2, int width, Color color);
  void fill_rect(const Rect& r, Color color);
  // Draws a BMP or PNG file stretched to the rectangle.
  bool draw_image_file(const std::string& path, const Rect& r);
  // Text in a font whose size is taken as device pixels (as a printer's text mapping mode does), its top
  // at y.
  void draw_text_device(int x, int y, const WString& text, const std::string& font, Color color);
  // The part `source` of the bitmap stretched onto the rectangle of the page.
  bool draw_bitmap(const gdi::Bitmap& bitmap, const gdi::Rect& source, const Rect& r);

  // The native objects (QPrinter*, and QPainter* while a document is open) for the platform's canvases.
  void* native_printer() const;
  void* native_painter() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wfc
