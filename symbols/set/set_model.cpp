/*
 * Keeps the open set's symbol tables and its nine strip bitmaps (three kinds at three zooms) in
 * memory, and makes each edit to them. A record holds its symbol's inclusive rectangle at each
 * zoom in its kind's strip, plus a value that, for terrain and pieces, names a mask record. An
 * edit runs inside a ChangeScope: LoadStrip fetches a strip (from the pending change first, else
 * from disk) into StripBmp and names it in WorkText, the edit works on a 24-bit copy, save_strip
 * puts it back as pending under WorkText, and WriteSet follows. SymRect and StripBmp are outputs
 * that the next step reads, so the call order matters. New rectangles are placed zoom 3 first so
 * that every zoom keeps one row.
 */
#include "symbols/set/set_model.h"

#include <algorithm>
#include <cstring>

#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_prefs.h"
#include "symbols/set/set_tools.h"

namespace kvrsym {

SetTables SetData;
int ImageDepth = 24;
// The colour a new cell is filled with before anything is drawn in it; reset_symbol_set_state
// restores this same value.
unsigned TransColor = 12632256;
// Written by GetSymRect and read by its caller straight after; place and RowBottom call GetSymRect
// too, so any value needed later must be copied out first.
SymRectangle SymRect;
// The strip LoadStrip read last; WorkText names its file, and save_strip stores under that name,
// so a save goes to the strip loaded last unless StripFileName has been called since.
gdi::Bitmap StripBmp;
// 0 when StripBmp holds no loaded strip, else 1 to 9 as set in LoadStrip.
int LoadedStrip = 0;
std::string WorkText;
gdi::Bitmap MaskStripBmp;
gdi::Bitmap KindStrips[3];
gdi::Bitmap SymImages[3];
gdi::Bitmap HexShapes[3];
HexOutlineData HexOutline;

namespace {

// Kind 1 or 2 stays as it is; any other kind counts as the mask kind 3, for the RowLimit index and
// LoadedStrip.
int strip_kind(int kind) {
  return kind == 1 || kind == 2 ? kind : 3;
}

// Indexes are 1-based: index must lie from 1 to the table size, which AllocSymTables sets to
// MaxSymbols.
symbol_struct& record(int kind, int index) {
  return SymTable(kind)[static_cast<std::size_t>(index - 1)];
}

// Rectangles are inclusive at both ends: left 120 and right 179 give a width of 60.
int sym_width(const symbol_struct& s, int z) {
  return s.right[z] - s.left[z] + 1;
}
int sym_height(const symbol_struct& s, int z) {
  return s.bottom[z] - s.top[z] + 1;
}

// The value a terrain or piece symbol has when it draws without a mask of its own.
int no_mask_value(int kind) {
  // In a hex set, terrain value 1 points at mask 1, the hex shape that NewSet makes and every
  // terrain symbol shares; HasOwnMask does not count it.
  return kind == 1 && HexSet == 1 ? 1 : 0;
}

bool table_full(int kind) {
  // Not full while the count is below MaxSymbols; otherwise the box is shown and the caller adds
  // nothing.
  if (SymCount(kind) < MaxSymbols) return false;
  wfc::message_box("Warning",
                   kind == 3 ? "The mask table is full (5000 masks).\rThe symbol keeps no mask of its own."
                             : "This set holds 5000 symbols of this kind, as many as it can hold.",
                   wfc::Icon::exclamation);
  return true;
}

// A 24-bit copy of a strip to work on.
gdi::Bitmap work_copy(const gdi::Bitmap& strip) {
  return strip.bits() == 24 ? strip.clone() : strip.converted(24);
}

// The work copy back in the pixel format the strip file had.
gdi::Bitmap in_format(gdi::Bitmap work, int bits, const gdi::Palette& palette) {
  // A depth of 0 is handled like 24 and the work copy is kept; the palette is passed on only for
  // indexed formats of 8 bits or fewer.
  if (bits == 24 || bits == 0) return work;
  return work.converted(bits, bits <= 8 ? palette : gdi::Palette{});
}

void save_strip(gdi::Bitmap bitmap) {
  // The bitmap goes into the open change under WorkText, so WorkText must name this strip when
  // this is called.
  PutPendingBitmap(WorkText, std::move(bitmap));
}

// Black diagonal cross-hatch lines over the rectangle; the pixels between the lines keep their colours.
void hatch(gdi::Bitmap& bitmap, const SymRectangle& r) {
  // The pattern repeats every 8 pixels: a pixel is black when x and y agree mod 8, or when their
  // sum is 7 mod 8, so (3,3) and (5,2) turn black while (4,2) keeps its colour; the loop is
  // clipped to the bitmap.
  for (int y = std::max(0, r.top); y <= r.bottom && y < bitmap.height(); ++y)
    for (int x = std::max(0, r.left); x <= r.right && x < bitmap.width(); ++x) {
      int a = x & 7, b = y & 7;
      if (a == b || ((a + b) & 7) == 7) bitmap.set_pixel(x, y, gdi::black);
    }
}

// Where a new rectangle of the kind goes (symbol n, the previous one n - 1). The row is decided at zoom 3
// and kept for the other zoom levels, so a symbol's row is the same at every zoom.
struct Placement {
  int left = 0, top = 0, strip_width = 0, strip_height = 0;
};

// Rectangles are added after symbol n - 1 in its row; for n = 1 the old strip size is zero and
// GetSymRect(…, 0) gives an empty rectangle.
Placement place(int kind, int zoom, int n, int width, int height, bool& new_row) {
  int z = zoom - 1;
  StripSize old = n == 1 ? StripSize{} : KindStripSize(kind)[z];
  GetSymRect(kind, zoom, n - 1);
  SymRectangle last = SymRect;
  // new_row is set only on the zoom-3 pass and kept by reference, which is why callers loop from
  // zoom 3 down to 1. With RowLimit 200, last.right 119 and width 60, 179 fits, so the symbol
  // stays on the row at left 120.
  if (zoom == 3) new_row = last.right + width > RowLimit[strip_kind(kind) - 1];
  Placement p;
  if (!new_row) {
    p.left = last.right + 1;
    p.top = last.top;
    p.strip_width = std::max(old.width, p.left + width);
    p.strip_height = std::max(old.height, p.top + height);
  } else {
    p.left = 0;
    // A new row starts one pixel below the lowest bottom of the symbols on the previous symbol's
    // row, and the strip grows by exactly the new height.
    p.top = RowBottom(kind, zoom, n - 1, n) + 1;
    p.strip_width = std::max(old.width, width);
    p.strip_height = old.height + height;
  }
  return p;
}

// The strip with room for a new rectangle: the old strip in its top-left corner, the rest black. With
// `take_loaded`, a 24-bit strip that already has room (the new rectangle fills a free place of its last row)
// is itself the work copy rather than copied into a new one; StripBmp is then empty.
bool grown_strip(int kind, int zoom, int n, const Placement& p, gdi::Bitmap& work, int& bits,
                 gdi::Palette& palette, bool take_loaded = false) {
  if (!LoadStrip(kind, zoom)) return false;
  bits = StripBmp.bits();
  palette = StripBmp.palette();
  // Only the same-row case can leave the strip size unchanged, as a new row always adds height;
  // reusing the strip then spares a copy, but StripBmp is emptied, so callers that still read
  // StripBmp pass false.
  if (take_loaded && kind != 3 && n > 1 && bits == 24 && StripBmp.width() == std::max(1, p.strip_width) &&
      StripBmp.height() == std::max(1, p.strip_height)) {
    work = std::move(StripBmp);
    StripBmp.reset();
    LoadedStrip = 0;
    // A copy has zero row padding whatever the file had, and the rows are written with their padding.
    const std::size_t used = static_cast<std::size_t>(work.width()) * 3;
    const std::size_t padding = static_cast<std::size_t>(work.stride()) - used;
    // Bytes past width * 3 in each row are zeroed so the padding written with the strip holds no
    // stale data.
    if (padding > 0)
      for (int y = 0; y < work.height(); ++y) std::memset(work.row(y) + used, 0, padding);
    return true;
  }
  // The mask strip is created 1-bit and terrain and piece strips 24-bit; in_format later brings
  // these back to the file's depth.
  if (!work.create(std::max(1, p.strip_width), std::max(1, p.strip_height), kind == 3 ? 1 : 24)) {
    FailChange("The strip " + WorkText + " would be too large.");
    return false;
  }
  // For n = 1 nothing is copied, so the first symbol starts on a blank strip.
  if (n > 1) {
    gdi::Canvas c(&work);
    c.bit_blt(0, 0, StripBmp.width(), StripBmp.height(), StripBmp, 0, 0, gdi::srccopy);
  }
  return true;
}

// A symbol appended to a kind takes the next place of its display order, so the order file written with
// the set already shows it where the list will.
void append_to_order(int kind, int n) {
  // Terrain has its own order and every other kind uses the piece order; an n beyond the order's
  // size is left out.
  std::vector<int>& order = kind == 1 ? TerrainOrder : UnitOrder;
  if (n >= 1 && n <= static_cast<int>(order.size())) order[static_cast<std::size_t>(n - 1)] = n;
}

void put_new_record(int kind, int n, const char* name, int value) {
  symbol_struct s{};
  // The name is cut to the field's size, with no terminator when it fills the field; the value is
  // set and every other field stays zero.
  std::memcpy(s.name, name, std::min<std::size_t>(std::strlen(name), sizeof s.name));
  s.value = value;
  record(kind, n) = s;
}

}  // namespace

// Any kind other than 1 or 2 maps to the mask table; SymCount and KindStripSize choose the same
// way.
std::vector<symbol_struct>& SymTable(int kind) {
  return kind == 1 ? TerrainSyms : kind == 2 ? UnitSyms : MaskSyms;
}

int& SymCount(int kind) {
  return kind == 1 ? TerrainCount : kind == 2 ? UnitCount : MaskCount;
}

StripSize* KindStripSize(int kind) {
  return kind == 1 ? TerrainStripSize : kind == 2 ? UnitStripSize : MaskStripSize;
}

// All five vectors are refilled with MaxSymbols zeroed entries, so any set in memory is lost.
void AllocSymTables() {
  TerrainSyms.assign(MaxSymbols, symbol_struct{});
  UnitSyms.assign(MaxSymbols, symbol_struct{});
  MaskSyms.assign(MaxSymbols, symbol_struct{});
  TerrainOrder.assign(MaxSymbols, 0);
  UnitOrder.assign(MaxSymbols, 0);
}

// Drops every cached picture and clears LoadedStrip, so the next use has to load its strip again.
void FreeSetData() {
  StripBmp.reset();
  MaskStripBmp.reset();
  for (int z = 0; z < 3; ++z) {
    KindStrips[z].reset();
    SymImages[z].reset();
    HexShapes[z].reset();
  }
  LoadedStrip = 0;
}

void GetSymRect(int kind, int zoom, int index) {
  // Index 0 or an index past the table, or a zoom outside 1 to 3, gives an empty rectangle rather
  // than reading outside the table.
  if (index < 1 || index > static_cast<int>(SymTable(kind).size()) || zoom < 1 || zoom > 3) {
    SymRect = SymRectangle{};
    return;
  }
  const symbol_struct& s = record(kind, index);
  int z = zoom - 1;
  SymRect = SymRectangle{s.left[z], s.right[z], s.top[z], s.bottom[z]};
}

int RowBottom(int kind, int zoom, int index, int count) {
  GetSymRect(kind, zoom, index);
  // Returns -1 for a rectangle with a negative bottom; with count below 1 it is just that symbol's
  // bottom.
  if (SymRect.bottom < 0) return -1;
  int bottom = SymRect.bottom;
  if (count < 1) return bottom;
  int top = SymRect.top;
  int z = zoom - 1;
  // A row is the set of symbols with the same top: with tops 0, 0, 60 and bottoms 59, 79, 119, the
  // row of symbol 1 ends at 79.
  for (int i = 1; i <= std::min(count, MaxSymbols); ++i) {
    const symbol_struct& s = record(kind, i);
    if (s.top[z] == top) bottom = std::max(bottom, s.bottom[z]);
  }
  return bottom;
}

// Each kind's row limit is FirstRowLimit while its symbols lie in one row at zoom 3; once a second
// row exists it becomes that kind's zoom-3 strip width, so later rows wrap at the same width.
void SetRowLimits() {
  for (int kind = 1; kind <= 3; ++kind) {
    RowLimit[kind - 1] = FirstRowLimit;
    const std::vector<symbol_struct>& table = SymTable(kind);
    const std::size_t count = std::min(table.size(), static_cast<std::size_t>(std::max(0, SymCount(kind))));
    // A second row is all it takes.
    bool rows = false;
    // Only neighbouring records are compared: any change of top between symbol i and i + 1 counts
    // as a second row.
    for (std::size_t i = 1; i < count && !rows; ++i) rows = table[i].top[2] != table[i - 1].top[2];
    if (rows) RowLimit[kind - 1] = KindStripSize(kind)[2].width;
  }
}

void StripFileName(int kind, int zoom) {
  // Kind 2 at zoom 2 gives "-u2.bmp"; kinds other than 1 and 2 give "-m" and zooms other than 1
  // and 2 give "3". The result is left in WorkText.
  std::string suffix = kind == 1 ? "-t" : kind == 2 ? "-u" : "-m";
  suffix += zoom == 1 ? "1" : zoom == 2 ? "2" : "3";
  WorkText = SetFileWithSuffix(suffix + ".bmp");
}

namespace {

// A strip read as it is on the disk without noting it as read: what the set knows of the file stays what
// it was when the set was opened or last saved, so that a save (which reads the strip to draw a symbol into
// it) asks before it replaces a strip another editor saved since.
bool read_strip_unnoted(const std::string& path, gdi::Bitmap& out) {
  std::vector<std::uint8_t> bytes;
  return wfc::read_whole_file(path, bytes) && gdi::read_bmp(bytes, out);
}

}  // namespace

bool LoadStrip(int kind, int zoom) {
  StripBmp.reset();
  LoadedStrip = 0;
  StripFileName(kind, zoom);
  // A strip the open change has written or copied is read from there; one it removes is not there.
  bool read = true;
  // The pending bitmap comes first, then pending file bytes, then the disk, so an edit in the same
  // change sees strips written earlier in it.
  if (const gdi::Bitmap* p = PendingBitmap(WorkText))
    StripBmp = p->clone();
  else if (const std::vector<std::uint8_t>* bytes = PendingFile(WorkText))
    read = gdi::read_bmp(*bytes, StripBmp);
  else
    read = !PendingRemoval(WorkText) && read_strip_unnoted(WorkText, StripBmp);
  if (!read) {
    StripBmp.reset();
    FailChange("The strip " + WorkText + " could not be read.");
    return false;
  }
  // Terrain zooms give 1 to 3, pieces 4 to 6 and masks 7 to 9; the mask strip at zoom 2 gives 2 *
  // 3 + 2 = 8.
  LoadedStrip = (strip_kind(kind) - 1) * 3 + zoom;
  return true;
}

bool LoadMaskStrip(int zoom) {
  if (!LoadStrip(3, zoom)) return false;
  // StripBmp is left empty after the move, which is why LoadedStrip goes back to 0.
  MaskStripBmp = std::move(StripBmp);
  LoadedStrip = 0;
  return true;
}

bool LoadKindStrips(int kind) {
  for (int zoom = 1; zoom <= 3; ++zoom) {
    // Stops at the first strip that fails; zooms loaded before it stay in KindStrips.
    if (!LoadStrip(kind, zoom)) return false;
    KindStrips[zoom - 1] = std::move(StripBmp);
  }
  LoadedStrip = 0;
  return true;
}

void NewBitmap(gdi::Bitmap& bitmap, int width, int height, int depth) {
  bitmap.reset();
  // Depths other than 1 and 8 give 24 bits, and a zero or negative size gives a 1 by 1 bitmap.
  bitmap.create(std::max(1, width), std::max(1, height), depth == 1 ? 1 : depth == 8 ? 8 : 24);
}

// Height comes before width in the arguments, and the source is StripBmp, so LoadStrip must run
// first.
void CopyFromStrip(gdi::Bitmap& bitmap, int left, int top, int height, int width) {
  bitmap.reset();
  // The picture in edit is 24-bit whatever the strip's format: the transparent colour it is shown in, and
  // every colour drawn, stays exact until the store puts it back into the strip's format, so black
  // (transparent) pixels come back black and pixels nobody drew come back as they were.
  if (!bitmap.create(std::max(1, width), std::max(1, height), 24)) return;
  gdi::Canvas c(&bitmap);
  c.bit_blt(0, 0, width, height, StripBmp, left, top, gdi::srccopy);
}

// Right and bottom are passed one past the edge and stored inclusive: left 120 with width 60
// passes 180 and stores right 179. The kind's strip size for that zoom is replaced as well.
void SetSymRect(int kind, int zoom, int index, int stripHeight, int stripWidth, int bottomPlus1,
                int rightPlus1, int top, int left) {
  int z = zoom - 1;
  symbol_struct& s = record(kind, index);
  s.left[z] = left;
  s.top[z] = top;
  s.right[z] = rightPlus1 - 1;
  s.bottom[z] = bottomPlus1 - 1;
  KindStripSize(kind)[z] = StripSize{stripWidth, stripHeight};
}

// Index comes before kind, the reverse of most calls here.
void ClearSymbol(int index, int kind) {
  record(kind, index) = symbol_struct{};
}

bool HasOwnMask(int kind, int index) {
  if (index < 1 || index > SymCount(kind)) return false;
  int v = record(kind, index).value;
  // A value counts as an own mask only from 1 to MaskCount; hex terrain value 1 is the shared hex
  // mask.
  if (kind == 1 && HexSet == 1 && v == 1) return false;
  return v >= 1 && v <= MaskCount;
}

bool MaskShared(int kind, int index, int mask) {
  // Looks through terrain and pieces, skipping only the symbol asked about; masks themselves are
  // never counted.
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= SymCount(k); ++i)
      if (!(k == kind && i == index) && record(k, i).value == mask) return true;
  return false;
}

