/*
 * Maps the programs' font names onto Qt fonts and uses them to measure text and to turn it into
 * one-bit glyph masks. Font::parse reads a name into a Font, remembering recent names per thread;
 * qfont turns a Font into a cached QFont whose family comes from installed_family, which tries the
 * known faces, then the installed families, then the sans-serif fallback. text_metrics,
 * text_extent and render_text all go through qfont and return empty results when no
 * QGuiApplication exists. render_text draws into a padded image and keeps the pixels more than
 * half opaque, so a mask reaches past its cell by at most glyph_pad.
 */
#include "platform/gdi/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/text_render.h"

namespace gdi {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // Lower-casing lets faces and style words match in any letter case.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only spaces are trimmed; tabs stay part of the name.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The faces the programs name (including the misspelt "Courrier" of the place-name fonts), by the look
// each stands for.
struct FaceFamily {
  const char* face;
  const char* family;
};
constexpr const char* sans = "DejaVu Sans";
constexpr const char* serif = "DejaVu Serif";
constexpr const char* mono = "DejaVu Sans Mono";
constexpr FaceFamily known_faces[] = {
    {"ms sans serif", sans},    {"arial", sans},
    {"helvetica", sans},        {"system", sans},
    {"ms shell dlg", sans},     {"ms shell dlg 2", sans},
    {"tahoma", sans},           {"verdana", sans},
    {"impact", sans},           {"small fonts", sans},
    {"times new roman", serif}, {"ms serif", serif},
    {"times", serif},           {"brush script mt", serif},
    {"courier", mono},          {"courier new", mono},
    {"courrier", mono},         {"fixedsys", mono},
    {"terminal", mono},         {"lucida console", mono},
};

const char* known_family(std::string_view face) {
  // " Arial " and "ARIAL" both find the sans-serif family; unknown faces give null.
  const std::string key = lower(trim(face));
  for (const auto& f : known_faces)
    if (key == f.face) return f.family;
  return nullptr;
}

bool have_gui() {
  // A plain QCoreApplication, or none, makes this false, and measuring and drawing are then
  // skipped.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

const QFont& qfont(const Font& f) {
  static std::unordered_map<std::string, QFont> cache;
  // The key adds the pixel size because pixel_height does not show in the name; returned
  // references stay valid because entries are never erased and unordered_map keeps element
  // addresses across rehashing.
  const std::string key = f.name() + "/" + std::to_string(f.pixel_size()) + (f.strikeout ? "/s" : "");
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont q(QString::fromStdString(installed_family(f.face)));
  q.setPixelSize(f.pixel_size());
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikeout);
  // Without kerning and antialiasing, glyphs sit at whole advances and each pixel is plainly on or
  // off.
  q.setKerning(false);
  q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return cache.emplace(key, q).first->second;
}

}  // namespace

namespace {

Font read_font_name(std::string_view name) {
  Font f;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Splits at every dot and at the end: "8.MS Sans Serif.Bold" gives "8", "MS Sans Serif", "Bold";
  // an empty name gives one empty part.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '.') {
      parts.push_back(trim(name.substr(start, i - start)));
      start = i + 1;
    }
  }
  std::size_t next = 0;
  // Only an all-digit first part is a size, so "Arial.Bold" keeps 8 points with face "Arial"; the
  // size is capped at 10000 while read, so long digit runs cannot overflow.
  if (!parts.empty() && !parts[0].empty() &&
      std::all_of(parts[0].begin(), parts[0].end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int points = 0;
    for (char c : parts[0]) points = std::min(points * 10 + (c - '0'), 10000);
    f.points = points;
    next = 1;
  }
  // An empty face part keeps the default face but still takes its place, so "8..Bold" is the
  // default face in bold.
  if (next < parts.size() && !parts[next].empty()) f.face = std::string(parts[next]);
  ++next;
  for (; next < parts.size(); ++next) {
    const std::string style = lower(parts[next]);
    if (style == "bold") f.bold = true;
    if (style == "italic") f.italic = true;
    if (style == "underline") f.underline = true;
    if (style == "strikeout") f.strikeout = true;
  }
  return f;
}

}  // namespace

Font Font::parse(std::string_view name) {
  // The programs name a handful of fonts over and over (each line of a description, each marker of a move):
  // the last few names read are kept beside what they read as, and read again only when they are new.
  struct read_name {
    std::string name;
    Font font;
  };
  constexpr std::size_t kept = 8;
  thread_local std::array<read_name, kept> recent;
  thread_local std::size_t next = 0;
  // Empty names are neither matched nor stored; after eight new names the oldest entry is
  // overwritten.
  for (const read_name& r : recent)
    if (!r.name.empty() && r.name == name) return r.font;
  Font f = read_font_name(name);
  if (!name.empty()) {
    recent[next] = {std::string(name), f};
    next = (next + 1) % kept;
  }
  return f;
}

