#pragma once
// The glyph pixels of one line of text, for the canvas to paint. Not for use outside platform/gdi.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"

namespace gdi::detail {

struct TextMask {
  // Position of the mask's top-left pixel relative to the top-left corner of the text's cell (whose baseline
  // lies `ascent` below it). Glyph parts may reach left of or past the cell.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> on;  // width × height, 1 where a glyph pixel is set
  int advance = 0;               // the cell's width
  int line_height = 0;           // the cell's height
};

// Empty (all 0) without the Qt application object.
TextMask render_text(const Font& font, std::string_view text);

}  // namespace gdi::detail
