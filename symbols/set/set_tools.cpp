/*
 * Rebuilds whole strips of the set: repacking every strip into rows (OptimiseSet), scaling one
 * zoom level (ResizeLevel), making one mask per transparent symbol (RebuildMasks) and removing
 * symbols (RemoveSymbols). Each of these opens a ChangeScope, hands each new strip to
 * PutPendingBitmap under its file name, updates the records, calls WriteSet only while
 * ChangeFailed is false, and returns what change.end() reports. build_strip is the shared step for
 * repacking and scaling: it loads the old strip, draws each symbol into the rectangle PackRows
 * gave it, and stores the result in the old pixel format. DefaultSymsPerRow, ProjectLayout,
 * TerrainCellsUniform and ResizeCheck let a caller propose or test a layout before any change
 * starts.
 */
#include "symbols/set/set_tools.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

int SymsPerRow = 0;

namespace {

// Set through SetSaveEditHook. While it is unset, AskToSaveEdit answers true.
std::function<bool()> save_edit_hook;

// Symbols are counted from 1, as in the tables' own numbering; `index` must lie between 1 and the
// table size.
symbol_struct& rec(int kind, int index) {
  return SymTable(kind)[static_cast<std::size_t>(index - 1)];
}

// Size at 0-based zoom z from the inclusive edges, at least 1 each way. Left 4 and right 13 give
// width 10; a cleared record with bottom above top gives height 1.
StripSize size_of(const symbol_struct& s, int z) {
  return StripSize{std::max(1, s.right[z] - s.left[z] + 1), std::max(1, s.bottom[z] - s.top[z] + 1)};
}

void report(const ToolProgress& progress, const std::string& text, int position, int total) {
  if (progress) progress(text, position, total);
}

std::string level_text(const char* what, int zoom) {
  return std::string(what) + " Level " + std::to_string(zoom);
}

// A new strip for `kind` holding `layout`, each rectangle filled by `draw` (index, place) on a 24-bit
// canvas (terrain, pieces) or a monochrome one (masks); saved in the strip's own pixel format.
bool build_strip(
    int kind, int zoom, const PackedLayout& layout,
    const std::function<void(gdi::Canvas&, const gdi::Bitmap& old, int, const SymRectangle&)>& draw) {
  // From here on, WorkText is used as this strip's file name, as the LoadStrip call leaves it.
  if (!LoadStrip(kind, zoom)) return false;
  gdi::Bitmap old = std::move(StripBmp);
  // The old strip's bit depth and palette are kept so the new strip can be saved back in the same
  // format.
  const int bits = old.bits();
  const gdi::Palette palette = old.palette();
  const bool mono = kind == 3;
  // Colour strips below 24 bits are widened so that drawing and stretching work on true colour.
  // Masks stay monochrome.
  gdi::Bitmap source = mono || bits == 24 ? std::move(old) : old.converted(24);
  gdi::Bitmap strip;
  // Failing to allocate marks the whole change failed, so its scope puts files and tables back.
  if (!strip.create(std::max(1, layout.size.width), std::max(1, layout.size.height), mono ? 1 : 24)) {
    FailChange("The strip " + WorkText + " would be too large.");
    return false;
  }
  {
    gdi::Canvas c(&strip);
    // Colour strips start black, so any gaps left between symbols of uneven height are black.
    if (!mono) c.fill_rect(gdi::Rect{0, 0, strip.width(), strip.height()}, gdi::black);
    for (std::size_t i = 0; i < layout.places.size(); ++i)
      draw(c, source, static_cast<int>(i) + 1, layout.places[i]);
  }
  if (!mono && bits != 24) strip = strip.converted(bits, bits <= 8 ? palette : gdi::Palette{});
  // The file is not written here; it waits with the change's other files.
  PutPendingBitmap(WorkText, std::move(strip));
  // The cached strip is dropped and LoadedStrip cleared, so a later LoadStrip rereads the file
  // instead of reusing the old picture.
  StripBmp.reset();
  LoadedStrip = 0;
  // Each symbol in order gets its new rectangle, passed with exclusive bottom and right edges,
  // together with the new strip size.
  for (std::size_t i = 0; i < layout.places.size(); ++i) {
    const SymRectangle& r = layout.places[i];
    SetSymRect(kind, zoom, static_cast<int>(i) + 1, layout.size.height, layout.size.width, r.bottom + 1,
               r.right + 1, r.top, r.left);
  }
  return true;
}

// Whose mask it is: 1 terrain, 2 piece, 0 no symbol uses it.
std::vector<int> mask_owners() {
  // Index 0 stays unused. Pieces are scanned first and terrain second, so a mask shared by both
  // counts as terrain's. Values outside 1..MaskCount are ignored.
  std::vector<int> owner(static_cast<std::size_t>(MaskCount) + 1, 0);
  for (int kind = 2; kind >= 1; --kind)
    for (int i = 1; i <= SymCount(kind); ++i) {
      int v = rec(kind, i).value;
      if (v >= 1 && v <= MaskCount) owner[static_cast<std::size_t>(v)] = kind;
    }
  return owner;
}

}  // namespace

