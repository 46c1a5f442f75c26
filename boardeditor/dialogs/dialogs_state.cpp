/*
 * Returns the dialogs to their program-start state: it frees each form through its reset function,
 * drops the status handler and clears the last status text.
 */
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/forms_access.h"

namespace kvrmap {

void ResetBoardDialogs() {
  ResetSelectTer();
  ResetAddLocation();
  ResetHexLines();
  ResetHexSides();
  ResetMapSheets();
  ResetHexInfo();
  ResetSetHexElev();
  SetDialogStatusHandler(nullptr);
  last_status_line.clear();
}

}  // namespace kvrmap
