/*
 * Builds the editor's main window from a fixed layout and menu table, and routes each menu item,
 * tool button, scroll bar and mouse event either to board functions or to dialogs opened by form
 * name through run_form_entry. The board's state is shared through globals such as board_ready,
 * map_changed, new_board_unsaved, edit_mode and zoom_level. Opening or creating a board runs
 * ComputeGeometry, RebuildBuffer, RefreshMenuCaptions, EnableBoardCommands, RedrawAndShow and
 * UpdateScrollBars in that order. Tool commands set edit_mode through StartTool, and a left click
 * on the view acts by it. Redraws go to the off-screen board bitmap, and ShowView copies the
 * visible part into MapWin's picture.
 */
#include "boardeditor/forms/main_form.h"

#include <algorithm>
#include <array>
#include <map>

#include "boardeditor/board/board_commands.h"
#include "boardeditor/board/board_files.h"
#include "boardeditor/board/board_model.h"
#include "boardeditor/board/edit_modes.h"
#include "boardeditor/board/messages.h"
#include "boardeditor/board/program_lists.h"
#include "boardeditor/dialogs/dialogs.h"
#include "boardeditor/forms/form_entries.h"
#include "boardeditor/forms/msg_box.h"
#include "boardeditor/forms/speed_button_pictures.h"
#include "boardeditor/render/board_render.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/list_files.h"
#include "platform/shell/program_folder.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"

namespace kvrmap {

TMainForm* MainForm = nullptr;
// A board path given at start; FormShow opens it once when open_on_first_paint is set, then clears
// the flag.
std::string command_line_board;
int open_on_first_paint = 0;
// The last pointer position in view pixels, kept for TrackHexSide to find the side under the
// pointer.
int mouse_x = 0, mouse_y = 0;

namespace {

using vcl::Class;
// Wide enough for the whole menu bar in the screen's menu font.
constexpr int client_w = 634, client_h = 465;
constexpr int tool_h = 30, bottom_h = 60, bar = 17, status_h = 20;
constexpr int start_view_w = client_w - bar - 1;
// The designed view is 634 - 17 - 1 = 616 pixels wide beside the vertical bar, and 465 - 30 - 60 -
// 17 - 20 - 1 = 337 high between the tool bar and the horizontal bar, bottom panel and status bar.
constexpr int start_view_h = client_h - tool_h - bottom_h - bar - status_h - 1;
// Below this the tool bar's buttons and the information panel no longer fit.
constexpr int min_window = 275;

// Index into the per-zoom tables; a zoom_level past 2 falls back to index 0.
int zoom() {
  return zoom_level < 3 ? zoom_level : 0;
}

}  // namespace

// The rows of the board editor's menu bar: each item's level, name and caption.
const std::vector<vcl::MenuRow> MainForm_menu{
    {0, "File1", "File"},
    {1, "OpenMapFile1", "Open Map/Board"},
    {1, "CreateNewMap1", "Create New Map/Board"},
    {1, "N1", "-"},
    {1, "SaveMapFile", "Save Map/Board", "", false},
    {1, "SaveMapAs", "Save Map/Board As...", "", false},
    {1, "N2", "-"},
    {1, "Exit1", "Exit"},
    {1, "N5", "-", "", true, false},
    {1, "MapA1", "", "", true, false},
    {1, "MapB1", "", "", true, false},
    {1, "MapC1", "", "", true, false},
    {1, "MapD1", "", "", true, false},
    {1, "MapE1", "", "", true, false},
    {0, "Terrain", "Map Board Symbols"},
    {1, "PlaceLv1Ter", "Place Primary Map/Board Symbol", "", false},
    {1, "PlaceLv2Ter", "Place Secondary Map/Board Symbol", "", false},
    {1, "N3", "-"},
    {1, "FillPrime", "Fill Primary Map/Board Symbol", "", false},
    {0, "AddCity", "PlaceNames"},
    {1, "PlaceCity", "Add/Modify PlaceNames", "", false},
    {0, "HexLines1", "HexLines"},
    {1, "PlaceHexLines", "Add HexLines", "", false},
    {0, "HexSides1", "HexSides"},
    {1, "PlaceHexSides", "Add/Modify HexSides", "", false},
    {0, "SetElv", "Elevations"},
    {1, "SetHexElv", "Set/Modify Hex Elevation", "", false},
    {1, "FloodElv", "Fill Map Board Elevation", "", false},
    {1, "N4", "-"},
    {1, "MapElvDisp", "Map Elevation Display is:Off", "", false},
    {0, "MapSheets", "MapSheets"},
    {1, "PlaceMapSheets", "Add/Modify MapSheets", "", false},
    {1, "N6", "-"},
    {1, "AdjustBaseMaps", "Adjust Base Maps", "", false},
    {1, "Pre208Hexes", "Pre-v2.08 Hex Layout"},
    {0, "Preferences1", "Preferences"},
    {1, "SelOvrSym", "Select Map/Board OverLay Symbol", "", false},
    {1, "MapOverlay", "Map/Board Overlay is Off", "", false},
    {1, "N7", "-"},
    {1, "FastScrollisOn1", "Fast Scroll is On", "", false},
    {1, "PlaceNameTgl", "Place Names are On", "", false},
    {1, "SaveMapPos", "Save Map/Board Position is On", "", false},
    {1, "N8", "-"},
    {1, "SetTableColor1", "Set Table Color", "", false},
    {1, "SetHotHexColor1", "Set Hot Hex Color", "", false},
    {1, "N9", "-"},
    {1, "SetHxSdeMde", "Add HexSide Mode is Map", "", false},
    {1, "SetDrawingOrder", "Set Drawing Order of Map Items", "", false},
    {0, "Hep1", "Help"},
    {1, "Information", "Map/Board Information", "", false},
    {1, "N10", "-"},
    {1, "HelpIndex", "Help Index"},
    {1, "HelpAll", "Complete Manual"},
    {1, "AboutKVRIIMapBuilder1", "About KVR 2 Map/Board Editor"},
};

const vcl::Layout MainForm_layout{
    "MainForm", "KVR 2 Map/Board Editor", client_w, client_h, vcl::BorderStyle::bsSizeable,
    vcl::Position::poScreenCenter, "8.MS Sans Serif", 0, 0,
    {{"SCPanel", Class::TPanel, "", {0, 0, client_w, tool_h}, "", "", {.color = 0xc0c0c0, .has_color = true}},
     {"OpnMap", Class::TSpeedButton, "SCPanel", {4, 3, 25, 25}, "", "",
      {.style = wfc::picture(picture_open_map), .hint = "Open Map File"}},
     {"SavMap", Class::TSpeedButton, "SCPanel", {30, 3, 25, 25}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_save_map), .hint = "Save Map File"}},
     {"ZoomIn", Class::TSpeedButton, "SCPanel", {64, 3, 25, 25}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_zoom_in), .hint = "Zoom In"}},
     {"ZoomOut", Class::TSpeedButton, "SCPanel", {90, 3, 25, 25}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_zoom_out), .hint = "Zoom Out"}},
     {"ReDrwMap", Class::TSpeedButton, "SCPanel", {124, 3, 25, 25}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_redraw_map), .hint = "Redraw Map"}},
     {"ZLPanel", Class::TPanel, "SCPanel", {client_w - 76, 3, 72, 24}, "", "", {.style = wfc::sunken}},
     {"ZmLv", Class::TLabel, "ZLPanel", {2, 5, 68, 14}, "", "7.Arial", {}},
     {"MapWin", Class::TImage, "", {0, tool_h, start_view_w, start_view_h}, "", "", {}},
     {"ScrollVert", Class::TScrollBar, "", {start_view_w + 1, tool_h, bar, start_view_h}, "", "",
      {.style = wfc::vertical | wfc::disabled}},
     {"ScrollHorz", Class::TScrollBar, "", {0, tool_h + start_view_h + 1, start_view_w, bar}, "", "",
      {.style = wfc::horizontal | wfc::disabled}},
     {"MPanel", Class::TPanel, "", {0, tool_h + start_view_h + 1 + bar, client_w, bottom_h}, "", "",
      {.color = 0xc0c0c0, .has_color = true}},
     {"DiagPan", Class::TPanel, "MPanel", {4, 2, 200, 56}, "", "", {.style = wfc::hidden}},
     {"IPanel", Class::TPanel, "MPanel", {client_w - 264, 2, 260, 56}, "", "", {.style = wfc::sunken}},
     {"TrLbl1", Class::TLabel, "IPanel", {4, 2, 190, 13}, "Map Sheet:", "", {}},
     {"MapElv", Class::TLabel, "IPanel", {196, 2, 60, 13}, "Elev:", "", {}},
     {"TrLbl2", Class::TLabel, "IPanel", {4, 15, 252, 13}, "", "", {}},
     {"TrLbl3", Class::TLabel, "IPanel", {4, 28, 252, 13}, "", "", {}},
     {"TrLbl4", Class::TLabel, "IPanel", {4, 41, 252, 13}, "", "", {}},
     {"StatusBar", Class::TStatusBar, "", {0, client_h - status_h, client_w, status_h}, "", "", {}}}};

