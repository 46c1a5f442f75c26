/*
 * Five modal tools that change the whole open set: optimising the file layout, resizing a level,
 * rebuilding transparent symbols, resetting the symbol order and removing many symbols of one
 * kind. Each dialog gathers its choices and hands the work to a set function, shows that
 * function's progress callback in a label or bar, and closes with OK only when the function
 * reports success. The Run functions show a dialog, first calling AskToSaveEdit for all but the
 * order reset, and report whether the tool went through. Resizing shows the optimise dialog first
 * and uses the SymsPerRow that dialog leaves behind.
 */
#include "symbols/forms/tool_forms.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/canvas.h"
#include "platform/wfc/message_box.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"
#include "symbols/set/set_tools.h"

namespace kvrsym {

// Each Run function returns false while its pointer is null.
TDefragSet* DefragSet = nullptr;
TReSizeLv* ReSizeLv = nullptr;
TReMaskSet* ReMaskSet = nullptr;
TReOrder* ReOrder = nullptr;
TXSymbols* XSymbols = nullptr;

namespace {

using vcl::Class;
const wfc::Style def = wfc::default_button, can = wfc::cancel_button;

// Zero-fills on the left up to width: padded(7, 4) is "0007"; a longer number stays whole,
// padded(12345, 4) is "12345".
std::string padded(int v, int width) {
  std::string s = std::to_string(v);
  return s.size() < static_cast<std::size_t>(width) ? std::string(width - s.size(), '0') + s : s;
}

// Digits only and not empty, so std::stoi never meets a sign, a space or a letter.
bool is_number(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Terrain symbol 1 is never marked for removal.
bool marks_allowed(int kind, int index) {
  // An index below 1 is no symbol, and it is never marked either.
  return !(kind == 1 && index == 1) && index >= 1;
}

// Shows the wait cursor for its scope; the destructor restores the default cursor on every return
// path.
struct HourGlass {
  HourGlass() { vcl::SetScreenCursor(vcl::TCursor::crHourGlass); }
  ~HourGlass() { vcl::SetScreenCursor(vcl::TCursor::crDefault); }
};

}  // namespace

// ---- Optimise -------------------------------------------------------------------------------------------

const vcl::Layout DefragSet_layout{
    "DefragSet",
    "Optimize Symbol File Layout",
    349,
    179,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"Label2", Class::TLabel, "", {8, 8, 200, 16}, "Projected Level 3 BMP Sizes:", "", {}},
     {"Label14", Class::TLabel, "", {110, 28, 40, 16}, "Syms", "", {}},
     {"Label13", Class::TLabel, "", {170, 28, 80, 16}, "H x W", "", {}},
     {"Label3", Class::TLabel, "", {8, 46, 100, 16}, "Map/Board:", "", {}},
     {"Label4", Class::TLabel, "", {8, 64, 100, 16}, "Game Pieces:", "", {}},
     {"Label6", Class::TLabel, "", {8, 82, 100, 16}, "Masks:", "", {}},
     {"Label10", Class::TLabel, "", {110, 46, 50, 16}, "", "", {}},
     {"Label11", Class::TLabel, "", {110, 64, 50, 16}, "", "", {}},
     {"Label12", Class::TLabel, "", {110, 82, 50, 16}, "", "", {}},
     {"Label7", Class::TLabel, "", {170, 46, 120, 16}, "", "", {}},
     {"Label8", Class::TLabel, "", {170, 64, 120, 16}, "", "", {}},
     {"Label9", Class::TLabel, "", {170, 82, 120, 16}, "", "", {}},
     {"StaticText1", Class::TLabel, "", {8, 106, 110, 16}, "Max Syms Per Row:", "", {}},
     {"MSPREB", Class::TEdit, "", {120, 103, 40, 21}, "", "", {.style = wfc::limit(3)}},
     {"Label5", Class::TLabel, "", {170, 106, 100, 16}, "", "", {}},
     {"Panel1", Class::TPanel, "", {8, 130, 250, 42}, "", "", {}},
     {"Label1", Class::TLabel, "Panel1", {4, 2, 240, 16}, "", "", {}},
     {"ProgressBar1", Class::TProgressBar, "Panel1", {4, 20, 240, 16}, "", "", {}},
     {"Button1", Class::TButton, "", {268, 118, 75, 25}, "Ok", "", {.style = def}},
     {"Button2",
      Class::TButton,
      "",
      {268, 148, 75, 25},
      "Cancel",
      "",
      {.style = can, .modal_result = vcl::mrCancel}}}};

