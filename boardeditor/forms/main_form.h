#pragma once
// The board editor's main window, TMainForm: the board view with its scroll bars, the tool buttons, the
// menus, the information panel and the status bar; the file commands (open, new, save, save as, the save
// question, the recent boards, close), the view and tool commands and the clicks on the board.
#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace kvrmap {

// The help covers the whole suite; the board editor's own section of both pages.
constexpr const char* help_section = "mapedit";

extern const vcl::Layout MainForm_layout;
extern const std::vector<vcl::MenuRow> MainForm_menu;

// The board named on the command line, opened when the window first shows.
extern std::string command_line_board;
extern int open_on_first_paint;
// The last mouse position over the board view; a click works on the hex under it.
extern int mouse_x, mouse_y;

class TMainForm : public vcl::TForm {
 public:
  TMainForm();

  vcl::TMainMenu MainMenu1;
  vcl::TMenuItem File1{MainMenu1, "File1"}, OpenMapFile1{MainMenu1, "OpenMapFile1"},
      CreateNewMap1{MainMenu1, "CreateNewMap1"}, SaveMapFile{MainMenu1, "SaveMapFile"},
      SaveMapAs{MainMenu1, "SaveMapAs"}, Exit1{MainMenu1, "Exit1"}, N5{MainMenu1, "N5"},
      MapA1{MainMenu1, "MapA1"}, MapB1{MainMenu1, "MapB1"}, MapC1{MainMenu1, "MapC1"}, MapD1{MainMenu1, "MapD1"},
      MapE1{MainMenu1, "MapE1"}, PlaceLv1Ter{MainMenu1, "PlaceLv1Ter"}, PlaceLv2Ter{MainMenu1, "PlaceLv2Ter"},
      FillPrime{MainMenu1, "FillPrime"}, PlaceCity{MainMenu1, "PlaceCity"}, PlaceHexLines{MainMenu1, "PlaceHexLines"},
      PlaceHexSides{MainMenu1, "PlaceHexSides"}, SetHexElv{MainMenu1, "SetHexElv"}, FloodElv{MainMenu1, "FloodElv"},
      MapElvDisp{MainMenu1, "MapElvDisp"}, MapSheets{MainMenu1, "MapSheets"},
      PlaceMapSheets{MainMenu1, "PlaceMapSheets"}, AdjustBaseMaps{MainMenu1, "AdjustBaseMaps"},
      Pre208Hexes{MainMenu1, "Pre208Hexes"}, SelOvrSym{MainMenu1, "SelOvrSym"}, MapOverlay{MainMenu1, "MapOverlay"},
      FastScrollisOn1{MainMenu1, "FastScrollisOn1"}, PlaceNameTgl{MainMenu1, "PlaceNameTgl"},
      SaveMapPos{MainMenu1, "SaveMapPos"}, SetTableColor1{MainMenu1, "SetTableColor1"},
      SetHotHexColor1{MainMenu1, "SetHotHexColor1"}, SetHxSdeMde{MainMenu1, "SetHxSdeMde"},
      SetDrawingOrder{MainMenu1, "SetDrawingOrder"}, Information{MainMenu1, "Information"},
      HelpIndex{MainMenu1, "HelpIndex"}, HelpAll{MainMenu1, "HelpAll"},
      AboutKVRIIMapBuilder1{MainMenu1, "AboutKVRIIMapBuilder1"};

  vcl::TPanel SCPanel{*this, "SCPanel"};
  vcl::TSpeedButton OpnMap{*this, "OpnMap"}, SavMap{*this, "SavMap"}, ZoomIn{*this, "ZoomIn"},
      ZoomOut{*this, "ZoomOut"}, ReDrwMap{*this, "ReDrwMap"};
  vcl::TPanel ZLPanel{*this, "ZLPanel"};
  vcl::TLabel ZmLv{*this, "ZmLv"};
  vcl::TImage MapWin{*this, "MapWin"};
  vcl::TScrollBar ScrollHorz{*this, "ScrollHorz"}, ScrollVert{*this, "ScrollVert"};
  vcl::TPanel MPanel{*this, "MPanel"}, IPanel{*this, "IPanel"}, DiagPan{*this, "DiagPan"};
  vcl::TLabel TrLbl1{*this, "TrLbl1"}, TrLbl2{*this, "TrLbl2"}, TrLbl3{*this, "TrLbl3"}, TrLbl4{*this, "TrLbl4"},
      MapElv{*this, "MapElv"};
  vcl::TStatusBar StatusBar{*this, "StatusBar"};

  // File commands.
  void OpenMapFileClick();
  void CreateNewMap1Click();
  void SavMapClick();
  // True when the board was written under a chosen name.
  bool SaveMapAsClick();
  void Exit1Click() { Close(); }
  void OpenRecent(int index);
  // Opens a board by path (the recent items, the command line); the recent list is not changed.
  bool OpenBoardByPath(const std::string& path);
  // Asks to save a changed board; false when the command that asked must stop (Yes, then the save did
  // not happen).
  bool SavePrompt();

  // View commands.
  void ZoomInClick();
  void ZoomOutClick();
  void ReDrwMapClick();
  void ScrollHorzChange();
  void ScrollVertChange();
  void FastScrollisOn1Click();
  void PlaceNameTglClick();
  void SaveMapPosClick();
  void MapElvDispClick();
  void SetTableColor1Click();
  void SetHotHexColor1Click();
  void SelOvrSymClick();
  void MapOverlayClick();
  void SetHxSdeMdeClick();
  void Pre208HexesClick();
  void MapSheetsClick();

  // Tool commands.
  void PlaceLv1TerClick();
  void PlaceLv2TerClick();
  void FillPrimeClick();
  void PlaceCityClick();
  void PlaceHexLinesClick();
  void PlaceHexSidesClick();
  void SetHexElvClick();
  void FloodElvClick();

  // The board view.
  void MapWinMouseDown(vcl::TMouseButton button, int x, int y);
  void MapWinMouseMove(int x, int y);

  // Redraws the whole board and shows it; the hexside under the mouse is forgotten.
  void RedrawAndShow();
  // Copies the view rectangle of the board picture to the board view.
  void ShowView();
  void DrawTitleScreen();
  void ShowStatus(const std::string& text) { StatusBar.SetSimpleText(text); }
  // The view size, the picture buffer and the view kept on the board (after an open, a new board, a zoom).
  void RebuildBuffer();
  void UpdateScrollBars();
  void UpdateZoomControls();
  void RefreshMenuCaptions();
  void EnableBoardCommands();
  void DisableBoardCommands();
  void RefreshRecentMenu();
  void SetWindowCaption();

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void FormDestroy() override;
  // Lays the view, its scroll bars and the panels out over the new client area; the window is held to
  // its smallest size.
  void FormResize() override;

 private:
  void StartTool(int mode, const std::string& status);
  void RemoveHotHexFrame();
  void DrawHotSide();
  void TrackHexSide(int hex);
  void ToggleSideHighlight();
  void ChangedHexes(int a, int b = -1);
  bool FinishOpenByPath(const std::string& path);
  bool closing_ = false;
  bool side_shown_ = false;
  int view_w_ = 0;  // the view's size in pixels, set by the layout
  int view_h_ = 0;
};

extern TMainForm* MainForm;

}  // namespace kvrmap
