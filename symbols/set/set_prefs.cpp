/*
 * Shared support for the editor's windows. ReadPrefs parses the two-line "symedt.prf" into
 * TransColor and TextFont, and WritePrefs writes them back in the same form. ReadSetFolder takes
 * the opening folder from "KVR_DIRS.LST". LoadPalBmp followed by ReadPalColors turns "QTLPAL.BMP"
 * into the 256-entry PalColors table that PalIndex searches. SetStartFolder must run before the
 * folder and palette routines, since they build their paths from StartFolder. The remaining
 * routines are small helpers that read or write the shared FileText and WorkText strings, or copy
 * a file through a safe writer.
 */
#include "symbols/set/set_prefs.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "game/data/model/random.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

std::string StartFolder;
std::string DefaultSetFolder;
std::string TextFont = "arial";
gdi::Bitmap PalBmp;
int PalColors[256] = {};

namespace {

constexpr unsigned DefaultTransColor = 12632256;

void file_error(const std::string& text) {
  wfc::message_box("Error", text, wfc::Icon::error);
}

// Reads the whole file into a string. When the open fails, `ok` is false and the result is empty,
// so callers test `ok` rather than the text.
std::string read_text(const std::string& path, bool& ok) {
  wfc::ByteReader in;
  ok = in.open(path);
  return ok ? std::string(in.bytes().begin(), in.bytes().end()) : std::string();
}

}  // namespace

// Falls back to StartFolder when the user folder comes back empty, so some folder is always
// returned.
std::string NewSetFolder() {
  if (wfc::may_write_in(StartFolder)) return StartFolder;
  const std::string own = wfc::user_folder();
  return own.empty() ? StartFolder : own;
}

// resolve_existing gives the spelling of a matching file already there, or "" when there is none;
// in that case the lower-case name is used.
std::string NewSetPath() {
  const std::string path = NewSetFolder() + "new.set";
  const std::string there = wfc::resolve_existing(path);
  return there.empty() ? path : there;
}

std::string ListFolder() {
  return wfc::list_folder();
}

std::string ListToRead(const std::string& name) {
  return wfc::list_to_read(name);
}

std::string ListToWrite(const std::string& name) {
  return wfc::list_to_write(name);
}

void SetStartFolder() {
  StartFolder = wfc::program_folder();
}

bool ReadPrefs() {
  std::string path = ListToRead("symedt.prf");
  if (path.empty()) {
    TransColor = DefaultTransColor;
    TextFont = "arial";
    // With no preferences file, the defaults are written at once. A failed write makes the whole
    // read fail.
    return WritePrefs();
  }
  bool ok;
  std::string text = read_text(path, ok);
  if (!ok) {
    file_error("The preferences file " + wfc::shown_path(path) + " could not be read.");
    return false;
  }
  // Only the first two lines count. line1 may keep a trailing '\r', but strtoul stops there
  // anyway.
  std::size_t end1 = text.find('\n');
  std::string line1 = text.substr(0, end1);
  std::string line2 = end1 == std::string::npos ? std::string() : text.substr(end1 + 1);
  line2 = line2.substr(0, line2.find('\n'));
  if (!line2.empty() && line2.back() == '\r') line2.pop_back();
  // A damaged first line keeps the default colour rather than an arbitrary one.
  char* rest = nullptr;
  // strtoul leaves `rest` at the start when no digit was read, and a negative text wraps to a huge
  // value, so both fall to the default. For example, "12345\r" gives 12345.
  unsigned long colour = std::strtoul(line1.c_str(), &rest, 10);
  TransColor =
      rest != line1.c_str() && colour <= 0xFFFFFFu ? static_cast<unsigned>(colour) : DefaultTransColor;
  // An empty second line leaves the font name empty. A longer one is cut to MaxTextFont
  // characters.
  TextFont = line2.substr(0, MaxTextFont);
  return true;
}

bool WritePrefs() {
  const std::string path = ListToWrite("symedt.prf");
  // The same layout ReadPrefs parses: the colour in decimal, then the font, each ending in CRLF.
  std::string text = std::to_string(TransColor) + "\r\n" + TextFont + "\r\n";
  if (!wfc::write_file_safely(path, std::vector<std::uint8_t>(text.begin(), text.end()))) {
    // The error box appears only when may_tell_list_failure allows it; false is returned either
    // way.
    if (wfc::may_tell_list_failure())
      file_error("The preferences file " + wfc::shown_path(path) + " could not be written." +
                 wfc::write_failure_note());
    return false;
  }
  wfc::list_written(path);
  return true;
}

void ReadSetFolder() {
  DefaultSetFolder.clear();
  std::string path = wfc::list_to_read("KVR_DIRS.LST");
  if (path.empty()) return;
  bool ok;
  std::string text = read_text(path, ok);
  if (!ok) return;
  // Fields are separated by ';' and the folder is the third: in "a;b;sets;rest" it is "sets".
  // Fewer than three ';' leave DefaultSetFolder empty.
  std::size_t first = text.find(';');
  std::size_t second = first == std::string::npos ? first : text.find(';', first + 1);
  if (second == std::string::npos) return;
  std::size_t third = text.find(';', second + 1);
  // A third field without its closing ';' is a cut list, not a folder.
  if (third == std::string::npos) return;
  std::string folder = text.substr(second + 1, third - second - 1);
  // The system's limit on a path: a folder it takes is a folder the editor opens in.
  if (!wfc::path_within_system_limits(folder)) return;
  DefaultSetFolder = folder;
}

