#pragma once
// The new-board run behind "Continue": the board size, the map sheets, a first symbol set, its strips by
// kvrstrip, the digital maps of a single bitmap, the hand-over file for the board editor, then the end of
// the program. Everything that would stop the run is checked before the first file is written; a step that
// fails after that stops the run with its message and leaves the main window open, so no hand-over file of a
// broken board is left for the board editor, and no set of the chosen name is touched.

#include <string>
#include <vector>

#include "basemaps/form1.h"

namespace kvrbase {

// A folder beside the new set where the run makes the set, its strips and its digital maps before they are
// put in place (and beside the map sheets, where their window makes them); taken away, with whatever is still
// in it, when the run ends.
class SetStaging {
 public:
  SetStaging() = default;
  ~SetStaging();
  SetStaging(const SetStaging&) = delete;
  SetStaging& operator=(const SetStaging&) = delete;
  // Makes the folder beside `set_path`; false when it cannot be made.
  bool make(const std::string& set_path);
  const std::string& folder() const { return folder_; }
  // The set as made there, under the file name it will have.
  const std::string& set() const { return set_; }

 private:
  std::string folder_;
  std::string set_;
};

// Every file of the set at `set_path` as the run names them: the set, its display order, the nine strips as
// the strip builder spells them and the three digital maps.
std::vector<std::string> files_of_set(const std::string& set_path);

// Asks for the set's name and writes the set into `staging`; false when the user cancelled or it could not
// be written.
bool write_new_symbol_set(Form1& form, SetStaging& staging);

// Writes the three digital maps of the single bitmap beside the set the run made at `staged_set`, ticking
// status rows 5 to 7 as each is written. False after a message when one could not be made or written: the
// message names the map as it is to stand beside the set at `set_path`, the user's name for it.
bool write_digital_maps(Form1& form, const std::string& staged_set, const std::string& set_path);

// Puts what the run made in place at `set_path` as one group, with every file of the set it replaces (in
// any letter case) replaced or taken away. False after a message when it could not: then every file there
// is as it was.
bool put_set_in_place(const SetStaging& staging, const std::string& set_path);

constexpr const char* success_caption = "New Symbol Set Created";

}  // namespace kvrbase
