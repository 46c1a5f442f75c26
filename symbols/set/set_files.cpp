#include "symbols/set/set_files.h"

#include <cstdlib>
#include <cstring>

#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

std::string FileText;

namespace {

std::function<void()> version_notice;

void error_box(const std::string& text) {
  wfc::message_box("Error", text, wfc::Icon::error);
}

// A strip the tables name must be a bitmap the program can hold: a 24-bit picture of that size.
bool strip_can_exist(const kvrgame::strip_sizes& s) {
  for (int z = 0; z < 3; ++z) {
    if (s.width[z] > gdi::Bitmap::max_side || s.height[z] > gdi::Bitmap::max_side) return false;
    std::size_t bytes = static_cast<std::size_t>(gdi::Bitmap::stride_for(s.width[z], 24)) *
                        static_cast<std::size_t>(s.height[z]);
    if (bytes > gdi::Bitmap::max_bytes) return false;
  }
  return true;
}

void copy_sizes(const kvrgame::strip_sizes& from, StripSize (&to)[3]) {
  for (int z = 0; z < 3; ++z) to[z] = StripSize{from.width[z], from.height[z]};
}

kvrgame::strip_sizes sizes_of(const StripSize (&from)[3], int count) {
  kvrgame::strip_sizes s;
  for (int z = 0; z < 3; ++z) {
    s.width[z] = from[z].width;
    s.height[z] = from[z].height;
  }
  s.count = count;
  return s;
}

void install_records(std::vector<symbol_struct>& table, const std::vector<symbol_struct>& read) {
  table.assign(MaxSymbols, symbol_struct{});
  for (std::size_t i = 0; i < read.size(); ++i) table[i] = read[i];
}

// The order lines of one kind: a line missing, naming no symbol or naming one twice gives the identity
// order for the kind, so the lists never lose a symbol.
void order_from_lines(const std::vector<std::string>& lines, std::size_t first, int count,
                      std::vector<int>& order) {
  order.assign(MaxSymbols, 0);
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  bool whole = true;
  for (int k = 0; k < count; ++k) {
    std::size_t line = first + static_cast<std::size_t>(k);
    char* end = nullptr;
    long v = line < lines.size() ? std::strtol(lines[line].c_str(), &end, 10) : 0;
    if (line >= lines.size() || end == lines[line].c_str() || v < 1 || v > count ||
        seen[static_cast<std::size_t>(v)]) {
      whole = false;
      break;
    }
    seen[static_cast<std::size_t>(v)] = true;
    order[static_cast<std::size_t>(k)] = static_cast<int>(v);
  }
  if (!whole)
    for (int k = 0; k < count; ++k) order[static_cast<std::size_t>(k)] = k + 1;
}

}  // namespace

void SplitSetPath() {
  wfc::WFilePath p(SetPath);
  SetFolder = p.folder();
  std::string file = p.file_name();
  SetName = file.size() > 4 ? file.substr(0, file.size() - 4) : std::string();
}

std::string SetFileWithSuffix(const std::string& suffix) {
  std::string path = SetFolder + SetName + suffix;
  if (PendingBitmap(path) || PendingFile(path)) return path;
  std::string found = wfc::resolve_existing(path);
  return found.empty() ? path : found;
}

kvrgame::SymbolSet TablesAsSet() {
  kvrgame::SymbolSet set;
  auto take = [](const std::vector<symbol_struct>& table, int count) {
    std::size_t n = static_cast<std::size_t>(std::max(0, std::min(count, static_cast<int>(table.size()))));
    return std::vector<symbol_struct>(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
  };
  set.hex_sym_dat = take(TerrainSyms, TerrainCount);
  set.unit_sym_dat = take(UnitSyms, UnitCount);
  set.mask_sym_dat = take(MaskSyms, MaskCount);
  set.sym_set_sizes.terrain = sizes_of(TerrainStripSize, TerrainCount);
  set.sym_set_sizes.units = sizes_of(UnitStripSize, UnitCount);
  set.sym_set_sizes.masks = sizes_of(MaskStripSize, MaskCount);
  set.sym_set_grid_byte = static_cast<std::uint8_t>(HexOrient);
  set.sym_set_flag1 = static_cast<std::uint8_t>(HexSet);
  set.sym_set_flag2 = static_cast<std::uint8_t>(ConvertedSet);
  set.sym_set_version = 252;
  return set;
}

bool ReadSet() {
  std::string path = wfc::resolve_existing(SetPath);
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    error_box("The symbol set file " + SetPath + " could not be opened.");
    return false;
  }
  kvrgame::SymbolSet set;
  kvrgame::SetReadError error;
  bool ok = kvrgame::read_set(in, set, error, kvrgame::SetVersions::symbol_editor);
  const auto& sz = set.sym_set_sizes;
  if (ok && (sz.terrain.count > MaxSymbols || sz.units.count > MaxSymbols || sz.masks.count > MaxSymbols))
    ok = false, error = kvrgame::SetReadError::bad_count;
  if (ok && (!strip_can_exist(sz.terrain) || !strip_can_exist(sz.units) || !strip_can_exist(sz.masks)))
    ok = false, error = kvrgame::SetReadError::bad_count;
  if (!ok) {
    switch (error) {
      case kvrgame::SetReadError::version1:
        error_box(
            "This set appears to be in KVR 1 Format.\rPlease convert this set using the KVR 2 Play Game "
            "program.");
        break;
      case kvrgame::SetReadError::truncated:
        error_box("The symbol set file " + path + " ends before all its symbols.\rThe set cannot be loaded.");
        break;
      default:
        error_box("The symbol set file " + path +
                  " holds a count or size beyond what a set can have.\rThe set cannot be loaded.");
        break;
    }
    return false;
  }
  SetPath = path;
  SplitSetPath();
  SetVersion = set.sym_set_version;
  HexOrient = set.sym_set_grid_byte;
  HexSet = set.sym_set_flag1;
  ConvertedSet = set.sym_set_flag2;
  TerrainCount = sz.terrain.count;
  UnitCount = sz.units.count;
  MaskCount = sz.masks.count;
  copy_sizes(sz.terrain, TerrainStripSize);
  copy_sizes(sz.units, UnitStripSize);
  copy_sizes(sz.masks, MaskStripSize);
  install_records(TerrainSyms, set.hex_sym_dat);
  install_records(UnitSyms, set.unit_sym_dat);
  install_records(MaskSyms, set.mask_sym_dat);
  for (int i = 0; i < MaskCount; ++i) std::strncpy(MaskSyms[static_cast<std::size_t>(i)].name, "XIMG", 25);
  for (int z = 0; z < 3; ++z) HexSize[z] = TerrainSyms[0].right[z] + 1;
  bool written = ReadSdx();
  SetRowLimits();
  if (SetVersion == 253) {
    SetVersion = 252;
    written = WriteSet() && written;
  }
  (void)written;
  return true;
}

