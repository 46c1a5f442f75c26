#pragma once
// Fonts as the programs name them: the size in points, the face and the styles, joined by points
// ("8.MS Sans Serif.Bold", "10.Courier.Bold", "12.Arial.Bold.Italic.Underline"). The faces of the programs'
// original platform are drawn with the installed DejaVu families: sans-serif faces with DejaVu Sans, serif
// faces with DejaVu Serif, fixed-pitch faces with DejaVu Sans Mono; a face that is neither known nor
// installed falls back to DejaVu Sans. Sizes are points at 96 pixels per inch, so 8 points are 11 pixels of
// character height, and glyphs are drawn without antialiasing and without kerning.
//
// Texts are Windows-1252 bytes. Measuring and drawing text needs the Qt application object; without one a
// text measures 0 × 0 and draws nothing.

#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace gdi {

struct Font {
  std::string face = "MS Sans Serif";
  int points = 8;
  // Character height in pixels; when not 0 it is used instead of the point size.
  int pixel_height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

  // Reads "size.face.style.style": a leading number is the size (8 when missing), the next part the face,
  // and "Bold", "Italic", "Underline", "Strikeout" (any letter case) set styles; other parts are ignored.
  static Font parse(std::string_view name);
  // The name in the same form ("8.MS Sans Serif.Bold").
  std::string name() const;
  // Character height in pixels: pixel_height, or the points at 96 pixels per inch, rounded.
  int pixel_size() const;

  friend bool operator==(const Font&, const Font&) = default;
};

struct TextMetrics {
  int height = 0;  // ascent + descent: the line height of single-line text
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  // The average width of the Latin letters, rounded, as dialog units are computed from it.
  int ave_char_width = 0;
  int max_char_width = 0;
};

// The installed family that draws a face.
std::string installed_family(std::string_view face);
// True when the face is one of the known faces or an installed family.
bool font_available(std::string_view face);

TextMetrics text_metrics(const Font& font);
// Width of the text's advances and the font's line height; tabs and line breaks are not interpreted.
Size text_extent(const Font& font, std::string_view text);
// Where drawing the text may touch pixels, relative to the top-left of its cell (text_extent's box): glyph
// parts reach past the cell (italic overhangs), by at most the character height and two pixels.
Rect text_reach(const Font& font, std::string_view text);

}  // namespace gdi
