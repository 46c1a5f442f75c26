#pragma once
// The main window of the symbol editor, TForm1. For now the empty frame: its size, border, place,
// caption and font; its menus, tools and grid come with the editor itself.

#include "platform/vcl/forms.h"

namespace kvrsym {

extern const vcl::Layout Form1_layout;

class TForm1 : public vcl::TForm {
 public:
  TForm1();
};

}  // namespace kvrsym
