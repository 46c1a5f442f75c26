/*
 * Manages the files touched by a version-1 conversion: choosing the new name, marking old files
 * with "(Conv)" and relinking files in the same folder that named the old file. Every write and
 * rename made while a journal is open is recorded. When the outermost failing scope closes, the
 * recorded changes are undone in reverse order. v1_files_report gathers one line for each file
 * written, renamed or relinked.
 */
#include "game/data/convert/v1_files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "game/data/forms/rename_version1_file_form.h"
#include "game/data/model/file_names.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

std::vector<std::string> v1_files_report;

namespace {

namespace fs = std::filesystem;

// This value and 253 are the same byte values the board reader uses for a section end and for a
// file of the current format.
constexpr std::uint8_t v1_section_end = 254;
constexpr std::uint8_t current_file_mark = 253;
// A link is read up to its "."; a longer one is no link.
constexpr int max_link_chars = 20;

struct JournalEntry {
  enum class Kind { written, renamed } kind;
  std::string path;                                 // written: the file; renamed: its new name
  std::string from;                                 // renamed: its old name
  // Read through bytes_of before the write, so a missing file gives no bytes and is removed on
  // undo.
  std::optional<std::vector<std::uint8_t>> before;  // written: the bytes it had, none when it was new
};

// Nesting depth of open journal scopes. Entries are recorded only while it is above zero.
int journal_depth = 0;
std::vector<JournalEntry> journal;

std::optional<std::vector<std::uint8_t>> bytes_of(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) return std::nullopt;
  return in.bytes();
}

void undo_journal() {
  // Undoing in reverse means a later write or rename is undone before an earlier one on the same
  // path. Errors are ignored so every entry is still tried.
  for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
    std::error_code ec;
    if (it->kind == JournalEntry::Kind::renamed) {
      // A renamed file is moved back only when its old name is free again.
      if (!fs::exists(it->from, ec)) fs::rename(it->path, it->from, ec);
    } else if (it->before) {
      const wfc::OwnSave own({it->path});
      wfc::write_file_safely(it->path, *it->before);
    } else {
      fs::remove(it->path, ec);
    }
  }
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// When both paths exist, the filesystem decides. Otherwise the names are compared without regard
// to ASCII case.
bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return upper(a) == upper(b);
}

bool ends_with_conv(const std::string& name) {
  static const std::string mark = "(CONV)";
  return name.size() >= mark.size() && upper(name.substr(name.size() - mark.size())) == mark;
}

}  // namespace

void v1_journal_open() {
  // Only the outermost open starts a fresh journal. Inner opens join it.
  if (journal_depth++ == 0) journal.clear();
}

void v1_journal_close(bool keep) {
  if (journal_depth == 0) return;
  if (!keep) {
    // An inner failure fails the whole: the outer scope then undoes it with everything else. Alone, it is
    // undone now.
    if (journal_depth == 1) undo_journal();
  }
  if (--journal_depth == 0) journal.clear();
}

void v1_journal_note_write(const std::string& path) {
  if (journal_depth == 0) return;
  journal.push_back({JournalEntry::Kind::written, path, "", bytes_of(path)});
}

// The old bytes are noted before the write, so undoing restores them.
bool v1_write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  v1_journal_note_write(path);
  // The conversion writes the game's own files as what they are.
  const wfc::OwnSave own({path});
  if (!wfc::write_file_safely(path, bytes)) return false;
  v1_files_report.push_back("written: " + path);
  return true;
}

// "(Conv)" is appended to the path's name part, and the rest of the path is kept.
std::string v1_conv_path(const std::string& path) {
  wfc::WFilePath p(path);
  p.set_name(p.name() + "(Conv)");
  return p.path();
}

bool ask_v1_new_name(int param, const std::string& folder, const std::string& extension, std::string& path) {
  // The box proposes a name first; after a refusal it gives back the name refused, to be mended.
  v1_entered_name.clear();
  for (;;) {
    dialog_param = param;
    if (!run_rename_version1_file_form()) return false;
    if (v1_entered_name.empty()) return false;
    // A true result from check_file_name_chars means the name was rejected, so the box is shown
    // again.
    if (check_file_name_chars(v1_entered_name, static_cast<int>(v1_entered_name.size()))) continue;
    path = folder + v1_entered_name + extension;
    // An existing file with the name, found through wfc::resolve_existing, is checked for being
    // taken and then used as the path.
    std::string existing = wfc::resolve_existing(path);
    if (file_name_taken(existing.empty() ? path : existing)) continue;
    if (!existing.empty()) path = existing;
    return true;
  }
}

// Each old path's "(Conv)" name must be unused. Nothing is written here, so a refusal needs no
// undo.
bool v1_conv_names_free(const std::vector<std::string>& old_paths) {
  for (const std::string& old : old_paths) {
    std::string conv = v1_conv_path(old);
    if (!wfc::resolve_existing(conv).empty()) {
      execution_message_box(
          "The file " + wfc::shown_path(wfc::WFilePath(conv).file_name()) +
          " already exists and is not overwritten.\n\rRename or move it and convert again.");
      return false;
    }
  }
  return true;
}