// Entering and leaving the field both re-read it and redraw the projection.
TDefragSet::TDefragSet() : vcl::TForm(DefragSet_layout) {
  Button1.OnClick = [this] { Button1Click(); };
  MSPREB.OnExit = [this] { MSPREBExit(); };
  MSPREB.OnEnter = [this] { MSPREBExit(); };
}

void TDefragSet::FormActivate() {
  Label1.SetCaption("Select OK to Optimize Set.");
  ProgressBar1.SetPosition(0);
  // Each showing starts again from the default per-row count and its upper bound.
  RowChoice r = DefaultSymsPerRow();
  SymsPerRow = r.per_row;
  Largest = r.largest;
  Label5.SetCaption("(Max:" + std::to_string(Largest) + ")");
  ShowProjection();
}

void TDefragSet::ShowProjection() {
  // Writes the value in use back, so rejected text is replaced by the last accepted number.
  MSPREB.SetText(std::to_string(SymsPerRow));
  Projection p = ProjectLayout(SymsPerRow);
  vcl::TLabel* counts[3] = {&Label10, &Label11, &Label12};
  vcl::TLabel* sizes[3] = {&Label7, &Label8, &Label9};
  // Rows 0, 1 and 2 show kinds 1, 2 and 3: map/board symbols, game pieces and masks.
  for (int k = 0; k < 3; ++k) {
    counts[k]->SetCaption(std::to_string(SymCount(k + 1)));
    sizes[k]->SetCaption(std::to_string(p.size[k].height) + " x " + std::to_string(p.size[k].width));
  }
}

void TDefragSet::MSPREBExit() {
  std::string t = MSPREB.Text();
  // Clamped to 10..Largest: with Largest 40, "5" gives 10 and "99" gives 40. Empty or non-digit
  // text leaves SymsPerRow as it was.
  if (is_number(t)) SymsPerRow = std::min(std::max(10, std::stoi(t)), Largest);
  ShowProjection();
}

void TDefragSet::Button1Click() {
  HourGlass wait;
  // Each callback resets the range too, at least 1 wide, so a total of 0 still gives a valid bar.
  bool ok = OptimiseSet(SymsPerRow, [this](const std::string& text, int position, int total) {
    Label1.SetCaption(text);
    ProgressBar1.SetRange(0, std::max(1, total));
    ProgressBar1.SetPosition(position);
  });
  SetModalResult(ok ? vcl::mrOk : vcl::mrCancel);
}

// ---- Resize ---------------------------------------------------------------------------------------------

