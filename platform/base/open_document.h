#pragma once
// The files of what a program has open (a game with its board, set, cards and pages; a board with its set;
// a set with its strips) are its own: a command that writes some other file (a picture copied into the
// game's folder, a board saved under a new name, a printout) must not replace one of them. Each program
// names its open document's files here once, and the writers refuse them unless the write is that
// document's own save, so no command can miss the rule.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wfc {

// Whether `path` names one of `files`, whatever its letter case and whatever link leads to it.
bool is_one_of(const std::string& path, const std::vector<std::string>& files);

// A program names the files of what it has open by a function the writers ask when they write; `owner`
// says what they are in a box ("the open game"). Setting an owner again replaces its function; an empty
// function takes it away. Each program keeps one; the tests, which run several programs in one process,
// keep every program's, and each gives files only while its program has something open.
void set_open_document(const std::string& owner, std::function<std::vector<std::string>()> files);

// The open document's file that `path` names (as is_one_of matches), with what the box calls its
// document; both empty when it names none.
struct OpenDocumentFile {
  std::string file;   // the document's own name of it
  std::string owner;  // "the open game"
  bool found() const { return !file.empty(); }
};
OpenDocumentFile open_document_file(const std::string& path);

// While one lives, the writers may replace the files it names: the open document's own save writing them
// as what they are (a board saved over itself, a game with its pages). Scopes nest; a file of the open
// document that no living scope names stays refused.
// `owner`, when given, is the document whose save it is ("the open game"): the writers then replace one of
// `files` only if it is the file that program read or last wrote, ask about one changed on disk since, and
// note what they wrote as that program's.
class OwnSave {
 public:
  explicit OwnSave(std::vector<std::string> files, std::string owner = "");
  ~OwnSave();
  OwnSave(const OwnSave&) = delete;
  OwnSave& operator=(const OwnSave&) = delete;
};

// Why a write to `path` may not be made because it is a file of the open document that no own save names:
// "DEMO-T1.BMP is a file of the open game." ("" when it may).
std::string open_document_refusal(const std::string& path);

// Two programs may have one file open (the play program's board in the board editor): each replaces it only
// if it is still the file it read or last wrote. A file is known by its size, time and place on the disk,
// noted whenever the process reads one (note_file_read) and, per document, whenever an own save writes one.

// A quick hash of a file's bytes, to tell a file merely touched since from one written anew. Fed in pieces
// of any size as a writer writes them, it gives what one call over all the bytes gives, so a save hashes
// the bytes it wrote from memory instead of reading its file back.
class ByteHash {
 public:
  void add(const void* bytes, std::size_t n);
  void add_byte(std::uint8_t b) {
    pending_[pending_count_++] = b;
    if (pending_count_ == block) take_pending();
  }
  std::uint64_t value() const;

 private:
  // Four words a step, each mixed into a lane of its own: the lanes' multiplications do not wait on each
  // other, so a file is hashed about as fast as it is read.
  static constexpr std::size_t block = 32;
  void take_block(const std::uint8_t* p);
  void take_pending();
  std::uint64_t lanes_[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
  std::uint8_t pending_[block] = {};
  std::size_t pending_count_ = 0;
};
std::uint64_t hash_of_bytes(const void* bytes, std::size_t n);

// The process read `path` as it is now on the disk (`bytes`, when given, what it read).
void note_file_read(const std::string& path, const std::vector<std::uint8_t>* bytes = nullptr);
// `owner`'s save wrote `path`, or its user agreed to replace the file as it is now: it is that document's.
// `hash`, when given, is hash_of_bytes of what was written (the writer had the bytes); else the file is read
// back to hash it.
void note_file_written(const std::string& owner, const std::string& path,
                       const std::uint64_t* hash = nullptr);
// Whether `path` is on the disk other than `owner` last read or wrote it (false for a file it never read or
// wrote in this process, or one no longer there).
bool changed_since_known(const std::string& owner, const std::string& path);
// The program that may have changed a document's file behind `owner`'s back, in a box's words ("the
// Map/Board Editor").
std::string program_that_may_change(const std::string& owner, const std::string& path);
// Where a file's replaced version is kept: the same name with "(BACKUP)" behind its file name, folder and
// extension unchanged, or, when a file of that name (in any letter case) is already there, "(BACKUP 2)",
// "(BACKUP 3)" and so on: the first that none is, so that no backup is ever replaced by a later one.
std::string backup_name_of(const std::string& path);

// The question the writers ask before replacing a file of `owner`'s that changed on disk since it read or
// wrote it; true: replace it. `backup` is where the file as it is now will be kept ("" when the caller keeps
// it itself), `consequence` what the replace does to files other documents rely on ("" when nothing is
// known). Set by the program's window layer; without one the file is not replaced. Gives the question it
// replaces.
using ChangedFileQuestion = std::function<bool(const std::string& path, const std::string& owner,
                                               const std::string& backup, const std::string& consequence)>;
ChangedFileQuestion set_changed_file_question(ChangedFileQuestion ask);

// What replacing `path` (changed on disk since `owner` read or wrote it) with `owner`'s copy does to
// something else that relies on the file as it is now, in a sentence for the question ("" for nothing). A
// program sets it for its document; an empty function takes it away.
using ReplaceConsequence = std::function<std::string(const std::string& path)>;
void set_replace_consequence(const std::string& owner, ReplaceConsequence consequence);

// Before `owner` replaces `path`: true when the file is still what it knew, or its user agreed (asked by
// the question above) to replace it, its version on disk then kept under its backup name; false, with the
// reason for the writers' failure box, when he said No or the backup could not be written. With `keep`
// false the caller keeps the replaced file itself, under `kept_as` when given, which the question names.
bool may_replace_known_file(const std::string& owner, const std::string& path, bool keep = true,
                            const std::string& kept_as = "");
// The same question asked at once, for a file its caller knows to have changed since `owner` read or wrote
// it where the notes above may not (the program read the file again since, as a refused open does).
bool may_replace_changed_file(const std::string& owner, const std::string& path, bool keep = true,
                              const std::string& kept_as = "");
// The question above for the group of files a save writes, owners taken from the living own saves.
bool may_replace_own_files(const std::vector<std::string>& paths);
// After a safe write of `path`: noted as the living own save's document's file, or as read. `hash`, when
// given, is hash_of_bytes of what was written.
void note_own_file_written(const std::string& path, const std::uint64_t* hash = nullptr);

}  // namespace wfc