// Wires menu items and tool buttons to handlers; Open and Save share their handlers between the
// menu and the speed buttons.
TMainForm::TMainForm() : vcl::TForm(MainForm_layout), MainMenu1(MainForm_menu) {
  view_w_ = start_view_w;
  view_h_ = start_view_h;
  SetMenu(&MainMenu1);
  OpenMapFile1.OnClick = [this] { OpenMapFileClick(); };
  CreateNewMap1.OnClick = [this] { CreateNewMap1Click(); };
  SaveMapFile.OnClick = [this] { SavMapClick(); };
  SaveMapAs.OnClick = [this] { SaveMapAsClick(); };
  Exit1.OnClick = [this] { Exit1Click(); };
  MapA1.OnClick = [this] { OpenRecent(0); };
  MapB1.OnClick = [this] { OpenRecent(1); };
  MapC1.OnClick = [this] { OpenRecent(2); };
  MapD1.OnClick = [this] { OpenRecent(3); };
  MapE1.OnClick = [this] { OpenRecent(4); };
  PlaceLv1Ter.OnClick = [this] { PlaceLv1TerClick(); };
  PlaceLv2Ter.OnClick = [this] { PlaceLv2TerClick(); };
  FillPrime.OnClick = [this] { FillPrimeClick(); };
  PlaceCity.OnClick = [this] { PlaceCityClick(); };
  PlaceHexLines.OnClick = [this] { PlaceHexLinesClick(); };
  PlaceHexSides.OnClick = [this] { PlaceHexSidesClick(); };
  SetHexElv.OnClick = [this] { SetHexElvClick(); };
  FloodElv.OnClick = [this] { FloodElvClick(); };
  MapElvDisp.OnClick = [this] { MapElvDispClick(); };
  MapSheets.OnClick = [this] { MapSheetsClick(); };
  PlaceMapSheets.OnClick = [] { run_form_entry("MpSheets"); };
  AdjustBaseMaps.OnClick = [this] {
    // The board is redrawn only when the base-map dialog returns 2.
    if (run_form_entry("AdjustBaseMapsForm") == 2) RedrawAndShow();
  };
  Pre208Hexes.OnClick = [this] { Pre208HexesClick(); };
  SelOvrSym.OnClick = [this] { SelOvrSymClick(); };
  MapOverlay.OnClick = [this] { MapOverlayClick(); };
  FastScrollisOn1.OnClick = [this] { FastScrollisOn1Click(); };
  PlaceNameTgl.OnClick = [this] { PlaceNameTglClick(); };
  SaveMapPos.OnClick = [this] { SaveMapPosClick(); };
  SetTableColor1.OnClick = [this] { SetTableColor1Click(); };
  SetHotHexColor1.OnClick = [this] { SetHotHexColor1Click(); };
  SetHxSdeMde.OnClick = [this] { SetHxSdeMdeClick(); };
  SetDrawingOrder.OnClick = [this] {
    // Redraws after OK; ShowSetDrawOrder itself also requests a redraw when the order changed.
    if (run_form_entry("kvrSetDrawOrder") == vcl::mrOk) RedrawAndShow();
  };
  Information.OnClick = [] { run_form_entry("MapInfo"); };
  HelpIndex.OnClick = [] {
    // Both help commands share the Application's help file, so each sets its own file before the
    // call.
    vcl::Application().SetHelpFile("kvr2.hlp");
    vcl::Application().HelpFinder(help_section);
  };
  HelpAll.OnClick = [] {
    vcl::Application().SetHelpFile("kvr2man.hlp");
    vcl::Application().HelpContents(help_section);
  };
  AboutKVRIIMapBuilder1.OnClick = [] { run_form_entry("AboutMBld"); };

  OpnMap.OnClick = [this] { OpenMapFileClick(); };
  SavMap.OnClick = [this] { SavMapClick(); };
  ZoomIn.OnClick = [this] { ZoomInClick(); };
  ZoomOut.OnClick = [this] { ZoomOutClick(); };
  ReDrwMap.OnClick = [this] { ReDrwMapClick(); };
  ScrollHorz.OnChange = [this] { ScrollHorzChange(); };
  ScrollVert.OnChange = [this] { ScrollVertChange(); };
  MapWin.OnMouseDown = [this](vcl::TMouseButton b, int, int x, int y) { MapWinMouseDown(b, x, y); };
  MapWin.OnMouseMove = [this](int, int x, int y) { MapWinMouseMove(x, y); };
}

