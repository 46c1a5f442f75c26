#include "symbols/set/set_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/data/files/symbol_set_file.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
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

// The storage of the tables that the last open replaced. The next open reads its records into it and
// hands the tables' storage back here, so opening a set neither allocates nor copies its records: a
// large set's megabyte of fresh memory cost more than reading it.
struct SpareRecords {
  std::vector<symbol_struct> terrain, units, masks;
} spare;

// Gives `table` the records read, at the tables' full size, and keeps its old storage in `spare_table`.
void install_records(std::vector<symbol_struct>& table, std::vector<symbol_struct>& read,
                     std::vector<symbol_struct>& spare_table) {
  read.resize(MaxSymbols);
  table.swap(read);
  spare_table = std::move(read);
}

// The lines of an order file one after another, each cut as the shared line reader cuts it (no line
// end, no carriage return, at most 19 characters), without a string per line.
class OrderLines {
 public:
  explicit OrderLines(const std::vector<std::uint8_t>& bytes)
      : at_(reinterpret_cast<const char*>(bytes.data())), end_(at_ + bytes.size()) {}
  // Moves past lines until `line` is the next one; false when the file has no such line.
  bool go_to(std::size_t line) {
    for (; next_ < line; ++next_)
      if (!skip()) return false;
    return at_ < end_;
  }
  // The next line's number as strtol reads it; `digits` false when the line starts with no number.
  long take(bool& digits) {
    const char* start = at_;
    const char* stop = static_cast<const char*>(std::memchr(at_, '\n', static_cast<std::size_t>(end_ - at_)));
    if (!stop) stop = end_;
    std::size_t n = static_cast<std::size_t>(stop - start);
    if (n && start[n - 1] == '\r') --n;
    n = std::min<std::size_t>(n, 19);
    at_ = stop < end_ ? stop + 1 : end_;
    ++next_;
    // The files this program writes hold digits alone; at most 18 digits never overflow a long.
    if (n && n < 19 && is_digit(start[0])) {
      std::size_t k = 0;
      long v = 0;
      for (; k < n && is_digit(start[k]); ++k) v = v * 10 + (start[k] - '0');
      digits = true;
      return v;
    }
    char text[20];
    std::memcpy(text, start, n);
    text[n] = 0;
    char* after = nullptr;
    long v = std::strtol(text, &after, 10);
    digits = after != text;
    return v;
  }

 private:
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  bool skip() {
    if (at_ >= end_) return false;
    const char* stop = static_cast<const char*>(std::memchr(at_, '\n', static_cast<std::size_t>(end_ - at_)));
    at_ = stop ? stop + 1 : end_;
    return true;
  }
  const char* at_;
  const char* end_;
  std::size_t next_ = 0;
};

