/*
 * Runs the colour and font choices. Each function first asks the scripted mode for an answer and
 * otherwise shows a non-native Qt dialog, parented to the owner form's widget. Fonts go in and out
 * as spec strings: detail::font_from_spec reads them and font_spec builds them back. A cancelled
 * dialog returns false and leaves the choice as it was.
 */
#include "platform/wfc/common_dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

#include "platform/base/codepage.h"
#include "platform/wfc/form.h"
#include "platform/wfc/internal/qt_form.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace {

// A null owner gives a dialog with no parent.
QWidget* owner_widget(Form* owner) { return owner ? static_cast<QWidget*>(owner->native()) : nullptr; }

// "10.DejaVu Sans.Bold" from a chosen font, in points at the 96 pixels per inch the forms lay out at.
std::string font_spec(const QFont& f) {
  // pointSize() is -1 for a font sized in pixels, so the size then comes from pixelSize, rounded
  // to the nearest point: 13 px gives (936 + 48) / 96 = 10.
  int points = f.pointSize();
  if (points <= 0) points = (f.pixelSize() * 72 + 48) / 96;
  // At least 1 point, so a font with neither size set still writes a usable number.
  std::string spec = std::to_string(std::max(1, points)) + "." + to_cp1252(f.family());
  if (f.bold()) spec += ".Bold";
  if (f.italic()) spec += ".Italic";
  if (f.underline()) spec += ".Underline";
  if (f.strikeOut()) spec += ".Strikeout";
  return spec;
}

}  // namespace

bool choose_color(ColorChoice& choice, Form* owner) {
  // Held for the whole call, whether the script or the dialog gives the answer.
  const AskingTheUser asked;
  if (ScriptedMode* scripted = scripted_mode()) return scripted->color_answer(choice.color);
  QColorDialog dlg(detail::to_qcolor(choice.color), owner_widget(owner));
  dlg.setOption(QColorDialog::DontUseNativeDialog, true);
  if (!choice.title.empty()) dlg.setWindowTitle(from_cp1252(choice.title));
  if (dlg.exec() != QDialog::Accepted) return false;
  choice.color = detail::from_qcolor(dlg.selectedColor());
  return true;
}

bool choose_font(FontChoice& choice, Form* owner) {
  const AskingTheUser asked;
  if (ScriptedMode* scripted = scripted_mode()) {
    Color c = choice.color;
    // Works on copies so a refused script answer leaves the choice untouched. The script's colour
    // is kept only when the choice asks for one.
    std::string font = choice.font;
    if (!scripted->font_answer(font, c)) return false;
    choice.font = font;
    if (choice.with_color) choice.color = c;
    return true;
  }
  // An empty spec starts the dialog from a default face.
  QFont start = detail::font_from_spec(choice.font.empty() ? std::string("8.MS Sans Serif") : choice.font);
  // The dialog offers point sizes.
  if (start.pixelSize() > 0) start.setPointSize(std::max(1, (start.pixelSize() * 72 + 48) / 96));
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, start, owner_widget(owner), QString(), QFontDialog::DontUseNativeDialog);
  if (!ok) return false;
  choice.font = font_spec(chosen);
  if (choice.with_color) {
    // The text colour is chosen right after the face, as part of the same choice.
    QColor c = QColorDialog::getColor(detail::to_qcolor(choice.color), owner_widget(owner), QStringLiteral("Colour"),
                                      QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog gives an invalid colour, so the old colour stays and the font
    // choice still counts as made.
    if (c.isValid()) choice.color = detail::from_qcolor(c);
  }
  return true;
}

}  // namespace wfc