int LoadSymImages() {
  // Reading changes no file; the change only puts the pictures back and shows the box when a strip fails.
  ChangeScope change;
  // The loop stops at the first strip that cannot be loaded; zooms not reached keep their earlier
  // pictures.
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    if (!LoadStrip(SymKind, zoom)) break;
    GetSymRect(SymKind, zoom, SymIndex);
    CopyFromStrip(SymImages[zoom - 1], SymRect.left, SymRect.top, SymRect.bottom - SymRect.top + 1,
                  SymRect.right - SymRect.left + 1);
  }
  // Sets marked as converted get no mask here; SymTransparent starts equal to SymMask, and the
  // editor changes it when transparency is switched.
  SymMask = HasOwnMask(SymKind, SymIndex) && ConvertedSet != 1 ? record(SymKind, SymIndex).value : 0;
  SymTransparent = SymMask;
  // A failed change reports 0 even when the symbol has a mask.
  if (!change.end()) return 0;
  return SymMask;
}

bool StoreSymImages() {
  ChangeScope change;
  int kind = SymKind, index = SymIndex;
  // Only terrain and piece symbols within the count are stored; anything else ends the change at
  // once with nothing written.
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return change.end();
  SymChanged[kind - 1] = 0;
  int v = record(kind, index).value;
  bool own = HasOwnMask(kind, index);
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    if (!LoadStrip(kind, zoom)) break;
    GetSymRect(kind, zoom, index);
    int bits = StripBmp.bits();
    gdi::Palette palette = StripBmp.palette();
    // The picture is pasted into a 24-bit copy and converted back, so a palette strip keeps its
    // depth.
    gdi::Bitmap work = work_copy(StripBmp);
    gdi::Canvas c(&work);
    const gdi::Bitmap& img = SymImages[zoom - 1];
    if (!img.empty())
      c.bit_blt(SymRect.left, SymRect.top, img.width(), img.height(), img, 0, 0, gdi::srccopy);
    save_strip(in_format(std::move(work), bits, palette));
  }
  if (!ChangeFailed() && ConvertedSet != 1) {
    // The mask value is read before the strips are written: a symbol with the no-mask value or a
    // value outside the table gets a new mask when it is now transparent.
    bool no_mask_value_or_none = v == no_mask_value(kind) || v < 0 || v > MaskCount;
    if (SymTransparent >= 1 && !own && no_mask_value_or_none) {
      AddMask(index);
    } else if (SymTransparent >= 1 && own) {
      // A mask that other symbols draw with stays theirs: this symbol gets one of its own.
      if (MaskShared(kind, index, v))
        AddMask(index);
      else
        UpdateMask(index);
    } else if (SymTransparent == 0 && own) {
      RemoveMask(index);
    }
  }
  if (!ChangeFailed()) WriteSet();
  return change.end();
}

