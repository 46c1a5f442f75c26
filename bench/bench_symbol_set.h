#pragma once
// The square symbol sets the symbol editor's benchmarks share: symbols in rows of a hundred cells, each
// cell `side[z]` pixels square at zoom level z + 1, written with their strips into a temporary folder.

#include <cstdio>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvr_bench {

constexpr int set_row_cells = 100;

// An empty square set "big.set" in `folder`, its tables allocated and the editor's folders pointed there.
// The editor starts as it does at start-up: a set an earlier run opened through the main window is no
// longer open, so its files, which share this set's names, are not kept from the writes that make it.
inline void start_square_set(const std::string& folder) {
  using namespace kvrsym;
  reset_program_state();
  wfc::set_program_folder(folder);
  SetStartFolder();
  AllocSymTables();
  SetPath = folder + "big.set";
  SplitSetPath();
  HexOrient = 3;
  HexSet = 0;
}

// Names symbol `i` "S<i + 1>" and gives it cell `i` of the rows, moved `x_shift` pixels right.
inline void place_in_rows(kvrsym::symbol_struct& s, int i, const int (&side)[3], int x_shift) {
  std::snprintf(s.name, sizeof s.name, "S%d", i + 1);
  for (int z = 0; z < 3; ++z) {
    s.left[z] = (i % set_row_cells) * side[z] + x_shift;
    s.top[z] = (i / set_row_cells) * side[z];
    s.right[z] = s.left[z] + side[z] - 1;
    s.bottom[z] = s.top[z] + side[z] - 1;
  }
}

// Writes a strip of every kind and zoom level at the sizes the set gives, each painted by `paint(bitmap)`,
// then the set file and its order.
template <class Paint>
void write_square_set(Paint paint) {
  using namespace kvrsym;
  for (int kind = 1; kind <= 3; ++kind)
    for (int zoom = 1; zoom <= 3; ++zoom) {
      StripFileName(kind, zoom);
      gdi::Bitmap b;
      b.create(KindStripSize(kind)[zoom - 1].width, KindStripSize(kind)[zoom - 1].height, kind == 3 ? 1 : 24);
      paint(b);
      gdi::write_bmp_file(WorkText, b);
    }
  ResetOrder();
  WriteSet();
  SetRowLimits();
}

}  // namespace kvr_bench
