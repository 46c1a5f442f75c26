// Map sheets: the rectangles of the board with their own hex numbering, and their place on a miniature.
#include <algorithm>
#include <cctype>
#include <memory>

#include "boardeditor/board/board_model.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {
namespace {

// Each pair of radio buttons gets its own panel: buttons in different parents do not uncheck each
// other, so each pair is a separate choice.
vcl::Item Pair(const char* name, int y) {
  return {name, vcl::Class::TPanel, "StyleBox", {4, y, 272, 20}, "", "", {}};
}
vcl::Item Radio(const char* name, const char* parent, int x, const char* caption) {
  return {name, vcl::Class::TRadioButton, parent, {x, 2, 134, 17}, caption, "", {}};
}
vcl::Item Label(const char* name, const char* parent, wfc::Rect r, const char* caption) {
  return {name, vcl::Class::TLabel, parent, r, caption, "", {}};
}
// A text box cut to limit characters, with any extra style, such as disabled, added.
vcl::Item Edit(const char* name, const char* parent, wfc::Rect r, int limit, wfc::Style extra = {}) {
  return {name, vcl::Class::TEdit, parent, r, "", "", {.style = wfc::limit(limit) | extra}};
}

// The lower-right boxes are disabled because their text is computed from the size and the top-left
// labels. Item names bind the member controls below.
const vcl::Layout MpSheets_layout{
    "MpSheets", "Map Sheets", 600, 330, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {{"MpShtBox", vcl::Class::TGroupBox, "", {8, 8, 150, 270}, "Map Sheets", "", {}},
     {"ShtLst", vcl::Class::TStringGrid, "MpShtBox", {8, 18, 134, 244}, "", "", {.columns = 1, .col_width = 120}},
     {"NameBox", vcl::Class::TGroupBox, "", {166, 8, 140, 50}, "Map Sheet Name", "", {}},
     Edit("MSName", "NameBox", {8, 20, 124, 21}, 9),
     {"StyleBox", vcl::Class::TGroupBox, "", {314, 8, 280, 190}, "Style", "", {}},
     Pair("P1", 16), Radio("RwCl", "P1", 2, "Rows and Cols"), Radio("ClRw", "P1", 136, "Cols and Rows"),
     Pair("P2", 38), Radio("RwIncR", "P2", 2, "Rows Increase Down"), Radio("RwIncL", "P2", 136, "Rows Increase Up"),
     Pair("P3", 60), Radio("ClIncD", "P3", 2, "Cols Increase Right"), Radio("ClIncU", "P3", 136, "Cols Increase Left"),
     Pair("P4", 82), Radio("FHD", "P4", 2, "First Hex Down"), Radio("FHU", "P4", 136, "First Hex UP"),
     Pair("P5", 104), Radio("AlRw", "P5", 2, "Alpha Rows"), Radio("NmRw", "P5", 136, "Numeric Rows"),
     Pair("P6", 126), Radio("AlCl", "P6", 2, "Alpha Cols"), Radio("NmCl", "P6", 136, "Numeric Cols"),
     Label("RCLab", "StyleBox", {8, 152, 100, 17}, "No. of Row Chars:"),
     Label("NRCLab", "StyleBox", {110, 152, 16, 17}, "2"),
     {"UpDown1", vcl::Class::TSpinButton, "StyleBox", {126, 148, 17, 24}, "", "", {}},
     Label("CCLab", "StyleBox", {150, 152, 96, 17}, "No. of Col Chars:"),
     Label("NCCLab", "StyleBox", {246, 152, 12, 17}, "2"),
     {"UpDown2", vcl::Class::TSpinButton, "StyleBox", {258, 148, 17, 24}, "", "", {}},
     {"SizeBox", vcl::Class::TGroupBox, "", {166, 64, 140, 134}, " Hex Numbering", "", {.style = wfc::disabled}},
     Label("HtLab", "SizeBox", {8, 22, 60, 17}, "Height:"), Edit("HtL", "SizeBox", {72, 18, 36, 21}, 4),
     Label("WdLab", "SizeBox", {8, 46, 60, 17}, "Width:"), Edit("WdL", "SizeBox", {72, 42, 36, 21}, 4),
     Label("SLB1", "SizeBox", {72, 68, 36, 17}, "Row"), Label("SLB2", "SizeBox", {112, 68, 24, 17}, "Col"),
     Label("TLLab", "SizeBox", {6, 88, 66, 17}, "Top Left:"), Edit("TLRV", "SizeBox", {72, 84, 36, 21}, 2),
     Edit("TLCV", "SizeBox", {112, 84, 24, 21}, 2), Label("LRLab", "SizeBox", {2, 110, 70, 17}, "Lower Right:"),
     Edit("LRRV", "SizeBox", {72, 106, 36, 21}, 6, wfc::disabled),
     Edit("LRCV", "SizeBox", {112, 106, 24, 21}, 6, wfc::disabled),
     {"PosBox", vcl::Class::TGroupBox, "", {166, 204, 428, 74}, "Playing Field  Position", "", {}},
     Label("RwLab", "PosBox", {8, 22, 30, 17}, "Row"), Label("SRwPs", "PosBox", {40, 22, 40, 17}, "00"),
     {"PlayRw", vcl::Class::TSpinButton, "PosBox", {84, 18, 34, 21}, "", "", {.style = wfc::horizontal}},
     Label("ClLab", "PosBox", {8, 48, 30, 17}, "Col"), Label("SClPs", "PosBox", {40, 48, 40, 17}, "00"),
     {"PlayCl", vcl::Class::TSpinButton, "PosBox", {84, 44, 34, 21}, "", "", {.style = wfc::horizontal}},
     {"ViewBtn", vcl::Class::TButton, "PosBox", {140, 30, 130, 25}, "View/Edit Position", "", {}},
     {"SaveBtn", vcl::Class::TButton, "", {166, 292, 90, 25}, "Save", "", {}},
     {"RemBtn", vcl::Class::TButton, "", {272, 292, 90, 25}, "Remove", "", {}},
     {"NewBtn", vcl::Class::TButton, "", {378, 292, 90, 25}, "New", "", {}},
     {"ExitBtn", vcl::Class::TButton, "", {484, 292, 90, 25}, "Done", "", {}}}};

// The sheet being edited. row and col are the board position of its top-left hex, and height and
// width its size in hexes. The tl_ fields are the labels printed on the top-left hex and the lr_
// fields those on the lower-right one, derived by ComputeLowerRight.
struct Sheet {
  std::string name;
  int row = 0, col = 0, height = 0, width = 0;
  int tl_row = 0, tl_col = 0, lr_row = 0, lr_col = 0;
  int row_chars = 2, col_chars = 2;
  bool numeric_rows = true, numeric_cols = true, cols_first = true, rows_down = true, cols_right = true,
       first_down = true;
};

// Edits the map sheets in mapsheet_array through one working Sheet, s_. LoadSheet fills it from
// the model, ShowSheet puts it on the controls, the change handlers update it and Store writes it
// back. The loading_ flag keeps the handlers from counting text set by code as edits.
class TMpSheets : public vcl::TForm {
 public:
  TMpSheets() : vcl::TForm(MpSheets_layout) {
    ShtLst.OnClick = [this] { ShtLstClick(); };
    MSName.OnChange = [this] {
      if (Editing()) modified_ = true;
    };
    RwCl.OnClick = [this] { Order(false); };
    ClRw.OnClick = [this] { Order(true); };
    RwIncR.OnClick = [this] { RowDirection(true); };
    RwIncL.OnClick = [this] { RowDirection(false); };
    ClIncD.OnClick = [this] { ColDirection(true); };
    ClIncU.OnClick = [this] { ColDirection(false); };
    FHD.OnClick = [this] { Flag(s_.first_down, true); };
    FHU.OnClick = [this] { Flag(s_.first_down, false); };
    NmRw.OnClick = [this] { Numbering(s_.numeric_rows, true); };
    AlRw.OnClick = [this] { Numbering(s_.numeric_rows, false); };
    NmCl.OnClick = [this] { Numbering(s_.numeric_cols, true); };
    AlCl.OnClick = [this] { Numbering(s_.numeric_cols, false); };
    UpDown1.OnUpClick = [this] { Chars(s_.row_chars, 1); };
    UpDown1.OnDownClick = [this] { Chars(s_.row_chars, -1); };
    UpDown2.OnUpClick = [this] { Chars(s_.col_chars, 1); };
    UpDown2.OnDownClick = [this] { Chars(s_.col_chars, -1); };
    TLRV.OnChange = [this] { LabelChange(TLRV, s_.tl_row, s_.numeric_rows); };
    TLCV.OnChange = [this] { LabelChange(TLCV, s_.tl_col, s_.numeric_cols); };
    // The size is checked against the top-left label when rows do not go down or columns do not go
    // right, since the labels then count down.
    HtL.OnChange = [this] { SizeChange(HtL, s_.height, !s_.rows_down, s_.tl_row); };
    WdL.OnChange = [this] { SizeChange(WdL, s_.width, !s_.cols_right, s_.tl_col); };
    // Positions stay on the board: 0 up to map_rows - 1 and map_cols - 1.
    PlayRw.OnUpClick = [this] { Place(s_.row, 1, map_rows); };
    PlayRw.OnDownClick = [this] { Place(s_.row, -1, map_rows); };
    PlayCl.OnUpClick = [this] { Place(s_.col, 1, map_cols); };
    PlayCl.OnDownClick = [this] { Place(s_.col, -1, map_cols); };
    ViewBtn.OnClick = [this] { ViewBtnClick(); };
    SaveBtn.OnClick = [this] { SaveBtnClick(); };
    NewBtn.OnClick = [this] { NewBtnClick(); };
    RemBtn.OnClick = [this] { RemBtnClick(); };
    // Done leaves only once edits are saved or dropped.
    ExitBtn.OnClick = [this] {
      if (!ShouldSaveSheet()) return;
      SetModalResult(vcl::mrOk);
    };
  }
  vcl::TGroupBox MpShtBox{*this, "MpShtBox"};
  vcl::TStringGrid ShtLst{*this, "ShtLst"};
  vcl::TGroupBox NameBox{*this, "NameBox"};
  vcl::TEdit MSName{*this, "MSName"};
  vcl::TGroupBox StyleBox{*this, "StyleBox"};
  vcl::TRadioButton RwCl{*this, "RwCl"}, ClRw{*this, "ClRw"}, RwIncR{*this, "RwIncR"}, RwIncL{*this, "RwIncL"},
      ClIncD{*this, "ClIncD"}, ClIncU{*this, "ClIncU"}, FHD{*this, "FHD"}, FHU{*this, "FHU"}, AlRw{*this, "AlRw"},
      NmRw{*this, "NmRw"}, AlCl{*this, "AlCl"}, NmCl{*this, "NmCl"};
  vcl::TLabel NRCLab{*this, "NRCLab"}, NCCLab{*this, "NCCLab"};
  vcl::TSpinButton UpDown1{*this, "UpDown1"}, UpDown2{*this, "UpDown2"};
  vcl::TGroupBox SizeBox{*this, "SizeBox"};
  vcl::TEdit HtL{*this, "HtL"}, WdL{*this, "WdL"}, TLRV{*this, "TLRV"}, TLCV{*this, "TLCV"}, LRRV{*this, "LRRV"},
      LRCV{*this, "LRCV"};
  vcl::TLabel SLB1{*this, "SLB1"}, SLB2{*this, "SLB2"};
  vcl::TGroupBox PosBox{*this, "PosBox"};
  vcl::TLabel SRwPs{*this, "SRwPs"}, SClPs{*this, "SClPs"};
  vcl::TSpinButton PlayRw{*this, "PlayRw"}, PlayCl{*this, "PlayCl"};
  vcl::TButton ViewBtn{*this, "ViewBtn"}, SaveBtn{*this, "SaveBtn"}, RemBtn{*this, "RemBtn"},
      NewBtn{*this, "NewBtn"}, ExitBtn{*this, "ExitBtn"};

