// The place-name editor of one hex, and the palette colour picker of the line-type dialog.
#include <algorithm>
#include <array>
#include <memory>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {

// Indexed like font_table, so entry 0 is unused. Every font counts as present until CheckFontTable
// compares the names with the screen fonts.
std::uint8_t font_available[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

void CheckFontTable() {
  const std::vector<std::string> screen = vcl::ScreenFonts();
  for (int n = 1; n <= 9; ++n)
    font_available[n] = std::find(screen.begin(), screen.end(), font_table[n]) != screen.end() ? 1 : 0;
}

// The palette cell under a point of a 16 x 16 grid of 9-pixel steps; -1 outside the cells.
int PaletteCellAt(int x, int y) {
  // Example: x 20, y 10 gives (10 / 9) * 16 + 20 / 9 = 16 + 2 = cell 18. A point in the one-pixel
  // gap between drawn squares still picks the cell on its left or above.
  if (x < 0 || y < 0 || x >= 16 * 9 || y >= 16 * 9) return -1;
  return (y / 9) * 16 + x / 9;
}

namespace {

// Fills 8 of each cell's 9 pixels, leaving a one-pixel line. The colour index is row * 16 +
// column, matching PaletteCellAt.
void DrawPaletteCell(vcl::TDrawGrid& grid, int column, int row, gdi::Rect cell) {
  grid.Canvas().fill_rect(gdi::Rect{cell.left, cell.top, cell.left + 8, cell.top + 8},
                          PaletteColour(row * 16 + column));
}

// Pos[p - 1] stands for stored position p. The default position 9 is the last radio, "Hex Center".
const char* const position_names[9] = {"TPosLC", "TPosUC", "TPosLR", "TPosUR", "TPosUL",
                                       "TPosLL", "TPosCL", "TPosCR", "TPosHC"};

// Wide enough for "Times New Roman" in our font; the groups hold them with room to spare.
vcl::Item Radio(const char* name, const char* parent, int x, int y, const char* caption) {
  return {name, vcl::Class::TRadioButton, parent, {x, y, 122, 17}, caption, "", {}};
}

// Each member of TAddLocation names its control with the same string as here. LocText's limit of
// 24 matches the cut in LocTextChange.
const vcl::Layout AddLocation_layout{
    "AddLocation", "PlaceNames", 520, 400, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {{"LocText", vcl::Class::TEdit, "", {8, 8, 200, 21}, "", "", {.style = wfc::limit(24)}},
     {"TxtSample", vcl::Class::TLabel, "", {220, 8, 290, 40}, "Sample Text", "", {}},
     {"GetSymbol", vcl::Class::TButton, "", {8, 36, 100, 25}, "Select Symbol", "", {}},
     {"Symbol", vcl::Class::TLabel, "", {116, 42, 100, 17}, "(None Selected)", "", {}},
     {"FontBox", vcl::Class::TGroupBox, "", {8, 68, 160, 196}, "Font", "", {}},
     Radio("Font01", "FontBox", 8, 16, "Courier"), Radio("Font02", "FontBox", 8, 35, "FixedSys"),
     Radio("Font03", "FontBox", 8, 54, "MS Sans Serif"), Radio("Font04", "FontBox", 8, 73, "MS Serif"),
     Radio("Font05", "FontBox", 8, 92, "Roman"), Radio("Font06", "FontBox", 8, 111, "Script"),
     Radio("Font07", "FontBox", 8, 130, "System"), Radio("Font08", "FontBox", 8, 149, "Times New Roman"),
     Radio("Font09", "FontBox", 8, 168, "Arial"),
     {"TxtBld", vcl::Class::TCheckBox, "", {8, 270, 60, 17}, "Bold", "", {}},
     {"TxtItl", vcl::Class::TCheckBox, "", {70, 270, 60, 17}, "Italic", "", {}},
     {"TxtUnd", vcl::Class::TCheckBox, "", {8, 290, 80, 17}, "Underline", "", {}},
     {"ColorGrid", vcl::Class::TDrawGrid, "", {176, 68, 145, 145}, "", "", {}},
     {"SizeBox", vcl::Class::TGroupBox, "", {176, 220, 145, 96}, "Size", "", {}},
     {"FSzePan1", vcl::Class::TPanel, "SizeBox", {6, 16, 50, 22}, "Level 1", "", {}},
     {"FSzePan2", vcl::Class::TPanel, "SizeBox", {6, 42, 50, 22}, "Level 2", "", {}},
     {"FSzePan3", vcl::Class::TPanel, "SizeBox", {6, 68, 50, 22}, "Level 3", "", {}},
     {"TSze1", vcl::Class::TLabel, "SizeBox", {64, 20, 30, 17}, "8", "", {}},
     {"TSze2", vcl::Class::TLabel, "SizeBox", {64, 46, 30, 17}, "12", "", {}},
     {"TSze3", vcl::Class::TLabel, "SizeBox", {64, 72, 30, 17}, "16", "", {}},
     {"UpDown1", vcl::Class::TSpinButton, "SizeBox", {100, 16, 17, 22}, "", "", {}},
     {"UpDown2", vcl::Class::TSpinButton, "SizeBox", {100, 42, 17, 22}, "", "", {}},
     {"UpDown3", vcl::Class::TSpinButton, "SizeBox", {100, 68, 17, 22}, "", "", {}},
     {"GroupBox2", vcl::Class::TGroupBox, "", {330, 56, 182, 230}, "Lv 1 Orientation", "", {}},
     Radio("TPosLC", "GroupBox2", 8, 16, "Lower Center"), Radio("TPosUC", "GroupBox2", 8, 35, "Upper Center"),
     Radio("TPosLR", "GroupBox2", 8, 54, "Lower Right"), Radio("TPosUR", "GroupBox2", 8, 73, "Upper Right"),
     Radio("TPosUL", "GroupBox2", 8, 92, "Upper Left"), Radio("TPosLL", "GroupBox2", 8, 111, "Lower Left"),
     Radio("TPosCL", "GroupBox2", 8, 130, "Center Left"), Radio("TPosCR", "GroupBox2", 8, 149, "Center Right"),
     Radio("TPosHC", "GroupBox2", 8, 168, "Hex Center "),
     {"CheckBox1", vcl::Class::TCheckBox, "GroupBox2", {8, 200, 160, 17}, "Copy Lv1 to 2,3", "", {}},
     {"Label1", vcl::Class::TLabel, "", {8, 322, 500, 30},
      "Note: Orientation can be set individually for each zoom level by clicking the Level 1/2/3 buttons.", "",
      {}},
     {"UpdteBtn", vcl::Class::TButton, "", {100, 364, 75, 25}, "Save", "", {.style = wfc::default_button}},
     {"RemveBtn", vcl::Class::TButton, "", {220, 364, 75, 25}, "Remove", "", {}},
     {"CancelBtn", vcl::Class::TButton, "", {340, 364, 75, 25}, "Done", "", {}}}};

// Edits the single place name of selected_hex. FormActivate loads the entry, or defaults for a new
// one, into the private fields. The handlers change only those fields, and Store writes them into
// placename_array.
class TAddLocation : public vcl::TForm {
 public:
  TAddLocation() : vcl::TForm(AddLocation_layout) {
    LocText.OnChange = [this] { LocTextChange(); };
    GetSymbol.OnClick = [this] { GetSymbolClick(); };
    // Radio n (0-based) selects font n + 1 of font_table.
    for (int n = 0; n < 9; ++n) Font[n].OnClick = [this, n] { FontClick(n + 1); };
    TxtBld.OnClick = [this] { StyleClick(bold_); };
    TxtItl.OnClick = [this] { StyleClick(italic_); };
    TxtUnd.OnClick = [this] { StyleClick(underline_); };
    ColorGrid.OnDrawCell = [this](int c, int r, gdi::Rect cell) { DrawPaletteCell(ColorGrid, c, r, cell); };
    ColorGrid.OnMouseDown = [this](vcl::TMouseButton, int, int x, int y) { ColorGridMouseDown(x, y); };
    // Clicking a spin button or a size panel makes that zoom level the one being edited.
    vcl::TSpinButton* ups[3] = {&UpDown1, &UpDown2, &UpDown3};
    vcl::TPanel* pans[3] = {&FSzePan1, &FSzePan2, &FSzePan3};
    for (int n = 0; n < 3; ++n) {
      ups[n]->OnUpClick = [this, n] { SizeClick(n + 1, 1); };
      ups[n]->OnDownClick = [this, n] { SizeClick(n + 1, -1); };
      pans[n]->OnClick = [this, n] { SelectLevel(n + 1); };
    }
    // Pos[p] selects position p + 1.
    for (int p = 0; p < 9; ++p) Pos[p].OnClick = [this, p] { PositionClick(p + 1); };
    UpdteBtn.OnClick = [this] { UpdteBtnClick(); };
    RemveBtn.OnClick = [this] { RemveBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
    when_built([this] {
      ColorGrid.SetGrid(16, 16, 9, 9);
      CheckBox1.SetChecked(true);
    });
  }
  vcl::TEdit LocText{*this, "LocText"};
  vcl::TLabel TxtSample{*this, "TxtSample"};
  vcl::TButton GetSymbol{*this, "GetSymbol"};
  vcl::TLabel Symbol{*this, "Symbol"};
  vcl::TGroupBox FontBox{*this, "FontBox"};
  vcl::TRadioButton Font[9]{{*this, "Font01"}, {*this, "Font02"}, {*this, "Font03"},
                            {*this, "Font04"}, {*this, "Font05"}, {*this, "Font06"},
                            {*this, "Font07"}, {*this, "Font08"}, {*this, "Font09"}};
  vcl::TCheckBox TxtBld{*this, "TxtBld"};
  vcl::TCheckBox TxtItl{*this, "TxtItl"};
  vcl::TCheckBox TxtUnd{*this, "TxtUnd"};
  vcl::TDrawGrid ColorGrid{*this, "ColorGrid"};
  vcl::TGroupBox SizeBox{*this, "SizeBox"};
  vcl::TPanel FSzePan1{*this, "FSzePan1"};
  vcl::TPanel FSzePan2{*this, "FSzePan2"};
  vcl::TPanel FSzePan3{*this, "FSzePan3"};
  vcl::TLabel TSze[3]{{*this, "TSze1"}, {*this, "TSze2"}, {*this, "TSze3"}};
  vcl::TSpinButton UpDown1{*this, "UpDown1"};
  vcl::TSpinButton UpDown2{*this, "UpDown2"};
  vcl::TSpinButton UpDown3{*this, "UpDown3"};
  vcl::TGroupBox GroupBox2{*this, "GroupBox2"};
  vcl::TRadioButton Pos[9]{{*this, position_names[0]}, {*this, position_names[1]}, {*this, position_names[2]},
                           {*this, position_names[3]}, {*this, position_names[4]}, {*this, position_names[5]},
                           {*this, position_names[6]}, {*this, position_names[7]}, {*this, position_names[8]}};
  vcl::TCheckBox CheckBox1{*this, "CheckBox1"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton UpdteBtn{*this, "UpdteBtn"};
  vcl::TButton RemveBtn{*this, "RemveBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};

 protected:
  void FormActivate() override;
  bool FormCloseQuery() override;

 private:
  // A chosen symbol counts as one, and each character of the text as one more. Zero means the name
  // has neither text nor symbol.
  int ContentCount() const { return (symbol_ < no_hex ? 1 : 0) + static_cast<int>(text_.size()); }
  void LocTextChange();
  void GetSymbolClick();
  void FontClick(int n);
  void StyleClick(bool& flag);
  void ColorGridMouseDown(int x, int y);
  void SelectLevel(int n);
  void PositionClick(int p);
  void SizeClick(int n, int step);
  void UpdateButtons();
  void UpdateSample();
  void Store();
  void UpdteBtnClick();
  void RemveBtnClick();
  void CancelBtnClick();

  std::string text_;
  // font_ runs 1 to 9 and level_ 1 to 3. index_ is the entry's position in placename_array, or -1
  // while the name is not stored.
  int symbol_ = no_hex, font_ = 9, colour_ = 0, level_ = 1, index_ = -1;
  bool bold_ = false, italic_ = false, underline_ = false, existing_ = false, changed_ = false;
  // The sizes and positions are kept per zoom level. The default sizes equal 8 + 4 * level index,
  // as FormActivate sets them for a first name.
  int size_[3] = {8, 12, 16}, position_[3] = {9, 9, 9};
  // Set during FormActivate so that setting LocText does not count as an edit.
  bool activating_ = false;
};

void TAddLocation::FormActivate() {
  activating_ = true;
  // Symbol picking is off while strips_missing is nonzero.
  GetSymbol.SetEnabled(!strips_missing);
  bold_ = italic_ = underline_ = false;
  for (int n = 0; n < 9; ++n) {
    // An empty name in font_table keeps the caption from the layout. A font marked unavailable by
    // CheckFontTable has its radio disabled.
    Font[n].SetCaption(font_table[n + 1].empty() ? Font[n].Caption() : font_table[n + 1]);
    Font[n].SetEnabled(font_available[n + 1] != 0);
  }
  existing_ = false;
  index_ = -1;
  // The search stops before the last entry, which the code treats as the list's closing entry.
  // Store and RemveBtnClick keep the same limit with index_ + 1 < placename_count().
  for (int i = 0; i + 1 < placename_count(); ++i)
    if (placename_array[i].hex == selected_hex) {
      existing_ = true;
      index_ = i;
      break;
    }
  auto take = [this](const placename_struct& p) {
    symbol_ = p.symbol;
    // The font byte holds the font number in its low four bits, with 0x10 for bold, 0x20 for
    // italic and 0x40 for underline. Example: 0x38 is font 8, bold and italic.
    font_ = p.font & 0x0F;
    bold_ = p.font & 0x10;
    italic_ = p.font & 0x20;
    underline_ = p.font & 0x40;
    colour_ = p.text_colour;
    for (int z = 0; z < 3; ++z) {
      size_[z] = p.text_size[z];
      position_[z] = p.text_position[z];
    }
  };
  if (existing_) {
    take(placename_array[index_]);
    text_ = FieldText(placename_array[index_].text);
    RemveBtn.SetEnabled(true);
  } else {
    // A count below 2 means there are no real entries yet, so defaults are used. Otherwise the new
    // name starts with the look of the last real entry, the one before the closing entry.
    if (placename_count() < 2) {
      symbol_ = no_hex;
      font_ = 9;
      colour_ = 0;
      for (int z = 0; z < 3; ++z) {
        position_[z] = 9;
        size_[z] = 8 + 4 * z;
      }
    } else {
      take(placename_array[placename_count() - 2]);
    }
    text_.clear();
    RemveBtn.SetEnabled(false);
  }
  UpdteBtn.SetEnabled(true);
  // Values from the file outside 1 to 9 fall back to 9. Font[font_ - 1] and Pos below index arrays
  // of nine.
  if (font_ < 1 || font_ > 9) font_ = 9;
  for (int& p : position_)
    if (p < 1 || p > 9) p = 9;
  LocText.SetText(text_);
  Symbol.SetCaption(symbol_ < no_hex ? TerrainName(symbol_) : "(None Selected)");
  TxtBld.SetChecked(bold_);
  TxtItl.SetChecked(italic_);
  TxtUnd.SetChecked(underline_);
  SelectLevel(1);
  for (int z = 0; z < 3; ++z) TSze[z].SetCaption(std::to_string(size_[z]));
  // SelectLevel above marks the form changed through PositionClick, so changed_ is cleared only at
  // the end.
  Font[font_ - 1].SetChecked(true);
  UpdateSample();
  activating_ = false;
  changed_ = false;
}

void TAddLocation::UpdateSample() {
  TxtSample.SetCaption(text_.empty() ? "Sample Text" : text_);
  TxtSample.SetFontColor(PaletteColour(colour_));
  // The sample shows the name as the board draws it at the level being edited.
  const std::string& face = font_table[font_ >= 1 && font_ <= 9 ? font_ : 9];
  // Example: level 2 at size 12 in Arial, bold, gives "12.Arial.Bold". A size of 0 is shown as 1.
  std::string spec = std::to_string(std::max(1, size_[level_ - 1])) + "." + face;
  if (bold_) spec += ".Bold";
  if (italic_) spec += ".Italic";
  if (underline_) spec += ".Underline";
  TxtSample.set_font(spec);
}

// An existing entry can be removed only once it is emptied. A new one can be saved only when it
// has content.
void TAddLocation::UpdateButtons() {
  if (existing_)
    RemveBtn.SetEnabled(ContentCount() == 0);
  else
    UpdteBtn.SetEnabled(ContentCount() > 0);
}

void TAddLocation::LocTextChange() {
  if (activating_) return;
  changed_ = true;
  // The text is cut to the 24 characters a place name holds.
  text_ = LocText.Text().substr(0, 24);
  UpdateSample();
  UpdateButtons();
}

void TAddLocation::GetSymbolClick() {
  // current_symbol is shared with the board's symbol tool. It passes the start symbol into
  // ShowSelectTer and the pick back out, and it keeps that value after the dialog closes.
  current_symbol = symbol_;
  if (ShowSelectTer(1)) {
    changed_ = true;
    symbol_ = current_symbol;
    Symbol.SetCaption(symbol_ < no_hex ? TerrainName(symbol_) : "(None Selected)");
    UpdateButtons();
  }
}

void TAddLocation::FontClick(int n) {
  changed_ = true;
  font_ = n;
  UpdateSample();
}

void TAddLocation::StyleClick(bool& flag) {
  changed_ = true;
  flag = !flag;
  UpdateSample();
}

void TAddLocation::ColorGridMouseDown(int x, int y) {
  const int cell = PaletteCellAt(x, y);
  if (cell < 0) return;
  changed_ = true;
  colour_ = cell;
  UpdateSample();
}

void TAddLocation::SelectLevel(int n) {
  level_ = n;
  GroupBox2.SetCaption("Lv " + std::to_string(n) + " Orientation");
  vcl::TPanel* pans[3] = {&FSzePan1, &FSzePan2, &FSzePan3};
  // The panel of the level being edited is shown darker.
  for (int z = 0; z < 3; ++z) pans[z]->SetColor(z + 1 == n ? gdi::rgb(160, 160, 160) : gdi::rgb(212, 208, 200));
  // This shows the level's stored position in the radio group and marks the form changed. With
  // CheckBox1 checked, selecting level 1 also copies its position to levels 2 and 3.
  PositionClick(position_[n - 1]);
  UpdateSample();
}

void TAddLocation::PositionClick(int p) {
  changed_ = true;
  position_[level_ - 1] = p;
  if (level_ == 1 && CheckBox1.Checked()) position_[1] = position_[2] = p;
  // Positions 2 to 9 check Pos[p - 1]; any other value checks the first radio.
  Pos[p >= 2 && p <= 9 ? p - 1 : 0].SetChecked(true);
}

void TAddLocation::SizeClick(int n, int step) {
  // A spin click on another level first switches the form to that level.
  if (level_ != n) SelectLevel(n);
  // A size is one byte in the file: 256 would be stored as 0.
  size_[n - 1] = std::clamp(size_[n - 1] + step, 0, 255);
  TSze[n - 1].SetCaption(std::to_string(size_[n - 1]));
  changed_ = true;
  UpdateSample();
}

void TAddLocation::Store() {
  changed_ = false;
  map_changed = 1;
  // Store keeps only the top bound here; a font_ below 1 is already prevented by FormActivate and
  // FontClick.
  if (font_ > 9) font_ = 9;
  placename_struct rec;
  rec.hex = selected_hex;
  rec.symbol = symbol_;
  SetField(rec.text, text_);
  rec.text_colour = static_cast<std::uint8_t>(colour_);
  for (int z = 0; z < 3; ++z) {
    rec.text_size[z] = static_cast<std::uint8_t>(std::clamp(size_[z], 0, 255));
    rec.text_position[z] = static_cast<std::uint8_t>(std::clamp(position_[z], 1, 9));
  }
  // Example: font 8, bold and italic, gives 8 + 0x10 + 0x20 = 0x38.
  rec.font = static_cast<std::uint8_t>(font_ + (bold_ ? 0x10 : 0) + (italic_ ? 0x20 : 0) + (underline_ ? 0x40 : 0));
  // An entry already stored is replaced in place. A new one goes through staging_placename and
  // AddPlaceName.
  if (existing_ && index_ >= 0 && index_ + 1 < placename_count()) {
    placename_array[index_] = rec;
  } else {
    staging_placename = rec;
    if (AddPlaceName()) {
      existing_ = true;
      // The added entry is taken to sit just before the closing entry. Setting existing_ makes a
      // later Save in the same session update it rather than add a second copy.
      index_ = placename_count() - 2;
    }
  }
  RequestBoardRedraw();
}

void TAddLocation::UpdteBtnClick() {
  // The edit's text is tested here, not ContentCount, so a name with only a symbol cannot be saved
  // with this button.
  if (LocText.Text().empty()) {
    wfc::message_box("Invalid Name",
                     "No text was entered for the placename.  Please enter  \r\na name, or click 'Cancel' to quit.",
                     wfc::Icon::exclamation);
    return;
  }
  Store();
  SetModalResult(vcl::mrOk);
}

void TAddLocation::RemveBtnClick() {
  // Declining the confirmation keeps the dialog open.
  if (!ConfirmQuestion(6)) return;
  // Only a stored entry is removed. A name never saved just closes, also with mrOk.
  if (existing_ && index_ >= 0 && index_ + 1 < placename_count()) {
    RemovePlaceName(index_);
    map_changed = 1;
    RequestBoardRedraw();
  }
  SetModalResult(vcl::mrOk);
}

// The close box is Done: changes are asked about, and left unanswered the editor stays with them. A Yes
// stores the place name, which redraws the board, though the form closes as a close box does.
bool TAddLocation::FormCloseQuery() {
  // A close through a button (ModalResult already set), or with nothing entered or nothing
  // changed, proceeds without asking.
  if (ModalResult() != vcl::mrNone || ContentCount() == 0 || !changed_) return true;
  return SaveAskedChanges(5, [this] { Store(); });
}

void TAddLocation::CancelBtnClick() {
  if (ContentCount() > 0 && changed_) {
    // Answer 1 stores the name and closes with mrOk.
    const int answer = SaveQuestion(5);
    // Unanswered: the editor stays open with the edits.
    if (answer == 3) return;
    if (answer == 1) {
      Store();
      SetModalResult(vcl::mrOk);
      return;
    }
  }
  // Any other answer closes with mrCancel and drops the unsaved edits; anything stored earlier
  // stays.
  SetModalResult(vcl::mrCancel);
}

const vcl::Layout SelectColor_layout{
    "SelectColor", "Select Color", 240, 190, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {{"ColorGrid", vcl::Class::TDrawGrid, "", {8, 8, 145, 145}, "", "", {}},
     {"Panel1", vcl::Class::TPanel, "", {164, 8, 68, 60}, "", "", {.style = wfc::sunken}},
     {"Button1", vcl::Class::TButton, "", {164, 96, 68, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"Button2", vcl::Class::TButton, "", {164, 128, 68, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// A 16 x 16 palette picker. Clicking a cell sets chosen and shows its colour in Panel1, and the OK
// and Cancel buttons close the form through their modal results.
class TSelectColor : public vcl::TForm {
 public:
  TSelectColor() : vcl::TForm(SelectColor_layout) {
    ColorGrid.OnDrawCell = [this](int c, int r, gdi::Rect cell) { DrawPaletteCell(ColorGrid, c, r, cell); };
    ColorGrid.OnMouseDown = [this](vcl::TMouseButton, int, int x, int y) {
      const int cell = PaletteCellAt(x, y);
      if (cell < 0) return;
      chosen = cell;
      Panel1.SetColor(PaletteColour(chosen));
    };
    when_built([this] { ColorGrid.SetGrid(16, 16, 9, 9); });
  }
  vcl::TDrawGrid ColorGrid{*this, "ColorGrid"};
  vcl::TPanel Panel1{*this, "Panel1"};
  vcl::TButton Button1{*this, "Button1"};
  vcl::TButton Button2{*this, "Button2"};
  // A click sets chosen at once. A pick made before Cancel is therefore not returned, yet it
  // becomes the starting colour the next time.
  int chosen = 0;  // stays from one use to the next

 protected:
  // On each showing the panel shows the colour kept from the last click.
  void FormShow() override { Panel1.SetColor(PaletteColour(chosen)); }
};

// Both forms are built on first use and kept between showings; ResetAddLocation destroys them.
std::unique_ptr<TAddLocation> add_location;
std::unique_ptr<TSelectColor> select_color;

}  // namespace

bool ShowAddLocation(int hex) {
  // Set before ShowModal because FormActivate reads selected_hex to find the entry.
  selected_hex = hex;
  if (!add_location) add_location = std::make_unique<TAddLocation>();
  return add_location->ShowModal() == vcl::mrOk;
}

bool ShowSelectColor(int& index) {
  if (!select_color) select_color = std::make_unique<TSelectColor>();
  if (select_color->ShowModal() != vcl::mrOk) return false;
  // index changes only when the picker closes with OK.
  index = select_color->chosen;
  return true;
}

void ResetAddLocation() {
  add_location.reset();
  select_color.reset();
  // Every font counts as available again until CheckFontTable runs.
  std::fill(std::begin(font_available), std::end(font_available), std::uint8_t{1});
}

}  // namespace kvrmap