bool LoadPalBmp() {
  // Emptied first, so a missing or unreadable picture leaves no earlier palette behind.
  PalBmp.reset();
  std::string path = wfc::resolve_existing(StartFolder + "QTLPAL.BMP");
  return !path.empty() && gdi::read_bmp_file(path, PalBmp);
}

void ReadPalColors() {
  // The picture is read as a 16 x 16 grid, with entry k at column k % 16 and row k / 16; entry 37
  // is pixel (5, 2). A pixel that cannot be read counts as 0.
  for (int k = 0; k < 256; ++k) {
    gdi::Color c = PalBmp.pixel(k % 16, k / 16);
    PalColors[k] = c == gdi::invalid_color ? 0 : static_cast<int>(c);
  }
}

int PalIndex(unsigned colour) {
  // The first match wins, so with duplicate colours the lowest index is returned. Returns -1 when
  // the colour is absent.
  for (int k = 0; k < 256; ++k)
    if (static_cast<unsigned>(PalColors[k]) == colour) return k;
  return -1;
}

void RecolorImages(int mode, unsigned colour) {
  if (ConvertedSet == 1) return;
  gdi::Color from, to;
  // Any mode other than 1, 2 and 4 changes nothing.
  switch (mode) {
    case 1:
      from = gdi::black, to = TransColor;
      break;
    case 2:
      from = TransColor, to = gdi::black;
      break;
    case 4:
      from = colour, to = TransColor;
      break;
    default:
      return;
  }
  // Only pixels exactly equal to `from` are replaced, in all three zoom pictures.
  for (auto& image : SymImages)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == from) image.set_pixel(x, y, to);
}

std::string FinalFileName(std::string chosen, int kind) {
  std::size_t slash = chosen.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // Only the name after the last slash or backslash is lower-cased, and only the letters A to Z.
  for (std::size_t i = start; i < chosen.size(); ++i)
    if (chosen[i] >= 'A' && chosen[i] <= 'Z') chosen[i] = static_cast<char>(chosen[i] - 'A' + 'a');
  const char* ext = kind == 1 ? ".set" : ".bmp";
  // The extension is searched for within the name part, so "Woods.SET" becomes "woods.set", and
  // "Woods" becomes "woods.set" for kind 1.
  if (chosen.find(ext, start) == std::string::npos) chosen += ext;
  return chosen;
}

int CheckFileName(int kind, int mustExist) {
  FileText = FinalFileName(FileText, kind);
  std::string found = wfc::resolve_existing(FileText);
  if (!found.empty()) FileText = found;
  // FileText keeps the normalised name even when -1 is returned.
  if (mustExist == 1 && found.empty()) return -1;
  return 0;
}

int IsNumber() {
  // Only a non-empty run of the digits 0 to 9 counts; a sign or a space gives 0.
  if (FileText.empty()) return 0;
  for (char c : FileText)
    if (c < '0' || c > '9') return 0;
  return 1;
}

void PadNumber(int value, int width) {
  // Left-pads with zeros into WorkText: (7, 3) gives "007". A number already at least `width`
  // digits long is left as it is.
  std::string digits = std::to_string(value);
  WorkText = digits.size() < static_cast<std::size_t>(width > 0 ? width : 0)
                 ? std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits
                 : digits;
}

int IntSqrt(int n) {
  if (n < 0) return 0;
  if (n == 0) return -1;
  // Floor of the square root, found by counting up: 50 gives 7. long long keeps (r + 1) squared
  // from overflowing near the int limit. A negative n gives 0.
  long long r = 0;
  while ((r + 1) * (r + 1) <= n) ++r;
  return static_cast<int>(r);
}

int RandRange(int low, int high) {
  // An inverted range returns `low` without drawing a random number.
  if (high < low) return low;
  return low + kvrgame::random_below(high - low + 1);
}

bool CopyFileBlocks(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  // A source that fopen cannot open is treated as nothing to copy and reported as success.
  if (!in) return true;
  wfc::SafeFileWriter out;
  if (!out.open(target)) {
    std::fclose(in);
    return false;
  }
  char block[2048];
  bool ok = true;
  for (;;) {
    std::size_t n = std::fread(block, 1, sizeof block, in);
    if (n == 0) break;
    out.write(block, n);
    if (out.failed()) {
      ok = false;
      break;
    }
  }
  // A read error also abandons the writer, so the target is not committed with a partial copy.
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  if (!ok) {
    out.abandon();
    return false;
  }
  return out.commit();
}

void reset_set_prefs_state() {
  // Puts this file's globals back to their start values for the next set run in the same process;
  // TransColor is not among them.
  wfc::reset_list_notices();
  StartFolder.clear();
  DefaultSetFolder.clear();
  TextFont = "arial";
  PalBmp.reset();
  for (int& c : PalColors) c = 0;
}

}  // namespace kvrsym
