// The terrain symbol picker: beside the board while placing, or modal to choose one symbol.
#include <memory>

#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/dialogs/dialog_support.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/dialogs/forms_access.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/message_box.h"

namespace kvrmap {
namespace {

// Only Button3 (Clear) differs from a plain OK: it carries mrOk as well, so a modal pick ended by
// Clear reports success.
const vcl::Layout SelectTer_layout{
    "SelectTer", "Map/Board Symbols", 290, 262, vcl::BorderStyle::bsDialog, vcl::Position::poDesigned,
    "8.MS Sans Serif", 700, 80,
    {{"TerList", vcl::Class::TStringGrid, "", {8, 8, 140, 214}, "", "", {.columns = 1, .col_width = 120}},
     {"SymPan", vcl::Class::TPanel, "", {156, 8, 126, 150}, "", "", {}},
     {"Image1", vcl::Class::TImage, "SymPan", {5, 5, 116, 112}, "", "", {.style = wfc::scaled}},
     {"SymNamPan", vcl::Class::TLabel, "SymPan", {5, 124, 116, 18}, "", "", {.style = wfc::sunken}},
     {"Primary", vcl::Class::TRadioButton, "", {160, 168, 110, 17}, "Primary", "", {}},
     {"Secondary", vcl::Class::TRadioButton, "", {160, 190, 110, 17}, "Secondary", "", {}},
     {"Button1", vcl::Class::TButton, "", {8, 230, 75, 25}, "OK", "",
      {.style = wfc::default_button, .modal_result = vcl::mrOk}},
     {"Button2", vcl::Class::TButton, "", {107, 230, 75, 25}, "Cancel", "",
      {.style = wfc::cancel_button, .modal_result = vcl::mrCancel}},
     {"Button3", vcl::Class::TButton, "", {206, 230, 75, 25}, "Clear", "", {.modal_result = vcl::mrOk}}}};

// One window with two uses, chosen through purpose: 0 places symbols beside the board with the
// Primary/Secondary radios, and any other value chooses one symbol modally with OK, Cancel and
// Clear. A row click writes current_symbol at once in both uses.
class TSelectTer : public vcl::TForm {
 public:
  TSelectTer() : vcl::TForm(SelectTer_layout) {
    TerList.OnClick = [this] { TerListClick(); };
    // Clear leaves current_symbol at no_hex, and the modal result mrOk from the layout closes the
    // window as OK.
    Button3.OnClick = [] { current_symbol = no_hex; };
    Primary.OnClick = [this] { SetMode(1); };
    Secondary.OnClick = [this] { SetMode(2); };
    SetFormStyle(vcl::TFormStyle::fsStayOnTop);
  }
  vcl::TStringGrid TerList{*this, "TerList"};
  vcl::TPanel SymPan{*this, "SymPan"};
  vcl::TImage Image1{*this, "Image1"};
  vcl::TLabel SymNamPan{*this, "SymNamPan"};
  vcl::TRadioButton Primary{*this, "Primary"};
  vcl::TRadioButton Secondary{*this, "Secondary"};
  vcl::TButton Button1{*this, "Button1"};
  vcl::TButton Button2{*this, "Button2"};
  vcl::TButton Button3{*this, "Button3"};
  int purpose = 0;

 protected:
  void FormShow() override;

