#pragma once
// Sets for the symbol editor's tests: made in a folder of the test's own, checked the way the play program
// reads them.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/files/symbol_set.h"
#include "game/data/files/symbol_set_file.h"
#include "game/data/model/hand_over.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void write_all(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file of a folder with its bytes, to show that a failed change touched none.
inline std::vector<std::pair<std::string, Bytes>> folder_files(const std::string& folder) {
  std::vector<std::pair<std::string, Bytes>> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) out.emplace_back(e.path().filename().string(), read_all(e.path().string()));
  std::sort(out.begin(), out.end());
  return out;
}

// Files from this size up cannot be written while it holds: the disk fills up.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

inline gdi::Bitmap strip(const std::string& path) {
  gdi::Bitmap b;
  EXPECT_TRUE(gdi::read_bmp_file(wfc::resolve_existing(path), b)) << path;
  return b;
}

// The set as the play program loads it: its own loader (set, strips, order, digital maps), and each strip a
// bitmap at least as large as the sizes say.
inline bool loads_in_play_program(const std::string& set_path, kvrgame::SymbolSet& set) {
  kvrgame::sym_set_path = wfc::WFilePath(set_path);
  kvrgame::file_resolved = 1;
  kvrgame::StagedSymbolSet staged;
  if (!kvrgame::stage_symbol_set(staged)) return false;
  wfc::ByteReader in;
  if (!in.open(wfc::resolve_existing(set_path))) return false;
  kvrgame::SetReadError error;
  if (!kvrgame::read_set(in, set, error)) return false;
  wfc::WFilePath p(set_path);
  const kvrgame::strip_sizes* sizes[3] = {&set.sym_set_sizes.terrain, &set.sym_set_sizes.units,
                                          &set.sym_set_sizes.masks};
  const char kinds[3] = {'t', 'u', 'm'};
  for (int k = 0; k < 3; ++k) {
    if (sizes[k]->count == 0) continue;
    for (int z = 0; z < 3; ++z) {
      std::string path =
          wfc::resolve_existing(p.folder() + p.name() + "-" + kinds[k] + char('1' + z) + ".bmp");
      gdi::Bitmap b;
      if (path.empty() || !gdi::read_bmp_file(path, b)) return false;
      if (b.width() < sizes[k]->width[z] || b.height() < sizes[k]->height[z]) return false;
    }
  }
  return true;
}

// The pixels of a symbol's rectangle at a zoom level, cut from its strip file.
inline std::vector<gdi::Color> symbol_pixels(int kind, int index, int zoom) {
  kvrsym::GetSymRect(kind, zoom, index);
  kvrsym::SymRectangle r = kvrsym::SymRect;
  kvrsym::StripFileName(kind, zoom);
  gdi::Bitmap b = strip(kvrsym::WorkText);
  std::vector<gdi::Color> out;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) out.push_back(b.pixel(x, y));
  return out;
}

// A new hex (or square) set in the program folder, opened as the editor opens it.
inline void make_new_set(bool hex, int orient = 1, int s1 = 20, int s2 = 30, int s3 = 40) {
  kvrsym::SetStartFolder();
  kvrsym::AllocSymTables();
  kvrsym::HexSet = hex ? 1 : 0;
  kvrsym::HexOrient = hex ? orient : 3;
  kvrsym::HexSize[0] = s1;
  kvrsym::HexSize[1] = s2;
  kvrsym::HexSize[2] = s3;
  ASSERT_TRUE(kvrsym::NewSet());
  ASSERT_EQ(kvrsym::OpenSetFile(kvrsym::StartFolder + "new.set"), 1);
}

// A piece symbol added with the given sizes per zoom level (square unless heights are given).
inline void add_piece(const std::string& name, int w1, int w2, int w3, int h1 = 0, int h2 = 0, int h3 = 0) {
  kvrsym::SymKind = 2;
  kvrsym::NewSymName = name;
  kvrsym::NewSymSize[0] = {w1, h1 ? h1 : w1};
  kvrsym::NewSymSize[1] = {w2, h2 ? h2 : w2};
  kvrsym::NewSymSize[2] = {w3, h3 ? h3 : w3};
  ASSERT_TRUE(kvrsym::AddSymbol());
}

// Paints the picture in edit: a black (transparent) border and a coloured inside.
inline void paint_images(gdi::Color inside) {
  for (auto& img : kvrsym::SymImages) {
    img.fill(gdi::black);
    for (int y = 1; y + 1 < img.height(); ++y)
      for (int x = 1; x + 1 < img.width(); ++x) img.set_pixel(x, y, inside);
  }
}

}  // namespace kvrsym_test
