/*
 * Keeps the open game's info pages: up to info_page_slots pages, each a text file (extension "T"
 * plus the slot digit) or a picture file ("B" plus the digit) beside an ".IPX" index that holds
 * each page's name and window rectangle. load_info_pages settles which index the game uses and
 * fills ip_array from the page files on disk and the index records. The save and delete functions
 * build the new index bytes with parse_info_index and the record encoders, write page file and
 * index as one group, and change the slot only after that write succeeded. info_page_index_path is
 * shared with the game file, which names the index.
 */
#include "game/data/files/info_page.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/data/files/open_game_files.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/numbers.h"
#include "game/data/model/program_services.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"

namespace kvrgame {

// One slot per page number; a slot left at its defaults (as reset_info_pages and load_info_pages
// leave it) has no page file.
ip_array_struct ip_array[info_page_slots];

void reset_info_pages() {
  for (auto& slot : ip_array) slot = ip_array_struct{};
}

namespace {

constexpr std::uint8_t record_start = 59;  // ';'
// The start byte, the page number, the name length and four pairs of two bytes: 3 + 8 = 11 bytes
// before the name.
constexpr std::size_t record_head = 11;

bool exists(const std::string& path) { return !wfc::resolve_existing(path).empty(); }

// The file of page n of the set `index` names, of `kind` ('T' text, 'B' picture), as it is spelt on the disk;
// empty when there is none.
std::string found_info_page_file(const wfc::WFilePath& index, int n, char kind) {
  wfc::WFilePath page = index;
  // Page 3 of kind 'T' gets the extension ".T3"; the digit is one character, so this holds only
  // while slots stay below 10.
  page.set_extension(std::string(".") + kind + static_cast<char>('0' + n));
  return page.resolved();
}

bool read_bytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  bytes = in.bytes();
  return true;
}

// Writes one coordinate as the two bytes parse_info_index reads back as high * 250 + low.
void put_pair(std::vector<std::uint8_t>& out, std::int32_t v) {
  if (v >= 0) {
    // Every value the index reader gives, up to 64005, is written as it was read.
    ByteBuffer pair;
    kvrgame::put_pair(pair, v);
    out.insert(out.end(), pair.bytes.begin(), pair.bytes.end());
    return;
  }
  // Truncating division, as the index has always been written: coordinates are meant to lie in 0..63999.
  out.push_back(static_cast<std::uint8_t>((v / 250) & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v % 250) & 0xFF));
}

// The first ".IPX" file (by name) in the index's folder, or "".
std::string other_index_in_folder(const wfc::WFilePath& index) {
  // An index path with no folder is searched for in the working folder.
  std::string folder = index.folder().empty() ? std::string("./") : index.folder();
  std::vector<std::string> found;
  std::error_code ec;
  // With the error_code overload a folder that cannot be listed gives no entries instead of
  // throwing, so the result is then "".
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    std::string ext = wfc::WFilePath(name).extension();
    std::string upper = ext;
    // The extension is compared without regard to ASCII case, so "set.ipx" counts.
    for (auto& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (upper == ".IPX" && entry.is_regular_file(ec)) found.push_back(name);
  }
  if (found.empty()) return "";
  // Sorting makes the choice the same whatever order the directory listing returns.
  std::sort(found.begin(), found.end());
  return found.front();
}

}  // namespace

wfc::WFilePath current_info_index_path() {
  // A game that names no index uses one named after the game file, with the extension ".IPX".
  if (!info_page_index_path.empty()) return info_page_index_path;
  wfc::WFilePath index = game_file_path;
  index.set_extension(".IPX");
  return index;
}

// Unlike found_info_page_file this never returns empty: when no page file exists it gives the path
// a new one is to be written at.
std::string info_page_file(const wfc::WFilePath& index, int n, char kind) {
  const std::string found = found_info_page_file(index, n, kind);
  if (!found.empty()) return found;
  wfc::WFilePath page = index;
  page.set_extension(std::string(".") + kind + static_cast<char>('0' + n));
  return page.path();
}

// Splits index bytes into records; a byte that cannot start a whole record is skipped one at a
// time, so damaged or stray bytes are passed over until the next ';' that starts a record fitting
// in the bytes.
std::vector<info_index_record> parse_info_index(const std::vector<std::uint8_t>& bytes) {
  std::vector<info_index_record> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] != record_start || at + record_head > bytes.size()) {
      ++at;
      continue;
    }
    std::size_t length = bytes[at + 2];
    // A record whose name would run past the end is not taken; scanning goes on from the next
    // byte.
    if (at + record_head + length > bytes.size()) {
      ++at;
      continue;
    }
    info_index_record r;
    r.page = bytes[at + 1];
    // The largest pair, 255 * 250 + 255, is 64005. For example bytes ';', 3, 4, 0, 10, 0, 20, 0,
    // 150, 0, 150, then four name bytes, give page 3 at 10, 20, sized 150 by 150, with size 15.
    auto pair_at = [&](std::size_t i) { return bytes[at + i] * 250 + bytes[at + i + 1]; };
    r.left = pair_at(3);
    r.top = pair_at(5);
    r.width = pair_at(7);
    r.height = pair_at(9);
    r.name.assign(reinterpret_cast<const char*>(bytes.data() + at + record_head), length);
    // offset and size let the rewriting functions cut this record out of the original bytes.
    r.offset = at;
    r.size = record_head + length;
    records.push_back(r);
    at += r.size;
  }
  return records;
}

