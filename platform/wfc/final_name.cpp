/*
 * Guards the names that file-writing commands write under. refuse_open_document_file turns away a
 * path that belongs to what the program has open, unless the caller lists it as its own, and shows
 * the "File In Use" box. check_final_name runs that refusal first and then asks "File Exists!"
 * about anything already at the path. Both functions look up files through resolve_existing, so a
 * name that differs only in letter case counts as the same file. Loading this file also registers
 * the "File Changed" question with set_changed_file_question.
 */
#include "platform/wfc/final_name.h"

#include <filesystem>
#include <system_error>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace wfc {

namespace {

// Asked by the writers before they replace a file of the open document that another program changed since
// this one read or wrote it.
bool ask_to_replace_changed_file(const std::string& path, const std::string& owner, const std::string& backup,
                                 const std::string& consequence) {
  // Only the file name goes into the text, not its folder.
  const std::string name = shown_path(WFilePath(path).file_name());
  // True only for Yes. The backup note is added only when `backup` is given, and the consequence
  // text only when `consequence` is given.
  return message_box("File Changed",
                     name + " was changed on disk since " + owner + " was read or saved, perhaps by " +
                         program_that_may_change(owner, path) + ".  \n\rReplace it with " + owner +
                         "'s copy?" +
                         (backup.empty() ? ""
                                         : "  (The file as it is now is kept as " +
                                               shown_path(WFilePath(backup).file_name()) + ".)") +
                         (consequence.empty() ? "" : "\n\r\n\r" + consequence) +
                         "\n\r\n\rNo leaves it as it is and does not save.",
                     Icon::exclamation, Buttons::yes_no) == id_yes;
}

// The lambda runs once, while this file's statics are initialized, so the question is registered
// before any writer can ask it; the bool exists only to give the call a place to run.
[[maybe_unused]] const bool changed_file_question_set = [] {
  set_changed_file_question(ask_to_replace_changed_file);
  return true;
}();

}  // namespace

bool refuse_open_document_file(const std::string& path, const std::vector<std::string>& own) {
  // `there` is the existing file under its own letter case, or empty when nothing matches.
  const std::string there = resolve_existing(path);
  OpenDocumentFile owned = open_document_file(path);
  // When the name as typed is not a file of the open document but a case-variant file exists, that
  // file is looked up as well: "demo.ops" typed still finds an open "DEMO.OPS".
  if (!owned.found() && !there.empty()) owned = open_document_file(there);
  // Only the path as given is compared against `own`, not the case-matched name `there`.
  if (!owned.found() || is_one_of(path, own)) return false;
  const std::string on_disk = resolve_existing(owned.file);
  // The box names the file as it is on disk when possible, then the case match, and otherwise the
  // path as typed.
  const std::string named = !on_disk.empty() ? on_disk : !there.empty() ? there : path;
  message_box("File In Use",
              shown_path(WFilePath(named).file_name()) + " is a file of " + owned.owner +
                  " and cannot be replaced.  \n\rPlease choose another name.",
              Icon::exclamation);
  return true;
}

FinalName check_final_name(std::string& path) {
  // Here `own` is empty, so even the open document's own files are refused and chosen again.
  if (refuse_open_document_file(path)) return FinalName::choose_again;
  const std::string there = resolve_existing(path);
  // Passing an error code keeps exists from throwing; a failed check reports false and counts as
  // nothing there.
  std::error_code ec;
  // Something else of that name (a folder) is asked about too: the write would have to replace it.
  if (there.empty() && !std::filesystem::exists(path, ec)) return FinalName::write;
  const int answer = message_box("File Exists!",
                                 shown_path(WFilePath(there.empty() ? path : there).file_name()) +
                                     " already exists.  \n\rReplace existing file?",
                                 Icon::exclamation, Buttons::yes_no_cancel);
  if (answer == id_yes) {
    // Yes to a case-variant file makes the caller write under the existing name, so no second file
    // appears beside it.
    if (!there.empty()) path = there;
    return FinalName::write;
  }
  if (answer == id_no) return FinalName::cancel;
  // Cancel, and any other answer such as the box's close button, brings the dialog back.
  return FinalName::choose_again;
}

}  // namespace wfc
