// The hexsides around one hex: each side is kept on one of the two hexes that share it.
#include <algorithm>
#include <memory>
#include <vector>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {
namespace {

// Buttons start at the panel's corner; FormActivate moves each one to its side's place for the
// grid type.
vcl::Item SideButton(const char* name) {
  return {name, vcl::Class::TButton, "Panel2", {0, 0, 32, 22}, "", "", {}};
}

// Item names bind the member controls below by name.
const vcl::Layout HexSides_layout{
    "HexSides", "Hex Sides", 380, 230, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {{"Panel2", vcl::Class::TPanel, "", {8, 8, 184, 172}, "", "", {}},
     {"image", vcl::Class::TImage, "Panel2", {42, 38, 100, 100}, "", "", {}},
     SideButton("Btn1"), SideButton("Btn2"), SideButton("Btn3"), SideButton("Btn4"), SideButton("Btn5"),
     SideButton("Btn6"),
     {"SDefBox", vcl::Class::TGroupBox, "", {200, 8, 172, 172}, "Hex Sides", "", {}},
     {"SdeLst", vcl::Class::TStringGrid, "SDefBox", {8, 18, 156, 144}, "", "", {.columns = 1, .col_width = 120}},
     {"SetStyle", vcl::Class::TButton, "", {8, 194, 84, 25}, "Add Hex Side", "", {}},
     {"SaveBtn", vcl::Class::TButton, "", {100, 194, 84, 25}, "Save", "", {}},
     {"RemBtn", vcl::Class::TButton, "", {192, 194, 84, 25}, "Remove", "", {}},
     {"ExitBtn", vcl::Class::TButton, "", {284, 194, 84, 25}, "Done", "", {}}}};

// One side of the shown hex. at names the hex the side is kept on and its bit; on is what the
// picture shows; existing says whether a record of the current type held that bit when loaded;
// record is that record's index, or -1 when none.
struct Side {
  SidePair at;
  bool on = false, existing = false;
  int record = -1;
};

// Shows the sides around selected_hex for one line type at a time. The list holds the types
// already used on the neighbouring hexes, and toggled sides reach hexside_array only through Save.
class THexSides : public vcl::TForm {
 public:
  THexSides() : vcl::TForm(HexSides_layout) {
    for (int k = 0; k < 6; ++k) Btn[k].OnClick = [this, k] { SideClick(k); };
    SdeLst.OnClick = [this] { SdeLstClick(); };
    SetStyle.OnClick = [this] { SetStyleClick(); };
    SaveBtn.OnClick = [this] { Save(); };
    RemBtn.OnClick = [this] { RemBtnClick(); };
    // Done saves changed sides without asking and always ends the dialog with mrOk.
    ExitBtn.OnClick = [this] {
      if (changed_) Save();
      SetModalResult(vcl::mrOk);
    };
  }
  vcl::TPanel Panel2{*this, "Panel2"};
  vcl::TImage image{*this, "image"};
  vcl::TButton Btn[6]{{*this, "Btn1"}, {*this, "Btn2"}, {*this, "Btn3"},
                      {*this, "Btn4"}, {*this, "Btn5"}, {*this, "Btn6"}};
  vcl::TGroupBox SDefBox{*this, "SDefBox"};
  vcl::TStringGrid SdeLst{*this, "SdeLst"};
  vcl::TButton SetStyle{*this, "SetStyle"};
  vcl::TButton SaveBtn{*this, "SaveBtn"};
  vcl::TButton RemBtn{*this, "RemBtn"};
  vcl::TButton ExitBtn{*this, "ExitBtn"};

 protected:
  void FormActivate() override;
  // The close box (and Esc) is Done that asks: changed sides are asked about, and left unanswered the
  // dialog stays with them.
  bool FormCloseQuery() override { return ModalResult() != vcl::mrNone || ShouldSaveSides(); }

 private:
  void CollectTypes();
  void FillGrid();
  void LoadSides();
  void DrawPicture();
  void EnableButtons(bool on);
  void SideClick(int k);
  void SdeLstClick();
  void SetStyleClick();
  void SelectType(int type);
  void Save();
  void RemBtnClick();
  // Asks to save changed sides (question 8); false when the question was left unanswered, and the command
  // that asked must not go on.
  bool ShouldSaveSides() {
    if (!changed_) return true;
    return SaveAskedChanges(8, [this] { Save(); });
  }