// The palette is loaded before IPanel takes colour 255 from it. The handler set last routes redraw
// requests to RedrawAndShow.
void TMainForm::FormCreate() {
  ReadGamesDir();
  LoadPaletteBitmap();
  ReadFontTable();
  CheckFontTable();
  MapWin.SetCursor(vcl::TCursor::crArrow);
  IPanel.SetColor(PaletteColour(255));
  for (vcl::TLabel* l : {&TrLbl1, &TrLbl2, &TrLbl3, &TrLbl4, &MapElv}) l->SetCaption(" ");
  StatusBar.SetSimpleText("Map not active.");
  ReadRecentBoards();
  RefreshRecentMenu();
  SetViewSize(view_w_, view_h_);
  DrawTitleScreen();
  SetRedrawRequestHandler([this] { RedrawAndShow(); });
}

void TMainForm::FormResize() {
  // After FormClose nothing is laid out or redrawn.
  if (closing_) return;
  wfc::Form& w = wfc_form();
  const wfc::Rect r = w.rect();
  if (r.width < min_window || r.height < min_window) {
    // The resize that follows lays the window out again.
    w.resize(std::max(r.width, min_window), std::max(r.height, min_window));
    return;
  }
  const wfc::Size client = w.client_size();
  // The view takes what the window gains or loses; the zoom box and the information panel keep to the
  // right edge, the bottom panel and the status bar to the bottom. Controls inside a panel stand in the
  // client area too, so they move with their panel here.
  const int dx = client.width - client_w, dy = client.height - client_h;
  // With a client of 734 by 515, dx is 100 and dy 50, and the view becomes 716 by 387; it never
  // drops below 1 pixel.
  view_w_ = std::max(1, start_view_w + dx);
  view_h_ = std::max(1, start_view_h + dy);
  // Each designed place becomes client coordinates by adding its parent's place, already
  // converted, which needs parents listed before their children as MainForm_layout lists them:
  // ZmLv at {2, 5} in ZLPanel, itself at {558, 3} in SCPanel at {0, 0}, lands at {560, 8}.
  std::map<std::string, wfc::Rect> designed;
  std::map<std::string, std::string> parent;
  for (const vcl::Item& it : MainForm_layout.items) {
    wfc::Rect r = it.place;
    if (!it.parent.empty()) {
      r.x += designed[it.parent].x;
      r.y += designed[it.parent].y;
    }
    designed[it.name] = r;
    parent[it.name] = it.parent;
  }
  // Walks the parent chain to the top: ZmLv is within ZLPanel and SCPanel, and a name is within
  // itself.
  const auto within = [&parent](std::string name, const std::string& panel) {
    for (; !name.empty(); name = parent[name])
      if (name == panel) return true;
    return false;
  };
  for (const vcl::Item& it : MainForm_layout.items) {
    wfc::Rect r = designed[it.name];
    const std::string& n = it.name;
    if (within(n, "ZLPanel") || within(n, "IPanel") || n == "ScrollVert") r.x += dx;
    if (within(n, "MPanel") || n == "StatusBar" || n == "ScrollHorz") r.y += dy;
    // The two full-width panels, the status bar, the horizontal bar and the view grow with the
    // width; only the view and the vertical bar grow with the height.
    const bool stretches = n == "SCPanel" || n == "MPanel" || n == "StatusBar" || n == "ScrollHorz" || n == "MapWin";
    if (stretches) r.width += dx;
    if (n == "MapWin" || n == "ScrollVert") r.height += dy;
    // Every control, children included, gets its place in client coordinates; a name with no
    // attached control is skipped.
    if (wfc::Control* c = w.attached_control(control_id(n))) c->set_rect(r);
  }
  // A shown board gets a new buffer of the view's size and its scroll ranges again; without one,
  // the title screen is redrawn at the new size.
  if (board_ready) {
    RebuildBuffer();
    UpdateScrollBars();
    RedrawAndShow();
  } else {
    SetViewSize(view_w_, view_h_);
    DrawTitleScreen();
  }
}

void TMainForm::FormShow() {
  if (open_on_first_paint) {
    open_on_first_paint = 0;
    // The board the editor was started with is part of its start: nothing is said about the lists.
    const wfc::QuietLists quiet;
    OpenBoardByPath(command_line_board);
  }
}

// Yes to the save question, then no save (a cancelled file dialog, a failed write), keeps the window open:
// closing would lose the changes the user just asked to keep.
bool TMainForm::FormCloseQuery() { return SavePrompt(); }