  void ClearVars();

 protected:
  void FormActivate() override;
  // The close box asks as Done does; left unanswered, the dialog stays with the sheet's edits.
  bool FormCloseQuery() override { return ModalResult() != vcl::mrNone || ShouldSaveSheet(); }

 private:
  // Handlers change s_ only while a sheet is shown and no code is filling the controls.
  bool Editing() const { return !loading_ && enabled_; }
  void EnableGroups(bool on);
  void FillGrid();
  void LoadSheet(int i);
  void ShowSheet();
  // Letters come from NumberToLetters, whose inverse LabelChange uses.
  std::string LabelText(int value, bool numeric) const {
    return numeric ? std::to_string(value) : NumberToLetters(value);
  }
  void ComputeLowerRight();
  void ShowLowerRight();
  void Order(bool cols_first);
  void RowDirection(bool down);
  void ColDirection(bool right);
  void Flag(bool& flag, bool on) {
    if (!Editing()) return;
    flag = on;
    modified_ = true;
  }
  void Numbering(bool& numeric, bool on);
  void Chars(int& chars, int step);
  void LabelChange(vcl::TEdit& edit, int& value, bool numeric);
  void SizeChange(vcl::TEdit& edit, int& value, bool decreasing, int top_left);
  void Place(int& value, int step, int limit);
  void ShowPlace() {
    SRwPs.SetCaption(std::to_string(s_.row));
    SClPs.SetCaption(std::to_string(s_.col));
  }
  void ViewBtnClick();
  // Asks to save a modified sheet (question 4); false when the question was left unanswered, and the
  // command that asked must not go on.
  bool ShouldSaveSheet() {
    if (!modified_) return true;
    return SaveAskedChanges(4, [this] { Store(); });
  }
  void Store();
  void SaveBtnClick();
  void NewBtnClick();
  void RemBtnClick();
  void ShtLstClick();

