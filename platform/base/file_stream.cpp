#include "platform/base/file_stream.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace wfc {

namespace {

// The safe writer's stream buffer: rows of a few kilobytes reach the system in blocks of this size, not in
// two or three calls a row.
constexpr std::size_t buffer_size = 64 * 1024;

int group_rename_fault = 0;
std::atomic<int> write_fault{0};

thread_local std::string failure_reason;

// A system error in the words a user reads in a message box.
std::string reason_for(int error_number) {
  switch (error_number) {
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

std::string last_write_failure_reason() {
  return failure_reason;
}

void fail_writes_for_tests(int error_number) {
  write_fault = error_number;
}

bool ByteReader::open(const std::string& path) {
  data_.clear();
  pos_ = 0;
  eof_ = false;
  open_ = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // One allocation of the whole size instead of a copy per doubling: boards and bitmaps run to megabytes.
  std::error_code size_error;
  auto size = std::filesystem::file_size(path, size_error);
  if (!size_error && size < (std::uintmax_t{1} << 31)) data_.reserve(static_cast<std::size_t>(size));
  std::uint8_t buf[65536];
  bool ok = true;
  for (;;) {
    std::size_t n = std::fread(buf, 1, sizeof buf, f);
    data_.insert(data_.end(), buf, buf + n);
    if (n < sizeof buf) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) {
    data_.clear();
    return false;
  }
  open_ = true;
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

bool SafeFileWriter::open(const std::string& target_path) {
  abandon();
  target_ = target_path;
  failed_ = false;
  error_ = 0;
  failure_reason.clear();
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
  check(std::fclose(file_) == 0);
  file_ = nullptr;
  if (!error_ && write_fault) error_ = write_fault;
  if (!error_) check(std::rename(temp_.c_str(), target_.c_str()) == 0);
  if (error_) {
    std::remove(temp_.c_str());
    note_failure(error_);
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
  failure_reason.clear();
  SafeFileWriter w;
  if (!w.open(path)) return false;
  w.write(bytes.data(), bytes.size());
  return w.commit();
}

bool write_files_together(const std::vector<FileToPut>& files, std::string& failed_path,
                          const std::function<bool(std::size_t, const std::string&)>& write) {
  namespace fs = std::filesystem;
  const int fault = group_rename_fault;
  group_rename_fault = 0;
  failure_reason.clear();
  for (const FileToPut& file : files) {
    std::error_code ec;
    if (fs::exists(file.path, ec) && !fs::is_regular_file(file.path, ec)) {
      failure_reason = "Something other than a file has that name.";
      failed_path = file.path;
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
    std::string temp = unused_beside(file.path, ".tmp");
    errno = 0;
    bool written = write ? write(i, temp) : write_new_file(temp, file.bytes);
    if (written && write && write_fault) {
      std::remove(temp.c_str());
      note_failure(write_fault);
      written = false;
    }
    if (!written) {
      if (failure_reason.empty()) note_failure(errno);
      drop_temps();
      failed_path = file.path;
      return false;
    }
    temps.push_back(std::move(temp));
  }
  struct Done {
    std::string target, backup;
  };
  std::vector<Done> done;
  const auto fail = [&](const std::string& target) {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (it->backup.empty())
        std::remove(it->target.c_str());
      else
        std::rename(it->backup.c_str(), it->target.c_str());
    }
    drop_temps();
    failed_path = target;
    return false;
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& target = files[i].path;
    const bool faulty = static_cast<int>(i) + 1 == fault;
    std::error_code ec;
    std::string backup;
    if (fs::exists(target, ec)) {
      backup = unused_beside(target, ".old");
      if (std::rename(target.c_str(), backup.c_str()) != 0) {
        note_failure(errno);
        return fail(target);
      }
    }
    if (files[i].remove) {
      if (backup.empty()) continue;
      done.push_back({target, backup});
      if (faulty) {
        note_failure(ENOSPC);
        return fail(target);
      }
      continue;
    }
    if (faulty || std::rename(temps[i].c_str(), target.c_str()) != 0) {
      note_failure(faulty ? ENOSPC : errno);
      // Moved aside but not replaced: it goes straight back.
      if (!backup.empty()) std::rename(backup.c_str(), target.c_str());
      return fail(target);
    }
    temps[i].clear();
    done.push_back({target, backup});
  }
  for (const Done& d : done)
    if (!d.backup.empty()) std::remove(d.backup.c_str());
  return true;
}

void fail_group_rename_for_tests(int n) {
  group_rename_fault = n;
}

}  // namespace wfc