void TMainForm::FormDestroy() { SetRedrawRequestHandler(nullptr); }

void TMainForm::FormClose() {
  // closing_ stops FormResize and RedrawAndShow from drawing while the window closes, and the
  // handler is cleared so redraw requests no longer reach it.
  closing_ = true;
  SetRedrawRequestHandler(nullptr);
}

// --- Drawing -------------------------------------------------------------------------------------------

void TMainForm::DrawTitleScreen() {
  // The view is filled black, and mainscrn.bmp from the program folder, when it exists and loads,
  // is centred: a 400-pixel-wide picture in the 616-pixel view starts at x 108, and a picture
  // wider than the view starts at a negative offset.
  gdi::Bitmap& pic = MapWin.Picture();
  pic.create(view_w_, view_h_, 24);
  pic.fill(gdi::black);
  std::string path = wfc::resolve_existing(wfc::program_folder() + "mainscrn.bmp");
  gdi::Bitmap title;
  if (!path.empty() && vcl::LoadPicture(path, title)) {
    const int x = (view_w_ - title.width()) / 2, y = (view_h_ - title.height()) / 2;
    MapWin.Canvas().bit_blt(x, y, title.width(), title.height(), title, 0, 0, gdi::srccopy);
  }
  MapWin.PictureChanged();
  MapWin.Invalidate();
  SetCaption("KVR 2 Map/Board Editor");
}

void TMainForm::ShowView() {
  gdi::Bitmap& pic = MapWin.Picture();
  if (pic.width() != view_w_ || pic.height() != view_h_) {
    pic.create(view_w_, view_h_, 24);
    MapWin.PictureChanged();
  }
  MapWin.Canvas().bit_blt(0, 0, view_width, view_height, board_bitmap, margin_x, margin_y, gdi::srccopy);
  // The copy overwrote any inverted side highlight, so side_shown_ is cleared and the highlight of
  // a tracked side is inverted again.
  side_shown_ = false;
  if (hot_side_hex != no_hex && hot_side_bits != 0) ToggleSideHighlight();
  MapWin.Invalidate();
}

void TMainForm::RedrawAndShow() {
  if (closing_) return;
  if (!board_ready) {
    DrawTitleScreen();
    return;
  }
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  draw_layers = 63;
  // Every redraw drops the tracked hexside, so ShowView adds no highlight after it.
  hot_side_hex = no_hex;
  hot_side_bits = 0;
  // The view is refreshed only when RedrawBoard reports it drew.
  if (RedrawBoard()) ShowView();
  vcl::SetScreenCursor(vcl::TCursor::crDefault);
}

void TMainForm::ChangedHexes(int a, int b) {
  // With a digital map loaded at the current zoom the whole board is redrawn; otherwise only hexes
  // a and b, where on the board, are drawn again before the view is refreshed.
  if (digital_map_loaded[zoom()]) {
    RedrawAndShow();
    return;
  }
  if (OnBoard(a)) UpdateHex(a);
  if (OnBoard(b)) UpdateHex(b);
  ShowView();
}

void TMainForm::RebuildBuffer() {
  SetViewSize(view_w_, view_h_);
  // An empty buffer after SetViewSize is reported but does not stop the call; KeepViewOnBoard then
  // holds the view inside the board.
  if (board_bitmap.empty()) Warning("Map Buffer Mem Allocation Error.");
  if (board_ready) KeepViewOnBoard(view_cols, view_rows);
}

void TMainForm::UpdateScrollBars() {
  if (!board_ready || map_cols <= 0) {
    ScrollHorz.SetEnabled(false);
    ScrollVert.SetEnabled(false);
    return;
  }
  // Ranges run from 0 to the columns or rows that do not fit: 60 columns with 20 shown gives
  // 0..40, the position being the upper-left hex's column. A bar is enabled only when the board is
  // larger than the view that way.
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  const bool h = map_cols > view_cols, v = map_rows > view_rows;
  ScrollHorz.SetEnabled(h);
  ScrollVert.SetEnabled(v);
  if (h) {
    ScrollHorz.SetRange(0, map_cols - view_cols);
    ScrollHorz.SetPosition(c);
  }
  if (v) {
    ScrollVert.SetRange(0, map_rows - view_rows);
    ScrollVert.SetPosition(r);
  }
}

void TMainForm::UpdateZoomControls() {
  // zoom_level 0..2 is shown as 1..3, and the buttons stop at either end.
  ZmLv.SetCaption("Zoom Level:" + std::to_string(zoom_level + 1));
  ZoomIn.SetEnabled(board_ready && zoom_level < 2);
  ZoomOut.SetEnabled(board_ready && zoom_level > 0);
}

void TMainForm::SetWindowCaption() {
  SetCaption(board_file_name.empty() ? std::string("KVR 2 Map/Board Editor")
                                     : "KVR 2 Map/Board Editor: " + wfc::shown_path(board_file_name));
}

void TMainForm::RefreshMenuCaptions() {
  FastScrollisOn1.SetCaption(fast_scroll ? "Fast Scroll is On" : "Fast Scroll is Off");
  PlaceNameTgl.SetCaption(placenames_shown ? "Place Names are On" : "Place Names are Off");
  SaveMapPos.SetCaption(std::string("Save Map Position is ") + (save_map_position ? "On" : "Off"));
  MapElvDisp.SetCaption(elevations_shown ? "Map Elevation Display is:On" : "Map Elevation Display is:Off");
  SetHxSdeMde.SetCaption(hexside_mode == 2 ? "Add HexSide Mode is Map" : "Add HexSide Mode is Form");
  Pre208Hexes.SetChecked(pre208_layout != 0);
}

