#pragma once
// The editor's boxes: a failure is a modal box with an OK button, captioned "Warning" unless said.

#include <string_view>

namespace kvrmap {

void Warning(std::string_view text);
void MessageWithCaption(std::string_view caption, std::string_view text);

}  // namespace kvrmap