bool mark_v1_files_converted(const std::vector<std::string>& old_paths,
                             const std::vector<std::vector<std::uint8_t>>& old_bytes,
                             const std::string& new_path) {
  for (std::size_t i = 0; i < old_paths.size(); ++i) {
    const std::string& old = old_paths[i];
    const std::string conv = v1_conv_path(old);
    if (!wfc::resolve_existing(conv).empty()) return false;
    // When the new file was written over the old one, the old one can no longer be renamed. Its
    // bytes as read before conversion are written under the "(Conv)" name instead, and `old_bytes`
    // must follow `old_paths` index for index.
    if (same_file(old, new_path)) {
      if (i >= old_bytes.size() || !v1_write_file(conv, old_bytes[i])) return false;
      continue;
    }
    std::error_code ec;
    fs::rename(old, conv, ec);
    if (ec) return false;
    if (journal_depth > 0) journal.push_back({JournalEntry::Kind::renamed, conv, old, std::nullopt});
    v1_files_report.push_back("renamed: " + old + " -> " + conv);
  }
  return true;
}

bool v1_file_links_to(const std::string& path, const std::string& old_name) {
  wfc::WFilePath p(path);
  // Files already marked "(Conv)" and files starting with 253 are never taken as linking.
  if (ends_with_conv(p.name())) return false;
  wfc::ByteReader in;
  if (!in.open(path)) return false;
  int c = in.get();
  if (c < 0 || c == current_file_mark) return false;
  while (c >= 0 && c != v1_section_end) c = in.get();
  if (c < 0) return false;
  std::string link;
  for (;;) {
    c = in.get();
    if (c < 0 || c == v1_section_end) return false;
    if (c == '.') break;
    if (static_cast<int>(link.size()) >= max_link_chars) return false;
    link += static_cast<char>(c);
  }
  // The whole name, not its first characters: a board that names "WAR" does not name "WARSAW".
  return !link.empty() && upper(link) == upper(old_name);
}

std::vector<std::uint8_t> relinked_v1_bytes(const std::vector<std::uint8_t>& bytes,
                                            const std::string& new_name, char kind) {
  // An empty result means the file is not a version-1 file or lacks the markers, and
  // relink_v1_file then leaves it unchanged.
  if (bytes.empty() || bytes[0] == current_file_mark) return {};
  auto first_end = std::find(bytes.begin(), bytes.end(), v1_section_end);
  if (first_end == bytes.end()) return {};
  // Map files end their link at ':', other kinds at the next 254. For kind 'M', the bytes T, 254,
  // "OLD.SYM", ':' and the rest become T, 254, "NEW.SYM", ':' and the same rest.
  const std::uint8_t link_end = kind == 'M' ? ':' : v1_section_end;
  auto old_end = std::find(first_end + 1, bytes.end(), link_end);
  if (old_end == bytes.end()) return {};
  std::vector<std::uint8_t> out(bytes.begin(), first_end + 1);
  const std::string link = new_name + (kind == 'M' ? ".SYM" : ".MAP");
  out.insert(out.end(), link.begin(), link.end());
  out.push_back(link_end);
  out.insert(out.end(), old_end + 1, bytes.end());
  return out;
}

bool relink_v1_file(const std::string& path, const std::string& new_name, char kind) {
  auto bytes = bytes_of(path);
  if (!bytes) return false;
  std::vector<std::uint8_t> out = relinked_v1_bytes(*bytes, new_name, kind);
  if (out.empty()) return false;
  v1_journal_note_write(path);
  const wfc::OwnSave own({path});
  if (!wfc::write_file_safely(path, out)) return false;
  v1_files_report.push_back("relinked: " + path);
  info_box("Additional File Modification", "The following file was modified to use the new link:\n\r" +
                                               wfc::shown_path(wfc::WFilePath(path).file_name()));
  return true;
}

void relink_v1_files(const std::string& old_path, const std::string& new_path, char kind) {
  const wfc::WFilePath old_file(old_path);
  const std::string old_name = old_file.name();
  const std::string new_name = wfc::WFilePath(new_path).name();
  const std::string wanted = kind == 'M' ? ".MAP" : ".OPS";
  std::vector<std::string> found;
  std::error_code ec;
  std::string folder = old_file.folder();
  // Kind 'M' relinks ".MAP" files, and every other kind relinks ".OPS" files, matched without
  // regard to case in the old file's folder.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (upper(entry.path().extension().string()) == wanted) found.push_back(entry.path().string());
  }
  // Sorted so the files are relinked in a fixed order. The loop stops at the first listed file
  // that no longer exists.
  std::sort(found.begin(), found.end());
  if (found.empty()) {
    execution_message_box(
        "Operation Aborted: Could not find any files of the appropriate type in the directory.");
    return;
  }
  for (const std::string& file : found) {
    if (!fs::exists(file, ec)) break;
    if (v1_file_links_to(file, old_name)) relink_v1_file(file, new_name, kind);
  }
}

// Drops any open journal without undoing it.
void reset_v1_files() {
  journal_depth = 0;
  journal.clear();
  v1_files_report.clear();
}

}  // namespace kvrgame
