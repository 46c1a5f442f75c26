#pragma once
// Message boxes and the common dialogs of vcl forms: all of them are wfc's (one box function, its file,
// colour and font dialogs), so the scripted mode answers them the same way for every program.

#include <string>

#include "platform/wfc/common_dialogs.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace vcl {

using TOpenDialog = wfc::FileDialog;
using wfc::ColorChoice;
using wfc::FontChoice;

// A box with a caption, text, icon and buttons; returns the modal result of the button chosen (mrOk,
// mrCancel, mrYes, mrNo, mrRetry).
int MessageDlg(const std::string& caption, const std::string& text, wfc::Icon icon,
               wfc::Buttons buttons = wfc::Buttons::ok, int default_button = 0);

}  // namespace vcl