bool AddSymbol() {
  int kind = SymKind;
  if (kind != 1 && kind != 2) return false;
  if (table_full(kind)) return false;
  ChangeScope change;
  // The count is raised first, so n is the new symbol's index and the loops below treat it as
  // present.
  int n = ++SymCount(kind);
  put_new_record(kind, n, NewSymName.c_str(), kind == 1 ? HexSet : 0);
  append_to_order(kind, n);
  bool new_row = false;
  // Zoom 3 goes first because place decides the row on that pass only.
  for (int zoom = 3; zoom >= 1 && !ChangeFailed(); --zoom) {
    int z = zoom - 1;
    int width, height;
    // New terrain takes the size of terrain symbol 1 at each zoom so every cell matches; pieces
    // take the size chosen for the new symbol.
    if (kind == 1) {
      width = sym_width(record(1, 1), z);
      height = sym_height(record(1, 1), z);
    } else {
      width = NewSymSize[z].width;
      height = NewSymSize[z].height;
    }
    width = std::max(1, width);
    height = std::max(1, height);
    Placement p = place(kind, zoom, n, width, height, new_row);
    gdi::Bitmap work;
    int bits;
    gdi::Palette palette;
    // The loaded strip may be reused as the work copy here, because nothing below reads StripBmp.
    if (!grown_strip(kind, zoom, n, p, work, bits, palette, true)) break;
    gdi::Canvas c(&work);
    gdi::Rect cell{p.left, p.top, p.left + width, p.top + height};
    c.fill_rect(cell, TransColor);
    // In a hex set, HexShapes holds the hex white on black; after the stretch its white pixels
    // become TransColor, so the hex's inside ends TransColor and its corners stay black.
    if (kind == 1 && HexSet == 1) {
      if (HexShapes[z].empty()) LoadHexShapes();
      if (!HexShapes[z].empty()) {
        c.stretch_blt(p.left, p.top, width, height, HexShapes[z], 0, 0, HexShapes[z].width(),
                      HexShapes[z].height(), gdi::srccopy);
        for (int y = cell.top; y < cell.bottom; ++y)
          for (int x = cell.left; x < cell.right; ++x)
            if (work.pixel(x, y) == gdi::white) work.set_pixel(x, y, TransColor);
      }
    }
    save_strip(in_format(std::move(work), bits, palette));
    // The rectangle is stored only after the strip is saved, so a failed zoom leaves the record's
    // earlier zooms placed and that zoom empty.
    SetSymRect(kind, zoom, n, p.strip_height, p.strip_width, p.top + height, p.left + width, p.top, p.left);
  }
  if (!ChangeFailed()) WriteSet();
  return change.end();
}

