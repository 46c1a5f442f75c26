#pragma once
// Targets that a save replacing its file by a plain rename would betray, for the tests of every program's
// saves: a symbolic link into another folder (the link's target must get the new bytes and the link stay), a
// private file (it must stay private), a write-protected file and a full disk (refused with a box that says
// why, every file as it was).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/testing/script.h"

namespace kvr_test {

enum class WriteTarget { link, private_file, write_protected, full_disk };

struct WriteTargetRow {
  const char* what;
  WriteTarget target;
  const char* reason;  // in the box of a refused write; none for a write that goes through
};

extern const std::vector<WriteTargetRow> write_target_rows;

std::string file_bytes(const std::filesystem::path& p);
unsigned mode_bits(const std::filesystem::path& p);
// Every file below the folders (those missing left out), a link as the text it points at.
std::map<std::string, std::string> files_below(const std::vector<std::filesystem::path>& roots);

// Writes a file as another program or the user would, behind the back of the programs here: over a file
// of a game, board or set that one of them has open too (a damaged copy, a file changed elsewhere).
bool write_behind(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool write_bmp_behind(const std::string& path, const gdi::Bitmap& bitmap);

// Files of another user, and the program run by a user who is neither their owner nor the administrator:
// while one lives, the process acts as `runner` (its effective user and group). Only the administrator can
// make files of another user or act as one, so for anyone else `active()` is false and nothing changes.
class AsAnotherUser {
 public:
  static constexpr unsigned runner = 64000;
  static constexpr unsigned owner = 64001;
  AsAnotherUser();
  ~AsAnotherUser();
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};
// Whether the tests may make files of another user (they run as the administrator).
bool can_act_as_another_user();
// Makes `p` a file or folder of the user `uid` with the mode bits `mode`.
void give_to_user(const std::filesystem::path& p, unsigned uid, unsigned mode);

// Questions answered Yes and notices OK, so that a command runs to its end whatever it asks.
void answer_yes_to_every_question(wfc::testing::Script& s);

// Makes the row's target where the command will write `target`: `real` is the file that holds the bytes (a
// copy of `source` when not there yet, "old" put on its end so that any rewrite shows), behind a link at
// `target` for a link row. A full disk row has the writes fail until the command is over (end_write_target).
void stage_write_target(const WriteTargetRow& row, const std::filesystem::path& target,
                        const std::filesystem::path& real, const std::filesystem::path& source);
// After the command: the writes work again.
void end_write_target();

// What the command must have done: a write that goes through leaves new bytes in `real` (the link kept, the
// private mode kept) and no other file of `before` changed but those `may_change` names; a refused one leaves
// every file as it was (a write-protected file so still) with a box since `first_box` that gives the reason.
void expect_write_landed(const WriteTargetRow& row, const std::filesystem::path& target,
                         const std::filesystem::path& real, const std::string& old_bytes,
                         const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after, const wfc::testing::Script& s,
                         std::size_t first_box,
                         const std::function<bool(const std::string&)>& may_change = {});

}  // namespace kvr_test
