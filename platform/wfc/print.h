#pragma once
// Page setup, the print dialog and the printer. Without a printer, and in tests, the pages go to a PDF
// file.

#include <memory>
#include <string>

#include "platform/base/wstring.h"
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
  bool print_to_file = false;  // the dialog's "print to file" box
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

  // The native objects (QPrinter*, and QPainter* while a document is open) for the platform's canvases.
  void* native_printer() const;
  void* native_painter() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wfc
