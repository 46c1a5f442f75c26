#pragma once
// The programs read their binary files a byte at a time and test the end flag; the reader here holds the
// whole file and never reads past its end. The writer writes beside the target and replaces the target only
// when everything was written, so a failed save never destroys the previous file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/open_document.h"

namespace wfc {

// Why the calling thread's last safe write (SafeFileWriter, write_file_safely, write_files_together) failed,
// in plain words for a message box: "The disk is full.", "The folder is read-only.", "The file is
// write-protected." and so on; a write that succeeds does not clear it, so a caller that puts things back
// after a failure still has the reason of the failure. Empty when no safe write of the thread failed yet.
std::string last_write_failure_reason();

// A write the programs make outside the safe writer (a folder of their own beside the target) failed with
// the system error `error_number`: its reason, not an earlier write's, is the one the message box gives.
void note_write_failure(int error_number);
// A write the programs would not make (a file the user chose to leave as it is): `reason` is the one the
// message box gives.
void note_write_failure_reason(const std::string& reason);

// The end of a failed write's message box: the reason on a line of its own, then what is still safe
// ("The game file is unchanged."), when given.
std::string write_failure_note(const std::string& still_safe = "");

// Tests: every safe write fails as the system error `error_number` would make it (ENOSPC: as on a full disk),
// leaving its targets as they were, until called again with 0.
void fail_writes_for_tests(int error_number);

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

  // Reads the whole file; false when it cannot be opened or read.
  bool open(const std::string& path);
  bool is_open() const { return open_; }

  // The next byte 0..255, or -1 at the end (which sets the end flag).
  int get() {
    if (pos_ < data_.size()) return data_[pos_++];
    eof_ = true;
    return -1;
  }
  // Copies up to n bytes; a short read fills the rest with 0 and sets the end flag. True when all n came.
  bool read(void* dst, std::size_t n);
  bool eof() const { return eof_; }
  std::size_t pos() const { return pos_; }
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }
  // Moves to an absolute offset (clamped to the end); clears the end flag when inside the file.
  void seek(std::size_t pos);
  const std::vector<std::uint8_t>& bytes() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool open_ = false;
};

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter();  // discards an uncommitted temporary file
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Opens a temporary file beside the target; false when that cannot be created, when the target is a file
  // of the open document that no own save names (open_document.h), or when the user who runs the program
  // may not write it (write-protected) or its folder (read-only). A target that is a symbolic link is
  // written through: the temporary goes beside the file the link names, which is replaced, and the link
  // stays. A target that is not there while a file whose name differs only in letter case is, is that
  // file. The replaced file's permission bits and owner are kept.
  bool open(const std::string& target_path);
  void put(int byte) {
    if (file_ && std::fputc(byte & 0xFF, file_) == EOF) failed_ = true;
    hash_.add_byte(static_cast<std::uint8_t>(byte));
  }
  void write(const void* src, std::size_t n);
  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  bool failed() const { return failed_ || !file_; }
  // Flushes, closes and renames the temporary file over the target. False (target untouched) on any failure.
  bool commit();
  // Drops the temporary file; the target stays as it was.
  void abandon();

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer
  std::string target_;
  std::string temp_;
  bool failed_ = false;
  int error_ = 0;  // the first system error of this write
  ByteHash hash_;  // of every byte written, noted with the file once it is in place
};

// Writes a whole buffer safely; false on failure with the target untouched.
bool write_file_safely(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads the whole file `path` into `bytes` as it is on the disk, without noting it as a read of the
// program's (ByteReader does); false, with `bytes` empty, when it cannot be read.
bool read_whole_file(const std::string& path, std::vector<std::uint8_t>& bytes);

// Keeps a copy of the file `from` as it is on the disk under `to`, written as write_file_safely writes. The
// copy is no read of the program's: a file kept aside before it is replaced stays unknown to the program.
// False, with the reason, when `from` cannot be read or `to` written.
bool copy_file_safely(const std::string& from, const std::string& to);

// Whether a safe write to `path` would be refused before anything is written, the file being write-protected
// or its folder read-only to the user who runs the program; the reason then goes where
// last_write_failure_reason finds it. A caller that asks the user before such a write asks nothing then.
bool write_refused_before_writing(const std::string& path);

// Whether the user who runs the program may make and replace files in `folder`, as the writers judge it.
bool may_write_in(const std::string& folder);

// One file of a group written together: its bytes, or with `remove` a file to take away (nothing when it is
// not there).
struct FileToPut {
  std::string path;
  std::vector<std::uint8_t> bytes;
  bool remove = false;
};
// The paths of a group, for the own save that writes it (OwnSave).
std::vector<std::string> paths_of(const std::vector<FileToPut>& files);

// Writes a group of files as one, each as the safe writer writes it (through a symbolic link, the replaced
// file's permissions kept, a write-protected file or one of the open document refused, a file of another
// letter case replaced under its own name unless the group takes it away): every file beside its target
// first, then each renamed over its target (a file to remove is moved aside, and deleted once all are in
// place). Anything but a file in a target's way, or any failure, puts back every target already replaced or
// moved aside and removes what was written, so the files are either all the new ones or all as they were.
// False with the target that failed. `write`, when given, writes file i into the new file at the path it is
// given in place of its `bytes`: for a caller that streams a large picture rather than copy it into one block
// first.
bool write_files_together(const std::vector<FileToPut>& files, std::string& failed_path,
                          const std::function<bool(std::size_t, const std::string&)>& write = {});
// Tests: the rename of the n-th file (1-based) of the next group fails, as on a full disk; 0 for none.
void fail_group_rename_for_tests(int n);

}  // namespace wfc
