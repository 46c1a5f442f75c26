// Line types (name, colour, pen, widths) and their place in the drawing priority of hex lines or hexsides.
#include <algorithm>
#include <memory>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/messages.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {
namespace {

// Makes a top-level group box item for the layout, with no parent name, no hint and the given
// caption.
vcl::Item Box(const char* name, wfc::Rect place, const char* caption) {
  return {name, vcl::Class::TGroupBox, "", place, caption, "", {}};
}

// Each item name is the name a member control below is bound by, so renaming one side alone breaks
// the binding. The 25-character name limit matches the cut Save makes.
const vcl::Layout HexLines_layout{
    "HexLines", "HexLines", 470, 330, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {Box("DefBox", {8, 8, 150, 270}, "Definitions"),
     {"LinLst", vcl::Class::TStringGrid, "DefBox", {8, 18, 134, 244}, "", "", {.columns = 1, .col_width = 120}},
     Box("DefNamBox", {166, 8, 150, 50}, "Line Definition Name"),
     {"LNam", vcl::Class::TEdit, "DefNamBox", {8, 20, 134, 21}, "", "", {.style = wfc::limit(25)}},
     Box("LinClrBox", {324, 8, 138, 50}, "Line Color"),
     {"SetClrBtn", vcl::Class::TButton, "LinClrBox", {8, 18, 70, 25}, "Set Color", "", {}},
     {"CPan", vcl::Class::TPanel, "LinClrBox", {86, 18, 44, 25}, "", "", {.style = wfc::sunken}},
     Box("LinBox", {166, 64, 150, 120}, "Line Style"),
     {"SldBtn", vcl::Class::TRadioButton, "LinBox", {8, 16, 130, 17}, "Solid", "", {}},
     {"DotBtn", vcl::Class::TRadioButton, "LinBox", {8, 35, 130, 17}, "Dotted", "", {}},
     {"DshDotBtn", vcl::Class::TRadioButton, "LinBox", {8, 54, 130, 17}, "Dash Dot", "", {}},
     {"DshBtn", vcl::Class::TRadioButton, "LinBox", {8, 73, 130, 17}, "Dashed", "", {}},
     {"DshDDBtn", vcl::Class::TRadioButton, "LinBox", {8, 92, 130, 17}, "Dash Dot Dot", "", {}},
     Box("LinSzeBox", {324, 64, 138, 120}, "Line Size"),
     {"LvSz1", vcl::Class::TLabel, "LinSzeBox", {8, 24, 80, 17}, "Level 1", "", {}},
     {"LvSz2", vcl::Class::TLabel, "LinSzeBox", {8, 56, 80, 17}, "Level 2", "", {}},
     {"LvSz3", vcl::Class::TLabel, "LinSzeBox", {8, 88, 80, 17}, "Level 3", "", {}},
     {"Lv1S", vcl::Class::TSpinButton, "LinSzeBox", {100, 18, 17, 26}, "", "", {}},
     {"Lv2S", vcl::Class::TSpinButton, "LinSzeBox", {100, 50, 17, 26}, "", "", {}},
     {"Lv3S", vcl::Class::TSpinButton, "LinSzeBox", {100, 82, 17, 26}, "", "", {}},
     Box("PriorityBox", {166, 190, 296, 50}, "Draw Priority"),
     {"DrwPri", vcl::Class::TLabel, "PriorityBox", {12, 22, 40, 17}, "-", "", {}},
     {"DPUpDown", vcl::Class::TSpinButton, "PriorityBox", {60, 18, 40, 22}, "", "",
      {.style = wfc::horizontal, .hint = "Highest Priority (10) is drawn on top"}},
     {"RSetPri", vcl::Class::TButton, "PriorityBox", {120, 17, 160, 25}, "Reset Draw Priority", "", {}},
     {"UpDtBtn", vcl::Class::TButton, "", {166, 290, 90, 25}, "Save", "", {.hint = "UpDate Current Line Definition"}},
     {"NewBtn", vcl::Class::TButton, "", {266, 290, 90, 25}, "New", "", {.hint = "Create New Line Definition"}},
     {"CancelBtn", vcl::Class::TButton, "", {366, 290, 90, 25}, "Done", "", {.hint = "Cancel"}}}};

// Edits the line types in hexline_type_array and, depending on purpose, one of the two ten-slot
// draw-priority tables. Edits go to the fields below and reach the globals only through Save or
// Reset Draw Priority.
class THexLines : public vcl::TForm {
 public:
  THexLines() : vcl::TForm(HexLines_layout) {
    LinLst.OnClick = [this] { LinLstClick(); };
    // Text set by code while showing_ is true does not count as an edit.
    LNam.OnChange = [this] {
      if (!showing_) modified_ = true;
    };
    SetClrBtn.OnClick = [this] { SetClrBtnClick(); };
    // Button order gives the stored pen style: Solid is 1, Dotted 2, and so on up to Dash Dot Dot
    // at 5.
    vcl::TRadioButton* pens[5] = {&SldBtn, &DotBtn, &DshDotBtn, &DshBtn, &DshDDBtn};
    for (int p = 0; p < 5; ++p)
      pens[p]->OnClick = [this, p] {
        pen_ = p + 1;
        modified_ = true;
      };
    vcl::TSpinButton* sizes[3] = {&Lv1S, &Lv2S, &Lv3S};
    // Each spin button steps the width of its own level, 0 to 2, by one.
    for (int z = 0; z < 3; ++z) {
      sizes[z]->OnUpClick = [this, z] { WidthClick(z, 1); };
      sizes[z]->OnDownClick = [this, z] { WidthClick(z, -1); };
    }
    // Right on the horizontal spin raises the draw slot; left lowers it.
    DPUpDown.OnUpClick = [this] { PriorityRight(); };
    DPUpDown.OnDownClick = [this] { PriorityLeft(); };
    RSetPri.OnClick = [this] { RSetPriClick(); };
    UpDtBtn.OnClick = [this] { Save(); };
    NewBtn.OnClick = [this] { NewBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
  }
  vcl::TGroupBox DefBox{*this, "DefBox"};
  vcl::TStringGrid LinLst{*this, "LinLst"};
  vcl::TGroupBox DefNamBox{*this, "DefNamBox"};
  vcl::TEdit LNam{*this, "LNam"};
  vcl::TGroupBox LinClrBox{*this, "LinClrBox"};
  vcl::TButton SetClrBtn{*this, "SetClrBtn"};
  vcl::TPanel CPan{*this, "CPan"};
  vcl::TGroupBox LinBox{*this, "LinBox"};
  vcl::TRadioButton SldBtn{*this, "SldBtn"};
  vcl::TRadioButton DotBtn{*this, "DotBtn"};
  vcl::TRadioButton DshDotBtn{*this, "DshDotBtn"};
  vcl::TRadioButton DshBtn{*this, "DshBtn"};
  vcl::TRadioButton DshDDBtn{*this, "DshDDBtn"};
  vcl::TGroupBox LinSzeBox{*this, "LinSzeBox"};
  vcl::TLabel LvSz[3]{{*this, "LvSz1"}, {*this, "LvSz2"}, {*this, "LvSz3"}};
  vcl::TSpinButton Lv1S{*this, "Lv1S"};
  vcl::TSpinButton Lv2S{*this, "Lv2S"};
  vcl::TSpinButton Lv3S{*this, "Lv3S"};
  vcl::TGroupBox PriorityBox{*this, "PriorityBox"};
  vcl::TLabel DrwPri{*this, "DrwPri"};
  vcl::TSpinButton DPUpDown{*this, "DPUpDown"};
  vcl::TButton RSetPri{*this, "RSetPri"};
  vcl::TButton UpDtBtn{*this, "UpDtBtn"};
  vcl::TButton NewBtn{*this, "NewBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};
  // 1 edits hex lines and their priority table; ShowHexLines sets any other value to 2, for
  // hexsides. It also picks the caption and the sort that Save runs.
  int purpose = 1;

  // Asks to save a modified type (question 3); false when the question was left unanswered, and the
  // command that asked must not go on.
  bool ShouldSaveLine() {
    if (!modified_) return true;
    return SaveAskedChanges(3, [this] { Save(); });
  }

 protected:
  void FormActivate() override;
  // The close box (and Esc) is Done that asks: changes are asked about, and left unanswered the dialog
  // stays with them. It chooses no type, as a close box does: the command that opened the dialog stops.
  bool FormCloseQuery() override { return ModalResult() != vcl::mrNone || ShouldSaveLine(); }

 private:
  // The table the dialog reads and writes for its purpose: ten entries, each a type index or 255
  // for an empty slot, with slot 10 drawn on top.
  std::uint8_t* GlobalPriorities() { return purpose == 1 ? hexline_priorities : hexside_priorities; }
  void EnableDefinition(bool on);
  void FillGrid();
  void ShowType(int t);
  void ShowWidths();
  void ShowSlot() { DrwPri.SetCaption(slot_ == 0 ? "-" : std::to_string(slot_)); }
  // One style checked, the one on the screen: a button checked by code leaves the others as they are.
  void ShowPen() {
    vcl::TRadioButton* pens[5] = {&SldBtn, &DotBtn, &DshDotBtn, &DshBtn, &DshDDBtn};
    for (int p = 0; p < 5; ++p) pens[p]->SetChecked(p == pen_ - 1);
  }
  void LinLstClick();
  void SetClrBtnClick();
  void WidthClick(int z, int step);
  void PriorityRight();
  void PriorityLeft();
  void RSetPriClick();
  void NewBtnClick();
  void Save();
  void CancelBtnClick();

  int selected_ = -1, colour_ = 0, pen_ = 1, slot_ = 0;
  int width_[3] = {1, 2, 3};
  std::uint8_t working_[10] = {};
  bool new_ = false, modified_ = false, showing_ = false;
};

// The definitions list is usable whenever any type is listed, whatever on is; the editing groups
// and their spin and colour controls follow on.
void THexLines::EnableDefinition(bool on) {
  DefBox.SetEnabled(line_type_count() >= 2);
  for (vcl::TGroupBox* b : {&DefNamBox, &LinClrBox, &PriorityBox, &LinSzeBox, &LinBox}) b->SetEnabled(on);
  SetClrBtn.SetEnabled(on);
  Lv1S.SetEnabled(on);
  Lv2S.SetEnabled(on);
  Lv3S.SetEnabled(on);
}

// line_type_count() - 1 types are listed, and the grid keeps at least one row, blank when none.
// With a count of 4, rows 0 to 2 get the names of types 0 to 2.
void THexLines::FillGrid() {
  const int n = line_type_count() - 1;
  LinLst.SetRowCount(std::max(n, 1));
  if (n <= 0) LinLst.SetCell(0, 0, "");
  for (int t = 0; t < n; ++t) LinLst.SetCell(0, t, LineTypeName(t));
}

// The form is reused between showings, so every editing field is reset here and the working
// priority table is taken fresh from the global one.
void THexLines::FormActivate() {
  SetCaption(purpose == 1 ? "HexLines" : "HexSides");
  std::copy_n(GlobalPriorities(), 10, working_);
  selected_ = -1;
  new_ = false;
  showing_ = true;
  LNam.SetText("");
  LinLst.SetRowCount(1);
  LinLst.SetCell(0, 0, "");
  LinLst.SetSelection(-1, -1);
  EnableDefinition(false);
  // A count below two means there is no type to list: the swatch turns grey, Save is off and
  // nothing is chosen.
  if (line_type_count() < 2) {
    CPan.SetColor(gdi::rgb(192, 192, 192));
    UpDtBtn.SetEnabled(false);
  } else {
    UpDtBtn.SetEnabled(true);
    // The type last chosen stays chosen while it is still listed; with current_line_type 7 and a
    // count of 5, the first type is shown instead.
    selected_ = current_line_type < line_type_count() - 1 ? current_line_type : 0;
    FillGrid();
    ShowType(selected_);
    EnableDefinition(true);
    LinLst.SetRow(selected_);
  }
  // Showing a type is not an edit.
  showing_ = false;
  modified_ = false;
}

void THexLines::ShowWidths() {
  for (int z = 0; z < 3; ++z) LvSz[z].SetCaption("Level " + std::to_string(z + 1) + ": " + std::to_string(width_[z]));
}

// Loads type t into the editing fields. showing_ is saved and restored, so a call made while
// already showing leaves it set.
void THexLines::ShowType(int t) {
  const bool was = showing_;
  showing_ = true;
  const hexline_type_struct& type = hexline_type_array[t];
  LNam.SetText(FieldText(type.name));
  colour_ = type.colour;
  CPan.SetColor(PaletteColour(colour_));
  for (int z = 0; z < 3; ++z) width_[z] = type.width[z];
  ShowWidths();
  // A stored style outside 1 to 5 is shown as the nearest one, so one button is always checked.
  pen_ = std::clamp<int>(type.pen_style, 1, 5);
  ShowPen();
  // Unsaved priority moves are dropped: the working table becomes the global one again.
  std::copy_n(GlobalPriorities(), 10, working_);
  slot_ = 0;
  // slot_ is the 1-based slot holding t, or 0 when t is in none; if t appears twice, the higher
  // slot wins.
  for (int s = 0; s < 10; ++s)
    if (working_[s] == t) slot_ = s + 1;
  DrwPri.SetCaption(slot_ == 0 ? "--" : std::to_string(slot_));
  showing_ = was;
}

void THexLines::LinLstClick() {
  if (!ShouldSaveLine()) {
    // The type being edited stays chosen, with its edits.
    if (selected_ >= 0 && !new_)
      LinLst.SetRow(selected_);
    else
      LinLst.SetSelection(-1, -1);
    return;
  }
  const int r = LinLst.Row();
  // A row outside the listed types does nothing.
  if (r < 0 || r >= line_type_count() - 1) return;
  selected_ = r;
  ShowType(r);
  EnableDefinition(true);
  // The fields now hold the stored type, so there is nothing to ask about.
  new_ = modified_ = false;
}

void THexLines::SetClrBtnClick() {
  // ShowSelectColor takes the current index and returns the chosen one in it; false leaves the
  // colour as it was.
  int index = colour_;
  if (!ShowSelectColor(index)) return;
  colour_ = index;
  CPan.SetColor(PaletteColour(colour_));
  modified_ = true;
}

void THexLines::WidthClick(int z, int step) {
  // Widths stay in 0 to 99, so 99 plus one stays 99.
  width_[z] = std::clamp(width_[z] + step, 0, 99);
  ShowWidths();
  modified_ = true;
}

void THexLines::PriorityRight() {
  // The click counts as an edit even when the slot cannot move.
  modified_ = true;
  // A new type has no index yet, so line_type_count() - 1, one past the listed types, is used for
  // it.
  const int type = new_ ? line_type_count() - 1 : selected_;
  if (type < 0 || slot_ == 10) return;
  // Entering the table takes the highest empty slot (255), scanning down from 10. With slots 9 and
  // 10 taken and 8 empty, the type goes to 8; with all ten full, slot 1 is overwritten.
  if (slot_ == 0) {
    int empty = 0;
    for (int s = 10; s >= 1 && empty == 0; --s)
      if (working_[s - 1] == 255) empty = s;
    if (empty == 0) empty = 1;
    working_[empty - 1] = static_cast<std::uint8_t>(type);
    slot_ = empty;
  } else {
    // Inside the table the type trades places with the one above it: at slot 4, the types in slots
    // 4 and 5 swap and slot_ becomes 5.
    std::swap(working_[slot_ - 1], working_[slot_]);
    ++slot_;
  }
  ShowSlot();
}

void THexLines::PriorityLeft() {
  modified_ = true;
  if (slot_ == 0) return;
  // Going below slot 1 takes the type out of the table.
  if (slot_ == 1) {
    working_[0] = 255;
    slot_ = 0;
  } else {
    // The type trades places with the one in the slot below.
    std::swap(working_[slot_ - 1], working_[slot_ - 2]);
    --slot_;
  }
  ShowSlot();
}

void THexLines::RSetPriClick() {
  // Unlike the slot moves, the reset writes the global table at once, without Save, and redraws
  // the board.
  map_changed = 1;
  std::fill_n(GlobalPriorities(), 10, std::uint8_t{255});
  std::fill_n(working_, 10, std::uint8_t{255});
  slot_ = 0;
  ShowSlot();
  RequestBoardRedraw();
}

void THexLines::NewBtnClick() {
  // Asked first, so unsaved edits of the shown type are saved or kept before the fields are
  // overwritten.
  if (!ShouldSaveLine()) return;
  if (LineTypesFull()) return;
  showing_ = true;
  // The new type is unsaved from the start, so leaving it asks about saving.
  new_ = modified_ = true;
  LinLst.SetSelection(-1, -1);
  LNam.SetText("New Line");
  colour_ = 0;
  CPan.SetColor(PaletteColour(0));
  width_[0] = 1;
  width_[1] = 2;
  width_[2] = 3;
  ShowWidths();
  pen_ = 1;
  ShowPen();
  std::copy_n(GlobalPriorities(), 10, working_);
  slot_ = 0;
  ShowSlot();
  EnableDefinition(true);
  UpDtBtn.SetEnabled(true);
  showing_ = false;
}

// Writes the fields to the model. A new type is added through staging_line_type and a chosen one
// is overwritten in place; either way the working priority table is then copied to the global one.
// Anything else stores nothing.
void THexLines::Save() {
  map_changed = 1;
  modified_ = false;
  hexline_type_struct type;
  // Cut to 25 characters, the edit's limit.
  SetField(type.name, LNam.Text().substr(0, 25));
  type.colour = static_cast<std::uint8_t>(colour_);
  for (int z = 0; z < 3; ++z) type.width[z] = static_cast<std::uint8_t>(width_[z]);
  type.pen_style = static_cast<std::uint8_t>(pen_);
  bool added = false;
  if (new_) {
    new_ = false;
    staging_line_type = type;
    // If the add fails, the store ends here: the priority table, sort and grid are left untouched,
    // and new_ and modified_ are already cleared.
    if (!AddLineType()) return;
    std::copy_n(working_, 10, GlobalPriorities());
    added = true;
  } else if (selected_ >= 0 && selected_ < line_type_count() - 1) {
    hexline_type_array[selected_] = type;
    std::copy_n(working_, 10, GlobalPriorities());
  } else {
    return;
  }
  // Types are sorted by purpose after each store.
  if (purpose == 1)
    SortHexLines();
  else
    SortHexSides();
  FillGrid();
  if (added) {
    // The added type is selected as the last listed row, line_type_count() - 2.
    selected_ = line_type_count() - 2;
    LinLst.SetRow(selected_);
  }
  RequestBoardRedraw();
}

void THexLines::CancelBtnClick() {
  // Done stores the shown type even when unchanged, then hands the chosen index back through
  // current_line_type. A new type whose add failed leaves selected_ at -1, so the dialog ends as
  // cancelled.
  if (new_ || selected_ >= 0) Save();
  if (selected_ >= 0) {
    current_line_type = static_cast<std::uint8_t>(selected_);
    SetModalResult(vcl::mrOk);
  } else {
    SetModalResult(vcl::mrCancel);
  }
}

// One form serves the whole program, made on first use; ResetHexLines destroys it.
std::unique_ptr<THexLines> hex_lines;

}  // namespace

// True only when Done closed the dialog with a type chosen; that type is then in
// current_line_type.
bool ShowHexLines(int purpose) {
  if (!hex_lines) hex_lines = std::make_unique<THexLines>();
  hex_lines->purpose = purpose == 1 ? 1 : 2;
  return hex_lines->ShowModal() == vcl::mrOk;
}

void ResetHexLines() { hex_lines.reset(); }

}  // namespace kvrmap
