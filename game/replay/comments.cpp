/*
 * Holds the comment text and the last window places shared by the comment, dice and combat
 * windows, with helpers that split a path at its last '/', '\' or ':' and join a folder with a
 * name. For "C:pics\a.bmp", file_name_only gives "a.bmp" and folder_of gives "C:pics\". Places
 * start unset, -1000, or -1 for the combat units window, and reset_comment_forms clears the texts
 * and sets every place back to those values.
 */
#include "game/replay/comments.h"

namespace kvrgame {

std::string comment_text;
std::string roll_comment_writer;
std::string roll_comment;
int comment_form_left = -1000, comment_form_top = -1000;
int roll_dice_form_left = -1000, roll_dice_form_top = -1000;
int combat_summary_left = -1000, combat_summary_top = -1000;
int combat_units_left = -1, combat_units_top = -1, combat_units_width = -1, combat_units_height = -1;

std::string file_name_only(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string folder_of(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// ("pics", "a.bmp") gives "pics/a.bmp", while a folder "pics\" already ending in a separator gives
// "pics\a.bmp".
std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  if (last == '/' || last == '\\' || last == ':') return folder + name;
  return folder + "/" + name;
}

void reset_comment_forms() {
  comment_text.clear();
  roll_comment_writer.clear();
  roll_comment.clear();
  comment_form_left = comment_form_top = -1000;
  roll_dice_form_left = roll_dice_form_top = -1000;
  combat_summary_left = combat_summary_top = -1000;
  combat_units_left = combat_units_top = combat_units_width = combat_units_height = -1;
}

}  // namespace kvrgame
