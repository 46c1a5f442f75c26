#pragma once
// The scanned base maps under a board: loading their bitmaps (looking for moved files and asking for
// missing ones) and adjusting their positions as numbers.

#include <string>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

extern const vcl::Layout KVRLdBaseBmps_layout;
extern const vcl::Layout AdjustBaseMapsForm_layout;

class TKVRLdBaseBmps : public vcl::TForm {
 public:
  TKVRLdBaseBmps() : vcl::TForm(KVRLdBaseBmps_layout) {}
  vcl::TProgressBar pbar{*this, "pbar"};
  int position = 0;
};

// Loads the three bitmaps of every entry of base_maps. A file not where its entry says is looked for in the
// folder found before, beside the board, in the current folder, then asked for; an entry found elsewhere is
// renamed there, and the board's ".SML" is written again when anything was found elsewhere. `progress`
// (may be null) shows the caption and the bar. False when the ".SML" could not be written.
// `written_to`, for scans just handed over by the background board utility: the folder it wrote their
// bitmaps to, looked in before the entry's own folder (bitmaps of an earlier run may still lie beside the
// scans), and where a question starts when the board has no folder yet.
bool LoadBaseBitmaps(TKVRLdBaseBmps* progress, const std::string& written_to = {});

class TAdjustBaseMapsForm : public vcl::TForm {
 public:
  TAdjustBaseMapsForm();
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TStringGrid Grid{*this, "Grid"};
  vcl::TButton OK{*this, "OK"};
  vcl::TButton Cancel{*this, "Cancel"};
  void OKClick();
  // OK stored the positions in this showing.
  bool stored = false;

 protected:
  void FormShow() override;
};

// Entry points for the main window's table of forms.
// "Loading Base Bitmaps": shown while the bitmaps load, then closed; the result of LoadBaseBitmaps.
bool ShowLoadBaseBitmaps(vcl::TForm* owner, const std::string& written_to = {});
// "Adjust Base Map Positions": 2 when the positions were stored (the board is to be redrawn), 1 for Cancel
// and when the board has no base maps (nothing is shown).
int ShowAdjustBaseMaps();
void reset_base_map_forms();

}  // namespace kvrmap
