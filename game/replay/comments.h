#pragma once
// What the comment, dice and combat windows share: the text a recorded comment or roll is shown with, and
// where each of those windows stood when it last closed (kept for the program run only).

#include <string>

namespace kvrgame {

// Empty while a new comment is typed or the dice are rolled; the recorded text while one is shown.
extern std::string comment_text;

// While a recorded roll is shown: the name of the player whose comment came with it ("" when none came)
// and what he typed, the roll's own results taken out, so that the dice window shows his words apart from
// the roll.
extern std::string roll_comment_writer;
extern std::string roll_comment;

// Where the windows were when they last closed; -1000 until then (never placed).
extern int comment_form_left, comment_form_top;
extern int roll_dice_form_left, roll_dice_form_top;
extern int combat_summary_left, combat_summary_top;
extern int combat_units_left, combat_units_top, combat_units_width, combat_units_height;

// The name and extension of a file path, without any folder ("/", "\" or a drive's ":"): what a comment
// records, and all a name read from a game may name, so that it never reaches outside the folders looked in.
std::string file_name_only(const std::string& path);

// The folder part of a path, its separator kept ("" for a bare name).
std::string folder_of(const std::string& path);

// The folder joined with a name as the default folders are used: the folder as stored, then the name,
// with a separator between when the folder lacks one; the name alone for an empty folder.
std::string in_folder(const std::string& folder, const std::string& name);

// The comment text and every remembered place as the program starts.
void reset_comment_forms();

}  // namespace kvrgame
