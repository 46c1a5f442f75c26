#include "symbols/set/set_change.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/message_box.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

namespace {

struct Pending {
  std::string path;
  bool is_bitmap = false;
  bool removed = false;
  gdi::Bitmap bitmap;
  std::vector<std::uint8_t> bytes;
};

struct Snapshot {
  SetTables tables;
  gdi::Bitmap images[3];
};

int depth = 0;
bool failed = false;
bool quiet = false;
bool warn_optimise = false;
std::string failure;
std::vector<Pending> pending;
std::unique_ptr<Snapshot> snapshot;
// The snapshot of the last change, its pictures dropped: the next change copies the tables into its
// storage rather than into a fresh megabyte.
std::unique_ptr<Snapshot> spare_snapshot;
int rename_fault = 0;

const char* const optimise_text =
    "This symbol should be optimized.\rYou should make a complete backup of the set\rthen reload and "
    "optimize it before adding any new symbols.";

Pending* find(const std::string& path) {
  for (auto& p : pending)
    if (p.path == path) return &p;
  return nullptr;
}

// The pending entry of `path`, made empty when it has none yet.
Pending* find_or_add(const std::string& path) {
  if (Pending* p = find(path)) return p;
  pending.emplace_back();
  pending.back().path = path;
  return &pending.back();
}

// Writes the pieces in order, as many a call as the system takes, going on after a short write.
bool write_pieces(int fd, std::vector<iovec>& pieces) {
#ifdef IOV_MAX
  constexpr std::size_t most = IOV_MAX;
#else
  constexpr std::size_t most = 16;
#endif
  std::size_t at = 0;
  for (;;) {
    while (at < pieces.size() && pieces[at].iov_len == 0) ++at;
    if (at == pieces.size()) return true;
    const int n = static_cast<int>(std::min(pieces.size() - at, most));
    const ssize_t done = ::writev(fd, pieces.data() + at, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    std::size_t left = static_cast<std::size_t>(done);
    while (left > 0 && left >= pieces[at].iov_len) left -= pieces[at++].iov_len;
    if (left > 0) {
      pieces[at].iov_base = static_cast<std::uint8_t*>(pieces[at].iov_base) + left;
      pieces[at].iov_len -= left;
    }
  }
}

// A new file at `path` (never one already there) with the file's bytes; a picture's rows go to the system
// as the bitmap keeps them, without a copy of the picture in file order.
bool write_whole(const std::string& path, const FileToWrite& file) {
  std::vector<std::uint8_t> headers;
  std::vector<iovec> pieces;
  if (file.bitmap) {
    const gdi::Bitmap& b = *file.bitmap;
    headers = gdi::bmp_file_headers(b);
    pieces.reserve(static_cast<std::size_t>(b.height()) + 1);
    pieces.push_back({headers.data(), headers.size()});
    for (int y = b.height() - 1; y >= 0; --y)
      pieces.push_back({const_cast<std::uint8_t*>(b.row(y)), static_cast<std::size_t>(b.stride())});
  } else {
    pieces.push_back({const_cast<std::uint8_t*>(file.bytes.data()), file.bytes.size()});
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = write_pieces(fd, pieces);
  // On the disk before it replaces anything: a crash after the renames must not leave empty files.
  if (::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

void BeginChange() {
  if (depth++ > 0) return;
  // The window allocates the tables when it is made; a change without them (a tool, a test) gets them here.
  if (TerrainSyms.size() < static_cast<std::size_t>(MaxSymbols)) AllocSymTables();
  failed = false;
  warn_optimise = false;
  failure.clear();
  pending.clear();
  snapshot = spare_snapshot ? std::move(spare_snapshot) : std::make_unique<Snapshot>();
  snapshot->tables = SetData;
  for (int z = 0; z < 3; ++z) snapshot->images[z] = SymImages[z].clone();
}

bool EndChange() {
  if (depth == 0) return false;
  if (depth > 1) {
    --depth;
    return !failed;
  }
  if (!failed) {
    std::vector<FileToWrite> files;
    for (auto& p : pending) {
      FileToWrite file{p.path, {}, nullptr};
      if (p.removed)
        file.remove = true;
      else if (!p.is_bitmap)
        file.bytes = std::move(p.bytes);
      else if (p.bitmap.empty())
        FailChange("The file " + wfc::shown_path(p.path) + " could not be written.");
      else if (p.bitmap.bits() == 32)
        file.bytes = gdi::write_bmp(p.bitmap);
      else
        file.bitmap = &p.bitmap;
      if (failed) break;
      files.push_back(std::move(file));
    }
    std::string bad;
    if (!failed && !WriteFilesTogether(files, bad))
      FailChange("The file " + wfc::shown_path(bad) + " could not be written." + wfc::write_failure_note());
  }
  pending.clear();
  depth = 0;
  bool ok = !failed;
  if (!ok) {
    SetData = snapshot->tables;
    for (int z = 0; z < 3; ++z) SymImages[z] = std::move(snapshot->images[z]);
    LoadedStrip = 0;
    StripBmp.reset();
  }
  for (gdi::Bitmap& image : snapshot->images) image.reset();
  spare_snapshot = std::move(snapshot);
  if (!ok) {
    if (!quiet) wfc::message_box("Error", failure + "\rThe symbol set was left as it was.", wfc::Icon::error);
  } else if (warn_optimise) {
    wfc::message_box("Warning", optimise_text, wfc::Icon::exclamation);
  }
  failed = false;
  quiet = false;
  warn_optimise = false;
  return ok;
}

void FailChange(const std::string& message) {
  if (depth == 0) return;
  if (!failed) failure = message;
  failed = true;
}

void QuietChange() {
  if (depth > 0) quiet = true;
}

bool ChangeFailed() {
  return failed;
}

bool InChange() {
  return depth > 0;
}

void PutPendingBitmap(const std::string& path, gdi::Bitmap bitmap) {
  Pending* p = find_or_add(path);
  p->is_bitmap = true;
  p->removed = false;
  p->bitmap = std::move(bitmap);
  p->bytes.clear();
}

const gdi::Bitmap* PendingBitmap(const std::string& path) {
  Pending* p = find(path);
  return p && p->is_bitmap && !p->removed ? &p->bitmap : nullptr;
}

void PutPendingFile(const std::string& path, std::vector<std::uint8_t> bytes) {
  Pending* p = find_or_add(path);
  p->is_bitmap = false;
  p->removed = false;
  p->bitmap.reset();
  p->bytes = std::move(bytes);
}

const std::vector<std::uint8_t>* PendingFile(const std::string& path) {
  Pending* p = find(path);
  return p && !p->is_bitmap && !p->removed ? &p->bytes : nullptr;
}

void PutPendingRemoval(const std::string& path) {
  Pending* p = find_or_add(path);
  p->is_bitmap = false;
  p->removed = true;
  p->bitmap.reset();
  p->bytes.clear();
}

bool PendingRemoval(const std::string& path) {
  Pending* p = find(path);
  return p && p->removed;
}

bool FileExistsOrPending(const std::string& path) {
  if (const Pending* p = find(path)) return !p->removed;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void NoteOptimiseWarning() {
  warn_optimise = true;
}

bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& failed_path) {
  std::vector<wfc::FileToPut> group;
  group.reserve(files.size());
  for (const FileToWrite& file : files) group.push_back({file.path, {}, file.remove});
  wfc::fail_group_rename_for_tests(rename_fault);
  rename_fault = 0;
  // The set's own save: every file it writes is the set's, as what it is.
  const wfc::OwnSave own(wfc::paths_of(group), open_set_owner);
  return wfc::write_files_together(
      group, failed_path, [&files](std::size_t i, const std::string& temp) { return write_whole(temp, files[i]); });
}

void FailRenameForTests(int n) {
  rename_fault = n;
}

void reset_set_change_state() {
  depth = 0;
  failed = false;
  quiet = false;
  warn_optimise = false;
  failure.clear();
  pending.clear();
  snapshot.reset();
  spare_snapshot.reset();
  rename_fault = 0;
}

}  // namespace kvrsym
