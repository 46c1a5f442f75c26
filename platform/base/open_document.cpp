/*
 * Keeps process-wide tables: each open document's function that lists its files, a stack of living
 * own-save scopes, and notes of what each file was on disk when the process read it or an owner
 * wrote it. Writers call open_document_refusal before writing and may_replace_own_files or
 * may_replace_known_file before replacing, then note_own_file_written afterwards.
 * changed_since_known compares the latest note with a fresh stat and reads the file to hash it
 * only when size agrees but time or place differ. The notes, the question and the consequences
 * share one mutex; the document and scope tables are used without it. ByteHash mixes whole 32-byte
 * blocks into four lanes and folds the leftover bytes in only in value().
 */
#include "platform/base/open_document.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"

namespace wfc {

namespace {

// One file by another name: the same folder and a name that differs only in letter case, or a link.
bool same_or_case_twin(const std::filesystem::path& a, const std::filesystem::path& b) {
  // With an error code, a missing path gives false instead of throwing, so a name not yet on disk
  // still reaches the letter-case test below.
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  if (!same_name_ignoring_case(a.filename().string(), b.filename().string())) return false;
  // An empty parent is the current folder: "a.txt" against "./A.TXT" has parents "" and ".", which
  // compare equal only once "" becomes ".".
  const std::filesystem::path fa = a.parent_path().empty() ? "." : a.parent_path();
  const std::filesystem::path fb = b.parent_path().empty() ? "." : b.parent_path();
  ec.clear();
  return fa == fb || std::filesystem::equivalent(fa, fb, ec);
}

// A function-local static is built on first use, so a program may register its document before
// main without depending on initialisation order.
std::map<std::string, std::function<std::vector<std::string>()>>& documents() {
  static std::map<std::string, std::function<std::vector<std::string>()>> all;
  return all;
}

// The files one living OwnSave lets the writers replace, and its owner ("" when the save named
// none).
struct OwnScope {
  std::vector<std::string> files;
  std::string owner;
};

// OwnSave pushes in its constructor and pops in its destructor, so the last entry is always the
// innermost living scope.
std::vector<OwnScope>& own_saves() {
  static std::vector<OwnScope> scopes;
  return scopes;
}

// A file as the disk had it: a save replaces a file by a new one, so its place changes with every write,
// and a write in place changes its time or size.
struct Known {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t seconds = 0;
  long nanoseconds = 0;
  unsigned long order = 0;  // which of two notes is the later
  bool hashed = false;      // its bytes' hash is known: a file only touched since is the same
  std::uint64_t hash = 0;
  // The hash and order are left out: equal stat fields mean the file is unchanged without reading
  // it.
  bool same_file_as(const Known& k) const {
    return device == k.device && inode == k.inode && size == k.size && seconds == k.seconds &&
           nanoseconds == k.nanoseconds;
  }
};

// Read notes are shared by every owner; written notes are kept per owner.
struct KnownFiles {
  std::mutex lock;
  unsigned long next = 0;
  std::map<std::string, Known> read;                                // by the file's real name
  std::map<std::string, std::map<std::string, Known>> written;      // by owner, then the real name
  ChangedFileQuestion ask;
  std::map<std::string, ReplaceConsequence> consequences;  // by owner
};

KnownFiles& known_files() {
  static KnownFiles k;
  return k;
}

// The name a file is known by: its real place, whatever letter case or link names it.
std::string known_name(const std::string& path) {
  // weakly_canonical accepts a path whose last parts do not exist; on its error the name falls
  // back to the resolved or given spelling.
  const std::string there = resolve_existing(path);
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(there.empty() ? path : there, ec);
  return ec ? (there.empty() ? path : there) : real.string();
}

// Reads the whole file into memory; on a failed read it returns false and leaves hash as it was.
bool hash_of_file(const std::string& real, std::uint64_t& hash) {
  std::vector<std::uint8_t> bytes;
  if (!read_whole_file(real, bytes)) return false;
  hash = hash_of_bytes(bytes.data(), bytes.size());
  return true;
}

bool known_now(const std::string& real, Known& k) {
  struct stat st {};
  // Only regular files are noted; a missing path or a folder gives false, and callers then note or
  // compare nothing.
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  k.device = st.st_dev;
  k.inode = st.st_ino;
  k.size = st.st_size;
  k.seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  k.nanoseconds = st.st_mtim.tv_nsec;
  return true;
}

// The owner of the innermost living own save that names `path` with its document, "" for none.
std::string own_save_owner_of(const std::string& path) {
  // Walked from the back, so a nested save's owner wins over that of the save around it.
  const std::vector<OwnScope>& scopes = own_saves();
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
    if (is_one_of(path, it->files)) return it->owner;
  return "";
}

std::string lower_extension(const std::string& path) {
  std::string e = std::filesystem::path(path).extension().string();
  // The cast to unsigned char keeps tolower defined for bytes above 0x7F.
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

}  // namespace

bool is_one_of(const std::string& path, const std::vector<std::string>& files) {
  if (path.empty()) return false;
  const std::filesystem::path target(path);
  for (const std::string& f : files)
    if (!f.empty() && same_or_case_twin(target, std::filesystem::path(f))) return true;
  return false;
}

void set_open_document(const std::string& owner, std::function<std::vector<std::string>()> files) {
  if (files)
    documents()[owner] = std::move(files);
  else
    documents().erase(owner);
}

OpenDocumentFile open_document_file(const std::string& path) {
  if (path.empty()) return {};
  const std::filesystem::path target(path);
  // The map is ordered by owner, so when two documents name the same file the owner first in order
  // is given; each document's function is called afresh on every lookup.
  for (const auto& [owner, files_of] : documents()) {
    for (const std::string& f : files_of())
      if (!f.empty() && same_or_case_twin(target, std::filesystem::path(f))) return {f, owner};
  }
  return {};
}

OwnSave::OwnSave(std::vector<std::string> files, std::string owner) {
  own_saves().push_back({std::move(files), std::move(owner)});
}

OwnSave::~OwnSave() {
  own_saves().pop_back();
}

std::string open_document_refusal(const std::string& path) {
  const OpenDocumentFile owned = open_document_file(path);
  if (!owned.found()) return "";
  // Any living scope that names the path lifts the refusal, whatever its owner.
  for (const OwnScope& scope : own_saves())
    if (is_one_of(path, scope.files)) return "";
  // The name the user knows: the document's file as it is spelt on the disk.
  const std::string there = resolve_existing(owned.file);
  return shown_path(WFilePath(there.empty() ? path : there).file_name()) + " is a file of " + owned.owner +
         ".";
}

void note_file_read(const std::string& path, const std::vector<std::uint8_t>* bytes) {
  const std::string real = known_name(path);
  Known k;
  if (!known_now(real, k)) return;
  // A hash is kept only when the bytes read are as long as the file now is; otherwise they may not
  // be what stat describes.
  if (bytes && static_cast<std::size_t>(k.size) == bytes->size()) {
    k.hashed = true;
    k.hash = hash_of_bytes(bytes->data(), bytes->size());
  }
  KnownFiles& all = known_files();
  const std::lock_guard<std::mutex> hold(all.lock);
  // The counter is bumped under the lock, so of any two notes the later one has the larger order.
  k.order = ++all.next;
  all.read[real] = k;
}

void note_file_written(const std::string& owner, const std::string& path, const std::uint64_t* hash) {
  const std::string real = known_name(path);
  Known k;
  if (!known_now(real, k)) return;
  if (hash) {
    k.hashed = true;
    k.hash = *hash;
  } else {
    // When the read-back fails, hashed stays false and a later touch of the file counts as a
    // change.
    k.hashed = hash_of_file(real, k.hash);
  }
  KnownFiles& all = known_files();
  const std::lock_guard<std::mutex> hold(all.lock);
  k.order = ++all.next;
  all.written[owner][real] = k;
}

bool changed_since_known(const std::string& owner, const std::string& path) {
  const std::string real = known_name(path);
  Known now;
  if (!known_now(real, now)) return false;
  // What the program last saw of it: its own write, or a read made since.
  Known last;
  bool any = false;
  {
    KnownFiles& all = known_files();
    const std::lock_guard<std::mutex> hold(all.lock);
    // A read note is taken, then the owner's own write replaces it only if later: a write at order
    // 5 and a read at order 7 leave the read as last.
    if (auto r = all.read.find(real); r != all.read.end()) last = r->second, any = true;
    if (auto o = all.written.find(owner); o != all.written.end())
      if (auto w = o->second.find(real); w != o->second.end() && (!any || w->second.order > last.order))
        last = w->second, any = true;
  }
  // A file never noted has nothing to compare with and counts as unchanged.
  if (!any || last.same_file_as(now)) return false;
  // Touched, or written anew with the same bytes: still the file it knew.
  std::uint64_t hash = 0;
  // Size is tested before the read, so a file of another size counts as changed without hashing; a
  // file only touched, with the same size and hash, does not.
  return !(last.hashed && last.size == now.size && hash_of_file(real, hash) && hash == last.hash);
}

std::string program_that_may_change(const std::string& owner, const std::string& path) {
  const std::string ext = lower_extension(path);
  // Extensions are compared in lower case, so "BOARD.MAP" counts as a board.
  const bool board = ext == ".map" || ext == ".sml";
  const bool set = ext == ".set" || ext == ".sdx" || ext == ".bmp";
  if (owner == "the open map/board")
    return board ? "the Play Game Module (Resize Board) or another Map/Board Editor"
           : set ? "the Symbol Editor"
                 : "another program";
  if (owner == "the open symbol set")
    return set ? "another Symbol Editor or the Play Game Module" : "another program";
  // Any other owner, and a file of neither kind.
  return board ? "the Map/Board Editor" : set ? "the Symbol Editor" : "another copy of the Play Game Module";
}

std::string backup_name_of(const std::string& path) {
  const WFilePath usual(path);
  // The loop ends at the first free name: n 1 gives "(BACKUP)", n 2 "(BACKUP 2)".
  for (int n = 1;; ++n) {
    WFilePath p = usual;
    p.set_name(usual.name() + (n == 1 ? "(BACKUP)" : "(BACKUP " + std::to_string(n) + ")"));
    std::error_code ec;
    // symlink_status makes a link whose target is gone count as taken too.
    if (resolve_existing(p.path()).empty() &&
        !std::filesystem::exists(std::filesystem::symlink_status(p.path(), ec)))
      return p.path();
  }
}

void ByteHash::take_block(const std::uint8_t* p) {
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint64_t w;
    // memcpy reads the word whatever its alignment, in the machine's own byte order.
    std::memcpy(&w, p + 8 * i, 8);
    std::uint64_t h = (lanes_[i] ^ w) * 0xFF51AFD7ED558CCDull;
    lanes_[i] = h ^ (h >> 32);
  }
}

void ByteHash::take_pending() {
  take_block(pending_);
  pending_count_ = 0;
}

void ByteHash::add(const void* bytes, std::size_t n) {
  const std::uint8_t* p = static_cast<const std::uint8_t*>(bytes);
  // Topping up the pending bytes first keeps block boundaries where one call over all the bytes
  // puts them: with 30 pending, adding 40 bytes takes 2 to finish a block, then one 32-byte block,
  // leaving 6 pending.
  while (n && pending_count_) {
    add_byte(*p++);
    --n;
  }
  for (; n >= block; p += block, n -= block) take_block(p);
  while (n--) add_byte(*p++);
}

std::uint64_t ByteHash::value() const {
  // Being const, value leaves the pending bytes in place; they are mixed in here one at a time, so
  // more may still be added after it.
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (std::uint64_t lane : lanes_) {
    h = (h ^ lane) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  for (std::size_t i = 0; i < pending_count_; ++i) h = (h ^ pending_[i]) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

std::uint64_t hash_of_bytes(const void* bytes, std::size_t n) {
  ByteHash h;
  h.add(bytes, n);
  return h.value();
}

void set_replace_consequence(const std::string& owner, ReplaceConsequence consequence) {
  KnownFiles& all = known_files();
  const std::lock_guard<std::mutex> hold(all.lock);
  if (consequence)
    all.consequences[owner] = std::move(consequence);
  else
    all.consequences.erase(owner);
}

ChangedFileQuestion set_changed_file_question(ChangedFileQuestion ask) {
  KnownFiles& all = known_files();
  const std::lock_guard<std::mutex> hold(all.lock);
  // After the swap, ask holds the question set before, which is handed back.
  std::swap(all.ask, ask);
  return ask;
}

bool may_replace_known_file(const std::string& owner, const std::string& path, bool keep,
                            const std::string& kept_as) {
  // A write without an owner has no notes to compare with and is allowed.
  if (owner.empty() || !changed_since_known(owner, path)) return true;
  return may_replace_changed_file(owner, path, keep, kept_as);
}

bool may_replace_changed_file(const std::string& owner, const std::string& path, bool keep,
                              const std::string& kept_as) {
  ChangedFileQuestion ask;
  ReplaceConsequence consequence_of;
  {
    KnownFiles& all = known_files();
    const std::lock_guard<std::mutex> hold(all.lock);
    // Copies are taken under the lock and used after it is released, so the question, which may
    // open a box, runs without holding the mutex.
    ask = all.ask;
    if (auto c = all.consequences.find(owner); c != all.consequences.end()) consequence_of = c->second;
  }
  const std::string real = known_name(path);
  const std::string name = shown_path(WFilePath(real).file_name());
  // The name the copy will take is the one the question gives: the first no earlier backup has.
  const std::string backup = keep ? backup_name_of(real) : kept_as;
  const std::string consequence = consequence_of ? consequence_of(real) : "";
  // Without a question set, the file is never replaced.
  if (!ask || !ask(real, owner, backup, consequence)) {
    // Who changed it is not known, only that it changed.
    note_write_failure_reason(name + " was changed on disk since " + owner +
                              " was read or saved (perhaps by " + program_that_may_change(owner, path) +
                              ") and was left as it is.");
    return false;
  }
  // The backup is copied before true is returned, so the caller's write cannot overwrite the other
  // program's version first.
  if (keep) {
    // The other program's work is not lost to a Yes: the file as it is now goes beside it first.
    if (!copy_file_safely(real, backup)) {
      const std::string why = last_write_failure_reason();
      note_write_failure_reason(name + " was changed on disk since " + owner +
                                " was read or saved (perhaps by " + program_that_may_change(owner, path) +
                                ") and was left as it is: its copy could not be kept as " +
                                shown_path(WFilePath(backup).file_name()) + "." +
                                (why.empty() ? "" : " " + why));
      return false;
    }
  }
  // After a Yes, the file as it is now becomes this owner's note, so checking it again does not
  // ask a second time.
  note_file_written(owner, real);
  return true;
}

bool may_replace_own_files(const std::vector<std::string>& paths) {
  // Stops at the first refusal; nothing is written here, so files checked earlier are left as they
  // were.
  for (const std::string& path : paths)
    if (!may_replace_known_file(own_save_owner_of(path), path)) return false;
  return true;
}

void note_own_file_written(const std::string& path, const std::uint64_t* hash) {
  const std::string owner = own_save_owner_of(path);
  // Without an owning save the write counts as a read, which every owner then compares against.
  if (owner.empty())
    note_file_read(path);
  else
    note_file_written(owner, path, hash);
}

}  // namespace wfc
