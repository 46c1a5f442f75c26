#pragma once
// What the three version-1 conversions share: the question of the new name, the "(Conv)" names the old
// files take, the rewriting of the version-1 files that link the converted one, and a journal of every file
// the conversions create, rename or rewrite, so that an Open that does not end with a converted game puts
// the folder back as it was.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// ---- The journal. Scopes nest: an Open holds one around the conversions of its set, board and game, and
// each conversion holds its own. When the outermost scope ends without keep(), every file action noted
// since it began is undone, newest first.
void v1_journal_open();
void v1_journal_close(bool keep);
class V1JournalScope {
 public:
  V1JournalScope() { v1_journal_open(); }
  ~V1JournalScope() { v1_journal_close(kept_); }
  V1JournalScope(const V1JournalScope&) = delete;
  V1JournalScope& operator=(const V1JournalScope&) = delete;
  void keep() { kept_ = true; }

 private:
  bool kept_ = false;
};
// A file about to be written at `path`: its bytes now (if any) are what an undo puts back.
void v1_journal_note_write(const std::string& path);
// Every file a conversion wrote, renamed or relinked since the program started (or the list was cleared),
// one line each, for the file tool.
extern std::vector<std::string> v1_files_report;

// ---- Names.
// The old file's marked name: the same folder and extension, its name followed by "(Conv)".
std::string v1_conv_path(const std::string& path);
// Asks the new name with RenameVersion1FileForm (dialog_param = `param`) until it is accepted for `folder`
// with `extension`: false when the form was closed without OK or left empty. On true, `path` is the new
// file's path and v1_entered_name the name.
bool ask_v1_new_name(int param, const std::string& folder, const std::string& extension, std::string& path);
// False, after a message naming it, when the marked name of one of `old_paths` is already taken: a
// conversion never overwrites an earlier conversion's old file.
bool v1_conv_names_free(const std::vector<std::string>& old_paths);
// After the new file was written at `new_path`: each old file takes its marked name. An old file that the
// new one replaced (the user gave it the old name) is written under the marked name from `old_bytes`.
bool mark_v1_files_converted(const std::vector<std::string>& old_paths,
                             const std::vector<std::vector<std::uint8_t>>& old_bytes,
                             const std::string& new_path);
// Writes `bytes` to `path` safely, noted in the journal; false when it could not be written.
bool v1_write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// ---- Links of other version-1 files.
// Rewrites the version-1 files of `old_path`'s folder that name `old_path`'s file so that they name
// `new_path`'s: boards (kind 'M') that name an old set, games (kind 'O') that name an old board.
void relink_v1_files(const std::string& old_path, const std::string& new_path, char kind);
// Whether the version-1 file at `path` names `old_name` (letter case ignored). Never for a file whose name
// ends with "(Conv)" nor for a current file.
bool v1_file_links_to(const std::string& path, const std::string& old_name);
// The file's bytes with its link replaced by `new_name`; empty when the file is no version-1 file with a
// link.
std::vector<std::uint8_t> relinked_v1_bytes(const std::vector<std::uint8_t>& bytes,
                                            const std::string& new_name, char kind);
// Rewrites one file safely; false when it was left as it was.
bool relink_v1_file(const std::string& path, const std::string& new_name, char kind);

// The journal empty and closed, the report cleared: as the program starts.
void reset_v1_files();

}  // namespace kvrgame
