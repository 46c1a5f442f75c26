#include "platform/base/file_stream.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/open_document.h"
#include "platform/base/wfilepath.h"

namespace wfc {

namespace {

// The safe writer's stream buffer: rows of a few kilobytes reach the system in blocks of this size, not in
// two or three calls a row.
constexpr std::size_t buffer_size = 64 * 1024;

int group_rename_fault = 0;
std::atomic<int> write_fault{0};

thread_local std::string failure_reason;

// Not a system error: the user who runs the program may not write the file to be replaced.
constexpr int write_protected = -1;

// A system error in the words a user reads in a message box.
std::string reason_for(int error_number) {
  switch (error_number) {
    case write_protected:
      return "The file is write-protected.";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return "The disk is full.";
    case EROFS:
      return "The disk is read-only.";
    case EACCES:
    case EPERM:
      return "The folder is read-only.";
    case ENOENT:
    case ENOTDIR:
      return "The folder does not exist.";
    case EISDIR:
      return "A folder has that name.";
    case ENAMETOOLONG:
      return "The name is too long.";
    case EIO:
      return "The disk could not be written (a device error).";
    case 0:
      return "The file could not be written.";
    default:
      return std::string("The file could not be written: ") + std::strerror(error_number) + ".";
  }
}

void note_failure(int error_number) {
  failure_reason = reason_for(error_number);
}

// The file a write to `path` replaces: the end of its chain of symbolic links, so that a game kept in a
// shared folder through a link is updated there and the link stays; `path` itself when it is no link.
std::string written_path(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  for (int i = 0; i < 40; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) break;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p.string();
}

// What a replaced file keeps: its permission bits (a private game stays private) and its owner.
struct Kept {
  bool existed = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

Kept kept_of(const std::string& real) {
  Kept k;
  struct stat st {};
  if (::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    k.existed = true;
    k.mode = st.st_mode & 07777;
    k.owner = st.st_uid;
    k.group = st.st_gid;
  }
  return k;
}

// Either call may be refused to a user who is not the administrator; the new file is then simply his.
void best_effort(int) {}

void keep_on(int fd, const Kept& k) {
  if (!k.existed) return;
  // The owner first: a change of owner may clear the set-id bits that the mode then puts back.
  best_effort(::fchown(fd, k.owner, k.group));
  best_effort(::fchmod(fd, k.mode));
}

void keep_on(const std::string& path, const Kept& k) {
  if (!k.existed) return;
  best_effort(::chown(path.c_str(), k.owner, k.group));
  best_effort(::chmod(path.c_str(), k.mode));
}

// Whether the user who runs the program may do what `mode` asks (W_OK, X_OK) to `path`, as the system
// judges it for him: a file of another user that only its owner may write is write-protected to him,
// whatever its owner's bits say. The administrator may write anything, so for him the owner's write bit
// stands for what a user sees as write protection. 0 when he may, else the system's reason.
int access_refused(const char* path, const struct stat& st, int mode) {
  if (::geteuid() == 0) return (st.st_mode & S_IWUSR) ? 0 : EACCES;
  if (::faccessat(AT_FDCWD, path, mode, AT_EACCESS) == 0) return 0;
  return errno ? errno : EACCES;
}

// Why the file `real` may not be replaced by the user who runs the program: a file he may not write is
// write-protected, a folder he may not write in is read-only (or on a read-only disk). 0 when it may.
int refusal(const std::string& real) {
  struct stat st {};
  const bool exists = ::stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (exists) {
    const int refused = access_refused(real.c_str(), st, W_OK);
    if (refused) return refused == EROFS ? EROFS : write_protected;
  }
  std::string folder = std::filesystem::path(real).parent_path().string();
  if (folder.empty()) folder = ".";
  struct stat fst {};
  if (::stat(folder.c_str(), &fst) != 0 || !S_ISDIR(fst.st_mode)) return 0;
  if (const int refused = access_refused(folder.c_str(), fst, W_OK | X_OK))
    return refused == EROFS ? EROFS : EACCES;
  // In a folder whose files only their owners may replace (the sticky bit, as a shared folder has), another
  // user's file is his.
  const uid_t me = ::geteuid();
  if (exists && me != 0 && (fst.st_mode & S_ISVTX) && st.st_uid != me && fst.st_uid != me)
    return write_protected;
  return 0;
}

// Why a write to `path` may not be made: a file of the open document, or one the user may not replace.
// Notes the reason and gives true when refused.
bool refused_write(const std::string& path, const std::string& real) {
  std::string in_use = open_document_refusal(path);
  if (in_use.empty() && real != path) in_use = open_document_refusal(real);
  if (!in_use.empty()) {
    failure_reason = in_use;
    return true;
  }
  if (const int refused = refusal(real)) {
    note_failure(refused);
    return true;
  }
  // A file of the open document that another program changed since this one read or wrote it is replaced
  // only when the user says so.
  return !may_replace_own_files({path});
}

// The name a write to `path` goes to: `path` when something of that name is there or nothing of any letter
// case is, else the file whose name differs from it only in letter case, so that no second file stands
// beside it that a disk blind to letter case would take for the same one.
std::string spelt_as_on_disk(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
  const std::string there = resolve_existing(path);
  return there.empty() ? path : there;
}

// A name beside `path` that no file has yet.
std::string unused_beside(const std::string& path, const char* tag) {
  static std::mt19937 gen{std::random_device{}()};
  for (int i = 0; i < 50; ++i) {
    std::string name = path + tag + std::to_string(gen() % 1000000);
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return name;
  }
  return path + tag;
}

// A new file with the bytes, on the disk before it replaces anything.
bool write_new_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) {
    note_failure(errno);
    return false;
  }
  int error_number = 0;
  const auto check = [&](bool ok) {
    if (!ok && !error_number) error_number = errno ? errno : EIO;
  };
  errno = 0;
  check(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  check(std::fflush(f) == 0);
  check(::fsync(fileno(f)) == 0);
  check(std::fclose(f) == 0);
  if (!error_number && write_fault) error_number = write_fault;
  if (error_number) {
    std::remove(path.c_str());
    note_failure(error_number);
  }
  return !error_number;
}

}  // namespace

bool may_write_in(const std::string& folder) {
  struct stat st {};
  const std::string f = folder.empty() ? "." : folder;
  return ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         access_refused(f.c_str(), st, W_OK | X_OK) == 0;
}

std::string last_write_failure_reason() {
  return failure_reason;
}

void note_write_failure(int error_number) {
  note_failure(error_number);
}

void note_write_failure_reason(const std::string& reason) {
  failure_reason = reason;
}

std::string write_failure_note(const std::string& still_safe) {
  std::string note = failure_reason.empty() ? std::string() : "\n\r" + failure_reason;
  if (!still_safe.empty()) note += "\n\r" + still_safe;
  return note;
}

void fail_writes_for_tests(int error_number) {
  write_fault = error_number;
}

bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // One allocation of the whole size instead of a copy per doubling: boards and bitmaps run to megabytes.
  std::error_code size_error;
  auto size = std::filesystem::file_size(path, size_error);
  if (!size_error && size < (std::uintmax_t{1} << 31)) bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t buf[65536];
  bool ok = true;
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, f);
    bytes.insert(bytes.end(), buf, buf + n);
    if (n < sizeof buf) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

