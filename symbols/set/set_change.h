#pragma once
// A change of the set writes several files (strips, the set file, the display-order file). They wait here
// until the outermost change ends; then all are written beside their targets and renamed over them
// together, so a change that fails anywhere (a strip that cannot be read, a disk that fills up) shows one
// error box and leaves every file and the tables as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace kvrsym {

// What the boxes call the set in edit, and the owner its saves write for.
constexpr const char* open_set_owner = "the open symbol set";

// Changes nest: the operations that call one another join the outermost change.
void BeginChange();
// Ends a change. The outermost one writes its files, or on failure puts the tables and the pictures in
// edit back as they were at its start and shows the error box. False when the change failed.
bool EndChange();
// Marks the open change failed; the first message is the one shown.
void FailChange(const std::string& message);
bool ChangeFailed();
bool InChange();
// The open change, should it fail, puts everything back without a box: what opening a set writes of its
// own accord (the set in the newer version, a missing order file) is not the user's doing, and is written
// again with the set's next save.
void QuietChange();

class ChangeScope {
 public:
  ChangeScope() { BeginChange(); }
  ~ChangeScope() {
    if (!ended_) EndChange();
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;
  bool end() {
    ended_ = true;
    return EndChange();
  }

 private:
  bool ended_ = false;
};

// Files of the open change, by the path they will have. A strip saved earlier in the change is read back
// from here, not from the disk.
void PutPendingBitmap(const std::string& path, gdi::Bitmap bitmap);
const gdi::Bitmap* PendingBitmap(const std::string& path);
void PutPendingFile(const std::string& path, std::vector<std::uint8_t> bytes);
const std::vector<std::uint8_t>* PendingFile(const std::string& path);
// A file of the target that the open change removes when it writes its files (a file a copied set lacks):
// it goes with the others, and a failure puts it back with them. Writing the path again cancels the removal.
void PutPendingRemoval(const std::string& path);
bool PendingRemoval(const std::string& path);
// Whether a file exists on disk or waits in the open change (and is not to be removed by it).
bool FileExistsOrPending(const std::string& path);
// The optimise warning of the set file, shown once when the change has written its files.
void NoteOptimiseWarning();

// A file to write: its bytes, or a picture (not of 32 bits) written as a bitmap file straight from its rows;
// or, with `remove`, a file to take away (nothing when it is not there).
struct FileToWrite {
  std::string path;
  std::vector<std::uint8_t> bytes;
  const gdi::Bitmap* bitmap = nullptr;
  bool remove = false;
};

// Writes every file beside its target, then renames all over their targets (a file to remove is moved
// aside and deleted once all are in place); a failure at any step puts back every target already replaced
// or moved aside and removes what was written. False with the path that failed.
bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& failed_path);

// Tests: the rename of the n-th file (1-based) of the next writes fails as a full disk would; 0 for none.
void FailRenameForTests(int n);

void reset_set_change_state();

}  // namespace kvrsym
