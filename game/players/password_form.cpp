#include "game/players/password_form.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

constexpr int password_size = 20;

enum : int { id_ok = 1, id_cancel = 2, id_textbox = 101, id_label_1 };

// The player whose password the dialog asks for, named in its caption; empty names nobody (a password for
// a player who has no name yet).
std::string named_player;
// What the password agrees to, when another player asks for it: the dialog names it above the password.
std::string agreement;

// The name of player n as the question names him; empty for an index that names no player of the table.
std::string name_for_question(int n) {
  if (n < 0 || n >= player_count()) return {};
  return player_name(n);
}

// Runs the dialog naming `whose`.
void run_password_form_for(const std::string& whose) {
  named_player = whose;
  run_password_form();
  named_player.clear();
}

std::string capitals(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

const wfc::DialogTemplate ID_password_form{
    "ID_password_form",
    "Enter Password",
    // The new-password text takes two lines in our font: the label is two lines high and the rest of
    // the dialog moves down under it.
    {0, 0, 200, 66},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_textbox, "textbox", wfc::edit, {8, 26, 184, 13}, "", wfc::limit(password_size)},
     {id_ok, "ok_button", wfc::push_button, {36, 46, 50, 14}, "OK", wfc::default_button},
     {id_cancel, "cancel_button", wfc::push_button, {114, 46, 50, 14}, "Cancel", wfc::cancel_button},
     {id_label_1,
      "label_1",
      wfc::label,
      {8, 6, 184, 16},
      "Enter your new password (Max 20).  Passwords are NOT case-sensitive.",
      wfc::word_wrap}}};

password_form::password_form()
    : wfc::Form(ID_password_form, wfc::FormKind::modal),
      textbox(*this, id_textbox),
      ok_button(*this, id_ok),
      cancel_button(*this, id_cancel),
      label_1(*this, id_label_1) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    // Whatever closes the dialog but OK hands back nothing.
    entered_text = "";
    const bool verifying = dialog_param == 1 || dialog_param == 2;
    if (verifying) {
      textbox.set_password(true);
      label_1.set_text(dialog_param == 1 ? "Enter your password for verification:"
                                         : "Enter your old password for verification:");
    }
    // Whoever is at the keyboard is told whose password is wanted: a question for another player's password
    // (his agreement, or his record) must not pass for one's own.
    const std::string caption = verifying ? "Password Verification" : "Enter Password";
    set_caption(named_player.empty() ? caption : caption + ": " + named_player);
    if (verifying && !agreement.empty()) show_agreement();
    textbox.focus();
    return false;
  });
  ok_button.bind(wfc::ev::click, [this](wfc::Event&) {
    entered_text = capitals(textbox.text().bytes());
    close(wfc::id_ok);
    return true;
  });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event&) {
    entered_text = "";
    close(wfc::id_cancel);
    return true;
  });
}

void password_form::show_agreement() {
  // The change is told in a taller label over the password: the box grows by as much, and wider, so that a
  // change of several names reads whole.
  const int grow_x = dialog_x(100), grow_y = dialog_y(48);
  label_1.set_text(wfc::WString(agreement));
  const wfc::Rect l = label_1.rect();
  label_1.resize(l.width + grow_x, l.height + grow_y);
  for (wfc::Control* c : std::initializer_list<wfc::Control*>{&textbox, &ok_button, &cancel_button}) {
    const wfc::Rect r = c->rect();
    c->move(r.x + (c == &textbox ? 0 : grow_x / 2), r.y + grow_y);
  }
  const wfc::Rect t = textbox.rect();
  textbox.resize(t.width + grow_x, t.height);
  const wfc::Rect w = rect();
  resize(w.width + grow_x, w.height + grow_y);
}

void run_password_form() {
  password_form dialog;
  dialog.create(services().main_window());
}

int enter_player_password(int player, int named) {
  dialog_param = 0;
  run_password_form_for(name_for_question(player >= 0 ? player : named));
  if (player < 0) return static_cast<int>(entered_text.length());
  std::string typed =
      entered_text.bytes().substr(0, std::min<std::size_t>(entered_text.length(), password_size));
  // The typed password lives on in the player's record only.
  entered_text = "";
  if (player > player_count() || static_cast<std::size_t>(player) >= player_array.size()) return 0;
  char* field = player_array[static_cast<std::size_t>(player)].password;
  std::memset(field, 0, password_size);
  const std::size_t n = strnlen(typed.c_str(), password_size);
  std::memcpy(field, typed.data(), n);
  std::fill(typed.begin(), typed.end(), '\0');
  return static_cast<int>(n);
}

int verify_player_password(int player) {
  // A record that is not there has nothing to guard, and nothing to grant either.
  if (player < 0 || static_cast<std::size_t>(player) >= player_array.size()) return -1;
  const char* stored = player_array[static_cast<std::size_t>(player)].password;
  if (stored[0] == 0) return 1;
  if (dialog_param == 0) dialog_param = 1;
  const int mode = dialog_param;
  static const char* const ordinal[] = {"first", "second"};
  for (int attempt = 0; attempt < 3; ++attempt) {
    dialog_param = mode;
    run_password_form_for(name_for_question(player));
    if (entered_text.empty()) return -1;
    const bool matches = entered_text.bytes() == std::string_view(stored, strnlen(stored, password_size));
    // What was typed is not kept once it has been compared.
    std::fill(entered_text.bytes().begin(), entered_text.bytes().end(), '\0');
    entered_text = "";
    if (matches) return 1;
    if (attempt < 2) {
      std::string text = std::string("That was your ") + ordinal[attempt] +
                         " incorrect response!  \n\rDo you want to try again?  ";
      if (wfc::message_box("Verification Failure", text, wfc::Icon::error, wfc::Buttons::ok_cancel) !=
          wfc::id_ok)
        return -1;
    } else {
      wfc::message_box("Verification Failure",
                       "That was your third incorrect response!  \n\rAccess denied, operation aborted.",
                       wfc::Icon::error);
    }
  }
  return 0;
}

int agree_with_password(int player, const std::string& change) {
  const int asker = logged_on_player;
  agreement = (asker >= 0 && asker < player_count() ? player_name(asker) : std::string("A player")) +
              " asks to change what the game keeps for every player:\n" + change +
              "\n\nEnter your password if you agree:";
  dialog_param = 1;
  const int answer = verify_player_password(player);
  agreement.clear();
  return answer;
}

}  // namespace kvrgame