bool ByteReader::open(const std::string& path) {
  pos_ = 0;
  eof_ = false;
  open_ = false;
  if (!read_whole_file(path, data_)) return false;
  open_ = true;
  note_file_read(path, &data_);
  return true;
}

bool ByteReader::read(void* dst, std::size_t n) {
  std::size_t have = remaining() < n ? remaining() : n;
  if (have) std::memcpy(dst, data_.data() + pos_, have);
  pos_ += have;
  if (have < n) {
    std::memset(static_cast<std::uint8_t*>(dst) + have, 0, n - have);
    eof_ = true;
    return false;
  }
  return true;
}

void ByteReader::seek(std::size_t pos) {
  pos_ = pos < data_.size() ? pos : data_.size();
  eof_ = pos > data_.size();
}

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool write_refused_before_writing(const std::string& path) {
  const int refused = refusal(written_path(spelt_as_on_disk(path)));
  if (refused) note_failure(refused);
  return refused != 0;
}

bool SafeFileWriter::open(const std::string& target_path) {
  abandon();
  const std::string spelt = spelt_as_on_disk(target_path);
  target_ = written_path(spelt);
  failed_ = false;
  error_ = 0;
  hash_ = ByteHash();
  if (refused_write(spelt, target_)) {
    failed_ = true;
    return false;
  }
  static std::mt19937 gen{std::random_device{}()};
  for (int attempt = 0; attempt < 20 && !file_; ++attempt) {
    temp_ = target_ + ".tmp" + std::to_string(gen() % 1000000);
    // "x": never reuse a file that is already there.
    file_ = std::fopen(temp_.c_str(), "wbx");
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) {
    note_failure(errno);
    temp_.clear();
    failed_ = true;
    return false;
  }
  if (!buffer_) buffer_.reset(new (std::nothrow) char[buffer_size]);
  if (buffer_) std::setvbuf(file_, buffer_.get(), _IOFBF, buffer_size);
  return true;
}