  Sheet s_;
  int selected_ = -1;
  bool new_ = false, modified_ = false, loading_ = false, enabled_ = false;
};

// Empties the controls and the working sheet; loading_ stops the emptied boxes from counting as
// edits. enabled_ is left as it was.
void TMpSheets::ClearVars() {
  loading_ = true;
  for (vcl::TEdit* e : {&MSName, &HtL, &WdL, &TLRV, &TLCV, &LRRV, &LRCV}) e->SetText("");
  SRwPs.SetCaption("00");
  SClPs.SetCaption("00");
  ShtLst.SetRowCount(1);
  ShtLst.SetCell(0, 0, "");
  ShtLst.SetSelection(-1, -1);
  selected_ = -1;
  new_ = modified_ = false;
  s_ = Sheet{};
  loading_ = false;
}

// enabled_ follows the groups, so handlers act only while the groups can be used; the list itself
// is usable whenever a sheet is listed.
void TMpSheets::EnableGroups(bool on) {
  enabled_ = on;
  MpShtBox.SetEnabled(mapsheet_count() >= 2);
  for (vcl::TGroupBox* b : {&NameBox, &SizeBox, &StyleBox, &PosBox}) b->SetEnabled(on);
}

// mapsheet_count() - 1 sheets are listed, and at least one row remains, blank when none.
void TMpSheets::FillGrid() {
  const int n = mapsheet_count() - 1;
  ShtLst.SetRowCount(std::max(n, 1));
  if (n <= 0) ShtLst.SetCell(0, 0, "");
  for (int i = 0; i < n; ++i) ShtLst.SetCell(0, i, FieldText(mapsheet_array[i].sheet_name));
}

// On grid type 1 the first-hex captions say down and up; on any other grid they say left and
// right.
void TMpSheets::FormActivate() {
  ClearVars();
  Order(false);
  const bool columns = grid_type == 1;
  FHD.SetCaption(columns ? "First Hex Down" : "First Hex Left");
  FHU.SetCaption(columns ? "First Hex UP" : "First Hex Right");
  if (mapsheet_count() < 2) {
    SaveBtn.SetEnabled(false);
    RemBtn.SetEnabled(false);
    EnableGroups(false);
  } else {
    selected_ = 0;
    FillGrid();
    LoadSheet(0);
    EnableGroups(true);
    ShowSheet();
    ShtLst.SetRow(0);
    SaveBtn.SetEnabled(true);
    RemBtn.SetEnabled(true);
  }
  // Loading and showing the first sheet is not an edit.
  modified_ = false;
}

// Turns a stored sheet into the working one. Height counts both end rows, so first_row 3 and
// last_row 12 give 10. Style bits: 2 columns first, 4 numeric columns, 8 numeric rows, 0x10
// columns right, 0x20 rows down, 0x40 first hex down; Store writes the same bits plus 1.
void TMpSheets::LoadSheet(int i) {
  const mapsheet_struct& m = mapsheet_array[i];
  s_.row = m.first_row;
  s_.col = m.first_col;
  s_.height = m.last_row - m.first_row + 1;
  s_.width = m.last_col - m.first_col + 1;
  s_.name = FieldText(m.sheet_name);
  s_.tl_row = m.first_row_label;
  s_.tl_col = m.first_col_label;
  // Character counts are held to the spin range, 1 to 6.
  s_.row_chars = std::clamp<int>(m.row_chars, 1, 6);
  s_.col_chars = std::clamp<int>(m.col_chars, 1, 6);
  s_.cols_first = m.style & 2;
  s_.numeric_cols = m.style & 4;
  s_.numeric_rows = m.style & 8;
  s_.cols_right = m.style & 0x10;
  s_.rows_down = m.style & 0x20;
  s_.first_down = m.style & 0x40;
}

// Everything set here is done under loading_, so showing a sheet never marks it modified.
void TMpSheets::ShowSheet() {
  loading_ = true;
  MSName.SetText(s_.name);
  HtL.SetText(std::to_string(s_.height));
  WdL.SetText(std::to_string(s_.width));
  TLRV.SetMaxLength(s_.row_chars);
  TLCV.SetMaxLength(s_.col_chars);
  TLRV.SetText(LabelText(s_.tl_row, s_.numeric_rows));
  TLCV.SetText(LabelText(s_.tl_col, s_.numeric_cols));
  NRCLab.SetCaption(std::to_string(s_.row_chars));
  NCCLab.SetCaption(std::to_string(s_.col_chars));
  (s_.cols_first ? ClRw : RwCl).SetChecked(true);
  (s_.rows_down ? RwIncR : RwIncL).SetChecked(true);
  (s_.cols_right ? ClIncD : ClIncU).SetChecked(true);
  (s_.first_down ? FHD : FHU).SetChecked(true);
  (s_.numeric_rows ? NmRw : AlRw).SetChecked(true);
  (s_.numeric_cols ? NmCl : AlCl).SetChecked(true);
  Order(s_.cols_first);  // while loading: only the captions and the boxes' places
  ShowPlace();
  ComputeLowerRight();
  ShowLowerRight();
  loading_ = false;
}

// The lower-right label counts from the top-left one in the label direction: top-left 5 and height
// 10 give 14 going down and -4 going up.
void TMpSheets::ComputeLowerRight() {
  s_.lr_row = s_.rows_down ? s_.tl_row + s_.height - 1 : s_.tl_row - s_.height + 1;
  s_.lr_col = s_.cols_right ? s_.tl_col + s_.width - 1 : s_.tl_col - s_.width + 1;
}

// A size of 0 or less has no lower-right hex, so the box is left blank.
void TMpSheets::ShowLowerRight() {
  LRRV.SetText(s_.height <= 0 ? "" : LabelText(s_.lr_row, s_.numeric_rows));
  LRCV.SetText(s_.width <= 0 ? "" : LabelText(s_.lr_col, s_.numeric_cols));
}

void TMpSheets::Order(bool cols_first) {
  // The row boxes and the column boxes change places with the order of a location text.
  SLB1.SetCaption(cols_first ? "Col" : "Row");
  SLB2.SetCaption(cols_first ? "Row" : "Col");
  // Places in the group box; SetBounds takes the form's coordinates.
  const int row_x = SizeBox.Left() + (cols_first ? 112 : 72), col_x = SizeBox.Left() + (cols_first ? 72 : 112);
  TLRV.SetBounds(row_x, TLRV.Top(), TLRV.Width(), TLRV.Height());
  LRRV.SetBounds(row_x, LRRV.Top(), LRRV.Width(), LRRV.Height());
  TLCV.SetBounds(col_x, TLCV.Top(), TLCV.Width(), TLCV.Height());
  LRCV.SetBounds(col_x, LRCV.Top(), LRCV.Width(), LRCV.Height());
  // When not editing, only the boxes move; the order in s_ changes only on a user's click.
  if (!Editing()) return;
  s_.cols_first = cols_first;
  modified_ = true;
}

void TMpSheets::RowDirection(bool down) {
  if (!Editing() || s_.rows_down == down) return;
  modified_ = true;
  // The top-left and lower-right labels change places; the new lower-right one is then the old top-left.
  ComputeLowerRight();
  // With top-left 1 and height 10 going down, the lower-right is 10. Switching to up makes 10 the
  // top-left, and the lower-right is computed back as 1. With no height there is no lower-right
  // label to take.
  if (s_.height > 0) std::swap(s_.tl_row, s_.lr_row);
  s_.rows_down = down;
  // loading_ keeps LabelChange from reading the new text back.
  loading_ = true;
  TLRV.SetText(LabelText(s_.tl_row, s_.numeric_rows));
  loading_ = false;
  ComputeLowerRight();
  ShowLowerRight();
}

void TMpSheets::ColDirection(bool right) {
  if (!Editing() || s_.cols_right == right) return;
  modified_ = true;
  ComputeLowerRight();
  if (s_.width > 0) std::swap(s_.tl_col, s_.lr_col);
  s_.cols_right = right;
  loading_ = true;
  TLCV.SetText(LabelText(s_.tl_col, s_.numeric_cols));
  loading_ = false;
  ComputeLowerRight();
  ShowLowerRight();
}

// numeric is s_.numeric_rows or s_.numeric_cols. Both top-left boxes are rewritten in their own
// notation, while the label values stay as they were.
void TMpSheets::Numbering(bool& numeric, bool on) {
  if (!Editing() || numeric == on) return;
  numeric = on;
  modified_ = true;
  loading_ = true;
  TLRV.SetText(LabelText(s_.tl_row, s_.numeric_rows));
  TLCV.SetText(LabelText(s_.tl_col, s_.numeric_cols));
  loading_ = false;
  ShowLowerRight();
}

// chars is one of the two counts, so both captions and both box limits are refreshed; each count
// stays in 1 to 6.
void TMpSheets::Chars(int& chars, int step) {
  if (!Editing()) return;
  chars = std::clamp(chars + step, 1, 6);
  modified_ = true;
  NRCLab.SetCaption(std::to_string(s_.row_chars));
  NCCLab.SetCaption(std::to_string(s_.col_chars));
  TLRV.SetMaxLength(s_.row_chars);
  TLCV.SetMaxLength(s_.col_chars);
}

void TMpSheets::LabelChange(vcl::TEdit& edit, int& value, bool numeric) {
  if (!Editing()) return;
  // What the keys let through: digits for numbers, letters (as capitals) for letters.
  const std::string typed = edit.Text();
  std::string kept;
  for (char ch : typed) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (numeric ? std::isdigit(u) : std::isalpha(u)) kept += numeric ? ch : static_cast<char>(std::toupper(u));
  }
  if (kept != typed) {
    loading_ = true;
    edit.SetText(kept);
    loading_ = false;
  }
  modified_ = true;
  // At most nine digits are read, which stays within int.
  if (numeric)
    value = kept.empty() ? 0 : std::stoi(kept.substr(0, 9));
  else
    value = kept.empty() ? 0 : LettersToNumber(kept) - 1;  // A is 0, as NumberToLetters writes it
  ComputeLowerRight();
  ShowLowerRight();
}

