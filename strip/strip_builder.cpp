/*
 * Reads the list file in the program folder, opens the symbol set it names, and writes nine strip
 * bitmaps beside that set, one for each kind (terrain, units, masks) and zoom level.
 * run_strip_builder chains parse_symvals and build_strips and stops at the first failure, leaving
 * a message in error. kvrstrip_main makes sure an application object exists, runs that chain and
 * turns the outcome into the exit code. A hex set's mask shape is drawn by briefly overriding the
 * symbol editor's global hex size and orientation.
 */
#include "strip/strip_builder.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/canvas.h"
#include "platform/shell/program_folder.h"
#include "symbols/set/set_model.h"

namespace kvrstrip {

namespace {

// A strip side the set gives as 0 (a kind it keeps no size for) still gets a bitmap of one pixel, so that
// the programs loading the set find every strip.
int side(int v) { return std::max(1, v); }

// Any kind other than 't' or 'u' gets the mask sizes.
const kvrgame::strip_sizes& kind_sizes(const kvrgame::SymbolSet& set, char kind) {
  if (kind == 't') return set.sym_set_sizes.terrain;
  if (kind == 'u') return set.sym_set_sizes.units;
  return set.sym_set_sizes.masks;
}

// The hex shape of one zoom level as the symbol editor draws it, with the list's size and orientation.
bool hex_shape(const SymVals& vals, int zoom, gdi::Bitmap& out) {
  const int s = vals.hex_sizes[zoom - 1];
  if (!out.create(s, s, 1)) return false;
  // The editor's global size and orientation are saved, replaced for the drawing, then restored,
  // so the editor's own state is left unchanged.
  const int keep_size = kvrsym::HexSize[zoom - 1], keep_orient = kvrsym::HexOrient;
  kvrsym::HexSize[zoom - 1] = s;
  kvrsym::HexOrient = vals.grid_type;
  kvrsym::DrawHexMask(zoom, out);
  kvrsym::HexSize[zoom - 1] = keep_size;
  kvrsym::HexOrient = keep_orient;
  return true;
}

}  // namespace

bool parse_symvals(const std::vector<std::uint8_t>& bytes, SymVals& out, std::string& error) {
  const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  // From the NUL to the end there must be at least six bytes (the NUL and five values), and the
  // path must not be empty. Example: "x.set", NUL, 20 24 28 1 2 is 11 bytes, with the NUL at index
  // 5, so end - nul is 6 and the list passes.
  if (nul == bytes.end() || bytes.end() - nul < 6 || nul == bytes.begin()) {
    error = "symvals.lst is cut short or names no symbol set";
    return false;
  }
  SymVals v;
  v.set_path = wfc::normalize_separators(std::string(bytes.begin(), nul));
  // Each value is a single unsigned byte, so the sizes can only be 0 to 255.
  for (int z = 0; z < 3; ++z) v.hex_sizes[z] = nul[1 + z];
  v.hex_grid = nul[4];
  v.grid_type = nul[5];
  for (int z = 0; z < 3; ++z)
    if (v.hex_sizes[z] < 1) {
      error = "symvals.lst holds a hex size of 0";
      return false;
    }
  if (v.grid_type < 1 || v.grid_type > 3) {
    error = "symvals.lst holds an unknown grid type " + std::to_string(v.grid_type);
    return false;
  }
  out = v;
  return true;
}

std::string strip_path(const std::string& set_path, char kind, int zoom) {
  // A path shorter than four characters is kept whole. Example: "maps/x.set", kind 'm', zoom 2
  // gives "maps/x-m2.bmp".
  const std::string base = set_path.size() >= 4 ? set_path.substr(0, set_path.size() - 4) : set_path;
  return base + "-" + kind + std::to_string(zoom) + ".bmp";
}

bool build_strips(const SymVals& vals, std::string& error) {
  std::string set_file = wfc::resolve_existing(vals.set_path);
  wfc::ByteReader in;
  if (set_file.empty() || !in.open(set_file)) {
    error = "cannot read the symbol set " + vals.set_path;
    return false;
  }
  kvrgame::SymbolSet set;
  kvrgame::SetReadError read_error{};
  if (!kvrgame::read_set(in, set, read_error, kvrgame::SetVersions::symbol_editor)) {
    error = "the symbol set " + vals.set_path + " is damaged";
    return false;
  }
  // Strips go beside the set under the name it has on disk.
  for (char kind : {'t', 'u', 'm'}) {
    const kvrgame::strip_sizes& sizes = kind_sizes(set, kind);
    for (int zoom = 1; zoom <= 3; ++zoom) {
      const int w = side(sizes.width[zoom - 1]), h = side(sizes.height[zoom - 1]);
      gdi::Bitmap strip;
      // Mask strips are 1 bit deep and the others 24 bits. Only mask strips are painted here; the
      // 24-bit strips are written as created.
      if (!strip.create(w, h, kind == 'm' ? 1 : 24)) {
        error = "a strip of " + std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be made";
        return false;
      }
      if (kind == 'm') {
        gdi::Canvas c(&strip);
        c.fill_rect(gdi::Rect{0, 0, w, h}, gdi::white);
        // The shape is drawn only for a hex grid with at least one mask symbol. It is copied to
        // the first mask's position for this zoom.
        if (vals.hex_grid == 1 && !set.mask_sym_dat.empty()) {
          gdi::Bitmap shape;
          if (!hex_shape(vals, zoom, shape)) {
            error = "the hex shape cannot be drawn";
            return false;
          }
          const kvrgame::symbol_struct& m = set.mask_sym_dat[0];
          c.bit_blt(m.left[zoom - 1], m.top[zoom - 1], shape.width(), shape.height(), shape, 0, 0,
                    gdi::srccopy);
        }
      }
      const std::string path = strip_path(set_file, kind, zoom);
      std::string why;
      if (!gdi::write_bmp_file(path, strip, &why)) {
        error = "cannot write " + path + (why.empty() ? "" : ": " + why);
        return false;
      }
    }
  }
  return true;
}

bool run_strip_builder(const std::string& folder, std::string& error) {
  std::string list = wfc::resolve_existing(folder + "symvals.lst");
  wfc::ByteReader in;
  if (list.empty() || !in.open(list)) {
    error = "cannot read symvals.lst in " + folder;
    return false;
  }
  SymVals vals;
  // build_strips runs only when parsing succeeded, and both report through the same error string.
  return parse_symvals(in.bytes(), vals, error) && build_strips(vals, error);
}

void reset_program_state() {
  // The hex shape is drawn through the symbol editor's set model.
  kvrsym::reset_symbol_set_state();
}

int kvrstrip_main(int argc, char** argv) {
  reset_program_state();
  // Painting needs the application object (one already made is used); the builder shows no window.
  std::optional<QGuiApplication> app;
  // An existing application object is reused. Otherwise the optional one lives until this function
  // returns.
  if (!QGuiApplication::instance()) app.emplace(argc, argv);
  std::string error;
  std::string folder = wfc::program_folder();
  // A trailing slash is added so the list name can be appended directly.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (!run_strip_builder(folder, error)) {
    std::fprintf(stderr, "kvrstrip: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace kvrstrip