void SafeFileWriter::write(const void* src, std::size_t n) {
  // A large block goes to the system a buffer's worth at a time: one call of many megabytes costs about
  // twice as much as the same bytes in calls of this size.
  const char* p = static_cast<const char*>(src);
  if (file_) hash_.add(src, n);
  while (file_ && n) {
    const std::size_t piece = n < buffer_size ? n : buffer_size;
    if (std::fwrite(p, 1, piece, file_) != piece) {
      if (!error_) error_ = errno ? errno : EIO;
      failed_ = true;
      return;
    }
    p += piece;
    n -= piece;
  }
}

bool SafeFileWriter::commit() {
  if (!file_) return false;
  const auto check = [&](bool ok) {
    if (!ok && !error_) error_ = errno ? errno : EIO;
  };
  if (failed_ && !error_) error_ = EIO;
  errno = 0;
  check(std::fflush(file_) == 0);
  check(::fsync(fileno(file_)) == 0);
  keep_on(fileno(file_), kept_of(target_));
  check(std::fclose(file_) == 0);
  file_ = nullptr;
  if (!error_ && write_fault) error_ = write_fault;
  if (!error_) check(std::rename(temp_.c_str(), target_.c_str()) == 0);
  if (error_) {
    std::remove(temp_.c_str());
    note_failure(error_);
  } else {
    const std::uint64_t written = hash_.value();
    note_own_file_written(target_, &written);
  }
  temp_.clear();
  failed_ = error_ != 0;
  return !failed_;
}

void SafeFileWriter::abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::remove(temp_.c_str());
    temp_.clear();
  }
}

bool write_file_safely(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  SafeFileWriter w;
  if (!w.open(path)) return false;
  w.write(bytes.data(), bytes.size());
  return w.commit();
}

bool copy_file_safely(const std::string& from, const std::string& to) {
  std::vector<std::uint8_t> bytes;
  errno = 0;
  if (!read_whole_file(from, bytes)) {
    note_failure(errno ? errno : EIO);
    return false;
  }
  return write_file_safely(to, bytes);
}

std::vector<std::string> paths_of(const std::vector<FileToPut>& files) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const FileToPut& f : files) paths.push_back(f.path);
  return paths;
}

