#pragma once
// The main window of the symbol editor, TForm1: one set open at a time and one symbol of it in edit. Its
// menus open, create, copy, save and remove sets, remember the last five, open the symbol list for either
// kind, start the set-wide tools and the help. The left half is the magnified grid, the right half the
// palette, the tools, the actual-size preview and the buttons under it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/system_path.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace kvrsym {

// The help covers the whole suite; the symbol editor's own section of both pages.
constexpr const char* help_section = "symedit";

extern const vcl::Layout Form1_layout;
extern const std::vector<vcl::MenuRow> Form1_menu;

// Window state shared with the prompts and the symbol list.
extern bool SetLoaded;      // a set was opened or created since start-up
extern bool IsNewSet;       // the open set is "new.set" (NewSetPath), not yet saved under a name
extern int PromptMode;      // the save question: 1 the set, 2 the symbol, 3 the name exists
extern bool NewSymRequest;  // "New" was pressed; the symbol list starts a new symbol
extern std::array<std::string, 5> RecentSets;  // entry 0 the newest
extern int RecentCount;
extern int ScreenDepth;
extern int ZoomLevel;  // 0 while no symbol is in edit
extern int CellSize;   // grid pixels per picture pixel, at least 1
extern gdi::Bitmap ScratchBmp;
extern gdi::Color PrimaryColor, SecondaryColor;

// The editing grid's state.
extern gdi::Bitmap WorkImage;  // the picture of the level in edit; every tool draws here
extern gdi::Canvas WorkCanvas;  // draws on WorkImage in the drawing style (SetDrawStyle)
extern int ImgWidth, ImgHeight;
extern int DrawMode, PrevMode;  // 1 Draw ... 8 AirBrush; 21 Select Region, 22 Paste Region
extern gdi::Color LineColor;    // end pixel of lines, airbrush dots
extern bool MouseIsDown;
extern int DragStartX, DragStartY;  // cell of the last button-down
extern bool CellGridOn;
extern std::array<bool, 3> AutoExpand;  // game-piece levels still to be filled from the level below
extern int AirbrushSize, AirbrushFlow;  // 1 to 10
extern gdi::Bitmap GridOverlay;         // 1-bit, DrwGrd's size: white, with black cell lines while CellGridOn
extern std::array<gdi::Bitmap, 5> UndoSlots;
extern std::array<int, 5> UndoOrder;  // slot numbers 1 to 5, newest first
extern std::array<int, 4> LastShape;  // arguments of the last SetPixels that drew

// Grid pixels per picture pixel for a picture of that size: the most that keeps the grid within 360 x 360,
// at most 72, and at least 1 (a picture wider or higher than 360 is shown at 1, larger than the grid area).
int GridCellSize(int width, int height);

// Image regions and the clipboard.
extern gdi::Bitmap RegionBmp;
extern bool PasteAvailable;

// Colours.
extern bool GlobalSwapPending;
extern bool BoxGuard;  // off while code changes the "X-Image" box

// The recent-sets file "sym.lst": a count byte, then each path whole, followed by a NUL. A name runs to its
// NUL, or to the system's limit on a path when none comes within it.
constexpr std::size_t SymListNameLimit = wfc::max_path_bytes;
std::vector<std::uint8_t> EncodeSymList(const std::vector<std::string>& paths);
// At most five names; a count above the names present reads the names present.
std::vector<std::string> DecodeSymList(const std::vector<std::uint8_t>& bytes);

// The suffixes of the files of a set beside its ".set", in the order they are copied and removed.
extern const std::array<const char*, 10> SetFileSuffixes;
// Whether `path` names one of the open set's files (its set file, a strip or its order file, there or not
// yet), however its letters are spelt.
bool IsOpenSetFile(const std::string& path);
// The open set's files, there or not yet: what no command but the set's own save may write.
std::vector<std::string> OpenSetFiles();

class TForm1 : public vcl::TForm {
 public:
  TForm1();