std::vector<std::uint8_t> encode_info_index_record(const info_index_record& record) {
  std::string name = record.name.substr(0, info_page_name_size);
  std::vector<std::uint8_t> out;
  out.push_back(record_start);
  out.push_back(static_cast<std::uint8_t>(record.page));
  // The length byte is of the name as cut to info_page_name_size, so it matches the bytes written
  // after the pairs.
  out.push_back(static_cast<std::uint8_t>(name.size()));
  put_pair(out, record.left);
  put_pair(out, record.top);
  put_pair(out, record.width);
  put_pair(out, record.height);
  out.insert(out.end(), name.begin(), name.end());
  return out;
}

// Replaces the first record of the page in place, keeping every other byte (skipped ones too), or
// appends the record when the page has none; the reader also uses the first record of a page.
std::vector<std::uint8_t> info_index_with_record(const std::vector<std::uint8_t>& bytes,
                                                 const info_index_record& record) {
  std::vector<std::uint8_t> fresh = encode_info_index_record(record);
  for (const auto& r : parse_info_index(bytes)) {
    if (r.page != record.page) continue;
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<long>(r.offset));
    out.insert(out.end(), fresh.begin(), fresh.end());
    out.insert(out.end(), bytes.begin() + static_cast<long>(r.offset + r.size), bytes.end());
    return out;
  }
  std::vector<std::uint8_t> out = bytes;
  out.insert(out.end(), fresh.begin(), fresh.end());
  return out;
}

// Rebuilt from parsed records only, so every record of page n goes, and so do bytes between
// records that the parser skipped.
std::vector<std::uint8_t> info_index_without_page(const std::vector<std::uint8_t>& bytes, int n) {
  std::vector<std::uint8_t> out;
  for (const auto& r : parse_info_index(bytes)) {
    if (r.page == n) continue;
    out.insert(out.end(), bytes.begin() + static_cast<long>(r.offset),
               bytes.begin() + static_cast<long>(r.offset + r.size));
  }
  return out;
}

void load_info_pages() {
  for (auto& slot : ip_array) slot = ip_array_struct{};

  wfc::WFilePath index = current_info_index_path();
  if (!exists(index.path())) {
    std::string other = other_index_in_folder(index);
    if (!other.empty()) {
      // The found index's name is the part before its first '.', so a name with more dots is cut
      // there before resolving.
      index.set_name(other.substr(0, other.find('.')));
      std::string found = index.resolved();
      if (!found.empty()) index = wfc::WFilePath(found);
    } else if (info_page_index_path.empty()) {
      return;
    } else {
      info_box("Info-Pages Not Found",
               "The Info-Page set for this game was not found.  You  \n\rwill now be able to select a set to "
               "use (or cancel for none).  ");
      const std::string chosen = services().choose_info_page_set();
      // Cancelled: the game keeps naming its set, which may come back (a folder not yet copied, a drive
      // not mounted); emptying the name would lose the link at the next save.
      if (chosen.empty()) return;
      index = wfc::WFilePath(chosen);
    }
  }
  // Recorded even when the index came from the folder search or the user's choice, so the next
  // game save names this index.
  info_page_index_path = index;
  // Guards against an empty or one-character path, which names no usable index.
  if (index.path().size() < 2) return;

  std::vector<std::uint8_t> bytes;
  // An index that cannot be read leaves no records; the pages on disk still load with their
  // default names and rectangles.
  const bool have_index = read_bytes(index.resolved().empty() ? index.path() : index.resolved(), bytes);
  const std::vector<info_index_record> records =
      have_index ? parse_info_index(bytes) : std::vector<info_index_record>{};
  for (int n = 0; n < info_page_slots; ++n) {
    ip_array_struct& slot = ip_array[n];
    // Each page's file is looked for once: a name not found takes a look through the whole folder, and the
    // game opens with every slot looked at.
    if (const std::string text = found_info_page_file(index, n, 'T'); !text.empty()) {
      slot.page_file = wfc::WFilePath(text);
      slot.kind = 'T';
    } else if (const std::string picture = found_info_page_file(index, n, 'B'); !picture.empty()) {
      slot.page_file = wfc::WFilePath(picture);
      slot.kind = 'B';
    } else {
      continue;
    }
    slot.name = "Not Named";
    slot.left = slot.top = 10;
    slot.width = slot.height = 150;
    for (const auto& r : records) {
      if (r.page != n) continue;
      slot.left = r.left;
      slot.top = r.top;
      // Width and height are held at 50 or more, so a damaged or zero record still gives a window
      // that can be seen.
      slot.width = std::max(r.width, 50);
      slot.height = std::max(r.height, 50);
      slot.name = r.name.substr(0, info_page_name_size);
      break;
    }
  }
}

