#include "boardeditor/forms/dialog_entries.h"

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/base_maps.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/load_map.h"
#include "boardeditor/dialogs/new_map.h"
#include "boardeditor/forms/form_entries.h"
#include "boardeditor/forms/main_form.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

namespace {

// A form already given an entry keeps it (a stand-in installed before the window starts).
void install(const char* form, FormEntry entry) {
  if (!has_form_entry(form)) register_form_entry(form, std::move(entry));
}

int result(bool ok) {
  return ok ? vcl::mrOk : vcl::mrCancel;
}

// A dialog that is only ever shown modally: a close request finds nothing to close.
void register_modal(const char* form, std::function<bool()> show) {
  install(form, [show = std::move(show)](FormCall call) {
    return call == FormCall::close ? 0 : result(show());
  });
}

}  // namespace

void register_board_dialogs() {
  install("SelectTer", [](FormCall call) {
    switch (call) {
      case FormCall::close:
        CloseSelectTer();
        return 0;
      case FormCall::show:
        ShowSelectTer(0);
        return 0;
      case FormCall::modal:
        return result(ShowSelectTer(picker_purpose == 0 ? 1 : picker_purpose));
    }
    return 0;
  });
  install("SetHexElev", [](FormCall call) {
    switch (call) {
      case FormCall::close:
        CloseSetHexElev();
        return 0;
      case FormCall::show:
        ShowSetHexElev(0);
        return 0;
      case FormCall::modal:
        ShowSetHexElev(1);
        return static_cast<int>(vcl::mrOk);
    }
    return 0;
  });
  register_modal("AddLocation", [] { return ShowAddLocation(selected_hex); });
  register_modal("SelectColor", [] { return ShowSelectColor(dialog_purpose); });
  register_modal("HexLines", [] { return ShowHexLines(dialog_purpose); });
  register_modal("HexSides", [] { return ShowHexSides(selected_hex); });
  register_modal("MpSheets", [] { return ShowMapSheets(); });
  register_modal("HexInfo", [] { return ShowHexInfo(selected_hex); });
  register_modal("kvrSetDrawOrder", [] { return ShowSetDrawOrder(); });
  register_modal("MapInfo", [] {
    ShowMapInfo();
    return true;
  });
  register_modal("AboutMBld", [] {
    ShowAboutMBld();
    return true;
  });
  // A new board is made when the dialog says so (1), which the window takes as its OK.
  install("NewMap", [](FormCall call) {
    return call == FormCall::close ? 0 : ShowNewMap() == 1 ? static_cast<int>(vcl::mrOk) : 0;
  });
  install("AdjustBaseMapsForm", [](FormCall call) { return call == FormCall::close ? 0 : ShowAdjustBaseMaps(); });
  // A board opened in the window loads its scans through the loading form, which finds moved bitmaps.
  SetBaseMapBitmapLoader([] { ShowLoadBaseBitmaps(MainForm); });
  // Boards and sets are read and written in the "Load Map" window.
  InstallLoadMapWindow([]() -> vcl::TForm* { return MainForm; });
  SetDialogStatusHandler([](const std::string& text) {
    if (MainForm) MainForm->ShowStatus(text);
  });
}

}  // namespace kvrmap
