#pragma once
// Every message box of every program goes through message_box(), so the scripted mode sees them all.

#include <string>
#include <string_view>

namespace wfc {

enum class Icon { none, error, information, exclamation, question };
enum class Buttons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel };

// Answers, numbered as the programs compare them.
constexpr int id_ok = 1;
constexpr int id_cancel = 2;
constexpr int id_retry = 4;
constexpr int id_yes = 6;
constexpr int id_no = 7;

// "\n\r" (and "\r\n") in the text is a line break. default_button is 0 for the first button, 1 for the
// second, 2 for the third. Returns the answer; closing the box counts as Cancel (or No/OK when there is
// no Cancel button).
int message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons = Buttons::ok,
                int default_button = 0);

// The program waits for the user's answer: a box, a file, colour, font or print dialog, or a modal form is
// open (its loop still runs the timers, in scripted mode the script answers inside it). What must not happen
// under a question, such as a save that comes by the clock, asks this first.
bool asking_the_user();
// Held while one of them is open.
class AskingTheUser {
 public:
  AskingTheUser();
  ~AskingTheUser();
  AskingTheUser(const AskingTheUser&) = delete;
  AskingTheUser& operator=(const AskingTheUser&) = delete;
};

}  // namespace wfc