// Looks at the files on disk, not at ip_array: a slot is free when it has neither kind of file; -1
// when every slot is taken.
int first_free_info_page() {
  wfc::WFilePath index = current_info_index_path();
  for (int n = 0; n < info_page_slots; ++n)
    if (found_info_page_file(index, n, 'T').empty() && found_info_page_file(index, n, 'B').empty()) return n;
  return -1;
}

namespace {

// The index with page n's record as it is to be written: its path (the existing file, or a new one named
// after the game) and bytes. False after the message when the existing index cannot be read.
bool index_with_record(int n, const std::string& name, int left, int top, int width, int height,
                       std::string& target, std::vector<std::uint8_t>& bytes, bool& existed) {
  // The named index is used only if it exists; otherwise the record goes into the index named
  // after the game, which is created when missing.
  wfc::WFilePath index = info_page_index_path;
  if (index.empty() || !exists(index.path())) {
    index = game_file_path;
    index.set_extension(".IPX");
  }
  std::vector<std::uint8_t> old;
  const std::string existing = index.resolved();
  if (!existing.empty() && !read_bytes(existing, old)) {
    execution_message_box("Open File action (3a) failed.");
    return false;
  }
  info_index_record record;
  record.page = n;
  record.left = left;
  record.top = top;
  record.width = width;
  record.height = height;
  record.name = name;
  // An existing index is written back under the name as spelt on the disk; `existed` chooses
  // between the two failure messages.
  target = existing.empty() ? index.path() : existing;
  bytes = info_index_with_record(old, record);
  existed = !existing.empty();
  return true;
}

// The message followed by the reason the write failed.
std::string with_reason(const std::string& message) {
  const std::string why = wfc::last_write_failure_reason();
  return why.empty() ? message : message + "  " + why;
}

}  // namespace

// Changes only the index record of page n; the page file and the slot in ip_array are left as they
// are.
bool rewrite_info_page_index(int n, const std::string& name, int left, int top, int width, int height) {
  std::string target;
  std::vector<std::uint8_t> bytes;
  bool existed = false;
  if (!index_with_record(n, name, left, top, width, height, target, bytes, existed)) return false;
  const wfc::OwnSave own({target}, open_game_owner);
  if (!wfc::write_file_safely(target, bytes)) {
    execution_message_box(
        with_reason(existed ? "Open File action (5) failed." : "Open File action (3b) failed."));
    return false;
  }
  // Updated only after a successful write, so a failure keeps the game naming its previous index.
  info_page_index_path = wfc::WFilePath(target);
  return true;
}

// At most info_page_max_text characters are taken, a "\r\n" counting as one; every lone '\r' or
// '\n' becomes "\r\n", so "a\nb" reads as "a\r\nb".
std::string read_info_page_text(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  int taken = 0;
  for (std::size_t i = 0; i < bytes.size() && taken < info_page_max_text; ++i) {
    std::uint8_t b = bytes[i];
    if (b == '\r' || b == '\n') {
      if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
    } else {
      text += static_cast<char>(b);
    }
    ++taken;
  }
  return text;
}

// Drops each "\r\r\n" whole while keeping "\r\n": "ab\r\r\ncd\r\n" is stored as "abcd\r\n".
std::string info_page_text_to_store(const std::string& box_text) {
  std::string out;
  out.reserve(box_text.size());
  for (std::size_t i = 0; i < box_text.size(); ++i) {
    if (box_text.compare(i, 3, "\r\r\n") == 0) {
      i += 2;
      continue;
    }
    out += box_text[i];
  }
  return out;
}

