#pragma once
// The name a command writes a file under is checked as it stands once the command has put its extension on:
// a dialog that asked about the name as typed ("DEMO-T1") knew nothing of the file it reaches
// ("DEMO-T1.BMP").

#include <string>
#include <vector>

#include "platform/base/open_document.h"

namespace wfc {

enum class FinalName {
  write,         // nothing there, or the user said to replace it
  choose_again,  // the dialog comes back
  cancel,        // the command writes nothing
};

// A file of what the program has open (open_document.h) is refused with the "File In Use" box naming it,
// unless `own` names it (the open document's own save writing it as what it is): true when refused.
bool refuse_open_document_file(const std::string& path, const std::vector<std::string>& own = {});

// A file of what the program has open is refused as refuse_open_document_file refuses it, and the user
// chooses again; any other file there is asked about as the board picture's save asks: "File Exists!" with
// the file's name, Yes writes over it, No writes nothing, Cancel chooses again. A file there whose name
// differs only in letter case counts as there: `path` then becomes its name, so the new file replaces it
// instead of standing beside it.
FinalName check_final_name(std::string& path);

}  // namespace wfc
