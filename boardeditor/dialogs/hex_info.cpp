// What lies on one hex, section by section, with buttons to clear an element, a section or the hex.
#include <algorithm>
#include <memory>
#include <vector>

#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "boardeditor/render/board_render.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {
namespace {

// These values serve as switch labels and as chosen_'s states; they are not indexes into Grids.
enum Section { none = 0, primary = 1, secondary = 2, attributes = 4, place = 5, lines = 6, sides = 7 };

// Every box is 150 wide, and each list sits inset inside its box.
vcl::Item Box(const char* name, int x, int y, int h, const char* caption) {
  return {name, vcl::Class::TGroupBox, "", {x, y, 150, h}, caption, "", {}};
}
vcl::Item List(const char* name, const char* box, int h) {
  return {name, vcl::Class::TStringGrid, box, {8, 18, 134, h}, "", "", {.columns = 1, .col_width = 120}};
}

// Exit closes with mrOk, which ShowHexInfo reports as true.
const vcl::Layout HexInfo_layout{
    "HexInfo", "HexInfo", 486, 330, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter,
    "8.MS Sans Serif", 0, 0,
    {Box("Ter1Box", 8, 8, 50, "Primary Terrain"), List("Ter1Lst", "Ter1Box", 24),
     Box("Ter2Box", 166, 8, 50, "Secondary Terrain"), List("Ter2Lst", "Ter2Box", 24),
     Box("LocBox", 324, 8, 50, "Place Name"), List("LocLst", "LocBox", 24),
     Box("AtrBox", 8, 64, 130, "Additional Attributes"), List("AtrLst", "AtrBox", 104),
     Box("HxLnBox", 166, 64, 130, "Hex Lines"), List("LinLst", "HxLnBox", 104),
     Box("SdeBox", 324, 64, 130, "Hex Sides"), List("SdeLst", "SdeBox", 104),
     {"Label1", vcl::Class::TLabel, "", {8, 200, 470, 44},
      "Hex items are drawn in the following order (bottom to top):  Primary Terrain - Secondary Terrain - Hex "
      "Sides - Hex Lines - Hex Attributes (in order entered)",
      "", {}},
     {"ClrHexBtn", vcl::Class::TButton, "", {8, 290, 100, 25}, "Clear Hex", "", {}},
     {"ClrSecBtn", vcl::Class::TButton, "", {126, 290, 100, 25}, "Clear Section", "", {.style = wfc::disabled}},
     {"ClrElmBtn", vcl::Class::TButton, "", {244, 290, 100, 25}, "Clear Element", "", {.style = wfc::disabled}},
     {"ExitBtn", vcl::Class::TButton, "", {378, 290, 100, 25}, "Exit", "", {.modal_result = vcl::mrOk}}}};

// A modal form that shows selected_hex. FormActivate refills its six lists from the board arrays,
// and each clear writes to the board and then refills the cleared section.
class THexInfo : public vcl::TForm {
 public:
  THexInfo() : vcl::TForm(HexInfo_layout) {
    Ter1Lst.OnClick = [this] { Choose(primary, Ter1Lst); };
    Ter2Lst.OnClick = [this] { Choose(secondary, Ter2Lst); };
    AtrLst.OnClick = [this] { Choose(attributes, AtrLst); };
    LocLst.OnClick = [this] { Choose(place, LocLst); };
    LinLst.OnClick = [this] { Choose(lines, LinLst); };
    SdeLst.OnClick = [this] { Choose(sides, SdeLst); };
    ClrElmBtn.OnClick = [this] { ClearChosen(false); };
    ClrSecBtn.OnClick = [this] { ClearChosen(true); };
    ClrHexBtn.OnClick = [this] { ClrHexBtnClick(); };
  }
  vcl::TGroupBox Ter1Box{*this, "Ter1Box"};
  vcl::TStringGrid Ter1Lst{*this, "Ter1Lst"};
  vcl::TGroupBox Ter2Box{*this, "Ter2Box"};
  vcl::TStringGrid Ter2Lst{*this, "Ter2Lst"};
  vcl::TGroupBox LocBox{*this, "LocBox"};
  vcl::TStringGrid LocLst{*this, "LocLst"};
  vcl::TGroupBox AtrBox{*this, "AtrBox"};
  vcl::TStringGrid AtrLst{*this, "AtrLst"};
  vcl::TGroupBox HxLnBox{*this, "HxLnBox"};
  vcl::TStringGrid LinLst{*this, "LinLst"};
  vcl::TGroupBox SdeBox{*this, "SdeBox"};
  vcl::TStringGrid SdeLst{*this, "SdeLst"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton ClrHexBtn{*this, "ClrHexBtn"};
  vcl::TButton ClrSecBtn{*this, "ClrSecBtn"};
  vcl::TButton ClrElmBtn{*this, "ClrElmBtn"};
  vcl::TButton ExitBtn{*this, "ExitBtn"};

  void ClearGridSel();
  // Clear Hex stays enabled while something was present on the hex, even when the other two clear
  // buttons go off.
  void SetButtons(bool on) {
    ClrSecBtn.SetEnabled(on);
    ClrElmBtn.SetEnabled(on);
    ClrHexBtn.SetEnabled(on || hex_button_);
  }

 protected:
  void FormActivate() override;

 private:
  vcl::TStringGrid* Grids(int i) {
    // Indexed 0 to 5 in this order, which differs from the Section values.
    vcl::TStringGrid* g[6] = {&Ter1Lst, &Ter2Lst, &LocLst, &AtrLst, &LinLst, &SdeLst};
    return g[i];
  }
  void FillSection(int section);
  void Fill(vcl::TGroupBox& box, vcl::TStringGrid& grid, const std::vector<std::string>& rows);
  void Choose(int section, vcl::TStringGrid& grid);
  void ClearSection(int section, bool whole, int row);
  void ClearChosen(bool whole);
  void ClrHexBtnClick();

  // chosen_ and row_ are the list and row last clicked. first_place_ is the index of the hex's
  // first place-name record, or -1.
  int chosen_ = none, row_ = -1, first_place_ = -1;
  bool hex_button_ = false;
  // attr_index_ and line_index_ map grid rows to array indexes, and side_types_ holds one distinct
  // line type per row.
  std::vector<int> attr_index_, line_index_, side_types_;
  // The hex's sides from HexSidePairs, set in FormActivate.
  SidePair sides_[6];
  int side_count_ = 0;
};

void THexInfo::Fill(vcl::TGroupBox& box, vcl::TStringGrid& grid, const std::vector<std::string>& rows) {
  // A disabled box means an empty section; FormActivate and ClrHexBtnClick read it that way.
  box.SetEnabled(!rows.empty());
  // An empty section still keeps one blank row.
  grid.SetRowCount(std::max<int>(rows.size(), 1));
  if (rows.empty()) grid.SetCell(0, 0, "");
  for (std::size_t r = 0; r < rows.size(); ++r) grid.SetCell(0, static_cast<int>(r), rows[r]);
}

void THexInfo::FillSection(int section) {
  const int h = selected_hex;
  // An out-of-range hex leaves the lists as they were.
  if (h < 0 || h >= hex_count) return;
  std::vector<std::string> rows;
  switch (section) {
    case primary:
    case secondary: {
      const int s = section == primary ? hex_array[h].primary_symbol : hex_array[h].secondary_symbol;
      // no_hex marks an empty terrain slot.
      if (s != no_hex) rows.push_back(TerrainName(s));
      Fill(section == primary ? Ter1Box : Ter2Box, section == primary ? Ter1Lst : Ter2Lst, rows);
      break;
    }
    case attributes:
      attr_index_.clear();
      // The last counted record is not examined, as in the other loops here.
      for (int i = 0; i + 1 < attribute_count(); ++i)
        if (hex_attribute_array[i].hex == h) {
          attr_index_.push_back(i);
          rows.push_back(TerrainName(hex_attribute_array[i].symbol));
        }
      Fill(AtrBox, AtrLst, rows);
      break;
    case place:
      first_place_ = -1;
      // Only the first place name on the hex is found, shown and cleared.
      for (int i = 0; i + 1 < placename_count() && first_place_ < 0; ++i)
        if (placename_array[i].hex == h) first_place_ = i;
      if (first_place_ >= 0) {
        const std::string text = FieldText(placename_array[first_place_].text);
        // A place name without text shows its symbol's name.
        rows.push_back(text.empty() ? TerrainName(placename_array[first_place_].symbol) : text);
      }
      Fill(LocBox, LocLst, rows);
      break;
    case lines:
      line_index_.clear();
      for (int i = 0; i + 1 < hexline_count(); ++i)
        if (hexline_array[i].hex == h) {
          line_index_.push_back(i);
          rows.push_back(LineTypeName(hexline_array[i].line_type));
        }
      Fill(HxLnBox, LinLst, rows);
      break;
    case sides:
      side_types_.clear();
      // A record matches when it lies on one of the hex's (hex, bit) pairs. Each line type is
      // listed once, so two sides of the same type give one row.
      for (int i = 0; i + 1 < hexside_count(); ++i) {
        const hexside_struct& r = hexside_array[i];
        for (int k = 0; k < side_count_; ++k)
          if (r.hex == sides_[k].hex && (r.sides & sides_[k].bit) &&
              std::find(side_types_.begin(), side_types_.end(), r.line_type) == side_types_.end()) {
            side_types_.push_back(r.line_type);
            rows.push_back(LineTypeName(r.line_type));
          }
      }
      Fill(SdeBox, SdeLst, rows);
      break;
  }
}

void THexInfo::FormActivate() {
  // Must come before FillSection(sides), which reads sides_.
  side_count_ = HexSidePairs(selected_hex, sides_);
  for (int s : {primary, secondary, attributes, place, lines, sides}) FillSection(s);
  // At first only terrain, attributes or a place name enable Clear Hex; choosing any row enables
  // it.
  hex_button_ = Ter1Box.Enabled() || Ter2Box.Enabled() || AtrBox.Enabled() || LocBox.Enabled();
  ClearGridSel();
}

void THexInfo::ClearGridSel() {
  chosen_ = none;
  row_ = -1;
  for (int i = 0; i < 6; ++i) Grids(i)->SetSelection(-1, -1);
  ClrSecBtn.SetEnabled(false);
  ClrElmBtn.SetEnabled(false);
  ClrHexBtn.SetEnabled(hex_button_);
}

void THexInfo::Choose(int section, vcl::TStringGrid& grid) {
  chosen_ = section;
  // Row 0 is used when the grid reports no row.
  row_ = std::max(grid.Row(), 0);
  // Set so that Clear Hex stays enabled after the next ClearGridSel.
  hex_button_ = true;
  SetButtons(true);
  for (int i = 0; i < 6; ++i)
    if (Grids(i) != &grid) Grids(i)->SetSelection(-1, -1);
}

void THexInfo::ClearSection(int section, bool whole, int row) {
  const int h = selected_hex;
  // Marks the board changed even when nothing turns out to be removed.
  map_changed = 1;
  switch (section) {
    case primary: hex_array[h].primary_symbol = no_hex; break;
    case secondary: hex_array[h].secondary_symbol = no_hex; break;
    case attributes:
      if (whole) {
        // Walks backwards, so a removal that closes its gap shifts only indexes already visited.
        for (int i = attribute_count() - 2; i >= 0; --i)
          if (hex_attribute_array[i].hex == h) RemoveAttribute(i);
      } else if (row >= 0 && row < static_cast<int>(attr_index_.size())) {
        // The row maps through attr_index_ from the last FillSection.
        RemoveAttribute(attr_index_[row]);
      }
      break;
    case place:
      // A place section clears the first place name whether whole or a row was asked for.
      if (first_place_ >= 0) RemovePlaceName(first_place_);
      break;
    case lines:
      if (whole) {
        for (int i = hexline_count() - 2; i >= 0; --i)
          if (hexline_array[i].hex == h) RemoveHexLine(i);
      } else if (row >= 0 && row < static_cast<int>(line_index_.size())) {
        RemoveHexLine(line_index_[row]);
      }
      break;
    case sides: {
      std::vector<int> types;
      if (whole)
        types = side_types_;
      else if (row >= 0 && row < static_cast<int>(side_types_.size()))
        types.push_back(side_types_[row]);
      // Only this hex's sides go: a record shared with a neighbour keeps the neighbour's other bits.
      for (int i = 0; i + 1 < hexside_count(); ++i) {
        hexside_struct& r = hexside_array[i];
        if (std::find(types.begin(), types.end(), r.line_type) == types.end()) continue;
        for (int k = 0; k < side_count_; ++k)
          if (r.hex == sides_[k].hex) r.sides &= static_cast<std::uint8_t>(~sides_[k].bit);
      }
      // i advances only when the record stays, so after a removal slot i is examined again.
      for (int i = 0; i + 1 < hexside_count();)
        if (hexside_array[i].sides == 0)
          RemoveHexSide(i);
        else
          ++i;
      break;
    }
  }
  // Refilled so the list and its index vector match the board again.
  FillSection(section);
}

void THexInfo::ClearChosen(bool whole) {
  // Nothing is chosen, so there is nothing to clear.
  if (chosen_ == none) return;
  ClearSection(chosen_, whole, row_);
  ClearGridSel();
  RequestBoardRedraw();
}

void THexInfo::ClrHexBtnClick() {
  map_changed = 1;
  // Pairs with order index by index, so lines are cleared before the place name.
  const bool enabled[] = {Ter1Box.Enabled(), Ter2Box.Enabled(), AtrBox.Enabled(),
                          HxLnBox.Enabled(), LocBox.Enabled(), SdeBox.Enabled()};
  const int order[] = {primary, secondary, attributes, lines, place, sides};
  for (int i = 0; i < 6; ++i)
    if (enabled[i]) ClearSection(order[i], true, -1);
  // The hex is now empty, so Clear Hex goes off.
  hex_button_ = false;
  ClearGridSel();
  RequestBoardRedraw();
}

std::unique_ptr<THexInfo> hex_info;

}  // namespace

bool ShowHexInfo(int hex) {
  // Set even for an out-of-range hex, which returns false without showing anything.
  selected_hex = hex;
  if (hex < 0 || hex >= hex_count) return false;
  // Built on first use and reused; FormActivate refills it for the new hex.
  if (!hex_info) hex_info = std::make_unique<THexInfo>();
  return hex_info->ShowModal() == vcl::mrOk;
}

// The next ShowHexInfo builds a fresh form.
void ResetHexInfo() { hex_info.reset(); }

}  // namespace kvrmap