void TMainForm::EnableBoardCommands() {
  // edit_mode 6 has no case in MapWinMouseDown, so left clicks do nothing until a tool is chosen.
  edit_mode = 6;
  for (vcl::TMenuItem* m : {&Information, &SelOvrSym, &FastScrollisOn1, &PlaceNameTgl, &SaveMapPos,
                            &SetTableColor1, &SetHotHexColor1, &SetHxSdeMde, &SetDrawingOrder, &PlaceHexLines,
                            &PlaceHexSides, &PlaceCity, &PlaceMapSheets, &SetHexElv, &FloodElv, &MapElvDisp})
    m->SetEnabled(true);
  ReDrwMap.SetEnabled(true);
  // Placing or filling symbols needs strips_missing at 0.
  for (vcl::TMenuItem* m : {&PlaceLv1Ter, &PlaceLv2Ter, &FillPrime}) m->SetEnabled(strips_missing == 0);
  SelOvrSym.SetEnabled(converted_set == 0);
  MapOverlay.SetCaption(overlay_shown ? "Map OverLay is: On" : "Map OverLay is: Off");
  MapOverlay.SetEnabled(overlay_shown == 1);
  // A new board never saved keeps Save off; only Save As can give it a path.
  SavMap.SetEnabled(new_board_unsaved != 1);
  SaveMapFile.SetEnabled(new_board_unsaved != 1);
  SaveMapAs.SetEnabled(true);
  // Enabled only when the first base map has a name.
  AdjustBaseMaps.SetEnabled(!base_maps.empty() && base_maps[0].name[0] != 0);
  StatusBar.SetSimpleText("Map Active.");
  UpdateZoomControls();
}

void TMainForm::DisableBoardCommands() {
  // board_ready is cleared first, so RedrawAndShow and the mouse handlers stop touching the board.
  board_ready = 0;
  ScrollHorz.SetEnabled(false);
  ScrollVert.SetEnabled(false);
  for (vcl::TSpeedButton* b : {&ZoomIn, &ZoomOut, &ReDrwMap, &SavMap}) b->SetEnabled(false);
  for (vcl::TMenuItem* m : {&Information, &SaveMapFile, &SaveMapAs, &AdjustBaseMaps, &SetDrawingOrder})
    m->SetEnabled(false);
  DrawTitleScreen();
}

void TMainForm::RefreshRecentMenu() {
  std::array<vcl::TMenuItem*, 5> items{&MapA1, &MapB1, &MapC1, &MapD1, &MapE1};
  // The separator and up to five recent boards show; items past the list's end are hidden with
  // empty captions.
  N5.SetVisible(!recent_boards.empty());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool shown = i < recent_boards.size();
    items[i]->SetVisible(shown);
    items[i]->SetCaption(shown ? wfc::shown_menu_path(recent_boards[i]) : std::string());
  }
}

// --- File commands -------------------------------------------------------------------------------------

bool TMainForm::SavePrompt() {
  // Returns true when the calling command may go on; nothing is asked without a ready, changed
  // board.
  if (!board_ready || !map_changed) return true;
  // The close box answers nothing: the command that asked does not go on, and the changes stay.
  const int answer = AskQuestion(1);
  // Answer 3 cancels and keeps the changes, 1 saves, and any other answer goes on without saving.
  if (answer == 3) return false;
  if (answer != 1) return true;
  // A board with no file yet is saved through Save As, whose dialog can be cancelled, so a cancel
  // there also stops the command.
  if (new_board_unsaved) return SaveMapAsClick();
  // The question's save keeps the recent list as it is.
  return SaveBoardTo(board_path, false);
}

bool TMainForm::FinishOpenByPath(const std::string& path) {
  // The picker and the elevation window are closed before the board under them changes.
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  OpenResult r = OpenBoardPath(path);
  vcl::SetScreenCursor(vcl::TCursor::crDefault);
  // When the board's set cannot be found, the user picks a .set file: its folder becomes
  // set_folder, its name the board's set, and the file job runs with load_mode 2. A cancelled
  // dialog, or a job not returning 1, counts as set_failed.
  if (r == OpenResult::set_missing) {
    wfc::FileDialog open_set(wfc::FileDialog::Mode::open);
    open_set.set_owner(&wfc_form());
    open_set.set_filters({{"KVR Symbol Sets", "*.set"}, {"All Files", "*.*"}});
    open_set.set_default_extension("set");
    open_set.set_initial_folder(set_folder);
    if (open_set.run()) {
      const std::string& p = open_set.path();
      auto slash = p.find_last_of('/');
      // A path of "/games/x/alps.set" gives set_folder "/games/x/" and passes "alps.set" to
      // CutExtension; a path with no slash gives an empty folder.
      set_folder = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
      board_set_name = CutExtension(slash == std::string::npos ? p : p.substr(slash + 1));
      load_mode = 2;
      if (RunFileJob() == 1) {
        FinishOpen();
        r = OpenResult::opened;
      } else {
        r = OpenResult::set_failed;
      }
    } else {
      r = OpenResult::set_failed;
    }
  }
  // Geometry is recomputed whether or not the open worked, before commands are disabled on
  // failure.
  ComputeGeometry();
  if (r != OpenResult::opened) {
    DisableBoardCommands();
    return false;
  }
  // An opened board counts as saved to its path, with no hot hex frame shown.
  board_ready = 1;
  new_board_unsaved = 0;
  hot_hex_shown = 0;
  RebuildBuffer();
  RefreshMenuCaptions();
  EnableBoardCommands();
  RedrawAndShow();
  UpdateScrollBars();
  SetWindowCaption();
  return true;
}

void TMainForm::OpenMapFileClick() {
  // The save question comes before the file dialog, so a cancel there leaves the current board as
  // it is.
  if (!SavePrompt()) return;
  wfc::FileDialog dlg(wfc::FileDialog::Mode::open);
  dlg.set_owner(&wfc_form());
  dlg.set_title(wfc::WString("Open Map File"));
  dlg.set_filters({{"KVR Map/Board Files (*.map)", "*.map"}, {"All Files", "*.*"}});
  dlg.set_default_extension("map");
  // The folder of the board opened or saved last, where its neighbours lie; before any, the games folder.
  dlg.set_initial_folder(board_folder.empty() ? games_dir : board_folder);
  dlg.set_options({.must_exist = true});
  if (!dlg.run()) return;
  const std::string path = dlg.path();
  FinishOpenByPath(path);
  AddRecentBoard(path);
  RefreshRecentMenu();
}

