/*
 * Draws a piece symbol or a class into a bitmap for a dialog's picture box. start_picture makes
 * the bitmap and fills it with the background. draw_piece_symbol or draw_class then gathers
 * per-zoom source rectangles and strip bitmaps into a PictureSource. draw_source picks a zoom
 * level and stretches that rectangle, centred, into the bitmap. Card classes take their rectangles
 * from their deck's card table and strips; other classes and symbols use the unit symbol table and
 * the symbol's mask.
 */
#include "game/view/symbol_picture.h"

#include <algorithm>
#include <cstddef>

#include "game/data/model/game_model.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pools/tables/card_decks.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

namespace {

// Where a picture comes from: per zoom level a rectangle (inclusive edges) in that level's strip.
struct PictureSource {
  // Each pointer indexes an array of three, by zoom level 0 to 2.
  const std::int32_t* top;
  const std::int32_t* bottom;
  const std::int32_t* right;
  const std::int32_t* left;
  const gdi::Bitmap* strips[3];
  // When set, the mask strip is ANDed in first and the symbol ORed over it, so the background
  // shows around the symbol.
  const symbol_struct* mask = nullptr;
};

bool start_picture(gdi::Bitmap& bitmap, int width, int height, gdi::Color background) {
  // Zero or negative sizes still make a 1×1 bitmap; the callers then skip drawing.
  if (!bitmap.create(std::max(width, 1), std::max(height, 1), 32)) return false;
  gdi::Canvas canvas(&bitmap);
  canvas.fill_rect(bitmap.bounds(), background);
  return true;
}

// The largest zoom level whose rectangle fits the box, else zoom level 1; then one stretched copy (two
// through a mask), scaled in single precision as the pictures always were, so that their pixels stay put.
void draw_source(gdi::Bitmap& bitmap, const PictureSource& src) {
  const int bw = bitmap.width(), bh = bitmap.height();
  auto w_at = [&](int z) { return src.right[z] - src.left[z] + 1; };
  auto h_at = [&](int z) { return src.bottom[z] - src.top[z] + 1; };
  // Example: a 40×40 box with rectangles 16, 32 and 64 wide; level 2 does not fit and level 1
  // does, so z=1. When no level fits, z stays 0 and the level-0 rectangle is scaled down.
  int z = 0;
  for (int level = 2; level >= 0; --level)
    if (w_at(level) > 0 && h_at(level) > 0 && w_at(level) <= bw && h_at(level) <= bh) {
      z = level;
      break;
    }
  const int sw = w_at(z), sh = h_at(z);
  const gdi::Bitmap& strip = *src.strips[z];
  if (sw <= 0 || sh <= 0 || strip.empty()) return;
  // A single scale that keeps the aspect ratio. Example: box 40×30, rectangle 32×16:
  // s=min(1.25,1.875)=1.25, giving 40×20 at dx=0, dy=5.
  const float s = std::min(static_cast<float>(bw) / static_cast<float>(sw),
                           static_cast<float>(bh) / static_cast<float>(sh));
  const float fw = static_cast<float>(sw) * s, fh = static_cast<float>(sh) * s;
  const int dw = static_cast<int>(fw), dh = static_cast<int>(fh);
  const int dx = static_cast<int>((static_cast<float>(bw) - fw) * 0.5f);
  const int dy = static_cast<int>((static_cast<float>(bh) - fh) * 0.5f);
  if (dw <= 0 || dh <= 0) return;
  gdi::Canvas canvas(&bitmap);
  if (src.mask && !mask_strip_bitmaps[z].empty()) {
    const symbol_struct& m = *src.mask;
    canvas.stretch_blt(dx, dy, dw, dh, mask_strip_bitmaps[z], m.left[z], m.top[z], m.right[z] - m.left[z] + 1,
                       m.bottom[z] - m.top[z] + 1, gdi::srcand);
    canvas.stretch_blt(dx, dy, dw, dh, strip, src.left[z], src.top[z], sw, sh, gdi::srcpaint);
  } else {
    canvas.stretch_blt(dx, dy, dw, dh, strip, src.left[z], src.top[z], sw, sh, gdi::srccopy);
  }
}

void draw_piece_symbol(gdi::Bitmap& bitmap, int symbol) {
  // Checked against both the count and the vector's size, so neither can index past the table.
  if (symbol < 0 || symbol >= unit_sym_count || static_cast<std::size_t>(symbol) >= unit_sym_dat.size())
    return;
  const symbol_struct& s = unit_sym_dat[static_cast<std::size_t>(symbol)];
  PictureSource src{s.top,
                    s.bottom,
                    s.right,
                    s.left,
                    {&unit_strip_bitmaps[0], &unit_strip_bitmaps[1], &unit_strip_bitmaps[2]}};
  const int m = s.value;
  // value holds a 1-based mask number. Zero or an out-of-range number means no mask; otherwise the
  // entry is at m-1.
  if (m > 0 && m <= mask_sym_count && static_cast<std::size_t>(m) <= mask_sym_dat.size())
    src.mask = &mask_sym_dat[static_cast<std::size_t>(m - 1)];
  draw_source(bitmap, src);
}

bool is_card_class(const class_struct& k) {
  // A class is a card when its first value type is the card value type.
  return k.value_types[0] == card_value_type;
}

void draw_class(gdi::Bitmap& bitmap, int cls) {
  const class_struct* k =
      cls >= 0 && static_cast<std::size_t>(cls) < class_end_index() ? class_at(cls) : nullptr;
  if (!k) return;
  if (!is_card_class(*k)) {
    draw_piece_symbol(bitmap, k->symbol);
    return;
  }
  // Checked first, so k->symbol is known to lie within the deck's named entries before the table
  // is indexed.
  if (!card_symbol_exists(cls)) return;
  // The second value type picks the deck, for both the card table and its three strips.
  const int d = k->value_types[1];
  const card_symbol_struct& c = card_set_symbols[d][static_cast<std::size_t>(k->symbol)];
  draw_source(bitmap, PictureSource{
                          c.top,
                          c.bottom,
                          c.right,
                          c.left,
                          {&card_strip_bitmaps[d][0], &card_strip_bitmaps[d][1], &card_strip_bitmaps[d][2]}});
}

}  // namespace