// decreasing and top_left come from the direction and top-left label current when the handler
// runs.
void TMpSheets::SizeChange(vcl::TEdit& edit, int& value, bool decreasing, int top_left) {
  if (!Editing()) return;
  // Digits pass one by one; with labels counting down, a digit that takes the size past the top-left
  // label + 1 is dropped (the labels would go below 0).
  const std::string typed = edit.Text();
  std::string kept;
  for (char ch : typed) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
    const std::string next = kept + ch;
    // With top-left label 5 counting down, typing 7 is dropped because 7 > 6, while 6 is kept.
    if (decreasing && std::stol(next) > top_left + 1) continue;
    kept = next;
  }
  if (kept != typed) {
    loading_ = true;
    edit.SetText(kept);
    loading_ = false;
  }
  modified_ = true;
  // The edit's four-character limit keeps the number within int.
  value = kept.empty() ? 0 : std::stoi(kept);
  ComputeLowerRight();
  ShowLowerRight();
}

void TMpSheets::Place(int& value, int step, int limit) {
  if (!Editing()) return;
  modified_ = true;
  // The bound is limit - 1, or 0 on an empty board; with map_rows 40, a row stays in 0 to 39.
  value = std::clamp(value + step, 0, std::max(limit - 1, 0));
  ShowPlace();
}