bool WriteSet() {
  ChangeScope change;
  PutPendingFile(SetPath, kvrgame::encode_set_252(TablesAsSet(), HexOrient));
  WriteSdx();
  if (TerrainStripSize[2].width > FirstRowLimit || UnitStripSize[2].width > FirstRowLimit)
    NoteOptimiseWarning();
  return change.end();
}

bool ReadSdx() {
  std::string path = wfc::resolve_existing(SetFolder + SetName + ".sdx");
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) return ResetOrder();
  std::string text(in.bytes().begin(), in.bytes().end());
  std::vector<std::string> lines = kvrgame::sdx_lines(text);
  order_from_lines(lines, 0, TerrainCount, TerrainOrder);
  order_from_lines(lines, static_cast<std::size_t>(TerrainCount), UnitCount, UnitOrder);
  return true;
}

std::vector<int> CompleteOrder(const std::vector<int>& order, int count) {
  std::vector<int> out;
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  for (int k = 0; k < count && static_cast<std::size_t>(k) < order.size(); ++k) {
    int v = order[static_cast<std::size_t>(k)];
    if (v < 1 || v > count || seen[static_cast<std::size_t>(v)]) continue;
    seen[static_cast<std::size_t>(v)] = true;
    out.push_back(v);
  }
  for (int v = 1; v <= count; ++v)
    if (!seen[static_cast<std::size_t>(v)]) out.push_back(v);
  return out;
}

bool WriteSdx() {
  ChangeScope change;
  // Between a change of the set and the list window's update of the orders, an order may still name a
  // removed symbol or miss a new one; the file always holds every symbol once, so every program loads it.
  // The orders in memory stay as they are for the window to update.

  std::string text =
      kvrgame::encode_sdx(CompleteOrder(TerrainOrder, TerrainCount), CompleteOrder(UnitOrder, UnitCount));
  PutPendingFile(SetFileWithSuffix(".sdx"), std::vector<std::uint8_t>(text.begin(), text.end()));
  return change.end();
}

bool ResetOrder() {
  TerrainOrder.assign(MaxSymbols, 0);
  UnitOrder.assign(MaxSymbols, 0);
  for (int k = 0; k < TerrainCount; ++k) TerrainOrder[static_cast<std::size_t>(k)] = k + 1;
  for (int k = 0; k < UnitCount; ++k) UnitOrder[static_cast<std::size_t>(k)] = k + 1;
  return WriteSdx();
}

int SetFileVersion() {
  std::string path = wfc::resolve_existing(FileText);
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) return 2;
  int first = in.get();
  if (first < 0 || first >= 250) return 2;
  if (version_notice) version_notice();
  return 1;
}

void SetVersionNoticeHook(std::function<void()> show_notice) {
  version_notice = std::move(show_notice);
}

int OpenSetFile(const std::string& path) {
  SetTables before = SetData;
  SetPath = path;
  SplitSetPath();
  if (TerrainSyms.size() < static_cast<std::size_t>(MaxSymbols)) AllocSymTables();
  bool ok = ReadSet();
  if (ok && CheckStrips() < 9) {
    error_box("The symbol set you have selected does not appear\rto be complete and cannot be loaded.");
    ok = false;
  }
  if (!ok) {
    SetData = before;
    return -1;
  }
  FreeSetData();
  SymIndex = 0;
  for (int z = 0; z < 3; ++z) NewSymSize[z] = StripSize{};
  SymChanged[0] = SymChanged[1] = 0;
  if (HexSet == 1) LoadHexShapes();
  if (LoadStrip(1, 1)) ImageDepth = StripBmp.bits() == 8 ? 8 : 24;
  return 1;
}

void reset_set_files_state() {
  FileText.clear();
  version_notice = nullptr;
}

}  // namespace kvrsym