const vcl::Layout ReSizeLv_layout{
    "ReSizeLv",
    "ReSize Utility",
    361,
    289,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"LevelBox", Class::TGroupBox, "", {8, 8, 160, 44}, "ReSize Level", "", {}},
     {"Lv1Btn", Class::TRadioButton, "LevelBox", {8, 18, 40, 18}, "1", "", {}},
     {"Lv2Btn", Class::TRadioButton, "LevelBox", {58, 18, 40, 18}, "2", "", {}},
     {"Lv3Btn", Class::TRadioButton, "LevelBox", {108, 18, 40, 18}, "3", "", {}},
     {"ScopeBox", Class::TGroupBox, "", {8, 58, 160, 80}, "ReSize Symbols", "", {}},
     {"BrdSymBtn", Class::TRadioButton, "ScopeBox", {8, 18, 140, 18}, "Map/Board Symbols", "", {}},
     {"GmeSymBtn", Class::TRadioButton, "ScopeBox", {8, 38, 140, 18}, "Game Pieces", "", {}},
     {"AllSymsBtn", Class::TRadioButton, "ScopeBox", {8, 58, 140, 18}, "Both", "", {}},
     {"OpBox", Class::TGroupBox, "", {176, 8, 177, 130}, "ReSize Operation", "", {}},
     {"IncLbl", Class::TLabel, "OpBox", {8, 16, 160, 16}, "Increase Level Size By:", "", {}},
     {"Inc15Btn", Class::TRadioButton, "OpBox", {8, 34, 52, 18}, "x 1.5", "", {}},
     {"Inc20Btn", Class::TRadioButton, "OpBox", {62, 34, 52, 18}, "x 2.0", "", {}},
     {"Inc30Btn", Class::TRadioButton, "OpBox", {116, 34, 52, 18}, "x 3.0", "", {}},
     {"DecLbl", Class::TLabel, "OpBox", {8, 62, 160, 16}, "Decrease Level Size By:", "", {}},
     {"Dec15Btn", Class::TRadioButton, "OpBox", {8, 80, 52, 18}, "x 1.5", "", {}},
     {"Dec20Btn", Class::TRadioButton, "OpBox", {62, 80, 52, 18}, "x 2.0", "", {}},
     {"Dec30Btn", Class::TRadioButton, "OpBox", {116, 80, 52, 18}, "x 3.0", "", {}},
     {"WarnPanel", Class::TPanel, "", {8, 146, 345, 100}, "", "", {.color = gdi::white, .has_color = true}},
     {"W1", Class::TLabel, "WarnPanel", {8, 4, 330, 15}, "Warning", "8.Arial.Bold", {}},
     {"W2", Class::TLabel, "WarnPanel", {8, 20, 330, 15}, "ReSize operations cannot be", "", {}},
     {"W3", Class::TLabel, "WarnPanel", {8, 35, 330, 15}, "undone once performed.", "", {}},
     {"W4", Class::TLabel, "WarnPanel", {8, 50, 330, 15}, "Make sure you have a backup", "", {}},
     {"W5", Class::TLabel, "WarnPanel", {8, 65, 330, 15}, "copy of your symbol set before", "", {}},
     {"W6", Class::TLabel, "WarnPanel", {8, 80, 330, 15}, "proceeding.", "", {}},
     {"ProgressBar1", Class::TProgressBar, "", {8, 254, 180, 16}, "", "", {}},
     {"Button2",
      Class::TButton,
      "",
      {196, 254, 75, 25},
      "Cancel",
      "",
      {.style = can, .modal_result = vcl::mrCancel}},
     {"Button1", Class::TButton, "", {278, 254, 75, 25}, "OK", "", {.style = def}}}};

TReSizeLv::TReSizeLv() : vcl::TForm(ReSizeLv_layout) {
  Button1.OnClick = [this] { Button1Click(); };
  // Radio buttons of one group box choose one of them.
  auto group = [](std::vector<vcl::TRadioButton*> buttons) {
    for (vcl::TRadioButton* b : buttons)
      b->OnClick = [b, buttons] {
        for (vcl::TRadioButton* o : buttons) o->SetChecked(o == b);
      };
  };
  group({&Lv1Btn, &Lv2Btn, &Lv3Btn});
  group({&BrdSymBtn, &GmeSymBtn, &AllSymsBtn});
  group({&Inc15Btn, &Inc20Btn, &Inc30Btn, &Dec15Btn, &Dec20Btn, &Dec30Btn});
}

// Scope and level return to Both and level 1 at each showing; the operation buttons keep their
// last state.
void TReSizeLv::FormActivate() {
  AllSymsBtn.SetChecked(true);
  BrdSymBtn.SetChecked(false);
  GmeSymBtn.SetChecked(false);
  Lv1Btn.SetChecked(true);
  Lv2Btn.SetChecked(false);
  Lv3Btn.SetChecked(false);
  ProgressBar1.SetRange(0, 100);
  ProgressBar1.SetPosition(0);
}

