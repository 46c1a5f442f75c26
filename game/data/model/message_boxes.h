#pragma once
// The boxes through which every error and notice of the play program reaches the user.

#include <string_view>

#include "platform/base/wstring.h"

namespace kvrgame {

void error_box(std::string_view caption, std::string_view text);
void unit_creation_error_box(std::string_view text);
void symbol_file_error_box(std::string_view text);
void map_file_error_box(std::string_view text);
void game_file_error_box(std::string_view text);
void memory_error_box(std::string_view text);
void execution_message_box(std::string_view text);
void info_box(std::string_view caption, std::string_view text);
void file_notice_box(std::string_view caption, std::string_view text);
void info_box_text(std::string_view caption, const wfc::WString& text);
void v1_conversion_box(std::string_view text);

}  // namespace kvrgame
