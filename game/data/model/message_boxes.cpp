/*
 * Shows the program's errors and notices through the platform message box. The coded variants put
 * "Error Code: " before the text under a fixed caption with the error icon, and the notice
 * variants use the information icon. The two-files question lists both paths, each with the size
 * and modification time from file_size_and_time, and maps the pressed button to a FileTheGameReads
 * value.
 */
#include "game/data/model/message_boxes.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {
namespace {

// map_file_error_box("42"), for example, shows "Error Code: 42" under the caption "Map File
// Error".
void coded_error(std::string_view caption, std::string_view text) {
  std::string joined = "Error Code: ";
  joined += text;
  wfc::message_box(caption, joined, wfc::Icon::error);
}

}  // namespace

void error_box(std::string_view caption, std::string_view text) { wfc::message_box(caption, text, wfc::Icon::error); }
void unit_creation_error_box(std::string_view text) { coded_error("Unit Creation Error", text); }
void symbol_file_error_box(std::string_view text) { coded_error("Symbol File Error", text); }
void map_file_error_box(std::string_view text) { coded_error("Map File Error", text); }
void game_file_error_box(std::string_view text) { coded_error("Game File Error", text); }
void memory_error_box(std::string_view text) { coded_error("Memory Allocation Error", text); }
void execution_message_box(std::string_view text) {
  wfc::message_box("Execution message:", text, wfc::Icon::information);
}
void info_box(std::string_view caption, std::string_view text) {
  wfc::message_box(caption, text, wfc::Icon::information);
}
void file_notice_box(std::string_view caption, std::string_view text) { info_box(caption, text); }
// The WString's bytes are passed as they are held.
void info_box_text(std::string_view caption, const wfc::WString& text) { info_box(caption, text.bytes()); }
void v1_conversion_box(std::string_view text) {
  wfc::message_box("KVR Version 1 File Conversion", text, wfc::Icon::information);
}

std::string file_size_and_time(const std::string& path) {
  struct stat st {};
  // An empty path or a failed stat gives "", so the question shows no facts for that file.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return "";
  std::string size = std::to_string(static_cast<long long>(st.st_size));
  // Commas go in from the right every three digits. For "1234567" (7 digits), at=4 gives
  // "1234,567", then at=1 gives "1,234,567". For 3 digits or fewer, at starts at 0 or below and
  // the loop does not run.
  for (int at = static_cast<int>(size.size()) - 3; at > 0; at -= 3)
    size.insert(static_cast<std::size_t>(at), ",");
  std::tm local{};
  const std::time_t when = st.st_mtime;
  char time[32] = "";
  // If localtime_r fails, time stays empty and the text ends in "saved ".
  if (::localtime_r(&when, &local)) std::strftime(time, sizeof time, "%Y-%m-%d %H:%M:%S", &local);
  return size + " bytes, saved " + time;
}

FileTheGameReads ask_which_file_the_game_reads(const std::string& kind, const std::string& beside,
                                               const std::string& named, bool may_cancel) {
  // What tells the two apart, under each path.
  const auto facts = [](const std::string& path) {
    const std::string f = file_size_and_time(path);
    // Each facts line starts on its own indented line after the path; an unknown file shows its
    // path alone.
    return f.empty() ? std::string() : "\n\r   (" + f + ")";
  };
  // No, the file the game names, is the default: Enter changes no link the game keeps.
  const int answer = wfc::message_box(
      "Two Files of One Name",
      "The game names this " + kind + " file:\n\r   " + wfc::shown_path(named) + facts(named) +
          "\n\rA different " + kind + " file of that name lies beside the game:\n\r   " +
          wfc::shown_path(beside) + facts(beside) +
          "\n\r\n\rA copied game folder plays on its own files, the ones beside the game.  "
          "\n\rYes: play on the one beside the game; the game names it from its next save on.  \n\rNo: "
          "play on the one the game names; the game keeps its link, and once it is saved this is not asked "
          "again while neither file changes." +
          (may_cancel ? "  \n\rCancel: open nothing." : ""),
      wfc::Icon::question, may_cancel ? wfc::Buttons::yes_no_cancel : wfc::Buttons::yes_no, 1);
  // No maps to named. With may_cancel, any other answer but Yes, including Cancel, maps to
  // cancelled. Without may_cancel, every answer but No maps to beside_game.
  if (answer == wfc::id_no) return FileTheGameReads::named;
  if (may_cancel && answer != wfc::id_yes) return FileTheGameReads::cancelled;
  return FileTheGameReads::beside_game;
}

}  // namespace kvrgame