void TReSizeLv::Button1Click() {
  // Scope 1 is map/board, 2 game pieces, 3 both; the factor is in tenths, negative for a decrease:
  // "Decrease x 2.0" gives -20.
  int scope = BrdSymBtn.Checked() ? 1 : GmeSymBtn.Checked() ? 2 : 3;
  int zoom = Lv3Btn.Checked() ? 3 : Lv2Btn.Checked() ? 2 : 1;
  int factor = Inc15Btn.Checked()   ? 15
               : Inc20Btn.Checked() ? 20
               : Inc30Btn.Checked() ? 30
               : Dec15Btn.Checked() ? -15
               : Dec20Btn.Checked() ? -20
               : Dec30Btn.Checked() ? -30
                                    : 0;
  // With no operation chosen, or when the optimise dialog does not end with OK, nothing is
  // resized. That optimise run sets the SymsPerRow passed to ResizeLevel below.
  if (factor == 0 || !DefragSet || DefragSet->ShowModal() != vcl::mrOk) {
    SetModalResult(vcl::mrCancel);
    return;
  }
  // A nonzero code from ResizeCheck refuses the resize; ResizeMessage gives its text.
  if (int code = ResizeCheck(zoom, scope, factor)) {
    wfc::message_box("Warning", ResizeMessage(code), wfc::Icon::exclamation);
    SetModalResult(vcl::mrCancel);
    return;
  }
  HourGlass wait;
  bool ok = ResizeLevel(zoom, scope, factor, SymsPerRow, [this](const std::string&, int position, int total) {
    // Maps the callback into 10..100: position 3 of 6 gives 10 + 45 = 55. The total is at least 1,
    // so a zero total never divides.
    ProgressBar1.SetPosition(10 + 90 * position / std::max(1, total));
  });
  ProgressBar1.SetPosition(100);
  SetModalResult(ok ? vcl::mrOk : vcl::mrCancel);
}

// ---- Rebuild masks --------------------------------------------------------------------------------------

const vcl::Layout ReMaskSet_layout{
    "ReMaskSet",
    "ReBuild Transparent Symbols",
    472,
    145,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"WarnPanel", Class::TPanel, "", {8, 8, 456, 70}, "", "", {.color = gdi::white, .has_color = true}},
     {"W1", Class::TLabel, "WarnPanel", {8, 2, 440, 15}, "Warning", "8.Arial.Bold", {}},
     {"W2",
      Class::TLabel,
      "WarnPanel",
      {8, 18, 440, 15},
      "The Rebuild Transparent Symbols utility will reconstruct and reindex all symbols",
      "",
      {}},
     {"W3",
      Class::TLabel,
      "WarnPanel",
      {8, 33, 440, 15},
      "that you have designated as transparent. You should however, make a backup",
      "",
      {}},
     {"W4",
      Class::TLabel,
      "WarnPanel",
      {8, 48, 440, 15},
      "copy of your symbol set before proceeding.",
      "",
      {}},
     {"PrgBar", Class::TProgressBar, "", {8, 86, 456, 16}, "", "", {}},
     {"Label1", Class::TLabel, "", {8, 112, 220, 16}, "", "", {}},
     {"OkBtn", Class::TButton, "", {305, 112, 75, 25}, "Ok", "", {.style = def}},
     {"CancelBtn",
      Class::TButton,
      "",
      {389, 112, 75, 25},
      "Cancel",
      "",
      {.style = can, .modal_result = vcl::mrCancel}}}};

TReMaskSet::TReMaskSet() : vcl::TForm(ReMaskSet_layout) {
  OkBtn.OnClick = [this] { OkBtnClick(); };
}

void TReMaskSet::FormActivate() {
  PrgBar.SetRange(0, 100);
  PrgBar.SetPosition(0);
  Label1.SetCaption("Click OK to Begin");
}

void TReMaskSet::OkBtnClick() {
  HourGlass wait;
  bool ok = RebuildMasks([this](const std::string& text, int position, int total) {
    // Keeps the callback text up to and including its last space and puts padded counts after it:
    // "Symbol 7" at 7 of 250 shows "Symbol 0007 of 0250". A text without a space is dropped whole,
    // since rfind gives npos and npos + 1 is 0.
    Label1.SetCaption(text.substr(0, text.rfind(' ') + 1) + padded(position, 4) + " of " + padded(total, 4));
    PrgBar.SetRange(0, std::max(1, total));
    PrgBar.SetPosition(position);
  });
  SetModalResult(ok ? vcl::mrOk : vcl::mrCancel);
}

// ---- Reset order ----------------------------------------------------------------------------------------

