#pragma once
// The name a command writes a file under is checked as it stands once the command has put its extension on:
// a dialog that asked about the name as typed ("DEMO-T1") knew nothing of the file it reaches
// ("DEMO-T1.BMP").

#include <string>
#include <vector>

namespace wfc {

enum class FinalName {
  write,         // nothing there, or the user said to replace it
  choose_again,  // the dialog comes back
  cancel,        // the command writes nothing
};

// Whether `path` names one of `own` (the files of what the program has open), whatever its letter case and
// whatever link leads to it.
bool is_one_of(const std::string& path, const std::vector<std::string>& own);

// A file of what the program has open (`own`, named `owner` in the box: "the open game") is refused with a
// box naming it, and the user chooses again; any other file there is asked about as the board picture's
// save asks: "File Exists!", Yes writes over it, No writes nothing, Cancel chooses again. A file there whose
// name differs only in letter case counts as there: `path` then becomes its name, so the new file replaces it
// instead of standing beside it.
FinalName check_final_name(std::string& path, const std::vector<std::string>& own, const std::string& owner);

}  // namespace wfc