PackedLayout PackRows(const std::vector<StripSize>& sizes, int per_row) {
  // Fills rows of per_row items from left to right, each row as tall as its tallest item. With
  // per_row 2 and sizes 10x5, 20x8 and 6x4, the places are x 0-9 and x 10-29 in the row at y 0,
  // then x 0-5 at y 8, and the strip is 30 x 12. A per_row below 1 counts as 1; no sizes give a 0
  // x 0 size.
  PackedLayout out;
  per_row = std::max(1, per_row);
  int x = 0, y = 0, column = 0, row_height = 0;
  for (const StripSize& s : sizes) {
    out.places.push_back(SymRectangle{x, x + s.width - 1, y, y + s.height - 1});
    out.size.width = std::max(out.size.width, x + s.width);
    out.size.height = std::max(out.size.height, y + s.height);
    row_height = std::max(row_height, s.height);
    x += s.width;
    if (++column == per_row) {
      column = 0;
      x = 0;
      y += row_height;
      row_height = 0;
    }
  }
  return out;
}

std::vector<StripSize> KindSizes(int kind, int zoom) {
  std::vector<StripSize> sizes;
  // zoom is 1-based here and is turned into the records' 0-based index.
  for (int i = 1; i <= SymCount(kind); ++i) sizes.push_back(size_of(rec(kind, i), zoom - 1));
  return sizes;
}

RowChoice DefaultSymsPerRow() {
  auto total = [](int kind) {
    long long sum = 0;
    for (const StripSize& s : KindSizes(kind, 3)) sum += s.width;
    return sum;
  };
  // The terrain total is the count times the zoom-3 width of terrain symbol 1, as terrain cells
  // share one size.
  int cell = TerrainCount > 0 ? size_of(rec(1, 1), 2).width : 1;
  long long t = static_cast<long long>(TerrainCount) * cell, u = total(2), m = total(3);
  auto average = [](long long sum, int count) { return count > 0 ? static_cast<int>(sum / count) : 0; };
  RowChoice r;
  int deciding;
  long long winner;
  // The kind with the widest zoom-3 total decides. Pieces win a tie with terrain, and masks win
  // only by exceeding the leader. Example: 400 terrain cells 60 wide (24000), pieces totalling
  // 10000 and masks 5000 give largest = 15000 / 60 = 250 and per_row = max(10, 20) = 20.
  if (t > u) {
    deciding = TerrainCount;
    r.largest = 15000 / std::max(1, cell);
    winner = t;
  } else {
    deciding = UnitCount;
    r.largest = 15000 / std::max(1, average(u, UnitCount));
    winner = u;
  }
  if (winner < m) {
    deciding = MaskCount;
    r.largest = 15000 / std::max(1, average(m, MaskCount));
  }
  // largest is kept within 1 to 999, and per_row is at least 10.
  r.largest = std::clamp(r.largest, 1, 999);
  r.per_row = std::max(10, IntSqrt(deciding));
  return r;
}

Projection ProjectLayout(int per_row) {
  Projection p;
  for (int kind = 1; kind <= 3; ++kind) {
    std::vector<StripSize> sizes = KindSizes(kind, 3);
    // Every terrain cell is given the size of symbol 1, the size TerrainCellsUniform requires them
    // all to share.
    if (kind == 1 && !sizes.empty()) std::fill(sizes.begin(), sizes.end(), sizes.front());
    p.size[kind - 1] = PackRows(sizes, per_row).size;
  }
  return p;
}