const vcl::Layout ReOrder_layout{
    "ReOrder",
    "ReSet Symbol Order",
    370,
    121,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"WarnPanel", Class::TPanel, "", {8, 8, 354, 66}, "", "", {.color = gdi::white, .has_color = true}},
     {"W1", Class::TLabel, "WarnPanel", {8, 2, 340, 15}, "Warning", "8.Arial.Bold", {}},
     {"W2",
      Class::TLabel,
      "WarnPanel",
      {8, 18, 340, 15},
      "ReOrdering a symbol will affect any game files that use",
      "",
      {}},
     {"W3",
      Class::TLabel,
      "WarnPanel",
      {8, 33, 340, 15},
      "the symbol set. If this symbol set is currently used by a game",
      "",
      {}},
     {"W4",
      Class::TLabel,
      "WarnPanel",
      {8, 48, 340, 15},
      "file, it is recommended that you cancel this operation.",
      "",
      {}},
     {"Label1", Class::TLabel, "", {8, 82, 170, 30}, "Continue ReSet Symbol Order Operation?", "", {}},
     {"Ok", Class::TButton, "", {205, 88, 75, 25}, "Ok", "", {.style = def}},
     {"Cancel",
      Class::TButton,
      "",
      {287, 88, 75, 25},
      "Cancel",
      "",
      {.style = can, .modal_result = vcl::mrCancel}}}};

TReOrder::TReOrder() : vcl::TForm(ReOrder_layout) {
  Ok.OnClick = [this] { OkClick(); };
}

void TReOrder::OkClick() {
  // ResetOrder does the work; this dialog only asks for the go-ahead.
  SetModalResult(ResetOrder() ? vcl::mrOk : vcl::mrCancel);
}

// ---- Remove many ----------------------------------------------------------------------------------------

const vcl::Layout XSymbols_layout{
    "XSymbols",
    "Remove Game Pieces",
    377,
    281,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"SymList", Class::TStringGrid, "", {8, 8, 184, 265}, "", "", {.columns = 2}},
     {"Panel3", Class::TPanel, "", {200, 8, 124, 124}, "", "", {}},
     {"Image1", Class::TImage, "Panel3", {2, 2, 120, 120}, "", "", {}},
     {"Panel2", Class::TPanel, "", {200, 138, 169, 22}, "", "", {}},
     {"Label1", Class::TLabel, "Panel2", {4, 3, 161, 16}, "", "", {}},
     {"DelSym", Class::TButton, "", {200, 168, 169, 25}, "Remove", "", {}},
     {"DelAllSel", Class::TButton, "", {200, 196, 169, 25}, "Remove All Selected", "", {}},
     {"RemAll", Class::TButton, "", {200, 224, 169, 25}, "Remove All", "", {}},
     {"CanSym",
      Class::TButton,
      "",
      {200, 252, 169, 25},
      "Exit",
      "",
      {.style = can, .modal_result = vcl::mrOk}}}};

TXSymbols::TXSymbols() : vcl::TForm(XSymbols_layout) {
  SymList.OnClick = [this] { SymListClick(); };
  DelSym.OnClick = [this] { DelSymClick(); };
  DelAllSel.OnClick = [this] { DelAllSelClick(); };
  RemAll.OnClick = [this] { RemAllClick(); };
}

int TXSymbols::GetImgDx(int position) const {
  // Positions are 1-based into the listed kind's display order; 0 outside 1..Count or past the end
  // of the order.
  const std::vector<int>& order = SymKind == 1 ? TerrainOrder : UnitOrder;
  if (position < 1 || position > Count || static_cast<std::size_t>(position) > order.size()) return 0;
  return order[static_cast<std::size_t>(position - 1)];
}

int TXSymbols::GetNxtSym() const {
  // The first marked position, or 0 when nothing is marked.
  for (int p = 1; p <= Count; ++p)
    if (Marks[static_cast<std::size_t>(p)]) return p;
  return 0;
}

void TXSymbols::FormActivate() {
  // SettingUp keeps SymSelect from toggling a mark during setup; LastClickRow -1 means no single
  // click is waiting for a drag.
  SettingUp = true;
  LastClickRow = -1;
  SymList.SetColWidth(0, 155);
  SymList.SetColWidth(1, 10);
  // Indexed by 1-based position, with slot 0 unused; every showing starts with nothing marked.
  Marks.assign(MaxSymbols + 2, 0);
  SetCaption(SymKind == 1 ? "Remove Map/Board Symbols" : "Remove Game Pieces");
  Count = SymCount(SymKind == 1 ? 1 : 2);
  // The order is repaired before GetImgDx reads it for the grid.
  RepairOrder(SymKind == 1 ? 1 : 2);
  // ListPos, shared with the symbol list window, is kept while in range, otherwise set to the
  // first symbol, and is 0 only when the kind is empty.
  if (ListPos > Count) ListPos = 0;
  if (ListPos < 1 && Count > 0) ListPos = 1;
  FillGrid();
  SymSelect(false);
  UpdateCounter();
  SettingUp = false;
}