  // Controls.
  vcl::TPanel GrdBox{*this, "GrdBox"};
  vcl::TImage DrwGrd{*this, "DrwGrd"};
  vcl::TPanel CelPan{*this, "CelPan"};
  vcl::TLabel CelLbl{*this, "CelLbl"};
  vcl::TLabel CoOrd{*this, "CoOrd"};
  vcl::TLabel ModeCap{*this, "ModeCap"};
  vcl::TLabel ModeLbl{*this, "ModeLbl"};
  vcl::TLabel ZmLv{*this, "ZmLv"};
  vcl::TDrawGrid ColorGrid{*this, "ColorGrid"};
  vcl::TPanel PCBox{*this, "PCBox"};
  vcl::TPanel SCBox{*this, "SCBox"};
  vcl::TPanel Panel3{*this, "Panel3"};
  vcl::TButton SpeedButton1{*this, "SpeedButton1"};
  vcl::TButton UndoBtn{*this, "UndoBtn"};
  vcl::TSpeedButton SetDrwMde{*this, "SetDrwMde"};
  vcl::TSpeedButton SetGrbClr{*this, "SetGrbClr"};
  vcl::TSpeedButton SldRct{*this, "SldRct"};
  vcl::TSpeedButton Ellipse{*this, "Ellipse"};
  vcl::TSpeedButton SetLine{*this, "SetLine"};
  vcl::TSpeedButton FillReg{*this, "FillReg"};
  vcl::TSpeedButton SwitchClr{*this, "SwitchClr"};
  vcl::TSpeedButton AirBrush{*this, "AirBrush"};
  vcl::TSpeedButton SetGrbMde{*this, "SetGrbMde"};
  vcl::TSpeedButton SetPasteMde{*this, "SetPasteMde"};
  vcl::TSpeedButton SetTxtMde{*this, "SetTxtMde"};
  vcl::TSpeedButton ClrImg{*this, "ClrImg"};
  vcl::TButton DrwHex{*this, "DrwHex"};
  vcl::TCheckBox TransBox{*this, "TransBox"};
  vcl::TPanel XClrPan{*this, "XClrPan"};
  vcl::TPanel ImgBox{*this, "ImgBox"};
  vcl::TImage PicGrd{*this, "PicGrd"};
  vcl::TPanel Panel4{*this, "Panel4"};
  vcl::TButton ZmLvPls{*this, "ZmLvPls"};
  vcl::TButton ZmLvMin{*this, "ZmLvMin"};
  vcl::TButton SaveImg{*this, "SaveImg"};
  vcl::TButton NxtSym{*this, "NxtSym"};
  vcl::TButton NewSym{*this, "NewSym"};

  // Menus.
  vcl::TMainMenu MainMenu1{Form1_menu};
  vcl::TMenuItem Load{MainMenu1, "Load"}, NewSet{MainMenu1, "NewSet"}, SaveSymbolSet1{MainMenu1, "SaveSymbolSet1"},
      SaveSymbolSetAs1{MainMenu1, "SaveSymbolSetAs1"}, RemoveSymbolSet1{MainMenu1, "RemoveSymbolSet1"},
      Exit1{MainMenu1, "Exit1"}, N9{MainMenu1, "N9"}, SetA{MainMenu1, "SetA"}, SetB{MainMenu1, "SetB"},
      SetC{MainMenu1, "SetC"}, SetD{MainMenu1, "SetD"}, SetE{MainMenu1, "SetE"},
      TerrainSymbols1{MainMenu1, "TerrainSymbols1"}, UnitSymbols1{MainMenu1, "UnitSymbols1"},
      HorizFlip{MainMenu1, "HorizFlip"}, VertFlip{MainMenu1, "VertFlip"}, ScaleCopy32{MainMenu1, "ScaleCopy32"},
      ScaleCopy21{MainMenu1, "ScaleCopy21"}, OpenImgReg{MainMenu1, "OpenImgReg"},
      SaveImgReg{MainMenu1, "SaveImgReg"}, GrabClipBoard1{MainMenu1, "GrabClipBoard1"},
      CellGridClick{MainMenu1, "CellGridClick"}, AdjABSet{MainMenu1, "AdjABSet"}, SetAutoX{MainMenu1, "SetAutoX"},
      SetXColor{MainMenu1, "SetXColor"}, ReSizeSyms{MainMenu1, "ReSizeSyms"}, OptimizeSet{MainMenu1, "OptimizeSet"},
      ReMaskSyms{MainMenu1, "ReMaskSyms"}, ReSetSymOrder{MainMenu1, "ReSetSymOrder"},
      XTerSyms{MainMenu1, "XTerSyms"}, XUnitSyms{MainMenu1, "XUnitSyms"}, HelpIndex{MainMenu1, "HelpIndex"},
      HelpAll{MainMenu1, "HelpAll"}, AboutImageEdit1{MainMenu1, "AboutImageEdit1"};

  vcl::TOpenDialog OpenDialog1{wfc::FileDialog::Mode::open};
  vcl::TOpenDialog SaveDialog1{wfc::FileDialog::Mode::save};