  // Line type indexes, in the order the list shows them.
  std::vector<int> types_;
  // count_ is the number of sides HexSidePairs reported; only sides_[0] to sides_[count_ - 1] are
  // used.
  int current_type_ = 0, count_ = 0;
  Side sides_[6];
  bool changed_ = false;
};

// Gathers, in record order, each distinct line type of the records kept on any of the sides'
// hexes, whatever bits those records hold. The last entry of hexside_array is left out, and
// records whose hex is no_hex or above are skipped.
void THexSides::CollectTypes() {
  types_.clear();
  for (int i = 0; i + 1 < hexside_count(); ++i) {
    const hexside_struct& r = hexside_array[i];
    if (r.hex >= no_hex) continue;
    for (int k = 0; k < count_; ++k)
      if (sides_[k].at.hex == r.hex && std::find(types_.begin(), types_.end(), r.line_type) == types_.end()) {
        types_.push_back(r.line_type);
        break;
      }
  }
}

void THexSides::FillGrid() {
  SdeLst.SetRowCount(std::max<int>(types_.size(), 1));
  if (types_.empty()) SdeLst.SetCell(0, 0, "");
  for (std::size_t r = 0; r < types_.size(); ++r) SdeLst.SetCell(0, static_cast<int>(r), LineTypeName(types_[r]));
}

// For each side, finds the record of the current type on the side's hex that has the side's bit;
// when several match, the last one is kept.
void THexSides::LoadSides() {
  for (int k = 0; k < count_; ++k) {
    Side& s = sides_[k];
    s.on = s.existing = false;
    s.record = -1;
    for (int i = 0; i + 1 < hexside_count(); ++i) {
      const hexside_struct& r = hexside_array[i];
      if (r.line_type == current_type_ && r.hex == s.at.hex && (r.sides & s.at.bit)) {
        s.on = s.existing = true;
        s.record = i;
      }
    }
  }
}

void THexSides::EnableButtons(bool on) {
  for (int k = 0; k < count_; ++k) Btn[k].SetEnabled(on);
  RemBtn.SetEnabled(on);
  SaveBtn.SetEnabled(on);
}

// selected_hex must be set before the dialog is shown; the sides, captions and button places are
// rebuilt from it on every activation.
void THexSides::FormActivate() {
  current_type_ = 0;
  for (Side& s : sides_) s = Side{};
  SidePair pairs[6];
  count_ = HexSidePairs(selected_hex, pairs);
  for (int k = 0; k < count_; ++k) sides_[k].at = pairs[k];
  // Rows follow grid_type 1 to 3. The third has four sides, so its last two entries stay unused
  // and their buttons hidden.
  static const char* const captions[3][6] = {{"N", "NE", "SE", "S", "SW", "NW"},
                                             {"NE", "E", "SE", "SW", "W", "NW"},
                                             {"N", "E", "S", "W", "", ""}};
  static const int places[3][6][2] = {{{80, 16}, {144, 48}, {144, 112}, {80, 144}, {8, 104}, {8, 48}},
                                      {{116, 16}, {144, 80}, {116, 140}, {40, 140}, {12, 80}, {40, 16}},
                                      {{80, 16}, {144, 80}, {80, 140}, {12, 80}, {0, 0}, {0, 0}}};
  // A grid_type outside 1 to 3 is laid out as the first.
  const int g = grid_type >= 1 && grid_type <= 3 ? grid_type - 1 : 0;
  for (int k = 0; k < 6; ++k) {
    Btn[k].SetVisible(k < count_);
    Btn[k].SetCaption(captions[g][k]);
    // Places in the panel; SetBounds takes the form's coordinates.
    Btn[k].SetBounds(Panel2.Left() + places[g][k][0], Panel2.Top() + places[g][k][1], 30, 20);
  }
  CollectTypes();
  // With no type used around the hex, nothing is chosen and the side buttons stay off until a type
  // is picked with Add Hex Side.
  if (types_.empty()) {
    SdeLst.SetRowCount(1);
    SdeLst.SetCell(0, 0, "");
    SdeLst.SetSelection(-1, -1);
    EnableButtons(false);
  } else {
    current_type_ = types_[0];
    LoadSides();
    EnableButtons(true);
    FillGrid();
    SdeLst.SetRow(0);
  }
  DrawPicture();
  changed_ = false;
}

void THexSides::DrawPicture() {
  gdi::Bitmap& pic = image.Picture();
  // The bitmap is made once at 100 by 100; later draws paint over it.
  if (pic.width() != 100) pic.create(100, 100, 24);
  gdi::Canvas c(&pic);
  c.fill_rect(gdi::Rect{0, 0, 100, 100}, gdi::rgb(128, 128, 0));
  constexpr int b = 20, cc = 79, d = 99, m = 50;
  // Each side's line as x1, y1, x2, y2 in the 100 by 100 picture, per grid type, in the order of
  // the buttons.
  static const int segments[3][6][4] = {
      {{b, 0, cc, 0}, {cc, 0, d, m}, {cc, d, d, m}, {b, d, cc, d}, {b, d, 0, m}, {b, 0, 0, m}},
      {{m, 0, d, b}, {d, b, d, cc}, {m, d, d, cc}, {m, d, 0, cc}, {0, b, 0, cc}, {m, 0, 0, b}},
      {{0, 0, d, 0}, {d, 0, d, d}, {d, d, 0, d}, {0, d, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
  const int g = grid_type >= 1 && grid_type <= 3 ? grid_type - 1 : 0;
  static const gdi::PenStyle styles[5] = {gdi::PenStyle::solid, gdi::PenStyle::dot, gdi::PenStyle::dash_dot,
                                          gdi::PenStyle::dash, gdi::PenStyle::dash_dot_dot};
  for (int k = 0; k < count_; ++k) {
    // A side that is on is drawn 5 pixels wide in the current type's style and colour. Other
    // sides, and every side when the type index is beyond the listed types, are drawn as a thin
    // black line.
    if (sides_[k].on && current_type_ < line_type_count() - 1) {
      const hexline_type_struct& t = hexline_type_array[current_type_];
      c.set_pen(gdi::Pen{styles[std::clamp<int>(t.pen_style, 1, 5) - 1], 5, PaletteColour(t.colour)});
    } else {
      c.set_pen(gdi::solid_pen(gdi::black, 1));
    }
    c.move_to(segments[g][k][0], segments[g][k][1]);
    c.line_to(segments[g][k][2], segments[g][k][3]);
  }
  image.PictureChanged();
  image.Invalidate();
}

void THexSides::SideClick(int k) {
  // A side with no hex to keep it on cannot be set.
  if (k >= count_ || sides_[k].at.hex >= no_hex) return;
  sides_[k].on = !sides_[k].on;
  DrawPicture();
  changed_ = true;
}

// Makes type the current one. A type with no record around this hex yet, such as one just chosen
// in the line dialog, is appended to the list so it can be selected, and its sides all load as
// off.
void THexSides::SelectType(int type) {
  current_type_ = type;
  auto it = std::find(types_.begin(), types_.end(), type);
  if (it == types_.end()) {
    types_.push_back(type);
    FillGrid();
    it = types_.end() - 1;
  }
  SdeLst.SetRow(static_cast<int>(it - types_.begin()));
  LoadSides();
  DrawPicture();
  EnableButtons(true);
}

void THexSides::SdeLstClick() {
  if (!ShouldSaveSides()) {
    // The type being edited stays chosen, with its edits.
    const auto it = std::find(types_.begin(), types_.end(), current_type_);
    if (it != types_.end()) SdeLst.SetRow(static_cast<int>(it - types_.begin()));
    return;
  }
  const int r = SdeLst.Row();
  if (r < 0 || r >= static_cast<int>(types_.size())) return;
  SelectType(types_[r]);
  changed_ = false;
}

// Opens the line dialog for hexsides with this type preselected; when that dialog ends with a type
// chosen, the type becomes the current one.
void THexSides::SetStyleClick() {
  if (!ShouldSaveSides()) return;
  current_line_type = static_cast<std::uint8_t>(current_type_);
  if (!ShowHexLines(2)) return;
  SelectType(current_line_type);
  // SelectType has just loaded the stored sides, so there is nothing to save.
  changed_ = false;
}

// Writes the picture to the records. A side turned on sets its bit in its record, or adds a record
// holding that bit alone; a side turned off clears its bit. Records left with no bits are then
// removed and the rest sorted.
void THexSides::Save() {
  map_changed = 1;
  for (int k = 0; k < count_; ++k) {
    Side& s = sides_[k];
    if (s.at.hex >= no_hex) continue;
    if (s.on) {
      // The record index is checked against the count, leaving out the last entry of the array as
      // every loop here does.
      if (s.existing && s.record >= 0 && s.record + 1 < hexside_count()) {
        hexside_array[s.record].sides |= s.at.bit;
      } else {
        staging_hexside = hexside_struct{};
        staging_hexside.hex = s.at.hex;
        staging_hexside.sides = s.at.bit;
        staging_hexside.line_type = static_cast<std::uint8_t>(current_type_);
        AddHexSide();
      }
    } else if (s.existing && s.record >= 0 && s.record + 1 < hexside_count()) {
      hexside_array[s.record].sides &= static_cast<std::uint8_t>(~s.at.bit);
    }
  }
  // i advances only past records that stay, so the record that comes into place i after a removal
  // is checked as well.
  for (int i = 0; i + 1 < hexside_count();)
    if (hexside_array[i].sides == 0)
      RemoveHexSide(i);
    else
      ++i;
  SortHexSides();
  LoadSides();  // the records moved: find them again
  changed_ = false;
  RequestBoardRedraw();
}

void THexSides::RemBtnClick() {
  // Question 9 confirms; the current type's sides around this hex are then all cleared and saved.
  if (!ConfirmQuestion(9)) return;
  map_changed = 1;
  for (int k = 0; k < count_; ++k) sides_[k].on = false;
  DrawPicture();
  Save();
  // The removed type may still be used on neighbouring hexes for other sides, so the list is
  // rebuilt rather than shortened.
  CollectTypes();
  FillGrid();
  if (!types_.empty()) {
    // The last type left in the list becomes the current one.
    SelectType(types_.back());
  } else {
    SdeLst.SetSelection(-1, -1);
    EnableButtons(false);
  }
}

std::unique_ptr<THexSides> hex_sides;

}  // namespace

// selected_hex is set here because FormActivate reads it.
bool ShowHexSides(int hex) {
  selected_hex = hex;
  if (!hex_sides) hex_sides = std::make_unique<THexSides>();
  return hex_sides->ShowModal() == vcl::mrOk;
}

void ResetHexSides() { hex_sides.reset(); }

}  // namespace kvrmap