bool CopySymbol(int index) {
  int kind = SymKind;
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return false;
  if (table_full(kind)) return false;
  ChangeScope change;
  int n = ++SymCount(kind);
  // The source record is copied before the table changes, and the copy takes its mask value until
  // AddMask below gives it one of its own.
  symbol_struct source = record(kind, index);
  put_new_record(kind, n, NewSymName.c_str(), source.value);
  append_to_order(kind, n);
  bool new_row = false;
  for (int zoom = 3; zoom >= 1 && !ChangeFailed(); --zoom) {
    int z = zoom - 1;
    int width = std::max(1, sym_width(source, z)), height = std::max(1, sym_height(source, z));
    Placement p = place(kind, zoom, n, width, height, new_row);
    gdi::Bitmap work;
    int bits;
    gdi::Palette palette;
    // No take_loaded here: StripBmp must stay loaded, as it is the source of the pixels copied
    // next.
    if (!grown_strip(kind, zoom, n, p, work, bits, palette)) break;
    gdi::Canvas c(&work);
    c.bit_blt(p.left, p.top, width, height, StripBmp, source.left[z], source.top[z], gdi::srccopy);
    save_strip(in_format(std::move(work), bits, palette));
    SetSymRect(kind, zoom, n, p.strip_height, p.strip_width, p.top + height, p.left + width, p.top, p.left);
  }
  if (!ChangeFailed()) WriteSet();
  // A source with its own mask makes the copy the current symbol, loads its pictures and builds a
  // new mask from them; SymIndex is left pointing at the copy.
  if (!ChangeFailed() && HasOwnMask(kind, index)) {
    SymIndex = n;
    LoadSymImages();
    AddMask(n);
  }
  return change.end();
}