bool TerrainCellsUniform() {
  // Compares every terrain symbol with symbol 1 at all three zooms, and stops at the first
  // mismatch with a warning that names the symbol and the zoom.
  for (int zoom = 1; zoom <= 3; ++zoom) {
    if (TerrainCount < 1) return true;
    StripSize cell = size_of(rec(1, 1), zoom - 1);
    for (int i = 2; i <= TerrainCount; ++i)
      if (!(size_of(rec(1, i), zoom - 1) == cell)) {
        wfc::message_box("Warning",
                         "Map symbol " + std::to_string(i) +
                             " is not the size of map symbol 1 at zoom level " + std::to_string(zoom) +
                             ".\rThe set was not changed.",
                         wfc::Icon::exclamation);
        return false;
      }
  }
  return true;
}

bool OptimiseSet(int per_row, const ToolProgress& progress) {
  // Repacking needs equal terrain cells; otherwise the set is left alone.
  if (!TerrainCellsUniform()) return false;
  ChangeScope change;
  const char* texts[3] = {"Map/Board", "Game Piece", "Mask"};
  // Each non-empty strip is rebuilt with per_row symbols to a row and the pictures copied
  // unscaled. Both loops stop once the change is marked failed.
  for (int kind = 1; kind <= 3 && !ChangeFailed(); ++kind) {
    if (SymCount(kind) < 1) continue;  // an empty kind keeps its strips
    for (int zoom = 3; zoom >= 1 && !ChangeFailed(); --zoom) {
      std::vector<StripSize> sizes = KindSizes(kind, zoom);
      PackedLayout layout = PackRows(sizes, per_row);
      int z = zoom - 1, total = SymCount(kind);
      build_strip(kind, zoom, layout,
                  [&](gdi::Canvas& c, const gdi::Bitmap& old, int i, const SymRectangle& to) {
                    report(progress, level_text(texts[kind - 1], zoom), i, total);
                    const symbol_struct& s = rec(kind, i);
                    c.bit_blt(to.left, to.top, to.right - to.left + 1, to.bottom - to.top + 1, old, s.left[z],
                              s.top[z], gdi::srccopy);
                  });
    }
  }
  // The set file is written only when no strip failed; change.end() then gives the result.
  if (!ChangeFailed()) WriteSet();
  return change.end();
}

int ScaleLength(int v, int factor, bool snap) {
  // A positive factor scales by factor/10, a negative one divides by -factor/10, and zero leaves v
  // unchanged. With v = 60, factor 15 gives 90 and factor -15 gives 40. Integer division
  // truncates.
  int r = factor > 0 ? v * factor / 10 : factor < 0 ? v * 10 / -factor : v;
  // Snapping rounds to the nearest multiple of 5: 62 becomes 60 and 63 becomes 65.
  if (snap) {
    int m = r % 5;
    if (m == 1 || m == 2) r -= m;
    if (m == 3 || m == 4) r += 5 - m;
  }
  return r;
}

int ResizeCheck(int zoom, int scope, int factor) {
  int z = zoom - 1;
  // Code 1 when a scaled strip side reaches 32768, code 2 when it falls below 5. For example,
  // factor 20 on a 20000-wide strip gives 40000, which is code 1.
  auto strip_code = [&](const StripSize& s) {
    for (int v : {s.height, s.width}) {
      int r = ScaleLength(v, factor, false);
      if (r >= 32768) return 1;
      if (r < 5) return 2;
    }
    return 0;
  };
  // Codes 3 and 4 keep one symbol's scaled side within 5 to 120.
  auto size_code = [](int r) { return r > 120 ? 3 : r < 5 ? 4 : 0; };
  bool terrain = scope != 2 && TerrainCount > 0, pieces = scope != 1 && UnitCount > 0;
  // Only strips that will be rebuilt with symbols in them are checked: an empty kind keeps a 1 x 1 strip.
  if (terrain)
    if (int c = strip_code(TerrainStripSize[z])) return c;
  if (pieces)
    if (int c = strip_code(UnitStripSize[z])) return c;
  // The mask strip is checked whatever the scope, as ResizeLevel rebuilds it whenever there are
  // masks.
  if (MaskCount > 0)
    if (int c = strip_code(MaskStripSize[z])) return c;
  // Terrain is judged by symbol 1 alone, snapped as terrain cells are. Pieces are checked one by
  // one, without snapping.
  if (terrain)
    if (int c = size_code(ScaleLength(rec(1, 1).right[z] + 1, factor, true))) return c;
  if (pieces)
    for (int i = 1; i <= UnitCount; ++i) {
      StripSize s = size_of(rec(2, i), z);
      if (int c = size_code(ScaleLength(s.width, factor, false))) return c;
      if (int c = size_code(ScaleLength(s.height, factor, false))) return c;
    }
  return 0;
}

