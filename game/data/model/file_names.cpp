/*
 * Checks file names that a user types, showing a "File Name Error" box when a character or the
 * whole name is refused. A "File Name Warning" Yes/No box is shown when the file already exists.
 */
#include "game/data/model/file_names.h"

#include <cstdio>

#include "game/data/model/message_boxes.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Existence means opening for reading succeeds, so a file that is there but cannot be read counts
// as absent.
int file_exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

bool is_bad_file_name_char(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  // The space is accepted before the range test below would judge it.
  if (c == ' ') return false;
  // Casting to unsigned makes bytes with the high bit set compare above 125, so they are refused.
  if (c < 40 || c > 125) return true;
  switch (c) {
    case '*': case ',': case '.': case '/': case ':': case ';': case '<': case '>': case '?': case '\\':
      return true;
    default:
      return false;
  }
}

bool check_file_name_chars(std::string_view name, int length) {
  // Stops at whichever comes first: `length` characters, the end of the view, or a NUL.
  for (int i = 0; i < length && static_cast<std::size_t>(i) < name.size() && name[i] != '\0'; ++i) {
    if (is_bad_file_name_char(name[i])) {
      error_box("File Name Error", "The file name you entered contains prohibited characters.\n\rPlease enter a new name.");
      return true;
    }
  }
  return false;
}

bool check_typed_file_name(const std::string& name) {
  const bool separator = name.find_first_of("/\\") != std::string::npos;
  // Also true for an empty name, since find_first_not_of then finds nothing, so an empty name is
  // refused.
  const bool only_dots = name.find_first_not_of('.') == std::string::npos;
  if (!separator && !only_dots) return false;
  error_box("File Name Error",
            "The file name you entered contains prohibited characters.\n\rPlease enter a new name.");
  return true;
}

bool file_name_taken(const std::string& path) {
  if (!file_exists(path)) return false;
  int answer = wfc::message_box("File Name Warning",
                                "The file name you entered already exists!\n\rDo you want to re-enter a new name?",
                                wfc::Icon::exclamation, wfc::Buttons::yes_no);
  // Only Yes sends the user back to re-enter; No keeps the existing name.
  return answer == wfc::id_yes;
}

}  // namespace kvrgame