// The miniature starts at the sheet's current place; a cancelled view changes nothing.
void TMpSheets::ViewBtnClick() {
  int row = s_.row, col = s_.col;
  if (!ShowViewSheet(s_.height, s_.width, row, col)) return;
  s_.row = row;
  s_.col = col;
  ShowPlace();
  modified_ = true;
  // The board is marked changed at once, before the sheet is stored.
  map_changed = 1;
}

// Builds the stored sheet from s_. The last row and column are first + size - 1, the name is cut
// to 9 characters (the edit's limit), and style bit 1 is always set.
void TMpSheets::Store() {
  mapsheet_struct m;
  m.first_col = s_.col;
  m.first_row = s_.row;
  m.last_row = s_.row + s_.height - 1;
  m.last_col = s_.col + s_.width - 1;
  SetField(m.sheet_name, MSName.Text().substr(0, 9));
  m.style = static_cast<std::uint8_t>(1 | (s_.cols_first ? 2 : 0) | (s_.numeric_cols ? 4 : 0) |
                                      (s_.numeric_rows ? 8 : 0) | (s_.cols_right ? 0x10 : 0) |
                                      (s_.rows_down ? 0x20 : 0) | (s_.first_down ? 0x40 : 0));
  m.first_col_label = s_.tl_col;
  m.first_row_label = s_.tl_row;
  m.col_chars = static_cast<std::uint8_t>(s_.col_chars);
  m.row_chars = static_cast<std::uint8_t>(s_.row_chars);
  // A new sheet, or a selection that is no longer a listed row, is added; on success the last
  // listed row, mapsheet_count() - 2, becomes the selection. If the add fails, new_ stays set and
  // the next Store tries again.
  if (new_ || selected_ < 0 || selected_ >= mapsheet_count() - 1) {
    staging_mapsheet = m;
    if (AddMapSheet()) {
      selected_ = mapsheet_count() - 2;
      new_ = false;
    }
  } else {
    mapsheet_array[selected_] = m;
  }
  map_changed = 1;
  modified_ = false;
  RequestBoardRedraw();
}

