#pragma once
// What the dialogs share: the editor's yes/no questions, names of symbols and line types, the status line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/types.h"
#include "platform/wfc/geometry.h"
#include "platform/wfc/screen.h"

namespace vcl {
class TForm;
}

namespace kvrmap {

// The editor's questions 1 to 10; true for Yes.
bool ConfirmQuestion(int message_id);
// A question that saves an element (3, 4, 5, 8): 1 Yes, 2 No, 3 Cancel or its close box. The box has a
// Cancel button, so that leaving it unanswered is neither answer: the command that asked does not go on,
// and the edits stay.
int SaveQuestion(int message_id);
// Asks save question `message_id` about changed edits, and a Yes runs `save`; false when the question was
// left unanswered, and the command that asked must not go on.
template <class Save>
bool SaveAskedChanges(int message_id, Save save) {
  const int answer = SaveQuestion(message_id);
  if (answer == 3) return false;
  if (answer == 1) save();
  return true;
}
std::string QuestionText(int message_id);
std::string QuestionCaption(int message_id);

// A fixed text field of a record: up to n bytes, ending at the first 0.
std::string FieldText(const char* field, std::size_t n);
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}
// Writes up to N bytes, the rest zeros.
template <std::size_t N>
void SetField(char (&field)[N], const std::string& s) {
  for (std::size_t i = 0; i < N; ++i) field[i] = i < s.size() ? s[i] : '\0';
}

std::string TerrainName(int symbol);    // "" for none or a symbol outside the set
std::string LineTypeName(int type);     // "" outside the list

void ShowStatusLine(const std::string& text);
extern std::string last_status_line;

// Where a palette kept open beside the main window goes: right of the window, else left of it, else at
// the screen's right edge (over the window, which it stays above); level with the window's top, kept on
// the screen.
wfc::Point BesidePlace(const wfc::Rect& main_window, int width, int height, wfc::ScreenSize screen);
// Moves the form beside the program's main window when that shows; else it keeps its own place.
void PlaceBesideMainWindow(vcl::TForm& form);

inline constexpr gdi::Color grey_caption = gdi::rgb(128, 128, 128);

}  // namespace kvrmap

namespace kvrmap {

// A side of a hex as the hexside list stores it: on `hex` (no_hex when that hex is off the board) as `bit`.
struct SidePair {
  int hex = 63000;
  std::uint8_t bit = 0;
};
// The sides of the hex on the board's grid, in the dialog's order: six (four on squares); 0 for a grid the
// editor does not know.
int HexSidePairs(int hex, SidePair out[6]);

}  // namespace kvrmap