std::string ResizeMessage(int code) {
  static const char* lines[4] = {"Code:1 Symbol set bmp file(s) exceed the system max.",
                                 "Code: 2 Symbol set bmp file(s) less than system min.",
                                 "Code 3: Symbol size(s) exceed system max.",
                                 "Code: 4 Symbol size(s) less than system min."};
  // A code outside 1 to 4 is clamped to the nearest message.
  return std::string("The ReSize Operation cannot proceed.\r") + lines[std::clamp(code, 1, 4) - 1];
}

bool ResizeLevel(int zoom, int scope, int factor, int per_row, const ToolProgress& progress) {
  // A zero factor is refused without a box.
  if (factor == 0) return false;
  // As the tests below read the scope, 1 covers terrain, 2 pieces and 3 both. Terrain must have
  // equal cells whenever it is rescaled.
  if (scope != 2 && !TerrainCellsUniform()) return false;
  const int z = zoom - 1;
  ChangeScope change;
  // Rebuilds one kind's strip at this zoom: it scales the sizes of the entries marked in `scaled`
  // and stretches each old picture into its new place.
  auto stretch_kind = [&](int kind, bool snap, const std::vector<bool>& scaled, const char* text) {
    std::vector<StripSize> sizes = KindSizes(kind, zoom);
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (scaled[i])
        sizes[i] = {ScaleLength(sizes[i].width, factor, snap), ScaleLength(sizes[i].height, factor, snap)};
    PackedLayout layout = PackRows(sizes, per_row);
    int total = SymCount(kind);
    build_strip(kind, zoom, layout,
                [&](gdi::Canvas& c, const gdi::Bitmap& old, int i, const SymRectangle& to) {
                  report(progress, level_text(text, zoom), i, total);
                  const symbol_struct& s = rec(kind, i);
                  StripSize from = size_of(s, z);
                  int w = to.right - to.left + 1, h = to.bottom - to.top + 1;
                  if (kind == 3 && i == 1 && HexSet == 1 && scaled[0]) {
                    // The hex shape is drawn anew at the new cell size, not stretched.
                    gdi::Bitmap hex;
                    NewBitmap(hex, w, h, 1);
                    HexSize[z] = w;
                    DrawHexMask(zoom, hex);
                    c.bit_blt(to.left, to.top, w, h, hex, 0, 0, gdi::srccopy);
                    return;
                  }
                  c.stretch_blt(to.left, to.top, w, h, old, s.left[z], s.top[z], from.width, from.height,
                                gdi::srccopy);
                });
  };
  if (scope != 2 && TerrainCount > 0) {
    stretch_kind(1, true, std::vector<bool>(static_cast<std::size_t>(TerrainCount), true), "Map/Board");
    // HexSize at this zoom takes the new width of terrain symbol 1, read from the rectangle
    // build_strip just rewrote.
    if (TerrainCount > 0) HexSize[z] = rec(1, 1).right[z] - rec(1, 1).left[z] + 1;
  }
  if (!ChangeFailed() && scope != 1 && UnitCount > 0)
    stretch_kind(2, false, std::vector<bool>(static_cast<std::size_t>(UnitCount), true), "Game Piece");
  if (!ChangeFailed() && MaskCount > 0) {
    // Each mask is scaled with the scope of the kind that uses it, and masks no symbol uses scale
    // only with scope 3. In a hex set, mask 1 (the hex shape) counts as terrain's.
    std::vector<int> owner = mask_owners();
    if (HexSet == 1) owner[1] = 1;
    std::vector<bool> scaled(static_cast<std::size_t>(MaskCount));
    bool terrain_masks_snap = true;
    for (int m = 1; m <= MaskCount; ++m) {
      int o = owner[static_cast<std::size_t>(m)];
      scaled[static_cast<std::size_t>(m - 1)] = scope == 3 || o == scope;
    }
    // Terrain masks snap to 5 as their cells do; the others scale plainly. Scaled per mask below.
    std::vector<StripSize> sizes = KindSizes(3, zoom);
    for (int m = 1; m <= MaskCount; ++m)
      if (scaled[static_cast<std::size_t>(m - 1)]) {
        bool snap = terrain_masks_snap && owner[static_cast<std::size_t>(m)] == 1;
        StripSize& s = sizes[static_cast<std::size_t>(m - 1)];
        s = {ScaleLength(s.width, factor, snap), ScaleLength(s.height, factor, snap)};
      }
    PackedLayout layout = PackRows(sizes, per_row);
    // The mask strip is repacked even when no mask was scaled, so its layout also follows per_row.
    build_strip(3, zoom, layout, [&](gdi::Canvas& c, const gdi::Bitmap& old, int m, const SymRectangle& to) {
      report(progress, level_text("Mask", zoom), m, MaskCount);
      const symbol_struct& s = rec(3, m);
      StripSize from = size_of(s, z);
      int w = to.right - to.left + 1, h = to.bottom - to.top + 1;
      // A scaled hex shape is redrawn at the new width by DrawHexMask rather than stretched, and
      // HexSize takes that width.
      if (m == 1 && HexSet == 1 && scaled[0]) {
        gdi::Bitmap hex;
        NewBitmap(hex, w, h, 1);
        HexSize[z] = w;
        DrawHexMask(zoom, hex);
        c.bit_blt(to.left, to.top, w, h, hex, 0, 0, gdi::srccopy);
        return;
      }
      c.stretch_blt(to.left, to.top, w, h, old, s.left[z], s.top[z], from.width, from.height, gdi::srccopy);
    });
  }
  if (!ChangeFailed()) WriteSet();
  return change.end();
}