// Store always writes, whether or not the sheet was modified.
void TMpSheets::SaveBtnClick() {
  Store();
  FillGrid();
  EnableGroups(true);
  RemBtn.SetEnabled(true);
  if (selected_ >= 0) ShtLst.SetRow(selected_);
}

void TMpSheets::NewBtnClick() {
  if (!ShouldSaveSheet()) return;
  new_ = true;
  selected_ = -1;
  ShtLst.SetSelection(-1, -1);
  // A fresh Sheet's defaults: position 0,0, size 0, and numeric labels of 2 characters.
  s_ = Sheet{};
  s_.name = "New Sheet";
  EnableGroups(true);
  ShowSheet();
  SaveBtn.SetEnabled(true);
  // Set after ShowSheet, whose loading_ keeps its own changes from counting.
  modified_ = true;
}

void TMpSheets::RemBtnClick() {
  // Question 2 confirms the removal. With nothing selected, as for an unsaved new sheet, the
  // button does nothing.
  if (selected_ < 0 || !ConfirmQuestion(2)) return;
  map_changed = 1;
  RemoveMapSheet(selected_);
  RequestBoardRedraw();
  if (mapsheet_count() < 2) {
    EnableGroups(false);
    ClearVars();
    SaveBtn.SetEnabled(false);
    RemBtn.SetEnabled(false);
    return;
  }
  // The sheet before the removed one is shown, or the first: removing 3 shows 2, and removing 0
  // shows 0.
  selected_ = std::max(selected_ - 1, 0);
  FillGrid();
  LoadSheet(selected_);
  ShowSheet();
  ShtLst.SetRow(selected_);
  new_ = modified_ = false;
}