namespace {

// Writes a page's file (or keeps it, `page_bytes` null), takes away the page's file of the other kind and
// rewrites the index, as one group: a failure leaves the page, its other file and the index as they were,
// and the slot too.
bool save_page_with_index(int n, const std::string& name, char kind, const std::string& file,
                          const std::vector<std::uint8_t>* page_bytes, const std::string& other_kind_file,
                          int left, int top, int width, int height) {
  std::string index;
  std::vector<std::uint8_t> index_bytes;
  bool existed = false;
  if (!index_with_record(n, name, left, top, width, height, index, index_bytes, existed)) return false;
  std::vector<wfc::FileToPut> group;
  // Without page bytes the page file is not in the group and stays as it is on disk.
  if (page_bytes) group.push_back({file, *page_bytes});
  const std::string other = wfc::resolve_existing(other_kind_file);
  // The third field marks the other kind's file for removal, so that a slot never keeps both a
  // text and a picture file.
  if (!other.empty()) group.push_back({other, {}, true});
  group.push_back({index, std::move(index_bytes)});
  std::string failed;
  const wfc::OwnSave own(wfc::paths_of(group), open_game_owner);
  if (!wfc::write_files_together(group, failed)) {
    execution_message_box(
        with_reason("Open File operation failed: " + wfc::shown_path(wfc::WFilePath(failed).file_name()) +
                    ".  The page and the index are as they were."));
    return false;
  }
  // ip_array changes only here, after the group was written, so a failed save leaves the slot
  // matching the files.
  info_page_index_path = wfc::WFilePath(index);
  ip_array_struct& slot = ip_array[n];
  slot.kind = static_cast<std::uint8_t>(kind);
  slot.page_file = wfc::WFilePath(file);
  slot.name = name.substr(0, info_page_name_size);
  slot.left = left;
  slot.top = top;
  slot.width = width;
  slot.height = height;
  return true;
}

}  // namespace

// Out-of-range slots are refused without a message; a text page removes a picture file of the same
// slot.
bool save_info_text_page(int n, const std::string& name, const std::string& box_text, int left, int top,
                         int width, int height) {
  if (n < 0 || n >= info_page_slots) return false;
  const wfc::WFilePath index = current_info_index_path();
  const std::string file = info_page_file(index, n, 'T');
  const std::string stored = info_page_text_to_store(box_text);
  const std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
  return save_page_with_index(n, name, 'T', file, &bytes, info_page_file(index, n, 'B'), left, top, width,
                              height);
}

bool save_info_picture_page(int n, const std::string& name, const std::string& picture, int left, int top,
                            int width, int height) {
  if (n < 0 || n >= info_page_slots) return false;
  const wfc::WFilePath index = current_info_index_path();
  const std::string file = info_page_file(index, n, 'B');
  // The picture is copied into the slot's own ".B" file only when it exists and is not already
  // that file.
  const std::string source = wfc::resolve_existing(picture);
  if (!source.empty() && source != wfc::resolve_existing(file)) {
    std::vector<std::uint8_t> bytes;
    if (!read_bytes(source, bytes)) {
      execution_message_box("Open File operation failed.");
      return false;
    }
    return save_page_with_index(n, name, 'B', file, &bytes, info_page_file(index, n, 'T'), left, top, width,
                                height);
  }
  // A missing picture, or the slot's own file, writes only the index record and the slot; a text
  // file of the slot is not removed then.
  return save_page_with_index(n, name, 'B', file, nullptr, "", left, top, width, height);
}

// Returns false both when the slot is out of range and when the index cannot be read, though in
// the second case the page file and slot are still cleared.
bool delete_info_page(int n) {
  if (n < 0 || n >= info_page_slots) return false;
  const wfc::WFilePath index = current_info_index_path();
  ip_array_struct& slot = ip_array[n];
  std::string page = !slot.page_file.empty() ? wfc::resolve_existing(slot.page_file.path()) : std::string();
  // With no file in the slot, the slot's picture file is taken; a text file is found only through
  // the slot.
  if (page.empty()) page = wfc::resolve_existing(info_page_file(index, n, 'B'));
  const std::string existing = index.resolved();
  std::vector<std::uint8_t> bytes;
  if (existing.empty() || !read_bytes(existing, bytes)) {
    // Without an index there is no record to keep in step: the page goes alone.
    if (!page.empty()) {
      std::error_code ec;
      std::filesystem::remove(page, ec);
    }
    slot = ip_array_struct{};
    info_box("File Error", "Could not open IPX file. Operation aborted.");
    return false;
  }
  // The page goes with its record, or neither does.
  std::vector<wfc::FileToPut> group;
  // The removal is in the same group as the rewritten index, so on failure both stay as they were.
  if (!page.empty()) group.push_back({page, {}, true});
  group.push_back({existing, info_index_without_page(bytes, n)});
  std::string failed;
  const wfc::OwnSave own(wfc::paths_of(group), open_game_owner);
  if (!wfc::write_files_together(group, failed)) {
    execution_message_box(
        with_reason("Open File action (5) failed: " + wfc::shown_path(wfc::WFilePath(failed).file_name()) +
                    ".  The page and the index are as they were."));
    return false;
  }
  slot = ip_array_struct{};
  return true;
}

}  // namespace kvrgame
