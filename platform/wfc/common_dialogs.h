#pragma once
// The colour and font dialogs. In scripted mode the answers come from the script's queue.

#include <string>

#include "platform/wfc/geometry.h"

namespace wfc {

class Form;

struct ColorChoice {
  Color color;
  bool full_open = false;   // the custom-colour part shown at once
  bool solid_only = false;
  std::string title;
};
// True when the user chose a colour (left in choice.color).
bool choose_color(ColorChoice& choice, Form* owner = nullptr);

struct FontChoice {
  std::string font;  // "10.MS Sans Serif.Bold"
  Color color;
  bool with_color = true;
};
bool choose_font(FontChoice& choice, Form* owner = nullptr);

}  // namespace wfc