void TMpSheets::ShtLstClick() {
  if (!ShouldSaveSheet()) {
    // The sheet being edited stays chosen, with its edits.
    if (selected_ >= 0 && !new_)
      ShtLst.SetRow(selected_);
    else
      ShtLst.SetSelection(-1, -1);
    return;
  }
  const int r = ShtLst.Row();
  if (r < 0 || r >= mapsheet_count() - 1) return;
  // The grid is refilled before the row is set again, so the names shown are the stored ones.
  FillGrid();
  ShtLst.SetRow(r);
  selected_ = r;
  LoadSheet(r);
  EnableGroups(true);
  ShowSheet();
  SaveBtn.SetEnabled(true);
  RemBtn.SetEnabled(true);
  new_ = modified_ = false;
}

// ---- The sheet on a miniature of the board ---------------------------------------------------------

class TViewSheet : public vcl::TForm {
 public:
  // One pixel per hex: the image is map_cols by map_rows, and the form is at least 200 wide to
  // hold the position box. The form height adds margins, the 64-high box and the button row to the
  // image height.
  static vcl::Layout MakeLayout() {
    const int w = std::max(map_cols, 200), h = std::max(map_rows, 1);
    return vcl::Layout{
        "ViewSheet", "ViewSheet", w + 16, 8 + h + 8 + 64 + 40, vcl::BorderStyle::bsDialog,
        vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
        {{"Image1", vcl::Class::TImage, "", {8, 8, std::max(map_cols, 1), h}, "", "", {}},
         {"PosBox", vcl::Class::TGroupBox, "", {8, h + 16, 200, 64}, "Playing Field  Position", "", {}},
         {"RwLab", vcl::Class::TLabel, "PosBox", {8, 20, 30, 17}, "Row", "", {}},
         {"SRwPs", vcl::Class::TLabel, "PosBox", {40, 20, 40, 17}, "0", "", {}},
         {"PlayRw", vcl::Class::TSpinButton, "PosBox", {84, 16, 34, 21}, "", "", {.style = wfc::horizontal}},
         {"ClLab", vcl::Class::TLabel, "PosBox", {8, 42, 30, 17}, "Col", "", {}},
         {"SClPs", vcl::Class::TLabel, "PosBox", {40, 42, 40, 17}, "0", "", {}},
         {"PlayCl", vcl::Class::TSpinButton, "PosBox", {84, 38, 34, 21}, "", "", {.style = wfc::horizontal}},
         {"ExitBtn", vcl::Class::TButton, "", {8, h + 88, 75, 25}, "Ok", "",
          {.style = wfc::default_button, .modal_result = vcl::mrOk}},
         {"Button1", vcl::Class::TButton, "", {100, h + 88, 75, 25}, "Cancel", "",
          {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};
  }
  // Prepare must make layout_ before a form is built, since the base class is built from it.
  TViewSheet(int height, int width, int row, int col)
      : vcl::TForm(layout_), height_(height), width_(width), row_(row), col_(col) {
    PlayRw.OnUpClick = [this] { Move(row_, 1, map_rows); };
    PlayRw.OnDownClick = [this] { Move(row_, -1, map_rows); };
    PlayCl.OnUpClick = [this] { Move(col_, 1, map_cols); };
    PlayCl.OnDownClick = [this] { Move(col_, -1, map_cols); };
  }
  vcl::TImage Image1{*this, "Image1"};
  vcl::TLabel SRwPs{*this, "SRwPs"}, SClPs{*this, "SClPs"};
  vcl::TSpinButton PlayRw{*this, "PlayRw"}, PlayCl{*this, "PlayCl"};
  vcl::TButton ExitBtn{*this, "ExitBtn"}, Button1{*this, "Button1"};
  int Row() const { return row_; }
  int Col() const { return col_; }

 protected:
  void FormShow() override { Draw(); }

 private:
  static inline vcl::Layout layout_;
  // Uses the same bounds as the main dialog: 0 to limit - 1.
  void Move(int& v, int step, int limit) {
    v = std::clamp(v + step, 0, std::max(limit - 1, 0));
    Draw();
  }
  // The sheet is a black frame at col, row with its width and height in pixels. The bitmap is made
  // again on each draw at the board's current size.
  void Draw() {
    SRwPs.SetCaption(std::to_string(row_));
    SClPs.SetCaption(std::to_string(col_));
    gdi::Bitmap& pic = Image1.Picture();
    pic.create(std::max(map_cols, 1), std::max(map_rows, 1), 24);
    gdi::Canvas c(&pic);
    c.fill_rect(gdi::Rect{0, 0, pic.width(), pic.height()}, gdi::rgb(128, 128, 0));
    c.set_pen(gdi::solid_pen(gdi::black, 1));
    c.set_brush(gdi::Brush{});
    c.frame_rect(gdi::Rect{col_, row_, col_ + width_, row_ + height_}, gdi::solid_brush(gdi::black));
    Image1.PictureChanged();
  }
  // height_ and width_ stay fixed; row_ and col_ are what the spin buttons move and what Row and
  // Col return.
  int height_, width_, row_, col_;

 public:
  static void Prepare() { layout_ = MakeLayout(); }
};

std::unique_ptr<TMpSheets> map_sheets;

}  // namespace

// One form serves the program, made on first use; ResetMapSheets destroys it. True when Done
// closed the dialog.
bool ShowMapSheets() {
  if (!map_sheets) map_sheets = std::make_unique<TMpSheets>();
  return map_sheets->ShowModal() == vcl::mrOk;
}

bool ShowViewSheet(int height, int width, int& row, int& column) {
  // The miniature is one pixel per hex: its size follows the board, so the form is made for each use.
  TViewSheet::Prepare();
  TViewSheet form(height, width, row, column);
  if (form.ShowModal() != vcl::mrOk) return false;
  // The position is copied back only on Ok.
  row = form.Row();
  column = form.Col();
  return true;
}

void ResetMapSheets() { map_sheets.reset(); }

}  // namespace kvrmap