bool RebuildMasks(const ToolProgress& progress) {
  // Which symbols draw with a mask of their own, by their values.
  std::vector<std::pair<int, int>> users;
  for (int kind = 1; kind <= 2; ++kind)
    for (int i = 1; i <= SymCount(kind); ++i) {
      // Terrain symbol 1 is the cell itself: the hex shape in a hex set, no mask in a square set.
      if (kind == 1 && i == 1) continue;
      int v = rec(kind, i).value;
      // In a hex set, a terrain value of 1 is the hex shape, not a mask of the symbol's own. In a
      // converted set, no symbol gets a mask.
      bool own = kind == 1 ? (HexSet == 1 ? v > 1 : v >= 1) : v > 0;
      if (own && ConvertedSet == 0) users.emplace_back(kind, i);
    }
  // base is 1 when the hex shape takes mask 1 of a hex set.
  const int base = HexSet == 1 ? 1 : 0;
  if (base + static_cast<int>(users.size()) > MaxSymbols) {
    wfc::message_box("Warning",
                     "The set's transparent symbols need " + std::to_string(base + users.size()) +
                         " masks; a set holds at most 5000.\rThe set was not changed.",
                     wfc::Icon::exclamation);
    return false;
  }
  ChangeScope change;
  // Rows of masks break on the mask row limit, measured at zoom 3.
  const int limit = RowLimit[2];
  for (int zoom = 1; zoom <= 3; ++zoom)
    HexSize[zoom - 1] = TerrainCount > 0 ? size_of(rec(1, 1), zoom - 1).height : 1;
  // The pictures of each kind, whole strips, read once.
  gdi::Bitmap strips[2][3];
  for (int kind = 1; kind <= 2 && !ChangeFailed(); ++kind) {
    // The whole strips of both kinds are read once, before the old mask records are cleared.
    if (!LoadKindStrips(kind)) break;
    for (int z = 0; z < 3; ++z) strips[kind - 1][z] = std::move(KindStrips[z]);
  }
  if (ChangeFailed()) return change.end();
  for (int i = 1; i <= MaskCount; ++i) ClearSymbol(i, 3);
  MaskCount = 0;
  const int count = base + static_cast<int>(users.size());
  // Places: the hex shape first, then each new mask right of the previous one until the zoom-3 row limit.
  std::vector<std::array<SymRectangle, 3>> places(static_cast<std::size_t>(count));
  StripSize strip[3] = {{1, 1}, {1, 1}, {1, 1}};
  if (base == 1)
    for (int z = 0; z < 3; ++z) {
      places[0][static_cast<std::size_t>(z)] = SymRectangle{0, HexSize[z] - 1, 0, HexSize[z] - 1};
      strip[z] = {HexSize[z], HexSize[z]};
    }
  int row_bottom[3] = {-1, -1, -1};
  for (int z = 0; z < 3; ++z)
    if (base == 1) row_bottom[z] = HexSize[z] - 1;
  for (int n = base; n < count; ++n) {
    auto [kind, i] = users[static_cast<std::size_t>(n - base)];
    const symbol_struct& s = rec(kind, i);
    // A new row is decided once from the zoom-3 places and applied to all zooms, so each mask sits
    // in the same row and order at every zoom. With limit 20000, a previous right edge of 19950
    // and a 60-wide mask, 20010 exceeds the limit and the mask starts a row.
    bool new_row = n > 0 && places[static_cast<std::size_t>(n - 1)][2].right + size_of(s, 2).width > limit;
    for (int z = 0; z < 3; ++z) {
      StripSize sz = size_of(s, z);
      SymRectangle prev = n > 0 ? places[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(z)]
                                : SymRectangle{0, 0, 0, -1};
      // Within a row, each mask starts right of the previous one at its top. A new row starts at x
      // 0, below the tallest mask of the last row.
      int x = new_row ? 0 : prev.right + 1, y = new_row ? row_bottom[z] + 1 : prev.top;
      if (new_row)
        row_bottom[z] = y + sz.height - 1;
      else
        row_bottom[z] = std::max(row_bottom[z], y + sz.height - 1);
      places[static_cast<std::size_t>(n)][static_cast<std::size_t>(z)] = {x, x + sz.width - 1, y,
                                                                          y + sz.height - 1};
      // The strip size grows to the bounding box of the places; the first mask replaces the 1 x 1
      // starting size.
      strip[z] = {std::max(n == 0 ? 0 : strip[z].width, x + sz.width),
                  std::max(n == 0 ? 0 : strip[z].height, y + sz.height)};
    }
  }
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    int z = zoom - 1;
    gdi::Bitmap mono;
    if (!mono.create(strip[z].width, strip[z].height, 1)) {
      StripFileName(3, zoom);
      FailChange("The strip " + WorkText + " would be too large.");
      break;
    }
    gdi::Canvas c(&mono);
    if (base == 1) {
      gdi::Bitmap hex;
      NewBitmap(hex, HexSize[z], HexSize[z], 1);
      DrawHexMask(zoom, hex);
      c.bit_blt(0, 0, HexSize[z], HexSize[z], hex, 0, 0, gdi::srccopy);
    }
    // Each mask is made by MakeMaskImage from the symbol's own picture, cut from its kind's strip,
    // and then copied to its place.
    for (int n = base; n < count; ++n) {
      auto [kind, i] = users[static_cast<std::size_t>(n - base)];
      report(progress, (kind == 1 ? "Map Sym " : "Game Piece ") + std::to_string(i), i, SymCount(kind));
      const symbol_struct& s = rec(kind, i);
      StripSize sz = size_of(s, z);
      gdi::Bitmap picture, mask;
      picture.create(sz.width, sz.height, 24);
      gdi::Canvas pc(&picture);
      pc.bit_blt(0, 0, sz.width, sz.height, strips[kind - 1][z], s.left[z], s.top[z], gdi::srccopy);
      MakeMaskImage(picture, mask);
      const SymRectangle& r = places[static_cast<std::size_t>(n)][static_cast<std::size_t>(z)];
      c.bit_blt(r.left, r.top, sz.width, sz.height, mask, 0, 0, gdi::srccopy);
    }
    StripFileName(3, zoom);
    PutPendingBitmap(WorkText, std::move(mono));
  }
  if (ChangeFailed()) return change.end();
  // The tables change only now, after every mask strip is pending.
  MaskCount = count;
  for (int n = 0; n < count; ++n) {
    symbol_struct m{};
    // Each new mask record is named "XIMG"; the rest of the record starts zeroed.
    std::memcpy(m.name, "XIMG", 4);
    rec(3, n + 1) = m;
    for (int zoom = 1; zoom <= 3; ++zoom) {
      const SymRectangle& r = places[static_cast<std::size_t>(n)][static_cast<std::size_t>(zoom - 1)];
      SetSymRect(3, zoom, n + 1, strip[zoom - 1].height, strip[zoom - 1].width, r.bottom + 1, r.right + 1,
                 r.top, r.left);
    }
    if (n >= base) {
      auto [kind, i] = users[static_cast<std::size_t>(n - base)];
      // Each transparent symbol now names a mask of its own, even if it shared one before.
      rec(kind, i).value = n + 1;
    }
  }
  // With no masks, the strip sizes are 1 x 1, matching the 1 x 1 bitmaps stored above.
  if (count == 0)
    for (int z = 0; z < 3; ++z) MaskStripSize[z] = {1, 1};
  // Terrain symbol 1 points at the hex shape in a hex set, and at no mask otherwise.
  if (TerrainCount > 0) rec(1, 1).value = HexSet == 1 ? 1 : 0;
  SetRowLimits();
  WriteSet();
  return change.end();
}