bool DeleteSymbol() {
  // The symbol removed is DelIndex of the current kind, not SymIndex.
  int kind = SymKind, index = DelIndex;
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return false;
  ChangeScope change;
  // The mask goes first, since RemoveMask reads this index's value before the records shift.
  if (HasOwnMask(kind, index)) RemoveMask(index);
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    if (!LoadStrip(kind, zoom)) break;
    GetSymRect(kind, zoom, index);
    int bits = StripBmp.bits();
    gdi::Palette palette = StripBmp.palette();
    gdi::Bitmap work = work_copy(StripBmp);
    // The rectangle is hatched rather than freed: the strip keeps its size and other symbols keep
    // their places.
    hatch(work, SymRect);
    save_strip(in_format(std::move(work), bits, palette));
  }
  if (!ChangeFailed()) {
    int& count = SymCount(kind);
    // Later symbols move down one index and the last slot is cleared, so symbol 5 of 7 becomes 6's
    // record and slot 7 is emptied.
    for (int i = index; i < count; ++i) record(kind, i) = record(kind, i + 1);
    ClearSymbol(count, kind);
    --count;
    WriteSet();
  }
  return change.end();
}

bool AddMask(int index) {
  int kind = SymKind;
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return false;
  if (table_full(3)) return false;
  ChangeScope change;
  // The new mask is numbered after the last one, and the symbol and SymMask point at it before any
  // strip is drawn.
  int m = ++MaskCount;
  put_new_record(3, m, "XIMG", 0);
  record(kind, index).value = m;
  SymMask = m;
  bool new_row = false;
  for (int zoom = 3; zoom >= 1 && !ChangeFailed(); --zoom) {
    int z = zoom - 1;
    gdi::Bitmap picture;
    // The mask picture is made from SymImages, so these must hold the symbol's pictures, as
    // LoadSymImages leaves them.
    MakeMaskImage(SymImages[z], picture);
    GetSymRect(kind, zoom, index);
    int width = std::max(1, SymRect.right - SymRect.left + 1),
        height = std::max(1, SymRect.bottom - SymRect.top + 1);
    Placement p = place(3, zoom, m, width, height, new_row);
    gdi::Bitmap work;
    int bits;
    gdi::Palette palette;
    if (!grown_strip(3, zoom, m, p, work, bits, palette)) break;
    gdi::Canvas c(&work);
    if (!picture.empty()) c.bit_blt(p.left, p.top, width, height, picture, 0, 0, gdi::srccopy);
    // The mask strip is stored as grown_strip made it, 1-bit, with no conversion back.
    save_strip(std::move(work));
    SetSymRect(3, zoom, m, p.strip_height, p.strip_width, p.top + height, p.left + width, p.top, p.left);
  }
  if (!ChangeFailed()) WriteSet();
  return change.end();
}

