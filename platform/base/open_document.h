#pragma once
// The files of what a program has open (a game with its board, set, cards and pages; a board with its set;
// a set with its strips) are its own: a command that writes some other file (a picture copied into the
// game's folder, a board saved under a new name, a printout) must not replace one of them. Each program
// names its open document's files here once, and the writers refuse them unless the write is that
// document's own save, so no command can miss the rule.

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
class OwnSave {
 public:
  explicit OwnSave(std::vector<std::string> files);
  ~OwnSave();
  OwnSave(const OwnSave&) = delete;
  OwnSave& operator=(const OwnSave&) = delete;
};

// Why a write to `path` may not be made because it is a file of the open document that no own save names:
// "DEMO-T1.BMP is a file of the open game." ("" when it may).
std::string open_document_refusal(const std::string& path);

}  // namespace wfc
