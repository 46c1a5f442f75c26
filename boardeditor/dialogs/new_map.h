#pragma once
// "Create a New Map/Board": an empty board on a symbol set the user picks, or on a scanned map through the
// background board utility kvrbase and the hand-over file it leaves.

#include <string>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

extern const vcl::Layout NewMap_layout;

class TNewMap : public vcl::TForm {
 public:
  TNewMap();

  vcl::TGroupBox GroupBox1{*this, "GroupBox1"};
  vcl::TLabel SSet{*this, "SSet"};
  vcl::TLabel OriLbl{*this, "OriLbl"};
  vcl::TButton GetSet{*this, "GetSet"};
  vcl::TRadioButton VHex{*this, "VHex"};
  vcl::TRadioButton HHex{*this, "HHex"};
  vcl::TRadioButton GHex{*this, "GHex"};
  vcl::TRadioButton GHexC{*this, "GHexC"};
  vcl::TRadioButton GHexR{*this, "GHexR"};
  vcl::TRadioButton AHex{*this, "AHex"};
  vcl::TGroupBox GroupBox2{*this, "GroupBox2"};
  vcl::TLabel MpRw{*this, "MpRw"};
  vcl::TLabel MpCl{*this, "MpCl"};
  vcl::TLabel TotHex{*this, "TotHex"};
  vcl::TSpinButton RowUpDn{*this, "RowUpDn"};
  vcl::TSpinButton ColUpDn{*this, "ColUpDn"};
  vcl::TButton Cancel{*this, "Cancel"};
  vcl::TButton OK{*this, "OK"};
  vcl::TButton Digital{*this, "Digital"};

  void GetSetClick();
  void RowUpDnClick(bool up);
  void ColUpDnClick(bool up);
  void OKClick();
  void DigitalClick();

  int rows = 0;
  int cols = 0;

 protected:
  void FormActivate() override;

 private:
  // The three header bytes after the version byte; false (with the box for a version-1 set) when the set
  // cannot be taken.
  bool CheckHeader(const std::string& path);
  void ShowSize();
  void SetRadios(bool from_scan);
  // The board on the chosen set: steps shared by OK and the scanned map. False when it was not made.
  bool CreateBoard();
  int orientation_ = 0;
  int hex_set_ = 0;
  int converted_ = 0;
};

// The set path the dialog offers again (kept while the program runs).
extern std::string new_map_set_path;

// Entry: shows the dialog modally (made on first use); the modal result, 1 when a board was made.
int ShowNewMap();
// The dialog once made (tests look at it); null before.
TNewMap* NewMapForm();
// The dialog gone and its kept path cleared, as the program starts.
void reset_new_map_state();

}  // namespace kvrmap