bool write_files_together(const std::vector<FileToPut>& files, std::string& failed_path,
                          const std::function<bool(std::size_t, const std::string&)>& write) {
  namespace fs = std::filesystem;
  const int fault = group_rename_fault;
  group_rename_fault = 0;
  // Where each file really goes: a file to write through its links; a file to take away is the name
  // itself, a link among them going as a link.
  std::vector<std::string> targets;
  for (const FileToPut& file : files) {
    if (file.remove) {
      targets.push_back(file.path);
      continue;
    }
    // A file of another letter case that the group itself names (to take away) keeps its own place.
    std::string spelt = spelt_as_on_disk(file.path);
    for (const FileToPut& other : files)
      if (&other != &file && spelt != file.path && other.path == spelt) spelt = file.path;
    targets.push_back(written_path(spelt));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    if (fs::exists(targets[i], ec) && !fs::is_regular_file(targets[i], ec) &&
        !fs::is_symlink(targets[i], ec)) {
      failure_reason = fs::is_directory(targets[i], ec) ? "A folder has that name."
                                                        : "Something other than a file has that name.";
      failed_path = files[i].path;
      return false;
    }
    if (refused_write(files[i].path, targets[i])) {
      failed_path = files[i].path;
      return false;
    }
  }
  std::vector<std::string> temps;
  const auto drop_temps = [&] {
    for (const std::string& t : temps)
      if (!t.empty()) std::remove(t.c_str());
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const FileToPut& file = files[i];
    if (file.remove) {
      temps.emplace_back();
      continue;
    }
    std::string temp = unused_beside(targets[i], ".tmp");
    bool written;
    if (write) {
      // The caller writes the file itself: what the system said is the reason.
      errno = 0;
      written = write(i, temp);
      if (!written) note_failure(errno);
      if (written && write_fault) {
        std::remove(temp.c_str());
        note_failure(write_fault);
        written = false;
      }
    } else {
      written = write_new_file(temp, file.bytes);
    }
    if (!written) {
      drop_temps();
      failed_path = file.path;
      return false;
    }
    keep_on(temp, kept_of(targets[i]));
    temps.push_back(std::move(temp));
  }
  struct Done {
    std::string target, backup;
  };
  std::vector<Done> done;
  const auto fail = [&](std::size_t i) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (it->backup.empty())
        std::remove(it->target.c_str());
      else
        std::rename(it->backup.c_str(), it->target.c_str());
    }
    drop_temps();
    failed_path = files[i].path;
    return false;
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& target = targets[i];
    const bool faulty = static_cast<int>(i) + 1 == fault;
    std::error_code ec;
    std::string backup;
    if (fs::exists(fs::symlink_status(target, ec))) {
      backup = unused_beside(target, ".old");
      if (std::rename(target.c_str(), backup.c_str()) != 0) {
        note_failure(errno);
        return fail(i);
      }
    }
    if (files[i].remove) {
      if (backup.empty()) continue;
      done.push_back({target, backup});
      if (faulty) {
        note_failure(ENOSPC);
        return fail(i);
      }
      continue;
    }
    if (faulty || std::rename(temps[i].c_str(), target.c_str()) != 0) {
      note_failure(faulty ? ENOSPC : errno);
      // Moved aside but not replaced: it goes straight back.
      if (!backup.empty()) std::rename(backup.c_str(), target.c_str());
      return fail(i);
    }
    temps[i].clear();
    done.push_back({target, backup});
  }
  for (const Done& d : done)
    if (!d.backup.empty()) std::remove(d.backup.c_str());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].remove) continue;
    // Bytes held in memory are hashed there; a file the caller streamed itself is read back.
    if (write) {
      note_own_file_written(targets[i]);
    } else {
      const std::uint64_t written = hash_of_bytes(files[i].bytes.data(), files[i].bytes.size());
      note_own_file_written(targets[i], &written);
    }
  }
  return true;
}

void fail_group_rename_for_tests(int n) {
  group_rename_fault = n;
}

}  // namespace wfc