// The order lines of one kind, from line `first` on: a line missing, naming no symbol or naming one twice
// gives the identity order for the kind, so the lists never lose a symbol.
void order_from_lines(OrderLines& lines, std::size_t first, int count, std::vector<int>& order) {
  order.assign(MaxSymbols, 0);
  std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
  bool whole = true;
  for (int k = 0; k < count; ++k) {
    bool digits = false;
    long v = lines.go_to(first + static_cast<std::size_t>(k)) ? lines.take(digits) : 0;
    if (!digits || v < 1 || v > count || seen[static_cast<std::size_t>(v)]) {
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

namespace {

// The set the last write encoded. The next write copies the records into its tables' storage, so writing a
// large set does not take a fresh megabyte each time.
kvrgame::SymbolSet set_to_write;

// `set` made the tables' set: as a new one, but its record tables keep their storage.
void TablesIntoSet(kvrgame::SymbolSet& set) {
  std::vector<symbol_struct> terrain = std::move(set.hex_sym_dat), units = std::move(set.unit_sym_dat),
                             masks = std::move(set.mask_sym_dat);
  set = kvrgame::SymbolSet{};
  auto take = [](std::vector<symbol_struct>& to, const std::vector<symbol_struct>& table, int count) {
    std::size_t n = static_cast<std::size_t>(std::max(0, std::min(count, static_cast<int>(table.size()))));
    to.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    return std::move(to);
  };
  set.hex_sym_dat = take(terrain, TerrainSyms, TerrainCount);
  set.unit_sym_dat = take(units, UnitSyms, UnitCount);
  set.mask_sym_dat = take(masks, MaskSyms, MaskCount);
  set.sym_set_sizes.terrain = sizes_of(TerrainStripSize, TerrainCount);
  set.sym_set_sizes.units = sizes_of(UnitStripSize, UnitCount);
  set.sym_set_sizes.masks = sizes_of(MaskStripSize, MaskCount);
  set.sym_set_grid_byte = static_cast<std::uint8_t>(HexOrient);
  set.sym_set_flag1 = static_cast<std::uint8_t>(HexSet);
  set.sym_set_flag2 = static_cast<std::uint8_t>(ConvertedSet);
  set.sym_set_version = 252;
}

}  // namespace

kvrgame::SymbolSet TablesAsSet() {
  kvrgame::SymbolSet set;
  TablesIntoSet(set);
  return set;
}

bool ReadSet() {
  std::string path = wfc::resolve_existing(SetPath);
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    error_box("The symbol set file " + wfc::shown_path(SetPath) + " could not be opened.");
    return false;
  }
  kvrgame::SymbolSet set;
  set.hex_sym_dat = std::move(spare.terrain);
  set.unit_sym_dat = std::move(spare.units);
  set.mask_sym_dat = std::move(spare.masks);
  kvrgame::SetReadError error;
  bool ok = kvrgame::read_set(in, set, error, kvrgame::SetVersions::symbol_editor);
  const auto& sz = set.sym_set_sizes;
  if (ok && (sz.terrain.count > MaxSymbols || sz.units.count > MaxSymbols || sz.masks.count > MaxSymbols))
    ok = false, error = kvrgame::SetReadError::bad_count;
  if (ok && (!strip_can_exist(sz.terrain) || !strip_can_exist(sz.units) || !strip_can_exist(sz.masks)))
    ok = false, error = kvrgame::SetReadError::bad_count;
  if (!ok) {
    spare.terrain = std::move(set.hex_sym_dat);
    spare.units = std::move(set.unit_sym_dat);
    spare.masks = std::move(set.mask_sym_dat);
    switch (error) {
      case kvrgame::SetReadError::version1:
        error_box(
            "This set appears to be in KVR 1 Format.\rPlease convert this set using the KVR 2 Play Game "
            "program.");
        break;
      case kvrgame::SetReadError::truncated:
        error_box("The symbol set file " + wfc::shown_path(path) +
                  " ends before all its symbols.\rThe set cannot be loaded.");
        break;
      default:
        error_box("The symbol set file " + wfc::shown_path(path) +
                  " holds a count or size beyond what a set can have.\rThe set cannot be loaded.");
        break;
    }
    return false;
  }
  SetPath = path;
  SplitSetPath();
  // The strips are the set's as its file is: each is known as it is now, so a save replaces one only while
  // it is still what the set was opened with or last wrote (another editor may save the set meanwhile).
  // The strips themselves are read only when a symbol needs them, which notes nothing.
  for (const char* kind : {"-t", "-u", "-m"})
    for (const char* zoom : {"1", "2", "3"}) {
      const std::string strip = wfc::resolve_existing(SetFolder + SetName + kind + zoom + ".bmp");
      if (!strip.empty()) wfc::note_file_read(strip);
    }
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
  install_records(TerrainSyms, set.hex_sym_dat, spare.terrain);
  install_records(UnitSyms, set.unit_sym_dat, spare.units);
  install_records(MaskSyms, set.mask_sym_dat, spare.masks);
  for (int i = 0; i < MaskCount; ++i) std::strncpy(MaskSyms[static_cast<std::size_t>(i)].name, "XIMG", 25);
  for (int z = 0; z < 3; ++z) HexSize[z] = TerrainSyms[0].right[z] + 1;
  ReadSdx();
  SetRowLimits();
  if (SetVersion == 253) {
    SetVersion = 252;
    ChangeScope change;
    QuietChange();
    WriteSet();
    change.end();
  }
  return true;
}

bool WriteSet() {
  ChangeScope change;
  TablesIntoSet(set_to_write);
  PutPendingFile(SetPath, kvrgame::encode_set_252(set_to_write, HexOrient));
  WriteSdx();
  if (TerrainStripSize[2].width > FirstRowLimit || UnitStripSize[2].width > FirstRowLimit)
    NoteOptimiseWarning();
  return change.end();
}

bool ReadSdx() {
  std::string path = wfc::resolve_existing(SetFolder + SetName + ".sdx");
  wfc::ByteReader in;
  if (path.empty() || !in.open(path)) {
    // Opening writes only of its own accord here: a disk that takes no order file (full, read-only) leaves
    // the set open in the identity order, without a box; its next save writes the file.
    IdentityOrder();
    ChangeScope change;
    QuietChange();
    WriteSdx();
    return change.end();
  }
  OrderLines lines(in.bytes());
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

namespace {

// The order file's bytes for the orders in memory. Between a change of the set and the list window's update
// of the orders, an order may still name a removed symbol or miss a new one; the file always holds every
// symbol once, so every program loads it. The orders in memory stay as they are for the window to update.
std::vector<std::uint8_t> sdx_bytes() {
  const std::string text =
      kvrgame::encode_sdx(CompleteOrder(TerrainOrder, TerrainCount), CompleteOrder(UnitOrder, UnitCount));
  return {text.begin(), text.end()};
}

}  // namespace

bool WriteSdx() {
  ChangeScope change;
  PutPendingFile(SetFileWithSuffix(".sdx"), sdx_bytes());
  return change.end();
}

bool WriteChangedSdx() {
  const std::string found = wfc::resolve_existing(SetFileWithSuffix(".sdx"));
  wfc::ByteReader there;
  if (!InChange() && !found.empty() && there.open(found) && there.bytes() == sdx_bytes()) return true;
  return WriteSdx();
}

void IdentityOrder() {
  TerrainOrder.assign(MaxSymbols, 0);
  UnitOrder.assign(MaxSymbols, 0);
  for (int k = 0; k < TerrainCount; ++k) TerrainOrder[static_cast<std::size_t>(k)] = k + 1;
  for (int k = 0; k < UnitCount; ++k) UnitOrder[static_cast<std::size_t>(k)] = k + 1;
}

bool ResetOrder() {
  IdentityOrder();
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
  // What a refused set puts back. Full-size record tables are left out of the copy: a read that succeeds
  // swaps them whole for the records read and keeps them untouched in the spare, from where they return.
  const auto max = static_cast<std::size_t>(MaxSymbols);
  const bool full_tables = TerrainSyms.size() == max && UnitSyms.size() == max && MaskSyms.size() == max;
  SetTables before;
  if (full_tables) {
    SpareRecords held{std::move(TerrainSyms), std::move(UnitSyms), std::move(MaskSyms)};
    before = SetData;
    TerrainSyms = std::move(held.terrain);
    UnitSyms = std::move(held.units);
    MaskSyms = std::move(held.masks);
  } else {
    before = SetData;
  }
  SetPath = path;
  SplitSetPath();
  if (TerrainSyms.size() < max) AllocSymTables();
  const bool read = ReadSet();
  bool ok = read;
  if (ok && CheckStrips() < 9) {
    error_box("The symbol set you have selected does not appear\rto be complete and cannot be loaded.");
    ok = false;
  }
  if (!ok) {
    if (full_tables) {
      if (read) {
        TerrainSyms.swap(spare.terrain);
        UnitSyms.swap(spare.units);
        MaskSyms.swap(spare.masks);
      }
      before.TerrainSyms = std::move(TerrainSyms);
      before.UnitSyms = std::move(UnitSyms);
      before.MaskSyms = std::move(MaskSyms);
    }
    SetData = std::move(before);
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
  spare = SpareRecords{};
  set_to_write = kvrgame::SymbolSet{};
  version_notice = nullptr;
}

}  // namespace kvrsym