bool UpdateMask(int index) {
  int kind = SymKind;
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return false;
  int m = record(kind, index).value;
  // A value outside 1 to MaskCount means there is no mask to redraw, and false is returned with
  // nothing written.
  if (m < 1 || m > MaskCount) return false;
  ChangeScope change;
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    gdi::Bitmap picture;
    MakeMaskImage(SymImages[zoom - 1], picture);
    if (!LoadStrip(3, zoom)) break;
    GetSymRect(3, zoom, m);
    // The mask is redrawn in its place in the mask strip, so its rectangle and the strip size stay
    // the same.
    gdi::Bitmap work = StripBmp.clone();
    gdi::Canvas c(&work);
    if (!picture.empty())
      c.bit_blt(SymRect.left, SymRect.top, picture.width(), picture.height(), picture, 0, 0, gdi::srccopy);
    save_strip(std::move(work));
  }
  return change.end();
}

bool RemoveMask(int index) {
  int kind = SymKind;
  if ((kind != 1 && kind != 2) || index < 1 || index > SymCount(kind)) return false;
  int m = record(kind, index).value;
  // The symbol loses its mask value before any check, so even when the mask stays for other
  // symbols, or its value was outside the table, this symbol ends with the no-mask value.
  record(kind, index).value = no_mask_value(kind);
  if (m < 1 || m > MaskCount) return true;
  // Sets of the other programs may give several symbols one mask: it goes only with its last user.
  if (MaskShared(kind, index, m)) return true;
  ChangeScope change;
  for (int zoom = 1; zoom <= 3 && !ChangeFailed(); ++zoom) {
    if (!LoadStrip(3, zoom)) break;
    GetSymRect(3, zoom, m);
    gdi::Bitmap work = StripBmp.clone();
    hatch(work, SymRect);
    save_strip(std::move(work));
  }
  if (!ChangeFailed()) {
    // Masks above m move down one place with their value kept 0, and the last slot is cleared.
    for (int i = m; i < MaskCount; ++i) {
      record(3, i) = record(3, i + 1);
      record(3, i).value = 0;
    }
    ClearSymbol(MaskCount, 3);
    --MaskCount;
    // Symbols that pointed above m follow their mask down: with m = 3, a value of 5 becomes 4.
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= SymCount(k); ++i)
        if (record(k, i).value > m) --record(k, i).value;
  }
  return change.end();
}

