#pragma once
// Where every program of the suite keeps its preferences and its lists of recent files: in the program
// folder, as an installation has always had them, unless the user may not write there (an install in a
// read-only folder); then in a folder of his own (user_folder()). A list is read from where it is kept,
// else from the program folder (the one the installation came with), so the programs that share a list
// (the recent games of the play program and the control panel) find it in the same place.
//
// The user is told once per run where his lists went, the first time one of them is made in his own
// folder, and never while a program starts or closes: a box that comes at every start says nothing new.

#include <string>

namespace wfc {

// The program folder when the user may write there, else his own folder (the program folder still when
// none can be made). With a trailing "/".
std::string list_folder();
// The list of that name to read: the one where lists are kept, else the one in the program folder; ""
// when there is none.
std::string list_to_read(const std::string& name);
// The list of that name to write where lists are kept, in the letter case of one already there.
std::string list_to_write(const std::string& name);
// The same for a program folder named by the caller (with its trailing "/").
std::string list_folder(const std::string& program);
std::string list_to_read(const std::string& name, const std::string& program);
std::string list_to_write(const std::string& name, const std::string& program);

// After a list named by list_to_write was written whole: the first list made in the user's own folder is
// told about (once per run, not while quiet; one made while quiet is told at the next list written).
void list_written(const std::string& path);
// Whether a list that could not be written may be reported now: true once per run at most, and never while
// quiet. The notice above and these reports share the one box.
bool may_tell_list_failure();

// While one lives (a program's start-up, its closing), nothing about lists is shown.
class QuietLists {
 public:
  QuietLists();
  ~QuietLists();
  QuietLists(const QuietLists&) = delete;
  QuietLists& operator=(const QuietLists&) = delete;
};

// A program's run begins: nothing told yet.
void reset_list_notices();

}  // namespace wfc
