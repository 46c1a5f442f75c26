/*
 * Test helpers that stage a file in one of four write situations, save it through the library's
 * write routines, and check the result. The four situations are a symlink into another folder, a
 * 0600 file, a 0444 file, and a disk that reports ENOSPC. Rows with a null reason expect the write
 * to land on the real file and keep its link and mode; rows with a reason expect no file to change
 * and a box quoting that reason. Callers snapshot with files_below before and after writing, and
 * call stage_write_target first and end_write_target last to clear the injected failure.
 */
#include "tests/support/write_targets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/base/file_stream.h"
#include "platform/gdi/bmp_file.h"

namespace kvr_test {

namespace fs = std::filesystem;

// A null reason means the write must succeed; otherwise the reason is text that must appear in a
// message box.
const std::vector<WriteTargetRow> write_target_rows = {
    {"a link into another folder", WriteTarget::link, nullptr},
    {"a private file", WriteTarget::private_file, nullptr},
    {"a write-protected file", WriteTarget::write_protected, "The file is write-protected."},
    {"a full disk", WriteTarget::full_disk, "The disk is full."},
};

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned mode_bits(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  // Keeps the permission bits, including setuid, setgid and sticky, and drops the file-type bits,
  // so a regular file with mode 0100600 yields 0600.
  return st.st_mode & 07777;
}

// Keys are path strings, and a symlink maps to "-> " plus its target, so retargeting a link shows
// up as a change; roots that don't exist are skipped.
std::map<std::string, std::string> files_below(const std::vector<fs::path>& roots) {
  std::map<std::string, std::string> all;
  for (const fs::path& root : roots) {
    std::error_code ec;
    if (!fs::exists(root, ec)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (e.is_symlink())
        all[e.path().string()] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        all[e.path().string()] = file_bytes(e.path());
    }
  }
  return all;
}

bool can_act_as_another_user() {
  return ::geteuid() == 0;
}

AsAnotherUser::AsAnotherUser() {
  // Without root the guard stays inactive and the test runs as the current user.
  if (!can_act_as_another_user()) return;
  // The group first: once the user is another, the group could no longer be changed.
  active_ = ::setegid(runner) == 0 && ::seteuid(runner) == 0;
  EXPECT_TRUE(active_) << "could not act as another user";
}

AsAnotherUser::~AsAnotherUser() {
  // The user is restored before the group because setegid(0) needs the effective uid to be 0
  // again.
  if (!active_) return;
  EXPECT_EQ(::seteuid(0), 0);
  EXPECT_EQ(::setegid(0), 0);
}

void give_to_user(const fs::path& p, unsigned uid, unsigned mode) {
  // The same number is used as both uid and gid.
  EXPECT_EQ(::chown(p.c_str(), uid, uid), 0) << p;
  fs::permissions(p, fs::perms(mode));
}

bool write_behind(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const wfc::OwnSave as_another_program({path});
  return wfc::write_file_safely(path, bytes);
}

bool write_bmp_behind(const std::string& path, const gdi::Bitmap& bitmap) {
  const wfc::OwnSave as_another_program({path});
  return gdi::write_bmp_file(path, bitmap);
}

void answer_yes_to_every_question(wfc::testing::Script& s) {
  s.answer_unqueued([](const wfc::BoxRecord& b) {
    return b.buttons == wfc::Buttons::yes_no || b.buttons == wfc::Buttons::yes_no_cancel ? wfc::id_yes
                                                                                         : wfc::id_ok;
  });
}

void stage_write_target(const WriteTargetRow& row, const fs::path& target, const fs::path& real,
                        const fs::path& source) {
  if (!fs::exists(real)) fs::copy_file(source, real);
  // Appending "old" makes the staged bytes differ from the source, so a write that never happened
  // can be told apart from one that did.
  std::ofstream(real, std::ios::binary | std::ios::app) << "old";
  if (row.target == WriteTarget::link) {
    // symlink_status also catches a dangling link, and create_symlink fails if the name already
    // exists.
    if (fs::exists(fs::symlink_status(target))) fs::remove(target);
    fs::create_symlink(real, target);
  }
  if (row.target == WriteTarget::private_file) fs::permissions(real, fs::perms(0600));
  if (row.target == WriteTarget::write_protected) fs::permissions(real, fs::perms(0444));
  // Later writes fail with ENOSPC until end_write_target passes 0.
  if (row.target == WriteTarget::full_disk) wfc::fail_writes_for_tests(ENOSPC);
}

void end_write_target() {
  wfc::fail_writes_for_tests(0);
}

void expect_write_landed(const WriteTargetRow& row, const fs::path& target, const fs::path& real,
                         const std::string& old_bytes, const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after, const wfc::testing::Script& s,
                         std::size_t first_box, const std::function<bool(const std::string&)>& may_change) {
  if (!row.reason) {
    EXPECT_TRUE(file_bytes(real) != old_bytes) << "the target holds its old bytes";
    if (row.target == WriteTarget::link) {
      EXPECT_TRUE(fs::is_symlink(target));
      EXPECT_EQ(fs::read_symlink(target), real);
    }
    if (row.target == WriteTarget::private_file) {
      EXPECT_EQ(mode_bits(real), 0600u);
    }
    for (const auto& [path, bytes] : before) {
      // The real file is expected to change, and may_change lets the caller exempt further paths.
      if (path == real.string() || (may_change && may_change(path))) continue;
      // A path missing afterwards compares as "(gone)", so a deletion is reported instead of at()
      // throwing.
      EXPECT_EQ(after.count(path) ? after.at(path) : "(gone)", bytes) << path;
    }
    return;
  }
  // A refused write must leave every file and link exactly as it was.
  EXPECT_EQ(after, before);
  bool told = false;
  // Only boxes from first_box on count, so messages from earlier steps can't satisfy the check.
  for (std::size_t i = first_box; i < s.boxes().size(); ++i)
    if (s.boxes()[i].text.find(row.reason) != std::string::npos) told = true;
  EXPECT_TRUE(told) << "no box says: " << row.reason;
  if (row.target == WriteTarget::write_protected) {
    EXPECT_EQ(mode_bits(real), 0444u);
  }
}

}  // namespace kvr_test