bool TMainForm::OpenBoardByPath(const std::string& path) {
  if (!SavePrompt()) return false;
  return FinishOpenByPath(path);
}

void TMainForm::OpenRecent(int index) {
  // An index past the recent list does nothing.
  if (index < 0 || index >= static_cast<int>(recent_boards.size())) return;
  const std::string path = recent_boards[static_cast<std::size_t>(index)];
  OpenBoardByPath(path);
}

// The NewMap dialog makes the board; after OK it counts as changed and unsaved, with no file name
// or path, so its first save goes through Save As.
void TMainForm::CreateNewMap1Click() {
  if (!SavePrompt()) return;
  if (run_form_entry("NewMap") != vcl::mrOk) return;
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  map_changed = 1;
  new_board_unsaved = 1;
  board_ready = 1;
  board_file_name.clear();
  board_path.clear();
  ComputeGeometry();
  RebuildBuffer();
  RefreshMenuCaptions();
  EnableBoardCommands();
  RedrawAndShow();
  UpdateScrollBars();
  SetWindowCaption();
}

void TMainForm::SavMapClick() {
  if (!board_ready) return;
  // A board with no file yet goes through Save As instead.
  if (new_board_unsaved) {
    SaveMapAsClick();
    return;
  }
  // true here lets the save touch the recent list, unlike the save from SavePrompt.
  SaveBoardTo(board_path, true);
  RefreshRecentMenu();
}

// Returns true only when the board was written under the chosen path, so SavePrompt can stop a
// close or an open after a cancelled dialog.
bool TMainForm::SaveMapAsClick() {
  if (!board_ready) return false;
  wfc::FileDialog dlg(wfc::FileDialog::Mode::save);
  dlg.set_owner(&wfc_form());
  dlg.set_filters({{"KVR Map Files", "*.map"}, {"All Files", "*.*"}});
  dlg.set_default_extension("map");
  // A new board has no folder of its own yet: it starts beside its symbol set, where a game finds it.
  dlg.set_initial_folder(new_board_unsaved && !set_folder.empty() ? set_folder
                         : board_folder.empty()                   ? games_dir
                                                                  : board_folder);
  // Yes replaces the board of that name and, with it, the list of base maps beside it: the question names
  // both.
  // A file of the board in edit (its set, a strip, a base map) is refused by the name the board is saved
  // under; the board's own name saves it over itself.
  dlg.set_options(
      {.overwrite_prompt = true,
       .also_replaced =
           [](const std::string& path) { return std::vector<std::string>{BaseMapListReplacedBy(path)}; },
       .own_files = {board_path}});
  if (!dlg.run()) return false;
  // Saved into another folder, the board finds its set only when the set goes along.
  SetCopies set_copies;
  // Cancelling the question about the set stops the save before anything is written.
  if (AskSetGoesAlong(dlg.path(), set_copies) == SetGoesAlong::cancelled) return false;
  if (!SaveBoardWithSetTo(dlg.path(), set_copies)) return false;
  // A saved board has a path now, so Save is enabled.
  SavMap.SetEnabled(true);
  SaveMapFile.SetEnabled(true);
  RefreshRecentMenu();
  SetWindowCaption();
  return true;
}

// --- View commands -------------------------------------------------------------------------------------

void TMainForm::ZoomInClick() {
  // Zoom in waits for a hex: the current mode is kept, the cursor becomes a cross and edit_mode
  // becomes 9, whose click zooms at that hex and restores the mode.
  if (!board_ready || zoom_level >= 2) return;
  RemoveHotHexFrame();
  previous_mode = edit_mode;
  MapWin.SetCursor(vcl::TCursor::crCross);
  edit_mode = 9;
}

void TMainForm::ZoomOutClick() {
  if (!board_ready || zoom_level == 0) return;
  ZoomOutView(view_w_, view_h_, hex_x_step, hex_y_step);
  RebuildBuffer();
  RedrawAndShow();
  UpdateScrollBars();
  UpdateZoomControls();
}

void TMainForm::ReDrwMapClick() { RedrawAndShow(); }

void TMainForm::ScrollHorzChange() {
  if (!board_ready) return;
  int c = 0, r = 0;
  // The bar's position is compared with the upper-left column: at column 10 with the bar at 14 the
  // board scrolls right by 4. The column is read back after scrolling and written to the bar, so
  // the bar shows where the scroll ended.
  SplitUpperLeftHex(c, r);
  const int d = ScrollHorz.Position() - c;
  if (d > 0) ScrollRight(d);
  if (d < 0) ScrollLeft(-d);
  SplitUpperLeftHex(c, r);
  ScrollHorz.SetPosition(c);
  ShowView();
}

void TMainForm::ScrollVertChange() {
  if (!board_ready) return;
  int c = 0, r = 0;
  SplitUpperLeftHex(c, r);
  const int d = ScrollVert.Position() - r;
  if (d > 0) ScrollDown(d);
  if (d < 0) ScrollUp(-d);
  SplitUpperLeftHex(c, r);
  ScrollVert.SetPosition(r);
  ShowView();
}

void TMainForm::FastScrollisOn1Click() {
  ToggleFastScroll();
  RefreshMenuCaptions();
  // The board is redrawn only at zoom_level 0.
  if (zoom_level == 0) RedrawAndShow();
}

void TMainForm::PlaceNameTglClick() {
  placenames_shown = placenames_shown ? 0 : 1;
  RefreshMenuCaptions();
  RedrawAndShow();
}

void TMainForm::SaveMapPosClick() {
  ToggleSaveMapPosition();
  RefreshMenuCaptions();
}

void TMainForm::MapElvDispClick() {
  elevations_shown = elevations_shown ? 0 : 1;
  RefreshMenuCaptions();
  RedrawAndShow();
}