 private:
  // A radio click switches the running tool between edit_mode 1 (primary) and 2 (secondary)
  // without closing the picker, and retitles the window and status line to match.
  void SetMode(int mode) {
    edit_mode = mode;
    SetCaption(mode == 1 ? "Place Terrain as Primary" : "Place Terrain as Secondary");
    ShowStatusLine(mode == 1 ? "Click Hex to Place Primary Terrain" : "Click Hex to Place Secondary Terrain");
  }
  void TerListClick();
  void Preview(int symbol);
  int selected_row_ = 0;
  gdi::Bitmap preview_;
};

// The symbol of a display-order row; an entry naming no symbol of the set gives none.
int SymbolOfRow(int row) {
  if (row < 0 || row >= static_cast<int>(symbol_order.size())) return no_hex;
  // symbol_order holds symbol numbers counted from 1: an entry of 5 gives symbol 4, an entry of 0
  // gives -1 and so no_hex, as does any number past terrain_sym_count or the end of hex_sym_dat.
  const int s = symbol_order[row] - 1;
  return s >= 0 && s < terrain_sym_count && s < static_cast<int>(hex_sym_dat.size()) ? s : no_hex;
}

void TSelectTer::FormShow() {
  const bool placing = purpose == 0;
  for (vcl::TButton* b : {&Button1, &Button2, &Button3}) {
    b->SetEnabled(!placing);
    b->SetVisible(!placing);
  }
  Primary.SetEnabled(placing);
  Primary.SetVisible(placing);
  Secondary.SetEnabled(placing);
  Secondary.SetVisible(placing);
  if (placing) {
    // Any edit_mode other than 1 or 2 is reported and replaced, so the radios below match a real
    // placing mode.
    if (edit_mode != 1 && edit_mode != 2) {
      wfc::message_box("Warning: Flag out of bounds", "The 'OpMode' flag is out of bounds, will set to default.",
                       wfc::Icon::exclamation);
      edit_mode = 1;  // the default the message promises: primary terrain
    }
    Primary.SetChecked(edit_mode == 1);
    Secondary.SetChecked(edit_mode != 1);
    SetCaption(edit_mode == 1 ? "Place Terrain as Primary" : "Place Terrain as Secondary");
  } else {
    SetCaption("Map/Board Symbols");
  }
  const int rows = std::min<int>(terrain_sym_count, static_cast<int>(symbol_order.size()));
  // The last row whose entry equals current_symbol + 1 is selected; with no match, as when
  // current_symbol is no_hex, row 0 is.
  selected_row_ = 0;
  for (int r = 0; r < rows; ++r)
    if (symbol_order[r] == current_symbol + 1) selected_row_ = r;
  // The grid keeps at least one row; with no symbols it holds one blank cell and nothing is
  // previewed.
  TerList.SetRowCount(std::max(rows, 1));
  if (rows == 0) TerList.SetCell(0, 0, "");
  for (int r = 0; r < rows; ++r) TerList.SetCell(0, r, TerrainName(SymbolOfRow(r)));
  // The preview is a square as wide as index 2 of terrain_cell_width, the same index of strips
  // Preview copies from, and at least 1 pixel so the bitmap can be made.
  const int w = std::max(terrain_cell_width[2], 1);
  preview_ = gdi::Bitmap();
  preview_.create(w, w, 24);
  if (rows > 0) {
    TerList.SetRow(selected_row_);
    Preview(SymbolOfRow(selected_row_));
  }
}

void TSelectTer::TerListClick() {
  const int r = TerList.Row();
  // A negative row means none is selected; current_symbol is left as it was.
  if (r < 0) return;
  selected_row_ = r;
  current_symbol = SymbolOfRow(r);
  Preview(current_symbol);
}

// Paints the symbol on a grey square: a masked symbol of an unconverted set is drawn by AND with
// its mask strip, then OR with its terrain strip; any other symbol is copied whole. A symbol
// outside hex_sym_dat leaves the grey square with only the name.
void TSelectTer::Preview(int s) {
  SymNamPan.SetCaption(TerrainName(s));
  gdi::Canvas c(&preview_);
  const int w = preview_.width();
  c.fill_rect(gdi::Rect{0, 0, w, w}, gdi::rgb(192, 192, 192));
  if (s >= 0 && s < static_cast<int>(hex_sym_dat.size())) {
    const auto& sym = hex_sym_dat[s];
    const int v = sym.value;
    if (!converted_set && v >= 1 && v - 1 < static_cast<int>(mask_sym_dat.size())) {
      const auto& m = mask_sym_dat[v - 1];
      c.bit_blt(0, 0, w, w, mask_strips[2], m.left[2], m.top[2], gdi::srcand);
      c.bit_blt(0, 0, w, w, terrain_strips[2], sym.left[2], sym.top[2], gdi::srcpaint);
    } else {
      c.bit_blt(0, 0, w, w, terrain_strips[2], sym.left[2], sym.top[2], gdi::srccopy);
    }
  }
  Image1.SetPicture(preview_);
  Image1.SetStretch(true);
  Image1.Invalidate();
}

// Made on first show and kept, hidden or shown, until ResetSelectTer destroys it.
std::unique_ptr<TSelectTer> picker;

}  // namespace

vcl::TForm* SelectTerForm() { return picker.get(); }

const gdi::Bitmap& SelectTerPreview() {
  static const gdi::Bitmap none;
  // Before the picker exists this gives an empty bitmap that lives for the whole run.
  return picker ? picker->Image1.Picture() : none;
}

bool ShowSelectTer(int purpose) {
  if (!picker) picker = std::make_unique<TSelectTer>();
  // A modal request first hides a picker already shown beside the board.
  if (picker->Visible() && purpose != 0) picker->Hide();
  picker->purpose = purpose;
  if (purpose == 0) {
    // Beside the board, above it, while the user clicks hexes in the main window.
    if (!picker->Visible() && picker->Create()) PlaceBesideMainWindow(*picker);
    picker->Show();
    return true;
  }
  // True only for a modal result of mrOk, which OK and Clear both give.
  return picker->ShowModal() == vcl::mrOk;
}

void CloseSelectTer() {
  if (picker && picker->Visible()) picker->Hide();
}

void ResetSelectTer() { picker.reset(); }

}  // namespace kvrmap
