#pragma once
// The boxes through which every error and notice of the play program reaches the user.

#include <string>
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

// Which of two different files of one name the game reads: the one beside the game, where a copied game
// folder keeps its own files, or the one the game names. Asked with both paths shown, each with its size and
// the time it was saved, `kind` naming what they are ("map/board", "card deck file"); the default answer is
// the one the game names, which changes no link. With `may_cancel` the user may also open nothing.
enum class FileTheGameReads { beside_game, named, cancelled };
FileTheGameReads ask_which_file_the_game_reads(const std::string& kind, const std::string& beside,
                                               const std::string& named, bool may_cancel);
// A file's size and the time it was last saved as the question shows them: "12,345 bytes, saved 2026-12-15
// 09:12"; "" when it cannot be told.
std::string file_size_and_time(const std::string& path);

}  // namespace kvrgame