void TMainForm::SetTableColor1Click() {
  // dialog_purpose carries 1 into the colour dialog and brings back the chosen palette index,
  // which SetTableColour takes.
  dialog_purpose = 1;
  if (run_form_entry("SelectColor") != vcl::mrOk) return;
  SetTableColour(dialog_purpose);
  RedrawAndShow();
}

void TMainForm::SetHotHexColor1Click() {
  // Purpose 2 asks for the hot-hex colour; the index that comes back is turned into an RGB value.
  dialog_purpose = 2;
  if (run_form_entry("SelectColor") != vcl::mrOk) return;
  hot_hex_rgb = PaletteColour(dialog_purpose);
  RedrawAndShow();
}

void TMainForm::SelOvrSymClick() {
  // The picker opens modally to choose one symbol; after Clear, current_symbol reaches
  // ChooseOverlaySymbol as no_hex.
  picker_purpose = 1;
  if (run_form_entry("SelectTer") != vcl::mrOk) return;
  ChooseOverlaySymbol(current_symbol);
  MapOverlay.SetCaption(overlay_shown ? "Map OverLay is: On" : "Map OverLay is: Off");
  MapOverlay.SetEnabled(overlay_shown == 1);
  RedrawAndShow();
}

void TMainForm::MapOverlayClick() {
  ToggleOverlayShown();
  MapOverlay.SetCaption(overlay_shown ? "Map OverLay is: On" : "Map OverLay is: Off");
  RedrawAndShow();
}

void TMainForm::SetHxSdeMdeClick() {
  // Toggles between 1 and 2; any other value becomes 1.
  hexside_mode = hexside_mode == 1 ? 2 : 1;
  RefreshMenuCaptions();
}

void TMainForm::Pre208HexesClick() {
  TogglePre208Layout();
  Pre208Hexes.SetChecked(pre208_layout != 0);
  // Geometry changes with the hex layout, so the buffer is remade before the redraw.
  ComputeGeometry();
  if (board_ready) RebuildBuffer();
  RedrawAndShow();
}

// Only brings the Pre-v2.08 check mark in line with pre208_layout when the MapSheets menu is
// clicked.
void TMainForm::MapSheetsClick() { Pre208Hexes.SetChecked(pre208_layout != 0); }

// --- Tool commands -------------------------------------------------------------------------------------

void TMainForm::RemoveHotHexFrame() {
  // The flag is cleared before the old hex is drawn again, and nothing is drawn when no board is
  // ready.
  if (!hot_hex_shown) return;
  hot_hex_shown = 0;
  const int old = hot_hex;
  if (board_ready) ChangedHexes(old);
}

// Every tool starts from an arrow cursor with no hot hex frame and no side highlight; the
// highlight is inverted back only while it shows.
void TMainForm::StartTool(int mode, const std::string& status) {
  MapWin.SetCursor(vcl::TCursor::crArrow);
  RemoveHotHexFrame();
  if (side_shown_) ToggleSideHighlight();
  hot_side_hex = no_hex;
  hot_side_bits = 0;
  edit_mode = mode;
  ShowStatus(status);
}

void TMainForm::PlaceLv1TerClick() {
  // Placing primary symbols closes the elevation window and shows the picker beside the board with
  // Primary checked through picker_level 1.
  run_form_entry("SetHexElev", FormCall::close);
  StartTool(1, "Click Hex to Place Primary Terrain");
  picker_purpose = 0;
  picker_level = 1;
  FillPrime.SetEnabled(true);
  run_form_entry("SelectTer", FormCall::show);
}

void TMainForm::PlaceLv2TerClick() {
  // Same as primary with picker_level 2, except that the elevation window is not closed here.
  StartTool(2, "Click Hex to Place Secondary Terrain");
  picker_purpose = 0;
  picker_level = 2;
  run_form_entry("SelectTer", FormCall::show);
}

void TMainForm::FillPrimeClick() {
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  // edit_mode 3 is set before the modal picker, whose result is not checked: the fill tool runs
  // with whatever current_symbol holds.
  StartTool(3, "Fill Primary Terrain");
  picker_purpose = 1;
  run_form_entry("SelectTer");
}

void TMainForm::PlaceCityClick() {
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  StartTool(4, "Select Hex to Add/Modify PlaceName");
}

void TMainForm::PlaceHexLinesClick() {
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  dialog_purpose = 1;
  // The hex-line tool starts only after OK in the line dialog opened with purpose 1.
  if (run_form_entry("HexLines") != vcl::mrOk) return;
  StartTool(7, "Place Hex Lines: Select Source Hex");
  // At zoom_level 0, fast scrolling is turned off while lines are placed.
  if (zoom_level == 0) fast_scroll = 0;
  StartHexLines();
  RedrawAndShow();
}

void TMainForm::PlaceHexSidesClick() {
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  // Sides clicked on the board take the line type chosen here: without one the tool does not start.
  if (hexside_mode == 2) {
    dialog_purpose = 2;
    if (run_form_entry("HexLines") != vcl::mrOk) return;
  }
  StartTool(8, "Select Hex to Add/Modify HexSides");
  if (zoom_level == 0) {
    fast_scroll = 0;
    RedrawAndShow();
  }
}

void TMainForm::SetHexElvClick() {
  run_form_entry("SelectTer", FormCall::close);
  StartTool(10, "Set Hex Elevation");
  elevation_purpose = 0;
  // Elevations show on the board while they are set, and the window beside the board holds the
  // value each click writes.
  elevations_shown = 1;
  RefreshMenuCaptions();
  RedrawAndShow();
  run_form_entry("SetHexElev", FormCall::show);
}

void TMainForm::FloodElvClick() {
  run_form_entry("SelectTer", FormCall::close);
  run_form_entry("SetHexElev", FormCall::close);
  StartTool(11, "Fill Map Elevations");
  elevation_purpose = 1;
  // The fill value is chosen modally before the first click.
  run_form_entry("SetHexElev");
  elevations_shown = 1;
  RefreshMenuCaptions();
  RedrawAndShow();
}

// --- The board view ------------------------------------------------------------------------------------

