/*
 * Holds the save question, the symbol-name prompt, the kind chooser, the about box and the
 * first-generation notice, each built from a fixed layout and reached through a global pointer
 * that stays null until the form is created. TGetUsr builds its text from PromptMode and the set
 * and symbol globals when it activates, so a caller sets PromptMode before calling Ask. TGetTxt
 * reads and writes NewSymName, and on a name already in use it asks through GetUsr with PromptMode
 * 3, so GetUsr must exist by then. TGetChoice turns its buttons' results into kinds.
 */
#include "symbols/forms/prompts.h"

#include <cstring>

#include "platform/base/system_path.h"
#include "platform/gdi/canvas.h"
#include "symbols/forms/main_form.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

TGetUsr* GetUsr = nullptr;
TGetTxt* GetTxt = nullptr;
TGetChoice* GetChoice = nullptr;
TAboutKVR* AboutKVR = nullptr;
TSetCnv* SetCnv = nullptr;

namespace {

using vcl::Class;

// Each button closes the dialog with its modal_result; Ask turns these into 1, 2 or 3.
const vcl::Layout GetUsr_layout{
    "GetUsr", "Save Changes?", 330, 80, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"Label1", Class::TLabel, "", {10, 10, 310, 20}, "", "", {}},
     {"YesBtn", Class::TButton, "", {30, 44, 75, 25}, "Yes", "", {.style = wfc::default_button, .modal_result = vcl::mrYes}},
     {"NoBtn", Class::TButton, "", {127, 44, 75, 25}, "No", "", {.modal_result = vcl::mrNo}},
     {"CancelBtn", Class::TButton, "", {224, 44, 75, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// The edit takes at most 24 characters, and OK has no modal result of its own, so the dialog
// closes on OK only when OKBtnClick sets one.
const vcl::Layout GetTxt_layout{
    "GetTxt", "Enter Symbol Name:", 250, 80, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0,
    0,
    {{"Edit1", Class::TEdit, "", {10, 10, 230, 21}, "", "", {.style = wfc::limit(24)}},
     {"OKBtn", Class::TButton, "", {40, 44, 75, 25}, "OK", "", {.style = wfc::default_button}},
     {"CancelBtn", Class::TButton, "", {135, 44, 75, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// TerBtn and UnitBtn close with 1 and 6, which Choose maps to kinds 1 and 2.
const vcl::Layout GetChoice_layout{
    "GetChoice", "Edit/Create Symbols", 300, 80, vcl::BorderStyle::bsNone, vcl::Position::poScreenCenter, "8.Arial",
    0, 0,
    {{"Label1", Class::TLabel, "", {10, 8, 280, 18}, "Edit/Create Symbols", "8.Arial.Bold", {}},
     {"TerBtn", Class::TButton, "", {10, 40, 116, 25}, "Map/Board Symbols", "", {.modal_result = 1}},
     {"UnitBtn", Class::TButton, "", {132, 40, 88, 25}, "Game Pieces", "", {.modal_result = 6}},
     {"CancelBtn", Class::TButton, "", {226, 40, 64, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

const vcl::Layout AboutKVR_layout{
    "AboutKVR", "About KVR 2 Symbol Editor", 409, 257, vcl::BorderStyle::bsNone, vcl::Position::poScreenCenter,
    "8.Arial", 0, 0,
    {{"Image1", Class::TImage, "", {10, 10, 160, 160}, "", "", {.style = wfc::scaled}},
     {"PicLbl", Class::TLabel, "", {10, 174, 160, 18}, "", "", {}},
     {"Label1", Class::TLabel, "", {180, 10, 220, 20}, "", "10.Arial.Bold", {}},
     {"Label2", Class::TLabel, "", {180, 32, 220, 16}, "", "", {}},
     {"Label3", Class::TLabel, "", {180, 52, 220, 16}, "", "", {}},
     {"Label4", Class::TLabel, "", {180, 72, 220, 16}, "", "", {}},
     {"Label5", Class::TLabel, "", {180, 100, 220, 16}, "", "", {}},
     {"Label6", Class::TLabel, "", {180, 118, 220, 16}, "", "", {}},
     {"Label7", Class::TLabel, "", {180, 136, 220, 16}, "", "", {}},
     {"Label8", Class::TLabel, "", {180, 154, 220, 16}, "", "", {}},
     {"Label9", Class::TLabel, "", {180, 172, 220, 16}, "", "", {}},
     {"OKBtn", Class::TButton, "", {167, 220, 75, 25}, "OK", "",
      {.style = wfc::default_button | wfc::cancel_button, .modal_result = vcl::mrOk}}}};

const vcl::Layout SetCnv_layout{
    "SetCnv", "Set Conversion...", 353, 65, vcl::BorderStyle::bsDialog, vcl::Position::poScreenCenter, "8.Arial", 0, 0,
    {{"Panel1", Class::TPanel, "", {0, 0, 353, 65}, "", "", {.color = gdi::rgb(192, 192, 192), .has_color = true}},
     {"Label1", Class::TLabel, "", {8, 4, 340, 16}, "This set appears to be in KVR 1 Format.", "", {}},
     {"Label2", Class::TLabel, "", {8, 20, 340, 16}, "Please convert this set using the KVR 2 Play Game program.", "",
      {}},
     {"Button1", Class::TButton, "", {141, 39, 70, 22}, "Exit", "",
      {.style = wfc::default_button | wfc::cancel_button, .modal_result = vcl::mrCancel}}}};

// Returns the name of the symbol in edit, or an empty string when SymKind or SymIndex is out of
// range; strnlen bounds the read by the field's size, so a name filling every byte with no
// terminator still reads in full.
std::string EditedSymbolName() {
  if (SymKind < 1 || SymKind > 2 || SymIndex < 1 || SymIndex > SymCount(SymKind)) return "";
  const symbol_struct& s = SymTable(SymKind)[static_cast<std::size_t>(SymIndex - 1)];
  return std::string(s.name, strnlen(s.name, sizeof s.name));
}

}  // namespace

TGetUsr::TGetUsr() : vcl::TForm(GetUsr_layout) {}

void TGetUsr::FormActivate() {
  std::string caption, text;
  // A new set is tested before the plain mode 1 because it has no set name to show; any mode other
  // than 1 or 2 gets the name-exists text.
  if (PromptMode == 1 && IsNewSet) {
    caption = text = "Save NEW symbol set?";
  } else if (PromptMode == 1) {
    caption = "Save symbol set?";
    text = "Save changes to symbol set " + wfc::shown_path(SetName) + "?";
  } else if (PromptMode == 2) {
    caption = "Save symbol?";
    text = "Save changes to symbol " + EditedSymbolName() + "?";
  } else {
    caption = "Symbol name already exists.";
    text = "That symbol name already exists, use it anyway? ";
  }
  SetCaption(caption);
  Label1.SetCaption(text);
}

int TGetUsr::Ask() {
  const int r = ShowModal();
  // The close box is Cancel, never No: a question left unanswered must not drop changes.
  return r == vcl::mrYes ? 1 : r == vcl::mrNo ? 2 : 3;
}

TGetTxt::TGetTxt() : vcl::TForm(GetTxt_layout) {
  OKBtn.OnClick = [this] { OKBtnClick(); };
  // Callers read the empty NewSymName as no name given.
  CancelBtn.OnClick = [] { NewSymName.clear(); };
}

void TGetTxt::FormActivate() {
  SetCaption("Enter Symbol Name:");
  Edit1.SetText(NewSymName);
  Edit1.SetFocus();
}

void TGetTxt::OKBtnClick() {
  const std::string text = Edit1.Text();
  // An empty name leaves the dialog open with no modal result set.
  if (text.empty()) return;
  NewSymName = text;
  // A name is looked for among the symbols of the kind being named.
  const int kind = SymKind == 1 ? 1 : 2;
  bool exists = false;
  for (int i = 0; i < SymCount(kind) && !exists; ++i) {
    const symbol_struct& s = SymTable(kind)[static_cast<std::size_t>(i)];
    exists = std::string(s.name, strnlen(s.name, sizeof s.name)) == text;
  }
  // A duplicate name is accepted only on Yes; No or Cancel leave the prompt open, with the typed
  // name already kept in NewSymName.
  if (exists) {
    PromptMode = 3;
    if (GetUsr->Ask() != 1) return;
  }
  SetModalResult(vcl::mrOk);
}

TGetChoice::TGetChoice() : vcl::TForm(GetChoice_layout) {}

int TGetChoice::Choose() {
  const int r = ShowModal();
  // Every other result, the Cancel button and the close box included, gives -1.
  return r == 1 ? 1 : r == 6 ? 2 : -1;
}

// A which of 0 gives the day colours; any other value gives the night ones.
gdi::Bitmap AboutPicture(int which) {
  // A hex of terrain with a piece on it, by day or by night.
  gdi::Canvas c;
  c.create(160, 160, 24);
  c.fill_rect({0, 0, 160, 160}, which == 0 ? gdi::rgb(150, 200, 240) : gdi::rgb(20, 30, 70));
  c.set_pen(gdi::solid_pen(gdi::rgb(40, 40, 40)));
  c.set_brush(gdi::solid_brush(which == 0 ? gdi::rgb(110, 170, 80) : gdi::rgb(50, 90, 50)));
  // The six points make a hexagon centred at (80, 80), 120 pixels wide (20 to 140) and 104 tall
  // (28 to 132); the piece drawn next is a 36-pixel square on the same centre.
  c.polygon({{20, 80}, {50, 28}, {110, 28}, {140, 80}, {110, 132}, {50, 132}});
  c.set_brush(gdi::solid_brush(gdi::rgb(200, 60, 40)));
  c.rectangle({62, 62, 98, 98});
  return c.bitmap()->clone();
}

TAboutKVR::TAboutKVR() : vcl::TForm(AboutKVR_layout) {
  // 1 - picture_ toggles between 0 and 1, so each click shows the other picture.
  Image1.OnClick = [this] { ShowPicture(1 - picture_); };
}

void TAboutKVR::ShowPicture(int which) {
  picture_ = which;
  Image1.SetPicture(AboutPicture(which));
  Image1.Invalidate();
  PicLbl.SetCaption(which == 0 ? "A hex by day" : "The same hex by night");
}

void TAboutKVR::FormActivate() {
  Label1.SetCaption("KVR 2 (Symbol Editor)");
  Label2.SetCaption("Version 0.9");
  Label3.SetCaption("The symbol editor of KVR 2, the");
  Label4.SetCaption("suite for playing board wargames.");
  Label5.SetCaption("It draws the terrain symbols and");
  Label6.SetCaption("game pieces of a symbol set at");
  Label7.SetCaption("three zoom levels.");
  Label8.SetCaption("The Help menu's Index and Manual");
  Label9.SetCaption("describe every command.");
  // The day picture is shown unless RandRange returns 96 or more.
  ShowPicture(RandRange(1, 100) < 96 ? 0 : 1);
}

TSetCnv::TSetCnv() : vcl::TForm(SetCnv_layout) {}

}  // namespace kvrsym