void TXSymbols::FormClose() {
  WriteSdx();
}

void TXSymbols::FillGrid() {
  SymList.SetBounds(8, 8, Count < 17 ? 172 : 184, 265);
  SymList.SetRowCount(Count);
  const std::vector<symbol_struct>& table = SymTable(SymKind == 1 ? 1 : 2);
  for (int p = 1; p <= Count; ++p) {
    int i = GetImgDx(p);
    // The name array is copied only up to its size, so a name that fills it without a terminator
    // stays bounded. A position with no symbol gets an empty name.
    std::string name =
        i >= 1
            ? std::string(table[static_cast<std::size_t>(i - 1)].name,
                          strnlen(table[static_cast<std::size_t>(i - 1)].name, sizeof(symbol_struct::name)))
            : "";
    SymList.SetCell(0, p - 1, name);
    SymList.SetCell(1, p - 1, Marks[static_cast<std::size_t>(p)] ? "X" : " ");
  }
}

void TXSymbols::UpdateCounter() {
  // Shows " Game Piece 0003 of 0012", for example; ListPos 0 (nothing selected) shows 0000.
  Label1.SetCaption(std::string(SymKind == 1 ? " Map/Brd Sym" : " Game Piece ") + padded(std::max(0, ListPos), 4) +
                    " of " + padded(Count, 4));
}

void TXSymbols::PreViewSym() {
  // As the symbol list shows it.
  DrawSymbolPreview(SymKind == 1 ? 1 : 2, GetImgDx(ListPos), Image1.Picture());
  Image1.PictureChanged();
}

void TXSymbols::SymSelect(bool toggle) {
  SymList.SetRow(ListPos - 1);
  PreViewSym();
  // Terrain symbol 1, or a position with no symbol, cannot be removed; game pieces can whenever
  // any exist.
  DelSym.SetEnabled(SymKind == 1 ? GetImgDx(ListPos) > 1 : Count > 0);
  // A click toggles the current mark only outside setup and where Remove is enabled.
  if (toggle && !SettingUp && DelSym.Enabled() && ListPos >= 1) {
    char& m = Marks[static_cast<std::size_t>(ListPos)];
    m = !m;
    SymList.SetCell(1, ListPos - 1, m ? "X" : " ");
  }
}

void TXSymbols::SymListClick() {
  auto sel = SymList.Selection();
  auto toggle = [this](int row) {
    int q = row + 1;
    char& m = Marks[static_cast<std::size_t>(q)];
    if (m)
      m = 0;
    else if (marks_allowed(SymKind, GetImgDx(q)))
      m = 1;
    SymList.SetCell(1, row, m ? "X" : " ");
  };
  // Clicking row 2 toggles position 3 and remembers row 2; dragging on to row 5 then selects rows
  // 2 to 5 and toggles rows 3, 4 and 5, leaving row 2 as its click set it.
  if (sel.Top != sel.Bottom && LastClickRow >= sel.Top && LastClickRow <= sel.Bottom) {
    // A drag (or Shift+click) from the row just clicked: that row was toggled by its own click; every
    // other row of the range is toggled now, once.
    ListPos = std::min(sel.Top + 1, Count);
    SymSelect(false);
    UpdateCounter();
    for (int r = sel.Top; r <= sel.Bottom && r < Count; ++r)
      if (r != LastClickRow) toggle(r);
    LastClickRow = -1;
    return;
  }
  // A plain click selects the top row's position and toggles it through SymSelect; the other rows
  // of a range toggle through toggle, which sets a mark only where marks_allowed agrees.
  int p = sel.Top + 1;
  if (p <= Count && p >= 1) ListPos = p;
  SymSelect(true);
  UpdateCounter();
  for (int r = sel.Top + 1; r <= sel.Bottom && r < Count; ++r) toggle(r);
  // Only a single-row click is remembered for a drag that follows.
  LastClickRow = sel.Top == sel.Bottom ? sel.Top : -1;
}