void MakeMaskImage(const gdi::Bitmap& source, gdi::Bitmap& target) {
  target.reset();
  // An empty source gives an empty target; otherwise black pixels become white and every other
  // colour black.
  if (source.empty() || !target.create(source.width(), source.height(), 1)) return;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      target.set_pixel(x, y, source.pixel(x, y) == gdi::black ? gdi::white : gdi::black);
}

void InvertMono(gdi::Bitmap& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      bitmap.set_pixel(x, y, bitmap.pixel(x, y) == gdi::black ? gdi::white : gdi::black);
}

void BuildHexOutline(int size, int orientation) {
  auto set = [](std::initializer_list<HexSegment> segs) {
    HexOutline = HexOutlineData{};
    for (const HexSegment& s : segs) HexOutline.seg[HexOutline.count++] = s;
  };
  // With size 60: t = 12, m = 30, e = 59 and f = 47. Orientation 1 has flat edges at the top and
  // bottom from x 12 to 47 with points at the left and right middle; orientation 2 is the same
  // with x and y swapped.
  int t = size / 5, m = size / 2, e = size - 1, f = size - t - 1;
  // Size 5 takes the same four edges whatever the orientation, and both orientations of size 10
  // are spelt out pixel by pixel.
  if (size == 5) {
    set({{1, 0, 3, 0}, {1, 4, 3, 4}, {0, 1, 0, 3}, {4, 1, 4, 3}});
  } else if (size == 10 && orientation == 1) {
    set({{2, 0, 7, 0},
         {2, 9, 7, 9},
         {2, 0, 2, 1},
         {1, 2, 1, 3},
         {0, 4, 0, 5},
         {1, 6, 1, 7},
         {2, 8, 2, 9},
         {7, 0, 7, 1},
         {8, 2, 8, 3},
         {9, 4, 9, 5},
         {8, 6, 8, 7},
         {7, 8, 7, 9}});
  } else if (size == 10 && orientation == 2) {
    set({{0, 2, 0, 7},
         {9, 2, 9, 7},
         {0, 2, 1, 2},
         {2, 1, 3, 1},
         {4, 0, 5, 0},
         {6, 1, 7, 1},
         {8, 2, 9, 2},
         {0, 7, 1, 7},
         {2, 8, 3, 8},
         {4, 9, 5, 9},
         {6, 8, 7, 8},
         {8, 7, 9, 7}});
  } else if (orientation == 1) {
    set({{t, 0, f, 0}, {t, e, f, e}, {f, 0, e, m}, {f, e, e, m}, {t, 0, 0, m}, {t, e, 0, m}});
  } else if (orientation == 2) {
    set({{0, t, 0, f}, {e, t, e, f}, {m, 0, e, t}, {m, 0, 0, t}, {m, e, e, f}, {m, e, 0, f}});
  } else {
    // A grid has no hex outline; segments of an earlier call must not leak into it.
    set({});
  }
}

// Needs a bitmap of at least HexSize by HexSize for the zoom; the result is a black hex on white.
void DrawHexMask(int zoom, gdi::Bitmap& bitmap) {
  int s = HexSize[zoom - 1];
  gdi::Canvas c(&bitmap);
  c.fill_rect(gdi::Rect{0, 0, s, s}, gdi::white);
  BuildHexOutline(s, HexOrient);
  c.set_pen(gdi::solid_pen(gdi::black));
  for (int i = 0; i < HexOutline.count; ++i) {
    const HexSegment& g = HexOutline.seg[i];
    c.move_to(g.x1, g.y1);
    c.line_to(g.x2, g.y2);
    // line_to leaves out the last point, so the end pixel of each segment is set by hand.
    c.set_pixel(g.x2, g.y2, gdi::black);
  }
  c.set_brush(gdi::solid_brush(gdi::black));
  // The fill starts at the centre and turns every white pixel joined to it black; with no outline
  // this is the whole square.
  c.flood_fill(s / 2, s / 2, gdi::white, gdi::FloodFill::surface);
}

bool LoadHexShapes() {
  for (int zoom = 1; zoom <= 3; ++zoom) {
    int z = zoom - 1;
    HexShapes[z].reset();
    if (!LoadStrip(3, zoom)) return false;
    // The hex shape is read from the mask strip at terrain symbol 1's rectangle, where NewSet puts
    // both at 0,0 with the same size.
    GetSymRect(1, zoom, 1);
    int w = std::max(1, SymRect.right - SymRect.left + 1), h = std::max(1, SymRect.bottom - SymRect.top + 1);
    if (!HexShapes[z].create(w, h, 1)) return false;
    gdi::Canvas c(&HexShapes[z]);
    c.bit_blt(0, 0, w, h, StripBmp, SymRect.left, SymRect.top, gdi::srccopy);
    // Inverted, the hex is white on black, the form AddSymbol stretches.
    InvertMono(HexShapes[z]);
  }
  return true;
}