bool draw_symbol_picture(gdi::Bitmap& bitmap, int symbol, int width, int height, gdi::Color background) {
  if (!start_picture(bitmap, width, height, background)) return false;
  // A box with no area keeps the 1×1 background bitmap; that still counts as success.
  if (width > 0 && height > 0) draw_piece_symbol(bitmap, symbol);
  return true;
}

bool draw_class_picture_on(gdi::Bitmap& bitmap, int cls, int width, int height, gdi::Color background) {
  if (!start_picture(bitmap, width, height, background)) return false;
  if (width > 0 && height > 0) draw_class(bitmap, cls);
  return true;
}

bool draw_class_picture(gdi::Bitmap& bitmap, int cls, int width, int height) {
  // The dialog background colour is converted from its palette triple.
  return draw_class_picture_on(
      bitmap, cls, width, height,
      gdi::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
}

bool card_symbol_exists(int cls) {
  const class_struct* k = class_at(cls);
  if (!k) return false;
  // The deck comes from the second value type; a deck number of max_decks or more has no table.
  const int d = k->value_types[1];
  // A deck whose card files did not load has no table: its cards have no picture. Its window says so;
  // a box here would come back with every paint that asks.
  if (d >= max_decks || card_set_symbols[d].size() == 0) return false;
  const GameTable<card_symbol_struct>& table = card_set_symbols[d];
  std::size_t count = 0;
  while (count < table.size() && table[count].name[0] != 0) ++count;
  return k->symbol >= 0 && static_cast<std::size_t>(k->symbol) < count;
}

}  // namespace kvrgame
