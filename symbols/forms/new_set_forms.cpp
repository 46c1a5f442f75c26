/*
 * Runs the two dialogs for a new symbol set. TGetNewSet only records in Choice which of its three
 * buttons was pressed. TNewImg edits the set's shape in the set-model globals: FormActivate reads
 * HexSet and HexOrient into HexFlag and Orientation, the spin buttons and edit boxes change
 * HexSize in place, and OK writes HexFlag and Orientation back. Every change to a level goes
 * through Refresh, which redraws that level's count caption, preview and edit box together.
 * RunCreateNewSet chains the two dialogs and then NewSet, and stops at the first step that does
 * not go on.
 */
#include "symbols/forms/new_set_forms.h"

#include <algorithm>

#include "platform/gdi/canvas.h"
#include "symbols/set/set_model.h"

namespace kvrsym {

// Null until created elsewhere; each Run function below reports nothing chosen while its dialog
// pointer is null.
TGetNewSet* GetNewSet = nullptr;
TNewImg* NewImg = nullptr;

namespace {
using vcl::Class;
constexpr gdi::Color olive = gdi::rgb(128, 128, 0);

// Left-pads a number with zeros to three digits, so 7 gives "007"; numbers of three or more digits
// come back unchanged.
std::string pad3(int v) {
  std::string s = std::to_string(v);
  return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}
}  // namespace

const vcl::Layout GetNewSet_layout{
    "GetNewSet",
    "New Symbol Set",
    209,
    106,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"Button1",
      Class::TButton,
      "",
      {30, 8, 150, 25},
      "Create a New Set",
      "",
      {.style = wfc::default_button}},
     {"Button2", Class::TButton, "", {30, 40, 150, 25}, "Copy an Existing Set", "", {}},
     {"Button3",
      Class::TButton,
      "",
      {30, 72, 150, 25},
      "Cancel",
      "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// Button1 and Button2 set Choice and close with mrOk; Button3 closes through the mrCancel its
// layout gives it and only clears Choice.
TGetNewSet::TGetNewSet() : vcl::TForm(GetNewSet_layout) {
  Button1.OnClick = [this] {
    Choice = 1;
    SetModalResult(vcl::mrOk);
  };
  Button2.OnClick = [this] {
    Choice = 2;
    SetModalResult(vcl::mrOk);
  };
  Button3.OnClick = [this] { Choice = 0; };
}

const vcl::Layout NewImg_layout{
    "NewImg",
    "Create New Image Set",
    505,
    425,
    vcl::BorderStyle::bsDialog,
    vcl::Position::poScreenCenter,
    "8.Arial",
    0,
    0,
    {{"StyleBox", Class::TGroupBox, "", {8, 8, 160, 70}, "Map Style", "", {}},
     {"RlHxBtn", Class::TRadioButton, "StyleBox", {10, 20, 140, 18}, "Real Hex", "", {}},
     {"GrdBtn", Class::TRadioButton, "StyleBox", {10, 44, 140, 18}, "Grid", "", {}},
     {"OriBox", Class::TGroupBox, "", {8, 86, 160, 70}, "Real Hex Orientation", "", {}},
     {"VertBtn", Class::TRadioButton, "OriBox", {10, 20, 140, 18}, "Vertical", "", {.style = wfc::disabled}},
     {"HorzBtn",
      Class::TRadioButton,
      "OriBox",
      {10, 44, 140, 18},
      "Horizontal",
      "",
      {.style = wfc::disabled}},
     {"GroupBox3", Class::TGroupBox, "", {176, 8, 321, 148}, "Hex Size", "", {}},
     {"SpinZ1", Class::TSpinButton, "GroupBox3", {8, 22, 20, 30}, "", "", {}},
     {"Lbl1", Class::TLabel, "GroupBox3", {34, 22, 80, 16}, "Zoom Level 1", "", {}},
     {"Z1EB", Class::TEdit, "GroupBox3", {34, 38, 40, 21}, "", "", {.style = wfc::limit(3)}},
     {"Count1", Class::TLabel, "GroupBox3", {120, 40, 190, 16}, "", "", {}},
     {"SpinZ2", Class::TSpinButton, "GroupBox3", {8, 64, 20, 30}, "", "", {}},
     {"Lbl2", Class::TLabel, "GroupBox3", {34, 64, 80, 16}, "Zoom Level 2", "", {}},
     {"Z2EB", Class::TEdit, "GroupBox3", {34, 80, 40, 21}, "", "", {.style = wfc::limit(3)}},
     {"Count2", Class::TLabel, "GroupBox3", {120, 82, 190, 16}, "", "", {}},
     {"SpinZ3", Class::TSpinButton, "GroupBox3", {8, 106, 20, 30}, "", "", {}},
     {"Lbl3", Class::TLabel, "GroupBox3", {34, 106, 80, 16}, "Zoom Level 3", "", {}},
     {"Z3EB", Class::TEdit, "GroupBox3", {34, 122, 40, 21}, "", "", {.style = wfc::limit(3)}},
     {"Count3", Class::TLabel, "GroupBox3", {120, 124, 190, 16}, "", "", {}},
     {"GroupBox4", Class::TGroupBox, "", {8, 164, 489, 215}, "Actual Hex Sizes", "", {}},
     {"VwZm1", Class::TPanel, "GroupBox4", {10, 20, 150, 150}, "", "", {}},
     {"Image1", Class::TImage, "VwZm1", {0, 0, 150, 150}, "", "", {}},
     {"VwZm2", Class::TPanel, "GroupBox4", {170, 20, 150, 150}, "", "", {}},
     {"Image2", Class::TImage, "VwZm2", {0, 0, 150, 150}, "", "", {}},
     {"VwZm3", Class::TPanel, "GroupBox4", {330, 20, 150, 150}, "", "", {}},
     {"Image3", Class::TImage, "VwZm3", {0, 0, 150, 150}, "", "", {}},
     {"OKBtn", Class::TButton, "", {330, 390, 75, 25}, "OK", "", {.style = wfc::default_button}},
     {"CancelBtn",
      Class::TButton,
      "",
      {414, 390, 75, 25},
      "Cancel",
      "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

TNewImg::TNewImg() : vcl::TForm(NewImg_layout) {
  for (int l = 0; l < 3; ++l) {
    // Every handler numbers levels from 1, so each lambda passes l + 1.
    SpinZ[l].OnUpClick = [this, l] { SpinUp(l + 1); };
    SpinZ[l].OnDownClick = [this, l] { SpinDown(l + 1); };
    // Entering a box normalises its text as leaving it does, so editing starts from a valid size.
    ZEB[l].OnExit = [this, l] { ZEBExit(l + 1); };
    ZEB[l].OnEnter = [this, l] { ZEBExit(l + 1); };
  }
  RlHxBtn.OnClick = [this] { RlHxBtnClick(); };
  GrdBtn.OnClick = [this] { GrdBtnClick(); };
  VertBtn.OnClick = [this] { VertBtnClick(); };
  HorzBtn.OnClick = [this] { HorzBtnClick(); };
  OKBtn.OnClick = [this] { OKBtnClick(); };
}

void TNewImg::FormActivate() {
  for (vcl::TImage& im : Image) {
    // Each preview first shows a fixed olive square; the Refresh calls below replace it with the
    // level's own picture.
    im.Picture().create(150, 150, 24);
    gdi::Canvas(&im.Picture()).fill_rect(gdi::Rect{15, 15, 135, 135}, olive);
  }
  Step = 1;
  Largest = 120;
  Smallest = 2;
  HexFlag = HexSet;
  Orientation = HexOrient;
  // SettingUp makes the radio-button handlers return at once while this method checks buttons
  // itself, so they cannot overwrite the shape being loaded.
  SettingUp = true;
  VertBtn.SetEnabled(false);
  HorzBtn.SetEnabled(false);
  // An Orientation of 0 from the set model is taken as a vertical real-hex set.
  if (Orientation == 0) {
    Orientation = 1;
    HexFlag = 1;
  }
  if (HexFlag == 1) {
    RlHxBtn.SetChecked(true);
    GrdBtn.SetChecked(false);
    Smallest = 5;
    Step = 5;
    // Real hexes use sizes in steps of 5 from 5 upward: a size of 23 becomes 20 and 3 becomes 5.
    for (int& s : HexSize) s = std::max(5, s / 5 * 5);
    HorzBtn.SetChecked(Orientation != 1);
    VertBtn.SetChecked(Orientation == 1);
    VertBtn.SetEnabled(true);
    HorzBtn.SetEnabled(true);
  } else if (Orientation == 3) {
    GrdBtn.SetChecked(true);
    RlHxBtn.SetChecked(false);
  }
  RlHxBtn.SetEnabled(true);
  GrdBtn.SetEnabled(true);
  for (int l = 1; l <= 3; ++l) Refresh(l);
  SettingUp = false;
}

std::string TNewImg::BuildHexesPerScreen(int level) const {
  // The size is kept at least 1 so the divisions cannot be by zero; with size 20 the caption reads
  // "031 x 017 Hexes per Screen" (635 / 20 and 350 / 20).
  int s = std::max(1, HexSize[level - 1]);
  return pad3(ScreenWidth / s) + " x " + pad3(ScreenHeight / s) + " Hexes per Screen";
}

void TNewImg::BuildView(int level) {
  int s = std::max(1, HexSize[level - 1]);
  gdi::Bitmap b;
  b.create(s, s, 24);
  gdi::Canvas c(&b);
  c.fill_rect(gdi::Rect{0, 0, s, s}, olive);
  // For real hexes the outline from BuildHexOutline is drawn in black, then each corner still
  // olive is flood-filled black, so only the inside of the hex stays olive; for a grid the whole
  // square stays olive.
  if (HexFlag == 1) {
    BuildHexOutline(s, Orientation);
    c.set_pen(gdi::solid_pen(gdi::black));
    for (int i = 0; i < HexOutline.count; ++i) {
      const HexSegment& g = HexOutline.seg[i];
      c.move_to(g.x1, g.y1);
      c.line_to(g.x2, g.y2);
      // LineTo leaves out its end pixel, so it is set here to close each segment.
      c.set_pixel(g.x2, g.y2, gdi::black);
    }
    c.set_brush(gdi::solid_brush(gdi::black));
    for (auto [x, y] : {std::pair{0, 0}, {s - 1, s - 1}, {0, s - 1}, {s - 1, 0}})
      if (b.pixel(x, y) == olive) c.flood_fill(x, y, olive, gdi::FloodFill::surface);
  }
  // The picture at its actual size, centred in its 150 x 150 panel.
  vcl::TImage& im = Image[level - 1];
  gdi::Bitmap view;
  view.create(150, 150, 24);
  gdi::Canvas v(&view);
  v.fill_rect(gdi::Rect{0, 0, 150, 150}, gdi::rgb(240, 240, 240));
  // The offset (150 - s) / 2 centres the picture in its panel: 15 for a size of 120, 62 for 25.
  v.bit_blt((150 - s) / 2, (150 - s) / 2, s, s, b, 0, 0, gdi::srccopy);
  im.SetPicture(view);
  im.Invalidate();
}

void TNewImg::Refresh(int level) {
  Count[level - 1].SetCaption(BuildHexesPerScreen(level));
  BuildView(level);
  // The box is written last, so a typed value is shown back as it was clamped and rounded.
  ZEB[level - 1].SetText(std::to_string(HexSize[level - 1]));
}

void TNewImg::SpinUp(int level) {
  int& s = HexSize[level - 1];
  // A size at or past Largest stays put; otherwise one Step is added, capped at Largest, so 118
  // goes to 120 in grid mode.
  if (s >= Largest) return;
  s = std::min(Largest, s + Step);
  Refresh(level);
}

void TNewImg::SpinDown(int level) {
  int& s = HexSize[level - 1];
  // The mirror of SpinUp: one Step down, never below Smallest (5 for real hexes, 2 for a grid).
  if (s <= Smallest) return;
  s = std::max(Smallest, s - Step);
  Refresh(level);
}

void TNewImg::ZEBExit(int level) {
  std::string t = ZEB[level - 1].Text();
  // Text that is empty or holds anything but digits counts as 0 and so becomes the least size.
  bool digits = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  int v = digits ? std::stoi(t) : 0;
  int& s = HexSize[level - 1];
  // Typed sizes are clamped to 5..120, even for a grid whose spin buttons go down to 2; real hexes
  // also round down to a multiple of 5, so 47 becomes 45.
  s = v < 5 ? 5 : v > 120 ? 120 : (HexFlag == 1 ? v / 5 * 5 : v);
  Refresh(level);
}

void TNewImg::RlHxBtnClick() {
  if (SettingUp) return;
  RlHxBtn.SetChecked(true);
  GrdBtn.SetChecked(false);
  VertBtn.SetEnabled(true);
  HorzBtn.SetEnabled(true);
  VertBtn.SetChecked(true);
  HorzBtn.SetChecked(false);
  // Switching to real hexes starts at vertical and rounds every level's size as FormActivate does.
  Orientation = 1;
  HexFlag = 1;
  Smallest = 5;
  Step = 5;
  for (int& s : HexSize) s = std::max(5, s / 5 * 5);
  for (int l = 1; l <= 3; ++l) Refresh(l);
}

void TNewImg::GrdBtnClick() {
  if (SettingUp) return;
  GrdBtn.SetChecked(true);
  RlHxBtn.SetChecked(false);
  VertBtn.SetEnabled(false);
  HorzBtn.SetEnabled(false);
  VertBtn.SetChecked(false);
  HexFlag = 0;
  Smallest = 2;
  Step = 1;
  // A grid keeps its sizes as they are; Orientation 3 is what FormActivate checks to select the
  // grid button.
  Orientation = 3;
  for (int l = 1; l <= 3; ++l) Refresh(l);
}

void TNewImg::VertBtnClick() {
  if (SettingUp) return;
  VertBtn.SetChecked(true);
  HorzBtn.SetChecked(false);
  Orientation = 1;
  // Orientation changes only the outline, not the hex counts, so only the previews are rebuilt.
  for (int l = 1; l <= 3; ++l) BuildView(l);
}

void TNewImg::HorzBtnClick() {
  if (SettingUp) return;
  HorzBtn.SetChecked(true);
  VertBtn.SetChecked(false);
  Orientation = 2;
  for (int l = 1; l <= 3; ++l) BuildView(l);
}

void TNewImg::OKBtnClick() {
  // HexSize already holds the chosen sizes; only the style and orientation are written back here.
  HexSet = HexFlag;
  HexOrient = Orientation;
  SetModalResult(vcl::mrOk);
}

int RunGetNewSet() {
  if (!GetNewSet) return 0;
  // Choice is cleared first, so a dialog closed without any button reports 0.
  GetNewSet->Choice = 0;
  GetNewSet->ShowModal();
  return GetNewSet->Choice;
}

bool RunNewImg() {
  return NewImg && NewImg->ShowModal() == vcl::mrOk;
}

int RunCreateNewSet() {
  int choice = RunGetNewSet();
  // A cancel (0) or a copy request (2) is returned unchanged; only a new set goes on to TNewImg.
  if (choice != 1) return choice;
  if (!RunNewImg()) return 0;
  // A NewSet that returns false is reported as 0, the same as a cancel.
  return NewSet() ? 1 : 0;
}

void free_new_set_forms() {
  // Forgets both dialogs; from then on the Run functions return 0 or false.
  GetNewSet = nullptr;
  NewImg = nullptr;
}

}  // namespace kvrsym