bool NewSet() {
  ChangeScope change;
  ConvertedSet = 0;
  SetVersion = 252;
  SetPath = NewSetPath();
  SetFolder = wfc::WFilePath(SetPath).folder();
  SplitSetPath();
  // The tables are allocated only when they are smaller than MaxSymbols; otherwise only the
  // records up to the old counts are cleared.
  if (TerrainSyms.size() < static_cast<std::size_t>(MaxSymbols)) AllocSymTables();
  for (int i = 1; i <= TerrainCount; ++i) ClearSymbol(i, 1);
  for (int i = 1; i <= UnitCount; ++i) ClearSymbol(i, 2);
  for (int i = 1; i <= MaskCount; ++i) ClearSymbol(i, 3);
  TerrainCount = 1;
  UnitCount = 0;
  // A hex set starts with mask 1 for the shared hex, pointed at by the blank terrain through its
  // value HexSet.
  MaskCount = HexSet == 1 ? 1 : 0;
  for (int z = 0; z < 3; ++z) {
    int s = HexSize[z];
    TerrainStripSize[z] = StripSize{s, s};
    UnitStripSize[z] = StripSize{1, 1};
    MaskStripSize[z] = HexSet == 1 ? StripSize{s, s} : StripSize{1, 1};
  }
  put_new_record(1, 1, "Blank", HexSet);
  for (int zoom = 1; zoom <= 3; ++zoom) {
    int s = HexSize[zoom - 1];
    SetSymRect(1, zoom, 1, s, s, s, s, 0, 0);
  }
  if (HexSet == 1) {
    put_new_record(3, 1, "XIMG", 0);
    for (int zoom = 1; zoom <= 3; ++zoom) {
      int s = HexSize[zoom - 1];
      SetSymRect(3, zoom, 1, s, s, s, s, 0, 0);
    }
  }
  SetRowLimits();
  // The set is written first; the nine strips then go into the same change.
  WriteSet();
  for (int zoom = 1; zoom <= 3; ++zoom) {
    int s = std::max(1, HexSize[zoom - 1]);
    gdi::Bitmap terrain, unit, mask;
    terrain.create(s, s, 24);
    unit.create(1, 1, 24);
    // The terrain cell gets the inverted hex mask, white inside and black around it, and the mask
    // strip gets the hex itself.
    if (HexSet == 1) {
      mask.create(s, s, 1);
      DrawHexMask(zoom, mask);
      gdi::Bitmap cell = mask.clone();
      InvertMono(cell);
      gdi::Canvas(&terrain).bit_blt(0, 0, s, s, cell, 0, 0, gdi::srccopy);
    } else {
      mask.create(1, 1, 1);
    }
    StripFileName(1, zoom);
    save_strip(std::move(terrain));
    StripFileName(2, zoom);
    save_strip(std::move(unit));
    StripFileName(3, zoom);
    save_strip(std::move(mask));
  }
  return change.end();
}

int CheckStrips() {
  int present = 0;
  bool terrain = false;
  for (int kind = 1; kind <= 3; ++kind)
    for (int zoom = 1; zoom <= 3; ++zoom) {
      StripFileName(kind, zoom);
      if (FileExistsOrPending(WorkText)) {
        ++present;
        if (kind == 1) terrain = true;
      }
    }
  // While any terrain strip exists, the count of strips present is returned and nothing is made.
  if (terrain) return present;
  ChangeScope change;
  if (TerrainSyms.size() < static_cast<std::size_t>(MaxSymbols)) AllocSymTables();
  TerrainCount = 1;
  // With no terrain strip at all, one blank 120 by 120 terrain symbol is made at each zoom and the
  // set becomes a grid.
  HexSet = 0;
  put_new_record(1, 1, "Blank", 0);
  for (int zoom = 1; zoom <= 3; ++zoom) {
    HexSize[zoom - 1] = 120;
    SetSymRect(1, zoom, 1, 120, 120, 120, 120, 0, 0);
    gdi::Bitmap strip;
    strip.create(120, 120, 24);
    StripFileName(1, zoom);
    save_strip(std::move(strip));
    ++present;
  }
  SetRowLimits();
  // The set is written only when all nine strips are then present.
  if (present == 9) WriteSet();
  // When the change fails, the three terrain strips just counted are taken off again.
  return change.end() ? present : present - 3;
}

void reset_symbol_set_state() {
  // The other parts' state goes first, then this file's globals return to the values they are
  // declared with.
  reset_set_change_state();
  reset_set_files_state();
  reset_set_tools_state();
  reset_set_prefs_state();
  SetData = SetTables{};
  ImageDepth = 24;
  TransColor = 12632256;
  SymRect = SymRectangle{};
  FreeSetData();
  WorkText.clear();
  HexOutline = HexOutlineData{};
}

}  // namespace kvrsym
