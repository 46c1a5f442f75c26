/*
 * Shows modal message boxes with the exclamation icon; Warning always uses the caption "Warning".
 */
#include "boardeditor/board/messages.h"

#include "platform/wfc/message_box.h"

namespace kvrmap {

void Warning(std::string_view text) {
  wfc::message_box("Warning", text, wfc::Icon::exclamation);
}

void MessageWithCaption(std::string_view caption, std::string_view text) {
  wfc::message_box(caption, text, wfc::Icon::exclamation);
}

}  // namespace kvrmap
