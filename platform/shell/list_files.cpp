#include "platform/shell/list_files.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/message_box.h"

namespace wfc {

namespace {

struct ListNotices {
  bool told = false;     // a box about lists was shown in this run
  bool pending = false;  // a list was made in the user's folder while nothing could be shown
  int quiet = 0;
  std::set<std::string> to_be_made;  // lists in the user's folder that list_to_write found missing
};

ListNotices& list_notices() {
  static ListNotices n;
  return n;
}

void tell_where_lists_are() {
  message_box("Preferences and Lists",
              "The program folder \n\r   " + shown_path(program_folder()) +
                  "\n\rcannot be written, so your preferences and lists of recent files are kept in \n\r   " +
                  shown_path(list_folder()) + "\n\rThe programs read them from there at every start.",
              Icon::information);
}

}  // namespace

std::string list_folder(const std::string& program) {
  // A program folder that is not there (a test's) keeps its lists' names: their writes fail as such.
  std::error_code ec;
  if (may_write_in(program) || !std::filesystem::is_directory(program, ec)) return program;
  const std::string own = user_folder();
  return own.empty() ? program : own;
}

std::string list_to_read(const std::string& name, const std::string& program) {
  const std::string kept = resolve_existing(list_folder(program) + name);
  return kept.empty() ? resolve_existing(program + name) : kept;
}

std::string list_to_write(const std::string& name, const std::string& program) {
  const std::string folder = list_folder(program);
  const std::string path = folder + name;
  const std::string there = resolve_existing(path);
  if (!there.empty()) return there;
  if (folder != program) list_notices().to_be_made.insert(path);
  return path;
}

std::string list_folder() {
  return list_folder(program_folder());
}
std::string list_to_read(const std::string& name) {
  return list_to_read(name, program_folder());
}
std::string list_to_write(const std::string& name) {
  return list_to_write(name, program_folder());
}

void list_written(const std::string& path) {
  ListNotices& n = list_notices();
  if (n.to_be_made.erase(path) > 0) n.pending = true;
  if (!n.pending || n.told || n.quiet > 0) return;
  n.pending = false;
  n.told = true;
  tell_where_lists_are();
}

bool may_tell_list_failure() {
  ListNotices& n = list_notices();
  if (n.told || n.quiet > 0) return false;
  n.told = true;
  return true;
}

QuietLists::QuietLists() {
  ++list_notices().quiet;
}
QuietLists::~QuietLists() {
  --list_notices().quiet;
}

void reset_list_notices() {
  ListNotices& n = list_notices();
  n.told = n.pending = false;
  n.to_be_made.clear();
}

}  // namespace wfc
