// Text on a canvas: single cells (text_out) and text laid out in a box (draw_text).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/canvas.h"
#include "platform/gdi/text_render.h"

namespace gdi {

namespace {

// Paragraphs split at "\r\n", "\n\r", "\r" or "\n".
std::vector<std::string_view> split_lines(std::string_view text) {
  // Each break ends a line, so a trailing break gives a final empty line and empty text gives one
  // empty line.
  std::vector<std::string_view> lines;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      const char other = c == '\r' ? '\n' : '\r';
      // CR then LF, or LF then CR, is one break; two of the same character are two, so "a\n\nb"
      // gives "a", "", "b".
      i += (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Greedy breaking between words: a line takes words while it fits the width; the spaces at a break are
// dropped; a word wider than the box stands alone on its line.
void wrap_paragraph(const Font& font, std::string_view para, int width, std::vector<std::string>& out) {
  std::string line;
  std::size_t i = 0;
  // Until the line has a word, the next word is taken even when it overflows, which is how an
  // over-wide word stands alone.
  bool any = false;
  while (i < para.size()) {
    std::size_t s = i;
    while (s < para.size() && para[s] == ' ') ++s;
    std::size_t e = s;
    while (e < para.size() && para[e] != ' ') ++e;
    const std::string spaces(para.substr(i, s - i));
    const std::string word(para.substr(s, e - s));
    i = e;
    // Only spaces at the paragraph's end reach here, and they stay on the current line.
    if (word.empty()) {
      line += spaces;
      continue;
    }
    const std::string candidate = line + spaces + word;
    // Example: width 40, line "aa", candidate "aa bb" measuring 45: "aa" is emitted and "bb"
    // starts the next line without the space.
    if (any && text_extent(font, candidate).cx > width) {
      out.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    any = true;
  }
  // The last line is always emitted, so an empty paragraph still takes one line of height.
  out.push_back(line);
}

}  // namespace

void Canvas::draw_text_line(int x, int y, std::string_view text, const Rect* clip) {
  if (!target_ || target_->empty()) return;
  // The mask's left and top are offsets from (x, y) and are negative where glyphs overhang the
  // cell.
  const detail::TextMask mask = detail::render_text(font_, text);
  Rect area = target_->bounds();
  if (clip) area = intersect(area, *clip);
  if (area.empty()) return;
  // Text is painted, not mixed.
  const Mix keep = mix_;
  mix_ = mix_copy_pen;
  // The background covers only the cell, advance wide and one line high, before the glyphs so they
  // lie on top; overhanging glyph pixels get none.
  if (bk_mode_ == BkMode::opaque && mask.advance > 0) {
    const Rect cell = intersect(Rect{x, y, x + mask.advance, y + mask.line_height}, area);
    Ink back;
    back.value = target_->value_of(bk_color_);
    for (int row = cell.top; row < cell.bottom; ++row) paint_span(row, cell.left, cell.right, back);
  }
  const std::uint32_t ink = target_->value_of(text_color_);
  for (int j = 0; j < mask.height; ++j) {
    const int py = y + mask.top + j;
    // Rows and columns outside the area are skipped pixel by pixel rather than by narrowing the
    // loops.
    if (py < area.top || py >= area.bottom) continue;
    const std::uint8_t* on =
        mask.on.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(mask.width);
    for (int i = 0; i < mask.width; ++i) {
      const int px = x + mask.left + i;
      if (on[i] && px >= area.left && px < area.right) paint_dot(px, py, ink);
    }
  }
  mix_ = keep;
}

void Canvas::text_out(int x, int y, std::string_view text) {
  if (!target_ || text.empty()) return;
  // The alignment holds a horizontal and a vertical field, each compared whole against its values.
  const unsigned horizontal = text_align_ & 6u, vertical = text_align_ & 24u;
  if (horizontal != ta_left || vertical != ta_top) {
    // Measured only when needed. Example: centred text 21 pixels wide at x = 100 starts at 90.
    const Size ext = text_extent(text);
    if (horizontal == ta_center)
      x -= ext.cx / 2;
    else if (horizontal == ta_right)
      x -= ext.cx;
    // With baseline alignment y names the baseline, so the cell's top is one ascent above it.
    if (vertical == ta_baseline)
      y -= text_metrics().ascent;
    else if (vertical == ta_bottom)
      y -= ext.cy;
  }
  draw_text_line(x, y, text, nullptr);
}

int Canvas::draw_text(std::string_view text, Rect& box, unsigned format) {
  const bool single = (format & dt_singleline) != 0;
  std::vector<std::string> lines;
  if (single) {
    // Line breaks are dropped, not turned into spaces: "a\r\nb" draws as "ab".
    std::string one;
    for (char c : text)
      if (c != '\r' && c != '\n') one += c;
    lines.push_back(one);
  } else {
    for (std::string_view para : split_lines(text)) {
      if (format & dt_wordbreak)
        wrap_paragraph(font_, para, box.width(), lines);
      else
        lines.emplace_back(para);
    }
  }
  const int line_height = text_metrics().height;
  const int total = line_height * static_cast<int>(lines.size());
  // Measuring only: right and bottom follow the widest line and total height (wrapped to the box's
  // current width), left and top stay, and nothing is drawn.
  if (format & dt_calcrect) {
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, text_extent(l).cx);
    box.right = box.left + widest;
    box.bottom = box.top + total;
    return total;
  }
  // Vertical placement applies to one line only, as on the original platform.
  int top = box.top;
  // Example: box top 0, bottom 30, line height 13: centred top is (0 + 30 - 13) / 2 = 8,
  // bottom-aligned top 17.
  if (single && (format & dt_vcenter))
    top = (box.top + box.bottom - line_height) / 2;
  else if (single && (format & dt_bottom))
    top = box.bottom - line_height;
  const Rect* clip = (format & dt_noclip) ? nullptr : &box;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int width = text_extent(lines[k]).cx;
    int x = box.left;
    // Each line is placed by its own width, so centred lines of different lengths share one
    // centre.
    if (format & dt_center)
      x = (box.left + box.right - width) / 2;
    else if (format & dt_right)
      x = box.right - width;
    draw_text_line(x, top + static_cast<int>(k) * line_height, lines[k], clip);
  }
  // For a moved single line the result runs from the box's top to the line's bottom: 8 + 13 - 0 =
  // 21 above.
  if (single && (format & (dt_vcenter | dt_bottom))) return top + line_height - box.top;
  return total;
}

}  // namespace gdi