std::string Font::name() const {
  std::string n = std::to_string(points) + "." + face;
  if (bold) n += ".Bold";
  if (italic) n += ".Italic";
  if (underline) n += ".Underline";
  if (strikeout) n += ".Strikeout";
  return n;
}

int Font::pixel_size() const {
  // Example: 8 points give (768 + 36) / 72 = 11 pixels, 12 points give 16; at least 1 even for 0
  // points.
  if (pixel_height > 0) return pixel_height;
  // Points at 96 pixels per inch, rounded to the nearest pixel.
  return std::max(1, (points * 96 + 36) / 72);
}

std::string installed_family(std::string_view face) {
  // A known face wins over an installed family of that name; anything else not installed, or any
  // unknown face without a GUI, gets the sans-serif family.
  if (const char* family = known_family(face)) return family;
  if (have_gui() && QFontDatabase::hasFamily(QString::fromStdString(std::string(trim(face)))))
    return std::string(trim(face));
  return sans;
}

bool font_available(std::string_view face) {
  if (known_family(face)) return true;
  return have_gui() && QFontDatabase::hasFamily(QString::fromStdString(std::string(trim(face))));
}

TextMetrics text_metrics(const Font& font) {
  TextMetrics m;
  if (!have_gui()) return m;
  QFontMetrics fm(qfont(font));
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.height = m.ascent + m.descent;
  // How far the line height exceeds the requested pixel size, never negative.
  m.internal_leading = std::max(0, m.height - font.pixel_size());
  m.external_leading = std::max(0, fm.leading());
  const int letters =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  m.ave_char_width = (letters / 26 + 1) / 2;
  m.max_char_width = fm.maxWidth();
  return m;
}

Size text_extent(const Font& font, std::string_view text) {
  if (!have_gui()) return Size{};
  QFontMetrics fm(qfont(font));
  // Text is converted from Windows-1252 first; the height is the line height whatever the text, so
  // empty text is 0 wide and one line high.
  return Size{fm.horizontalAdvance(wfc::from_cp1252(std::string(text))), fm.ascent() + fm.descent()};
}

namespace {

// How far a glyph may reach past its text's cell: the mask of a text is made in a picture this much larger.
int glyph_pad(const Font& font) {
  // Example: an 8-point font is 11 pixels high, so the pad is 13.
  return font.pixel_size() + 2;
}

}  // namespace

Rect text_reach(const Font& font, std::string_view text) {
  const Size e = text_extent(font, text);
  const int pad = glyph_pad(font);
  return Rect{-pad, -pad, e.cx + pad, e.cy + pad};
}

namespace detail {

TextMask render_text(const Font& font, std::string_view text) {
  TextMask mask;
  if (!have_gui()) return mask;
  const QFont& q = qfont(font);
  QFontMetrics fm(q);
  const QString s = wfc::from_cp1252(std::string(text));
  // Filled before the empty check, so empty text returns zero advance, one line height and no
  // pixels.
  mask.advance = fm.horizontalAdvance(s);
  mask.line_height = fm.ascent() + fm.descent();
  if (s.isEmpty()) return mask;
  // Room around the cell for italic overhangs and glyphs that reach past their advance.
  const int pad = glyph_pad(font);
  const int w = mask.advance + 2 * pad, h = mask.line_height + 2 * pad;
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(q);
    p.setPen(QColor(255, 255, 255));
    // The baseline sits ascent below the padded top, putting the cell's top-left at (pad, pad).
    p.drawText(QPoint(pad, pad + fm.ascent()), s);
  }
  // The bounding box of pixels with alpha above 127 becomes the mask; x1 stays -1 if none is
  // found.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x)
      if (qAlpha(line[x]) > 127) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  // Text with no lit pixels, such as spaces, keeps its advance but has an empty mask.
  if (x1 < 0) return mask;
  // Relative to the cell's top-left, so negative where a glyph overhangs left or above.
  mask.left = x0 - pad;
  mask.top = y0 - pad;
  mask.width = x1 - x0 + 1;
  mask.height = y1 - y0 + 1;
  mask.on.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
  for (int y = y0; y <= y1; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
      if (qAlpha(line[x]) > 127)
        mask.on[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(mask.width) + (x - x0)] = 1;
  }
  return mask;
}

}  // namespace detail

}  // namespace gdi