void TMainForm::MapWinMouseDown(vcl::TMouseButton button, int x, int y) {
  if (!board_ready) return;
  mouse_x = x;
  mouse_y = y;
  // Clicks off the board are ignored. A right click opens the hex's information in any mode and
  // redraws when the dialog returns nonzero.
  const int hex = PixelToHex(mouse_x, mouse_y);
  if (!OnBoard(hex)) return;
  if (button == vcl::TMouseButton::mbRight) {
    selected_hex = hex;
    if (run_form_entry("HexInfo") != 0) RedrawAndShow();
    return;
  }
  if (button != vcl::TMouseButton::mbLeft) return;
  switch (edit_mode) {
    case 1:
      PlacePrimarySymbol(hex);
      ChangedHexes(hex);
      break;
    case 2:
      PlaceSecondarySymbol(hex);
      ChangedHexes(hex);
      break;
    case 3:
    case 11: {
      // Fills from the clicked hex, shows the result, then asks whether to keep it.
      const FillKind kind = edit_mode == 3 ? FillKind::primary : FillKind::elevation;
      vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
      FillHexes(kind, hex);
      vcl::SetScreenCursor(vcl::TCursor::crDefault);
      RedrawAndShow();
      // Only Yes keeps the fill; the close box takes it back as No does.
      if (AskQuestion(kind == FillKind::primary ? 7 : 10) != 1) {
        UndoFill(kind);
        RedrawAndShow();
      }
      break;
    }
    case 4:
      selected_hex = hex;
      if (run_form_entry("AddLocation") == vcl::mrOk) RedrawAndShow();
      break;
    case 7: {
      // old is the hex framed before the click, or -1 when none is, so ChangedHexes redraws it
      // with the clicked hex; the frame then moves to the hex held in staging_hexline.
      const int old = hot_hex_shown ? hot_hex : -1;
      const bool first = line_click_state != 2;
      const bool drew = HexLineClick(hex);
      if (first) ShowStatus("Place Hex Lines: Select Target Hex");
      hot_hex_shown = 1;
      hot_hex = staging_hexline.hex;
      // A segment touches the old source and the new one; a restart only moves the frame.
      (void)drew;
      ChangedHexes(old, hex);
      break;
    }
    case 8:
      // When HexsideClickOpensDialog holds, the click opens the hexside dialog for the hex with
      // purpose 2; otherwise the tracked side is toggled and the board redrawn when
      // ToggleHotHexSide reports a change.
      if (HexsideClickOpensDialog()) {
        dialog_purpose = 2;
        selected_hex = hex;
        if (run_form_entry("HexSides") == vcl::mrOk) RedrawAndShow();
      } else if (ToggleHotHexSide()) {
        RedrawAndShow();
      }
      break;
    case 9:
      selected_hex = hex;
      // Zooms at the clicked hex, rebuilds the buffer and controls, and returns to the mode held
      // before zoom in.
      ZoomInAtHex(hex, view_w_, view_h_, hex_x_step, hex_y_step);
      RebuildBuffer();
      RedrawAndShow();
      UpdateScrollBars();
      UpdateZoomControls();
      MapWin.SetCursor(vcl::TCursor::crArrow);
      edit_mode = previous_mode;
      break;
    case 10:
      SetHexElevation(hex);
      RedrawAndShow();
      break;
    default:
      break;
  }
}

void TMainForm::ToggleSideHighlight() {
  // Inverting the same rectangle twice restores it, so one call shows the highlight and the next
  // removes it; side_shown_ tracks which.
  HexPixel(hot_side_hex, false);
  const gdi::Rect r = HexSideHighlight(hot_side_bits, hex_pixel_x, hex_pixel_y, hex_x_step[zoom()], hex_y_step[zoom()]);
  MapWin.Canvas().invert_rect(r);
  side_shown_ = !side_shown_;
  MapWin.Invalidate();
}

void TMainForm::TrackHexSide(int hex) {
  const int W = hex_x_step[zoom()], H = hex_y_step[zoom()];
  // Sides are not tracked when both hex steps are under 10 pixels.
  if (W < 10 && H < 10) return;
  HexSide side;
  if (OnBoard(hex)) {
    HexPixel(hex, false);
    const int dx = mouse_x - hex_pixel_x, dy = mouse_y - hex_pixel_y;
    // A pointer left of or above the hex's pixel corner changes nothing.
    if (dx < 0 || dy < 0) return;
    side = HexSideAt(hex, dx, dy, W, H);
  }
  // The same side as the one tracked inverts nothing, so its highlight stays.
  if (side.hex == hot_side_hex && side.bits == hot_side_bits) return;
  // The old highlight is removed before the new side is taken and inverted.
  if (side_shown_) ToggleSideHighlight();
  hot_side_hex = side.hex;
  hot_side_bits = side.bits;
  if (OnBoard(hot_side_hex) && hot_side_bits != 0) ToggleSideHighlight();
}

void TMainForm::MapWinMouseMove(int x, int y) {
  if (!board_ready) return;
  mouse_x = x;
  mouse_y = y;
  const int hex = PixelToHex(x, y);
  // Hexsides are tracked only with the hexside tool in map mode (hexside_mode 2); this runs before
  // the off-board return, so a pointer off the board still reaches it.
  if (edit_mode == 8 && hexside_mode == 2) TrackHexSide(hex);
  if (!OnBoard(hex)) return;
  const HexStatus s = HexStatusTexts(hex);
  TrLbl1.SetCaption(s.location.empty() ? " " : s.location);
  vcl::TLabel* lines[3] = {&TrLbl2, &TrLbl3, &TrLbl4};
  for (int i = 0; i < 3; ++i) lines[i]->SetCaption(s.lines[i].empty() ? " " : s.lines[i]);
  // 0xff0000 and 0x080400 as the window stores colours: blue, green, red from the most significant byte.
  TrLbl2.SetFontColor(s.first_is_place_name ? gdi::rgb(0, 0, 255) : gdi::rgb(0, 4, 8));
  MapElv.SetCaption(s.elevation);
}

}  // namespace kvrmap