void TXSymbols::RemovePositions(const std::vector<int>& positions) {
  // Indices are taken before anything is removed, since positions shift as symbols go.
  std::vector<int> indices;
  for (int p : positions) indices.push_back(GetImgDx(p));
  // A failed removal leaves marks, count and grid unchanged.
  if (!RemoveSymbols(SymKind == 1 ? 1 : 2, indices)) return;
  // Marks stay with their symbols: the positions after each removed one move up.
  std::vector<char> kept(1, 0);
  for (int p = 1; p <= Count; ++p)
    if (std::find(positions.begin(), positions.end(), p) == positions.end())
      kept.push_back(Marks[static_cast<std::size_t>(p)]);
  kept.resize(MaxSymbols + 2, 0);
  Marks = std::move(kept);
  Count = SymCount(SymKind == 1 ? 1 : 2);
  FillGrid();
  UpdateCounter();
}

void TXSymbols::DelSymClick() {
  if (GetImgDx(ListPos) < 1 || !DelSym.Enabled()) return;
  HourGlass wait;
  RemovePositions({ListPos});
  // Removing the last position steps back: Count 4 and ListPos 4 become Count 3 and ListPos 3.
  if (ListPos > Count) --ListPos;
  SymSelect(false);
  UpdateCounter();
}

void TXSymbols::DelAllSelClick() {
  std::vector<int> marked;
  for (int p = 1; p <= Count; ++p)
    if (Marks[static_cast<std::size_t>(p)]) marked.push_back(p);
  if (!marked.empty()) {
    HourGlass wait;
    RemovePositions(marked);
  }
  // A kind emptied by the removal closes the dialog with OK.
  if (Count == 0) {
    SetModalResult(vcl::mrOk);
    return;
  }
  // Otherwise nothing stays selected: grey preview and a counter of 0000.
  ListPos = 0;
  SymList.SetSelection(-1, -1);
  PreViewSym();
  UpdateCounter();
}

void TXSymbols::RemAllClick() {
  // Marks every removable position, so terrain symbol 1 survives "Remove All". The dialog closes
  // with OK whether or not the removal succeeded.
  for (int p = 1; p <= Count; ++p)
    Marks[static_cast<std::size_t>(p)] = marks_allowed(SymKind, GetImgDx(p)) ? 1 : 0;
  std::vector<int> marked;
  for (int p = 1; p <= Count; ++p)
    if (Marks[static_cast<std::size_t>(p)]) marked.push_back(p);
  HourGlass wait;
  RemovePositions(marked);
  SetModalResult(vcl::mrOk);
}

// ---- Entry functions ------------------------------------------------------------------------------------

bool RunDefragSet() {
  // Runs only when the form exists and AskToSaveEdit returns true.
  return DefragSet && AskToSaveEdit() && DefragSet->ShowModal() == vcl::mrOk;
}

bool RunReSizeLv() {
  return ReSizeLv && AskToSaveEdit() && ReSizeLv->ShowModal() == vcl::mrOk;
}

bool RunReMaskSet() {
  return ReMaskSet && AskToSaveEdit() && ReMaskSet->ShowModal() == vcl::mrOk;
}

// The order reset runs without AskToSaveEdit.
bool RunReOrder() {
  return ReOrder && ReOrder->ShowModal() == vcl::mrOk;
}

bool RunXSymbols(int kind) {
  if (!XSymbols || !AskToSaveEdit()) return false;
  SymKind = kind;
  int before = SymCount(kind);
  // The dialog's Exit closes with OK whatever was done, so the result is judged by the count
  // instead: true only when symbols of that kind were removed.
  XSymbols->ShowModal();
  return SymCount(kind) != before;
}

void free_tool_forms() {
  // Only the pointers are cleared, after which each Run function returns false.
  DefragSet = nullptr;
  ReSizeLv = nullptr;
  ReMaskSet = nullptr;
  ReOrder = nullptr;
  XSymbols = nullptr;
}

}  // namespace kvrsym
