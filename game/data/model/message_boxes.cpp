#include "game/data/model/message_boxes.h"

#include <string>

#include "platform/base/system_path.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {
namespace {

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
void info_box_text(std::string_view caption, const wfc::WString& text) { info_box(caption, text.bytes()); }
void v1_conversion_box(std::string_view text) {
  wfc::message_box("KVR Version 1 File Conversion", text, wfc::Icon::information);
}

FileTheGameReads ask_which_file_the_game_reads(const std::string& kind, const std::string& beside,
                                               const std::string& named, bool may_cancel) {
  const int answer = wfc::message_box(
      "Two Files of One Name",
      "The game names this " + kind + " file:\n\r   " + wfc::shown_path(named) + "\n\rA different " + kind +
          " file of that name lies beside the game:\n\r   " + wfc::shown_path(beside) +
          "\n\r\n\rThe game reads the one beside it, as a copied game folder plays on its own files.  "
          "\n\rYes: play on the one beside the game; the game names it from its next save on.  \n\rNo: "
          "play on the one the game names; the game keeps its link." +
          (may_cancel ? "  \n\rCancel: open nothing." : ""),
      wfc::Icon::question, may_cancel ? wfc::Buttons::yes_no_cancel : wfc::Buttons::yes_no);
  if (answer == wfc::id_no) return FileTheGameReads::named;
  if (may_cancel && answer != wfc::id_yes) return FileTheGameReads::cancelled;
  return FileTheGameReads::beside_game;
}

}  // namespace kvrgame
