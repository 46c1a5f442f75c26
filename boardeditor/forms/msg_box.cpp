/*
 * Asks the editor's Yes/No questions through one shared form. AskQuestion stores the question
 * number in message_id and shows KVRMsgBox modally. FormActivate reads message_id back through
 * QuestionTexts to set the caption and label, and each button ends the modal loop with its own
 * result, which AskQuestion turns into 1, 2 or 3. message_id has to be set before ShowModal, since
 * the texts are only read when the form activates.
 */
#include "boardeditor/forms/msg_box.h"

#include "boardeditor/board/board_commands.h"
#include "platform/base/system_path.h"

namespace kvrmap {

int message_id = 0;
TKVRMsgBox* KVRMsgBox = nullptr;

namespace {
const vcl::Layout KVRMsgBox_layout{
    "KVRMsgBox", "", 290, 96, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
    {{"Label1", vcl::Class::TLabel, "", {12, 12, 266, 36}, "", "", {}},
     {"Button1", vcl::Class::TButton, "", {50, 58, 75, 25}, "Yes", "8.Arial", {.style = wfc::default_button}},
     {"Button2", vcl::Class::TButton, "", {165, 58, 75, 25}, "No", "8.Arial", {}}}};
}  // namespace

// The caption starts as "Save Changes?", so the save questions (3, 4, 5 and 8) set only the label;
// an id outside 1 to 10 clears both, leaving an empty box.
void QuestionTexts(int id, std::string& label, std::string& caption) {
  caption = "Save Changes?";
  switch (id) {
    case 1:
      if (new_board_unsaved) {
        label = "Save NEW Map?";
        caption = "Save Map?";
      } else {
        label = "Save changes to " + wfc::shown_path(board_file_name) + "?";
      }
      break;
    case 2: label = "Are you sure you want to remove the MapSheet?"; caption = "Remove MapSheet?"; break;
    case 3: label = "Save changes to Line Definition?"; break;
    case 4: label = "Save changes to MapSheet?"; break;
    case 5: label = "Save changes to PlaceName?"; break;
    case 6: label = "Are you sure you want to remove the PlaceName?"; caption = "Remove PlaceName?"; break;
    case 7: label = "Keep Terrain Fill Changes?"; caption = "Keep Changes?"; break;
    case 8: label = "Save changes to HexSide?"; break;
    case 9: label = "Are you sure you want to remove the HexSide?"; caption = "Remove HexSide?"; break;
    case 10: label = "Keep Elevation Fill Changes?"; caption = "Keep Changes?"; break;
    default: label.clear(); caption.clear(); break;
  }
}

TKVRMsgBox::TKVRMsgBox() : vcl::TForm(KVRMsgBox_layout) {
  // Results of their own: the close box gives mrCancel, which must not read as either answer.
  Button1.OnClick = [this] { SetModalResult(vcl::mrYes); };
  Button2.OnClick = [this] { SetModalResult(vcl::mrNo); };
}

void TKVRMsgBox::FormActivate() {
  std::string label, caption;
  QuestionTexts(message_id, label, caption);
  SetCaption(caption);
  Label1.SetCaption(label);
}

int AskQuestion(int id) {
  message_id = id;
  // With no box created (before start_program or after end_program) nothing is shown and the
  // answer is 2, No.
  if (!KVRMsgBox) return 2;
  switch (KVRMsgBox->ShowModal()) {
    case vcl::mrYes:
      return 1;
    case vcl::mrNo:
      return 2;
    // Any other result, such as the close box's mrCancel, gives 3.
    default:
      return 3;
  }
}

}  // namespace kvrmap
