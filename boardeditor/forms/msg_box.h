#pragma once
// The editor's one Yes/No question box: the caller stores the question's number in message_id, shows the
// box modally and reads 1 (Yes), 2 (No) or 3 (closed with its close box, no answer).
#include <string>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

// The question to ask, 1 to 10.
extern int message_id;

// The label and the caption of a question (1 reads the board's file name, or asks for a new board).
void QuestionTexts(int id, std::string& label, std::string& caption);

class TKVRMsgBox : public vcl::TForm {
 public:
  TKVRMsgBox();
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton Button1{*this, "Button1"};
  vcl::TButton Button2{*this, "Button2"};

 protected:
  void FormActivate() override;
};

extern TKVRMsgBox* KVRMsgBox;

// Asks question `id` with the box; 1 Yes, 2 No, 3 closed without an answer.
int AskQuestion(int id);

}  // namespace kvrmap
