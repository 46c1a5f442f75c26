#pragma once
// The plain file work the loads and saves are measured against: a file's bytes read into memory, or bytes
// written as any safe save must write them (beside the target, flushed to the disk, renamed over it), and
// nothing else. None of the programs' own readers and writers is used here: what they add to the plain work
// (noting what the program read or wrote, the look at whether another program changed a file since) is
// part of what the goals measure, and a reference that did it too would hide its cost.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace kvr_bench {

// A file's bytes, read whole into memory of its size.
struct PlainBytes {
  std::unique_ptr<std::uint8_t[]> data;
  std::size_t size = 0;
};

// Reads the whole file `path`; false when it cannot be read.
inline bool read_plainly(const std::string& path, PlainBytes& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  const std::size_t size = ok ? static_cast<std::size_t>(st.st_size) : 0;
  bytes.data = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  bytes.size = 0;
  while (ok && bytes.size < size) {
    const ssize_t n = ::read(fd, bytes.data.get() + bytes.size, size - bytes.size);
    if (n <= 0)
      ok = false;
    else
      bytes.size += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && ok;
}

// Writes `size` bytes at `data` into a new file beside `path`, in blocks of 64 KB (a single call of many
// megabytes costs the system about twice as much), flushes it to the disk and renames it over `path`; false,
// with `path` as it was, on any failure.
inline bool write_plainly(const std::string& path, const void* data, std::size_t size) {
  const std::string temp = path + ".plain-tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  constexpr std::size_t block = 64 * 1024;
  const auto* p = static_cast<const std::uint8_t*>(data);
  bool ok = true;
  for (std::size_t done = 0; ok && done < size;) {
    const ssize_t n = ::write(fd, p + done, size - done < block ? size - done : block);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace kvr_bench
