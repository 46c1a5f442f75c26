/*
 * Defines the About dialog of the control panel and its form. The constructor registers the
 * product picture before the window is built, sets the bold title font and the version text when
 * the window is created, and closes with id_ok when OK is clicked.
 */
#include "panel/about_box.h"

#include "panel/panel_pictures.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/resources.h"

#ifndef KVR2_VERSION
// Used when the build does not define a version.
#define KVR2_VERSION "0.0"
#endif
#ifndef KVR2_BUILD_DATE
// An empty date leaves the date out of the version text.
#define KVR2_BUILD_DATE ""
#endif

namespace kvr2 {

// The control ids here (102 to 108, and 1) are the ids the AboutBox members bind to.
const wfc::DialogTemplate ID_AboutBox{
    "ID_AboutBox",
    "About the KVR 2 Control Panel",
    {0, 0, 258, 132},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{102, "pictb_Product", wfc::picture_box, {5, 5, 67, 49}, "", wfc::picture(picture::product)},
     {103, "label_2", wfc::label, {5, 55, 66, 10}, "KVR 2", wfc::centered},
     {104, "label_ProductName", wfc::label, {80, 5, 170, 10}, "KVR 2  (Control Panel)", {}},
     {105, "label_Version", wfc::label, {80, 17, 170, 10}, "", {}},
     {106,
      "label_Copyright",
      wfc::label,
      {80, 30, 170, 35},
      "The control panel of KVR 2, the suite\nfor playing board wargames on the\ncomputer.",
      wfc::word_wrap},
     {107,
      "label_Comments",
      wfc::label,
      {5, 70, 246, 27},
      "Starts the play program, the map/board editor and the symbol editor, reopens the games and boards "
      "used last, and shows the introduction and the help.",
      wfc::word_wrap},
     {108,
      "label_1",
      wfc::label,
      {5, 100, 246, 10},
      "Help > Help Index and Complete Manual describe every program of the suite.",
      {}},
     {1, "cb_OK", wfc::push_button, {107, 113, 53, 15}, "OK", wfc::default_button | wfc::cancel_button}}};

std::string panel_version_text() {
  const std::string date = KVR2_BUILD_DATE;
  // With no date this gives "Version 0.0"; with a date it adds two spaces and the date in
  // parentheses.
  return std::string("Version ") + KVR2_VERSION + (date.empty() ? "" : "  (" + date + ")");
}

AboutBox::AboutBox() : wfc::Form(ID_AboutBox, wfc::FormKind::modal) {
  // Registered before the window is built, as the picture box takes its bitmap then.
  const picture_pixels p = panel_picture(picture::product);
  wfc::register_bitmap(picture::product, p.width, p.height, p.argb);
  bind(wfc::ev::create, [this](wfc::Event&) {
    label_2.set_font("8.MS Sans Serif.Bold");
    // The version is set at creation because the template leaves the label empty.
    label_Version.set_text(wfc::WString(panel_version_text()));
    return false;
  });
  cb_OK.bind(wfc::ev::click, [this](wfc::Event&) {
    // OK ends the modal dialog with id_ok.
    close(wfc::id_ok);
    return true;
  });
}

}  // namespace kvr2
