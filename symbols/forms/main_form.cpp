#include "symbols/forms/main_form.h"

namespace kvrsym {

const vcl::Layout Form1_layout{
    "Form1", "Symbol Editor VARNHOLT 2", 598, 423, vcl::BorderStyle::bsSingle, vcl::Position::poScreenCenter,
    "8.Arial", 0, 0, {}};

TForm1::TForm1() : vcl::TForm(Form1_layout) {
  // The window sees every key before its controls (the drawing tools' Ctrl+G and Ctrl+V).
  SetKeyPreview(true);
}

}  // namespace kvrsym