bool RemoveSymbols(int kind, std::vector<int> indices) {
  // Only terrain and pieces can be removed; masks go with their symbols.
  if (kind != 1 && kind != 2) return false;
  const int count = SymCount(kind);
  std::vector<bool> gone(static_cast<std::size_t>(count) + 1, false);
  // Out-of-range indices, duplicates and terrain symbol 1 are ignored. With nothing left to
  // remove, the call succeeds without any change.
  for (int i : indices)
    if (i >= 1 && i <= count && !(kind == 1 && i == 1)) gone[static_cast<std::size_t>(i)] = true;
  if (std::find(gone.begin(), gone.end(), true) == gone.end()) return true;
  ChangeScope change;
  // Masks that go: owned by a removed symbol and used by no symbol that stays.
  std::vector<bool> used(static_cast<std::size_t>(MaskCount) + 1, false), dropped = used;
  // A mask goes only when a removed symbol owns it and no remaining terrain or piece names it.
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= SymCount(k); ++i) {
      if (k == kind && gone[static_cast<std::size_t>(i)]) continue;
      int v = rec(k, i).value;
      if (v >= 1 && v <= MaskCount) used[static_cast<std::size_t>(v)] = true;
    }
  for (int i = 1; i <= count; ++i)
    if (gone[static_cast<std::size_t>(i)] && HasOwnMask(kind, i))
      dropped[static_cast<std::size_t>(rec(kind, i).value)] =
          !used[static_cast<std::size_t>(rec(kind, i).value)];
  // Removed pictures are not cut out of the strips. Their rectangles are overwritten in place with
  // a black cross pattern in 8-pixel tiles, at pixels where x mod 8 equals y mod 8 or the two add
  // up to 7.
  auto hatch_all = [](int strip_kind, const std::vector<bool>& which) {
    for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
      if (!LoadStrip(strip_kind, zoom)) return;
      gdi::Bitmap work = std::move(StripBmp);
      const int bits = work.bits();
      const gdi::Palette palette = work.palette();
      if (strip_kind != 3 && bits != 24) work = work.converted(24);
      for (std::size_t i = 1; i < which.size(); ++i) {
        if (!which[i]) continue;
        const symbol_struct& s = rec(strip_kind, static_cast<int>(i));
        int z = zoom - 1;
        for (int y = std::max(0, s.top[z]); y <= s.bottom[z] && y < work.height(); ++y)
          for (int x = std::max(0, s.left[z]); x <= s.right[z] && x < work.width(); ++x) {
            int a = x & 7, b = y & 7;
            if (a == b || ((a + b) & 7) == 7) work.set_pixel(x, y, gdi::black);
          }
      }
      if (strip_kind != 3 && bits != 24) work = work.converted(bits, bits <= 8 ? palette : gdi::Palette{});
      PutPendingBitmap(WorkText, std::move(work));
      LoadedStrip = 0;
    }
  };
  // The mask strips are touched only when some mask is dropped.
  if (std::find(dropped.begin(), dropped.end(), true) != dropped.end()) hatch_all(3, dropped);
  hatch_all(kind, gone);
  if (ChangeFailed()) return change.end();
  // Close up the masks and renumber the values naming them.
  std::vector<int> new_mask(static_cast<std::size_t>(MaskCount) + 1, 0);
  int masks = 0;
  // Kept masks move down to fill the gaps; new_mask maps each old number to its new one, and to 0
  // when dropped. Removing mask 2 of 4 maps 3 to 2 and 4 to 3.
  for (int m = 1; m <= MaskCount; ++m)
    if (!dropped[static_cast<std::size_t>(m)]) {
      new_mask[static_cast<std::size_t>(m)] = ++masks;
      if (masks != m) rec(3, masks) = rec(3, m);
    }
  for (int m = masks + 1; m <= MaskCount; ++m) ClearSymbol(m, 3);
  MaskCount = masks;
  // Close up the records; new index of each old one (0 for removed).
  std::vector<int> new_index(static_cast<std::size_t>(count) + 1, 0);
  int kept = 0;
  for (int i = 1; i <= count; ++i)
    if (!gone[static_cast<std::size_t>(i)]) {
      new_index[static_cast<std::size_t>(i)] = ++kept;
      if (kept != i) rec(kind, kept) = rec(kind, i);
    }
  for (int i = kept + 1; i <= count; ++i) ClearSymbol(i, kind);
  SymCount(kind) = kept;
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= SymCount(k); ++i) {
      int& v = rec(k, i).value;
      // A value naming a dropped mask falls back to the hex shape for a hex set's terrain, and to
      // 0 otherwise. The hex shape reference itself is left as it is.
      if (v >= 1 && v < static_cast<int>(new_mask.size()) && !(k == 1 && HexSet == 1 && v == 1))
        v = new_mask[static_cast<std::size_t>(v)] > 0 ? new_mask[static_cast<std::size_t>(v)]
                                                      : (k == 1 && HexSet == 1 ? 1 : 0);
    }
  // The display order keeps its sequence without the removed symbols.
  std::vector<int>& order = kind == 1 ? TerrainOrder : UnitOrder;
  // RepairOrder must see the old count, so the order is completed in the old numbering before it
  // is mapped. Order [3, 1, 2] with symbol 2 removed becomes [2, 1].
  SymCount(kind) = count;
  RepairOrder(kind);
  SymCount(kind) = kept;
  std::vector<int> next;
  for (int k = 0; k < count && static_cast<std::size_t>(k) < order.size(); ++k) {
    int v = order[static_cast<std::size_t>(k)];
    if (v >= 1 && v <= count && new_index[static_cast<std::size_t>(v)] > 0)
      next.push_back(new_index[static_cast<std::size_t>(v)]);
  }
  // Padded back with zeros to the table size.
  next.resize(static_cast<std::size_t>(MaxSymbols), 0);
  order = std::move(next);
  // The symbol in edit follows its record; a removed one's edit ends so its picture lands nowhere.
  if (SymKind == kind && SymIndex >= 1 && SymIndex <= count) {
    SymIndex = new_index[static_cast<std::size_t>(SymIndex)];
    if (SymIndex == 0)
      for (gdi::Bitmap& b : SymImages) b.reset();
  }
  SetRowLimits();
  WriteSet();
  return change.end();
}

void RepairOrder(int kind) {
  std::vector<int>& order = kind == 1 ? TerrainOrder : UnitOrder;
  // The order is passed through CompleteOrder with the kind's count, then padded with zeros or cut
  // to MaxSymbols entries.
  std::vector<int> out = CompleteOrder(order, SymCount(kind));
  out.resize(static_cast<std::size_t>(MaxSymbols), 0);
  order = std::move(out);
}

void SetSaveEditHook(std::function<bool()> ask) {
  save_edit_hook = std::move(ask);
}

bool AskToSaveEdit() {
  return save_edit_hook ? save_edit_hook() : true;
}

void reset_set_tools_state() {
  // Clears the tool state for the next set run in the same process.
  SymsPerRow = 0;
  save_edit_hook = nullptr;
}

}  // namespace kvrsym