  // Set commands.
  void NewSetClick();
  void LoadClick();
  void SaveSymbolSet1Click();
  void SaveSymbolSetAs1Click() { SaveSetAs(); }
  void RemoveSymbolSet1Click();
  void UtilityClick(const std::string& form_name);
  // The open set becomes SetPath's (load 0: only the window follows it). 1, or -1 when the set was refused
  // (the box has been shown; the set that was open stays open).
  int InitSet(int load);
  // Copies the set's eleven files from one ".set" name to another and makes `dest` the open set's path.
  // All or nothing: false after a box when a file could not be copied, with every file of `dest` as it was
  // and SetPath unchanged.
  bool SaveSetTo(const std::string& source, const std::string& dest);
  // True when the set was written (under its own or a new name).
  bool SaveSetAs();
  bool SaveSymbolSet();
  // 0 nothing to ask; 1 Yes (and saved), 2 No, 3 Cancel (a Yes whose save failed or was cancelled too).
  int ShouldSave(int mode);
  // Before a command that may leave the symbol in edit: the save question when it has changes, answered
  // as ShouldSave. On 3 the command stops; on 2 the changes are set aside, and StayedOnSymbol(answer)
  // puts them back when the command ended without leaving the symbol after all.
  int AskToLeaveSymbol();
  void StayedOnSymbol(int answer);
  void EditSymbols(int kind);
  void ZapWorkArea();
  void LoadSymList();
  // Puts SetPath first in the recent sets and writes the list; `tell_failure` false keeps a list that cannot
  // be written quiet (opening a set writes nothing the user asked for).
  void SaveSymList(bool tell_failure = true);
  std::string SetsStartFolder() const;
  void LoadPrevSet(int n);
  // Stores the symbol in edit when it was changed; false when that failed.
  bool SaveActiveImage();
  void NxtSymClick();
  void NewSymClick();
  // The editing grid.
  void SetImgSize();
  void SetGrdMax();
  void SetCellGrid();
  void BlastGrid();
  // Shows the working image after a drag step changed some of it: only the cells whose pixels differ from
  // what the grid shows are painted again, leaving the grid and the preview as BlastGrid would.
  void BlastChanges();
  void Pic2Grid();
  void Pic2Master();
  void Exp2Grid();
  void InitUndo();
  void PushUndo();
  void PopUndo();
  void BlastUndo();
  void SetSaveFlag();
  void SetControls(bool on);
  void ZmLvBtns();
  void SetDrawMode(int mode);
  void SetDrawStyle(int style);
  void SetPixels(int a, int b, int c, int d);
  void AirPixels(int x, int y);
  // Mouse positions are pixels of DrwGrd.
  void DrwGrdMouseDown(vcl::TMouseButton button, int x, int y);
  void DrwGrdMouseMove(int x, int y);
  void DrwGrdMouseUp(vcl::TMouseButton button, int x, int y);
  bool FormKeyPress(char& key) override;
  void ZmLvPlsClick();
  void ZmLvMinClick();
  void SaveImgClick();
  void UndoWrkClick();
  void ClrClick();
  void DrwHexClick();
  void HorizFlipClick();
  void VertFlipClick();
  void ScaleCopy32Click();
  void ScaleCopy21Click();
  void CellGridToggle();
  void SetAutoXClick();
  void AdjABSetClick();
  void SetDrwMdeClick();
  void SetGrbClrClick();
  void SldRctClick();
  void EllipseClick();
  void SetLineClick();
  void FillRegClick();
  void AirBrushClick();

  // Image regions and text (image_regions.cpp).
  void TakeRegion(int x, int y);   // mouse up in Select Region, cell under the mouse
  void PaintPixels(int x, int y);  // a click in Paste Region, cell under the mouse
  void SetGrbMdeClick();
  void SetPasteMdeClick();
  void LoadBrushClick();
  void SaveBrushClick();
  void GrabClipBoard1Click();
  void SetTxtMdeClick();
  void WireRegionControls();  // once, from the constructor

  // Colours (colours.cpp).
  void SetColorInd();
  void SwitchColor(gdi::Color from, gdi::Color to);
  void SwitchClrClick();
  void WireColourControls();  // once, from the constructor
  void ColoursAfterSizing();  // the "X-Image" box and "Set Transparent Color" after a new size

  // The window's four states: 0 no set, 1 set open without symbol, 2 symbol in edit (refused sets keep
  // the state they came from).
  int State() const;

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormDestroy() override;

 private:
  void SetUp();
  void SetSetItems(bool on);
  void ShowStartPicture();
  void WireGridControls();
  // The working image := the newest undo snapshot, without refreshing the grid.
  void RestoreUndo();
  void ChangeLevel(int level);
  void ScaleCopy(int from);
  void Flip(bool columns);
  // The dialog starts with no name, or at `refused` (its folder and name): a name refused, given back to be
  // mended.
  bool ChooseSetFile(vcl::TOpenDialog& dialog, const std::string& title, bool initial_folder,
                     const std::string& refused = "");
};

void reset_main_form_state();
// The grid's, the regions' and the colours' globals as the program starts (called by the above).
void reset_edit_grid_state();
void reset_region_state();
void reset_colour_state();

}  // namespace kvrsym
