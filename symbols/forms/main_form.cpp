#include "symbols/forms/main_form.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/list_files.h"
#include "platform/vcl/graphics.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/screen.h"
#include "symbols/forms/form_entries.h"
#include "symbols/forms/prompts.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/forms/tool_pictures.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_prefs.h"

namespace kvrsym {

namespace fs = std::filesystem;
using vcl::Class;

bool SetLoaded = false;
bool IsNewSet = false;
int PromptMode = 0;
bool NewSymRequest = false;
std::array<std::string, 5> RecentSets;
int RecentCount = 0;
int ScreenDepth = 24;
int ZoomLevel = 0;
int CellSize = 8;
gdi::Bitmap ScratchBmp;
gdi::Color PrimaryColor = gdi::rgb(16, 16, 16);
gdi::Color SecondaryColor = gdi::rgb(255, 255, 255);

const std::array<const char*, 10> SetFileSuffixes{"-t1.bmp", "-t2.bmp", "-t3.bmp", "-u1.bmp", "-u2.bmp",
                                                  "-u3.bmp", "-m1.bmp", "-m2.bmp", "-m3.bmp", ".sdx"};

const vcl::Layout Form1_layout{
    "Form1", "Symbol Editor KVR 2", 598, 423, vcl::BorderStyle::bsSingle, vcl::Position::poScreenCenter,
    "8.Arial", 0, 0,
    {{"GrdBox", Class::TPanel, "", {2, 2, 397, 370}, "", "", {.style = wfc::sunken}},
     {"DrwGrd", Class::TImage, "GrdBox", {18, 4, 360, 360}, "", "", {}},
     {"CelPan", Class::TPanel, "", {2, 376, 397, 44}, "", "", {.style = wfc::sunken}},
     {"CelLbl", Class::TLabel, "CelPan", {6, 4, 60, 16}, "Grid Cell:", "", {}},
     {"CoOrd", Class::TLabel, "CelPan", {68, 4, 76, 16}, "", "", {}},
     {"ModeCap", Class::TLabel, "CelPan", {150, 4, 36, 16}, "Mode:", "", {}},
     {"ModeLbl", Class::TLabel, "CelPan", {188, 4, 100, 16}, "", "", {}},
     {"ZmLv", Class::TLabel, "CelPan", {6, 24, 150, 16}, "Zoom Level: -", "", {}},
     {"ColorGrid", Class::TDrawGrid, "", {406, 4, 129, 129}, "", "", {}},
     {"PCBox", Class::TPanel, "", {542, 4, 48, 30}, "", "", {.style = wfc::sunken}},
     {"SCBox", Class::TPanel, "", {542, 38, 48, 30}, "", "", {.style = wfc::sunken}},
     {"Panel3", Class::TPanel, "", {542, 72, 48, 22}, "", "", {.style = wfc::sunken}},
     {"SpeedButton1", Class::TButton, "", {542, 100, 48, 24}, "Custom", "", {}},
     {"UndoBtn", Class::TButton, "", {406, 190, 60, 24}, "Undo", "",
      {.style = wfc::disabled, .hint = "Undo Last Action"}},
     {"SetDrwMde", Class::TSpeedButton, "", {406, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_pen), .hint = "Set Draw Mode"}},
     {"SetGrbClr", Class::TSpeedButton, "", {432, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_pick), .hint = "Grab Color"}},
     {"SldRct", Class::TSpeedButton, "", {458, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_rect), .hint = "Filled Rectangle"}},
     {"Ellipse", Class::TSpeedButton, "", {484, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_oval), .hint = "Filled Ellipse"}},
     {"SetLine", Class::TSpeedButton, "", {510, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_line), .hint = "Set Line Draw Mode"}},
     {"FillReg", Class::TSpeedButton, "", {536, 137, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_fill), .hint = "Fill Region"}},
     {"SwitchClr", Class::TSpeedButton, "", {562, 137, 28, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_swap), .hint = "Switch Color"}},
     {"AirBrush", Class::TSpeedButton, "", {406, 162, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_air), .hint = "AirBrush"}},
     {"SetGrbMde", Class::TSpeedButton, "", {432, 162, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_select), .hint = "Select Region"}},
     {"SetPasteMde", Class::TSpeedButton, "", {458, 162, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_paste), .hint = "Paste Image"}},
     {"SetTxtMde", Class::TSpeedButton, "", {484, 162, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_text), .hint = "Add Text To Symbol"}},
     {"ClrImg", Class::TSpeedButton, "", {510, 162, 26, 24}, "", "",
      {.style = wfc::disabled | wfc::picture(picture_clear), .hint = "Clear to Secondary Color"}},
     {"DrwHex", Class::TButton, "", {536, 162, 54, 24}, "Hex", "",
      {.style = wfc::disabled, .hint = "Draw Terrain Hex Side Lines"}},
     {"TransBox", Class::TCheckBox, "", {472, 192, 68, 20}, "X-Image", "", {.style = wfc::disabled}},
     {"XClrPan", Class::TPanel, "", {542, 190, 48, 24}, "", "", {.style = wfc::sunken}},
     {"ImgBox", Class::TPanel, "", {406, 222, 126, 126}, "", "",
      {.style = wfc::sunken, .hint = "Actual Image Size"}},
     {"PicGrd", Class::TImage, "ImgBox", {3, 3, 120, 120}, "", "", {}},
     {"Panel4", Class::TPanel, "", {406, 352, 126, 20}, "", "", {.style = wfc::sunken}},
     {"ZmLvPls", Class::TButton, "", {538, 222, 54, 24}, "Zoom +", "", {.style = wfc::disabled}},
     {"ZmLvMin", Class::TButton, "", {538, 250, 54, 24}, "Zoom -", "", {.style = wfc::disabled}},
     {"SaveImg", Class::TButton, "", {538, 290, 54, 24}, "Save", "", {.style = wfc::disabled}},
     {"NxtSym", Class::TButton, "", {538, 320, 54, 24}, "Next", "", {.style = wfc::disabled}},
     {"NewSym", Class::TButton, "", {538, 350, 54, 24}, "New", "", {.style = wfc::disabled}}}};

const std::vector<vcl::MenuRow> Form1_menu{
    {0, "File1", "File", "Ctrl+F"},
    {1, "Load", "Open Symbol Set"},
    {1, "NewSet", "Create New Symbol Set"},
    {1, "SaveSymbolSet1", "Save Symbol Set", "", false},
    {1, "SaveSymbolSetAs1", "Save Symbol Set As...", "", false},
    {1, "RemoveSymbolSet1", "Remove Symbol Set"},
    {1, "Exit1", "Exit"},
    {1, "N9", "-", "", true, false},
    {1, "SetA", "", "", true, false},
    {1, "SetB", "", "", true, false},
    {1, "SetC", "", "", true, false},
    {1, "SetD", "", "", true, false},
    {1, "SetE", "", "", true, false},
    {0, "Symbols1", "Symbols", "Ctrl+S"},
    {1, "TerrainSymbols1", "Map/Board Symbols", "", false},
    {1, "UnitSymbols1", "Game Pieces", "", false},
    {0, "Edit1", "Edit", "Ctrl+E"},
    {1, "HorizFlip", "Flip Image Left to Right", "", false},
    {1, "VertFlip", "Flip Image Top to Bottom", "", false},
    {1, "ScaleCopy32", "Scale Copy Level 3 to Level 2", "", false},
    {1, "ScaleCopy21", "Scale Copy Level 2 to Level 1", "", false},
    {0, "ImageRegions1", "Image Regions", "Ctrl+I"},
    {1, "OpenImgReg", "Import Image Region", "", false},
    {1, "SaveImgReg", "Export Image Region", "", false},
    {1, "GrabClipBoard1", "Import ClipBoard", "", false},
    {0, "Preferences1", "Preferences", "Ctrl+P"},
    {1, "CellGridClick", "Turn Grid Off"},
    {1, "AdjABSet", "AirBrush Settings"},
    {1, "SetAutoX", "Game Piece Auto Expand is Off"},
    {1, "SetXColor", "Set Transparent Color", "", false},
    {0, "SystemUtilities1", "System Utilities"},
    {1, "ReSizeSyms", "ReSize Symbols", "", false},
    {1, "OptimizeSet", "Optimize Symbol Set", "", false},
    {1, "ReMaskSyms", "ReBuild Transparent Symbols", "", false},
    {1, "ReSetSymOrder", "ReSet Symbol Order", "", false},
    {1, "XTerSyms", "Remove Terrain Symbols", "", false},
    {1, "XUnitSyms", "Remove Game Pieces", "", false},
    {0, "Help1", "Help", "Ctrl+H"},
    {1, "HelpIndex", "Help Index"},
    {1, "HelpAll", "Complete Manual"},
    {1, "AboutImageEdit1", "About KVR 2 Symbol Editor"},
};

namespace {

// The set-wide tools: menu item and the name their dialog registers under.
struct UtilityItem {
  vcl::TMenuItem TForm1::*item;
  const char* form;
};
const UtilityItem utility_items[] = {
    {&TForm1::ReSizeSyms, "ReSizeLv"},  {&TForm1::OptimizeSet, "DefragSet"},
    {&TForm1::ReMaskSyms, "ReMaskSet"}, {&TForm1::ReSetSymOrder, "ReOrder"},
    {&TForm1::XTerSyms, "XTerSyms"},    {&TForm1::XUnitSyms, "XUnitSyms"},
};

bool IsRemoveTool(const std::string& form_name) {
  return form_name == "XTerSyms" || form_name == "XUnitSyms";
}

// The same set file however its name is spelt: equal ignoring letter case, or one file on disk.
bool SameSetFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (wfc::same_name_ignoring_case(wfc::normalize_separators(a), wfc::normalize_separators(b))) return true;
  std::error_code ec;
  const std::string ra = wfc::resolve_existing(a), rb = wfc::resolve_existing(b);
  return !ra.empty() && !rb.empty() && fs::equivalent(ra, rb, ec);
}

std::string BaseOf(const std::string& set_path) {
  return set_path.size() >= 4 ? set_path.substr(0, set_path.size() - 4) : set_path;
}

// An existing file matching ignoring case, else the name as given.
std::string Spelt(const std::string& path) {
  std::string found = wfc::resolve_existing(path);
  return found.empty() ? path : found;
}

// The files of the set `set_path` names that exist: the set file, its strips and its order file.
std::vector<std::string> SetFilesOf(const std::string& set_path) {
  std::vector<std::string> files;
  std::vector<std::string> suffixes{".set"};
  suffixes.insert(suffixes.end(), SetFileSuffixes.begin(), SetFileSuffixes.end());
  for (const std::string& suffix : suffixes) {
    std::string found = wfc::resolve_existing(BaseOf(set_path) + suffix);
    if (!found.empty()) files.push_back(std::move(found));
  }
  return files;
}

void Warning(const std::string& text) { vcl::MessageDlg("Warning", text, wfc::Icon::exclamation); }
void Error(const std::string& text) { vcl::MessageDlg("Error", text, wfc::Icon::error); }

}  // namespace

bool IsOpenSetFile(const std::string& path) {
  for (const std::string& file : OpenSetFiles())
    if (SameSetFile(file, path)) return true;
  return false;
}

std::vector<std::string> OpenSetFiles() {
  std::vector<std::string> files;
  if (!SetLoaded || SetPath.empty()) return files;
  files.push_back(SetPath);
  for (const char* suffix : SetFileSuffixes) files.push_back(BaseOf(SetPath) + suffix);
  return files;
}

std::vector<std::uint8_t> EncodeSymList(const std::vector<std::string>& paths) {
  std::vector<std::uint8_t> bytes;
  const std::size_t n = std::min<std::size_t>(paths.size(), 5);
  bytes.push_back(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    // A set in a folder of any depth the system takes shows in the list: nothing is cut.
    const std::string& p = paths[i];
    bytes.insert(bytes.end(), p.begin(), p.end());
    bytes.push_back(0);
  }
  return bytes;
}

std::vector<std::string> DecodeSymList(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> names;
  if (bytes.empty()) return names;
  const std::size_t n = std::min<std::size_t>(bytes[0], 5);
  std::size_t at = 1;
  while (names.size() < n && at < bytes.size()) {
    std::string name;
    std::size_t used = 0;
    while (at < bytes.size() && used < SymListNameLimit) {
      const std::uint8_t b = bytes[at++];
      ++used;
      if (b == 0) break;
      name.push_back(static_cast<char>(b));
    }
    names.push_back(name);
  }
  return names;
}

TForm1::TForm1() : vcl::TForm(Form1_layout) {
  // The window sees every key before its controls (the drawing tools' Ctrl+G and Ctrl+V).
  SetKeyPreview(true);
  SetMenu(&MainMenu1);
  for (vcl::TOpenDialog* d : {&OpenDialog1, &SaveDialog1})
    d->set_filters({{"KVR Symbol Sets", "*.set"}, {"All Files", "*.*"}});
  Load.OnClick = [this] { LoadClick(); };
  NewSet.OnClick = [this] { NewSetClick(); };
  SaveSymbolSet1.OnClick = [this] { SaveSymbolSet1Click(); };
  SaveSymbolSetAs1.OnClick = [this] { SaveSymbolSetAs1Click(); };
  RemoveSymbolSet1.OnClick = [this] { RemoveSymbolSet1Click(); };
  Exit1.OnClick = [this] { Close(); };
  SetA.OnClick = [this] { LoadPrevSet(1); };
  SetB.OnClick = [this] { LoadPrevSet(2); };
  SetC.OnClick = [this] { LoadPrevSet(3); };
  SetD.OnClick = [this] { LoadPrevSet(4); };
  SetE.OnClick = [this] { LoadPrevSet(5); };
  TerrainSymbols1.OnClick = [this] { EditSymbols(1); };
  UnitSymbols1.OnClick = [this] { EditSymbols(2); };
  for (const UtilityItem& u : utility_items) {
    vcl::TMenuItem& item = this->*u.item;
    item.OnClick = [this, form = std::string(u.form)] { UtilityClick(form); };
  }
  HelpIndex.OnClick = [] {
    vcl::Application().SetHelpFile("kvr2.hlp");
    vcl::Application().HelpFinder(help_section);
  };
  HelpAll.OnClick = [] {
    vcl::Application().SetHelpFile("kvr2man.hlp");
    vcl::Application().HelpContents(help_section);
  };
  AboutImageEdit1.OnClick = [] { AboutKVR->ShowModal(); };
  NxtSym.OnClick = [this] { NxtSymClick(); };
  NewSym.OnClick = [this] { NewSymClick(); };
  WireGridControls();
  WireRegionControls();
  WireColourControls();
}

void TForm1::FormCreate() { SetUp(); }

void TForm1::SetUp() {
  // A start says nothing about where the lists are kept: the first save that makes one does.
  const wfc::QuietLists quiet;
  ScreenDepth = wfc::screen_depth();
  SetStartFolder();
  DefaultSetFolder.clear();
  ReadSetFolder();
  AllocSymTables();
  SetLoaded = IsNewSet = NewSymRequest = false;
  SymKind = SymIndex = 0;
  ListKind = ListPos = 0;
  HexSet = HexOrient = 0;
  HexSize[0] = 3;
  HexSize[1] = 15;
  HexSize[2] = 28;
  LoadedStrip = 0;
  SymChanged[0] = SymChanged[1] = 0;
  GlobalSwapPending = false;
  // The drawing state lasts until the program ends.
  ZoomLevel = 0;
  ImgWidth = ImgHeight = 120;
  CellGridOn = true;
  AirbrushSize = AirbrushFlow = 5;
  AutoExpand = {};
  PasteAvailable = false;
  CellGridClick.SetCaption("Turn Grid Off");
  SetAutoX.SetCaption("Game Piece Auto Expand is Off");
  SetSetItems(false);
  DrawMode = PrevMode = 1;
  MouseIsDown = false;
  CellSize = 8;
  // The palette picture gives the colour grid its colours. The screens Qt drives have no 8-bit palette to
  // realise, so the window makes no palette request with it.
  LoadPalBmp();
  ReadPalColors();
  // The palette: colour k in the cell of row k / 16, column k % 16.
  ColorGrid.OnDrawCell = [this](int column, int row, gdi::Rect cell) {
    ColorGrid.Canvas().fill_rect(cell, static_cast<gdi::Color>(PalColors[(row * 16 + column) & 255]));
  };
  ColorGrid.SetGrid(16, 16, 8, 8);
  ColorGrid.Invalidate();
  ShowStartPicture();
  SetColorInd();
  SetDrawStyle(1);
  SetGrdMax();
  BlastGrid();
  ReadPrefs();
  XClrPan.SetColor(static_cast<gdi::Color>(TransColor));
  PrimaryColor = gdi::rgb(16, 16, 16);
  SecondaryColor = static_cast<gdi::Color>(TransColor);
  PCBox.SetColor(PrimaryColor);
  SCBox.SetColor(SecondaryColor);
  SetColorInd();
  LoadSymList();
}

void TForm1::ShowStartPicture() {
  // The start picture is one of the program folder's files; without it the grid is plain grey.
  gdi::Bitmap picture;
  const std::string path = wfc::resolve_existing(StartFolder + "KVR2IE.BMP");
  if (path.empty() || !gdi::read_bmp_file(path, picture) || picture.width() > 360 || picture.height() > 360) {
    picture.reset();
    picture.create(120, 120, 24);
    picture.fill(gdi::rgb(128, 128, 128));
  }
  WorkImage = picture.bits() == 24 ? std::move(picture) : picture.converted(24);
  WorkCanvas.select(&WorkImage);
  ImgWidth = WorkImage.width();
  ImgHeight = WorkImage.height();
  ScratchBmp = WorkImage.clone();
  PicGrd.SetPicture(ScratchBmp);
}

void TForm1::FormShow() {
  if (ScreenDepth < 16)
    Warning(
        "KVR 2 should be run in at least 16 bit high color mode.\rFor best results, adjust your Windows color "
        "display setting\rto 16 bit high color.");
}

bool TForm1::FormCloseQuery() { return ShouldSave(1) != 3; }

void TForm1::FormDestroy() { FreeSetData(); }

int TForm1::State() const {
  if (!SetLoaded) return 0;
  return SymIndex >= 1 && ZoomLevel >= 1 ? 2 : 1;
}

void TForm1::SetSetItems(bool on) {
  TerrainSymbols1.SetEnabled(on);
  UnitSymbols1.SetEnabled(on);
  for (const UtilityItem& u : utility_items) (this->*u.item).SetEnabled(on && has_form_entry(u.form));
  SaveSymbolSetAs1.SetEnabled(on);
  SaveSymbolSet1.SetEnabled(on && !IsNewSet);
  NewSet.SetEnabled(has_form_entry("GetNewSet"));
  for (vcl::TMenuItem* import : {&OpenImgReg, &GrabClipBoard1}) import->SetEnabled(on);
}

// Where the user's sets lie: the open set's folder, else the folder of the set he opened or saved last,
// else the folder of game sets of the default folders.
std::string TForm1::SetsStartFolder() const {
  const auto is_folder = [](const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
  };
  if (SetLoaded && !IsNewSet && is_folder(wfc::WFilePath(SetPath).folder()))
    return wfc::WFilePath(SetPath).folder();
  if (RecentCount > 0 && is_folder(wfc::WFilePath(RecentSets[0]).folder()))
    return wfc::WFilePath(RecentSets[0]).folder();
  return DefaultSetFolder;
}

bool TForm1::ChooseSetFile(vcl::TOpenDialog& dialog, const std::string& title, bool initial_folder,
                           const std::string& refused) {
  dialog.set_owner(&wfc_form());
  dialog.set_title(wfc::WString(title));
  dialog.set_initial_name("");
  if (!refused.empty())
    dialog.start_at(refused);
  else if (initial_folder)
    dialog.set_initial_folder(SetsStartFolder());
  const bool chosen = dialog.run();
  if (!chosen) return false;
  FileText = dialog.path();
  return true;
}

int TForm1::InitSet(int load) {
  if (load == 1) {
    if (OpenSetFile(SetPath) != 1) return -1;
    IsNewSet = false;
  }
  SplitSetPath();
  SetCaption("Symbol Editor KVR 2:" + wfc::shown_path(SetName));
  if (load == 1) {
    SymIndex = 0;
    SetLoaded = true;
    SymChanged[0] = SymChanged[1] = 0;
    ZapWorkArea();
    SetDrawMode(1);
    for (StripSize& size : NewSymSize) size = {};
    SetControls(false);
  }
  SetSetItems(true);
  if (TerrainStripSize[2].width > FirstRowLimit || UnitStripSize[2].width > FirstRowLimit)
    Warning(
        "This symbol should be optimized.\rYou should make a complete backup of the set\rthen reload and optimize "
        "it before adding any new symbols.");
  return 1;
}

bool TForm1::SaveSetTo(const std::string& source, const std::string& dest) {
  // One change of the set: every file is written beside its target and all are put in place together, so
  // a copy that fails anywhere leaves every file of the destination as it was. A caller's own change (Save
  // As, which stores the symbol in edit under the new name) joins it.
  ChangeScope change;
  const std::string from = BaseOf(source), to = BaseOf(dest);
  std::vector<std::string> suffixes{".set"};
  suffixes.insert(suffixes.end(), SetFileSuffixes.begin(), SetFileSuffixes.end());
  for (const std::string& suffix : suffixes) {
    const std::string source_file = wfc::resolve_existing(from + suffix);
    const std::string target_file = Spelt(to + suffix);
    if (source_file.empty()) {
      // A file the source set lacks must not be taken from an earlier set of the destination's name.
      if (suffix != ".set") PutPendingRemoval(target_file);
      continue;
    }
    wfc::ByteReader in;
    if (!in.open(source_file)) {
      FailChange("The file " + wfc::shown_path(source_file) + " could not be read.");
      break;
    }
    PutPendingFile(target_file, in.bytes());
  }
  if (!ChangeFailed()) SetPath = dest;
  return change.end();
}

bool TForm1::SaveActiveImage() {
  if (SymIndex < 1 || SymKind < 1 || SymKind > 2) return true;
  Pic2Master();
  // A transparent symbol is edited with its transparent pixels in the transparent colour and stored with
  // them black; it goes back to the transparent colour whether the store worked or not.
  if (SymTransparent > 0) RecolorImages(2, 0);
  const bool stored = StoreSymImages();
  if (SymTransparent > 0) RecolorImages(1, 0);
  if (!stored) return false;
  SymChanged[SymKind - 1] = 0;
  SaveImg.SetEnabled(false);
  // Levels still to be expanded from the level below have not been stored yet.
  if (SymKind == 2 && AutoExpand[0] && (AutoExpand[1] || AutoExpand[2])) SaveImg.SetEnabled(true);
  return true;
}

bool TForm1::SaveSymbolSet() {
  if (!SetLoaded) return false;
  if (!SaveActiveImage() || !WriteSet()) return false;
  SaveSymList();
  return true;
}

void TForm1::SaveSymbolSet1Click() {
  if (SetLoaded && !IsNewSet) SaveSymbolSet();
}

bool TForm1::SaveSetAs() {
  if (!SetLoaded) return false;
  std::string dest;
  // The dialog refuses another file of the open set by the name the set is saved under; the set's own
  // name saves it over itself.
  wfc::FileDialog::Options options = SaveDialog1.options();
  options.final_name = [](const std::string& chosen) { return FinalFileName(chosen, 1); };
  options.own_files = {SetPath};
  SaveDialog1.set_options(options);
  // A copy of a set is most often made beside it; a new set's own folder is only where it waits for a name,
  // so its copy starts where the sets are kept.
  SaveDialog1.set_initial_folder(IsNewSet ? DefaultSetFolder : wfc::WFilePath(SetPath).folder());
  std::string refused;
  for (;;) {
    if (!ChooseSetFile(SaveDialog1, "Save Symbol Set As...", false, refused)) return false;
    CheckFileName(1, 0);
    dest = FileText;
    refused = dest;
    if (SameSetFile(dest, SetPath)) {
      if (!IsNewSet) return SaveSymbolSet();
      // "new.set" keeps its name only through a name of its own.
      Warning(wfc::shown_path(wfc::WFilePath(dest).file_name()) +
              " is where a new set waits for a name of its own.\rPlease choose another name.");
      continue;
    }
    // The copy overwrites or removes every file of the new name: another set's, which boards and games
    // use. Only Yes lets it; No chooses again, as the dialogs of the other programs do.
    if (wfc::confirm_replace("Save Symbol Set As...", SetFilesOf(dest))) break;
  }
  // The copy and the symbol in edit stored under the new name are one change: the new name's files are
  // either all the old set's or all the new one's.
  bool saved = false;
  {
    ChangeScope change;
    if (SaveSetTo(SetPath, dest) && SymIndex >= 1) {
      SplitSetPath();
      SaveActiveImage();
      WriteSet();
    }
    saved = change.end();
  }
  if (!saved) {
    // The tables went back to the open set, its changes still unsaved.
    SaveImg.SetEnabled(SymIndex >= 1 && SymKind >= 1 && SymKind <= 2 && SymChanged[SymKind - 1]);
    return false;
  }
  InitSet(0);
  IsNewSet = false;
  SaveSymbolSet1.SetEnabled(true);
  SaveSymList();
  return true;
}

void TForm1::RemoveSymbolSet1Click() {
  if (!ChooseSetFile(OpenDialog1, "Select Set to Delete", true)) return;
  CheckFileName(1, 0);
  if (SameSetFile(FileText, SetPath)) {
    Warning("This set is currently active and cannot be deleted.");
    return;
  }
  const std::string base = BaseOf(FileText);
  std::vector<std::string> suffixes{".set"};
  suffixes.insert(suffixes.end(), SetFileSuffixes.begin(), SetFileSuffixes.end());
  for (const std::string& suffix : suffixes) {
    const std::string file = wfc::resolve_existing(base + suffix);
    std::error_code ec;
    if (!file.empty()) fs::remove(file, ec);
  }
}

int TForm1::ShouldSave(int mode) {
  if (!SymChanged[0] && !SymChanged[1] && !IsNewSet) return 0;
  PromptMode = mode;
  const int answer = GetUsr->Ask();
  if (answer == 1) {
    const bool saved = IsNewSet && mode == 1 ? SaveSetAs() : SaveActiveImage();
    // A Yes whose save did not happen must not let the caller go on and drop the changes.
    if (!saved) return 3;
  }
  return answer;
}

int TForm1::AskToLeaveSymbol() {
  if (SymIndex < 1 || SymKind < 1 || SymKind > 2 || !SymChanged[SymKind - 1]) return 0;
  const int answer = ShouldSave(2);
  // No lets the command go on without storing the changes; they stay in the grid until it leaves.
  if (answer == 2) SymChanged[SymKind - 1] = 0;
  return answer;
}

void TForm1::StayedOnSymbol(int answer) {
  if (answer != 2 || SymIndex < 1 || SymKind < 1 || SymKind > 2) return;
  SymChanged[SymKind - 1] = 1;
  SaveImg.SetEnabled(true);
}

void TForm1::ZapWorkArea() {
  SymIndex = 0;
  ZoomLevel = 0;
  MouseIsDown = false;
  if (WorkImage.empty()) {
    WorkImage.create(std::max(1, ImgWidth), std::max(1, ImgHeight), 24);
    WorkCanvas.select(&WorkImage);
  }
  WorkImage.fill(gdi::rgb(128, 128, 128));
  BlastGrid();
  for (vcl::TButton* b : {&ZmLvPls, &ZmLvMin, &SaveImg, &NxtSym, &NewSym}) b->SetEnabled(false);
  Panel4.SetCaption("");
  ZmLv.SetCaption("Zoom Level: -");
  SetControls(false);
  ScaleCopy32.SetEnabled(false);
  ScaleCopy21.SetEnabled(false);
}

void TForm1::EditSymbols(int kind) {
  // "New" keeps the symbol in edit without asking; a store that fails keeps it in edit.
  if (NewSymRequest && !SaveActiveImage()) {
    NewSymRequest = false;
    return;
  }
  const int answer = AskToLeaveSymbol();
  if (answer == 3) return;
  const int old_index = SymIndex, old_kind = SymKind, old_pos = ListPos;
  if (kind != SymKind) {
    SymKind = kind;
    SymIndex = 0;
    ListPos = 0;
  }
  const int result = Symbols->ShowModal();
  if (result != vcl::mrOk) {
    SymIndex = old_index;
    SymKind = old_kind;
    ListPos = old_pos;
    StayedOnSymbol(answer);
    return;
  }
  // Nothing chosen (or a number past the kind's symbols) loads nothing.
  if (SymIndex < 1 || SymIndex > SymCount(SymKind)) {
    ZapWorkArea();
    return;
  }
  vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
  const bool loaded = LoadSymImages() >= 0 && SymImages[0].width() >= 1;
  vcl::SetScreenCursor(vcl::TCursor::crDefault);
  if (!loaded) {
    ZapWorkArea();
    return;
  }
  if (SymTransparent > 0) RecolorImages(1, 0);
  SaveImg.SetEnabled(false);
  ZoomLevel = 1;
  SetImgSize();
  const symbol_struct& s = SymTable(SymKind)[static_cast<std::size_t>(SymIndex - 1)];
  Panel4.SetCaption(std::string(s.name, strnlen(s.name, sizeof s.name)));
  NxtSym.SetEnabled(true);
  NewSym.SetEnabled(true);
}

void TForm1::NxtSymClick() {
  const int kind = SymKind != 0 ? SymKind : GetChoice->Choose();
  if (kind > 0) EditSymbols(kind);
}

void TForm1::NewSymClick() {
  NewSymRequest = true;
  NxtSymClick();
}

void TForm1::LoadClick() {
  if (!ChooseSetFile(OpenDialog1, "Select Set to Open", true)) return;
  if (ShouldSave(1) == 3) return;
  if (CheckFileName(1, 1) == -1) return;
  if (SetFileVersion() == 1) return;
  const std::string previous = SetPath;
  SetPath = FileText;
  if (InitSet(1) != 1) {
    SetPath = previous;
    return;
  }
  SaveSymList(false);
  const int kind = GetChoice->Choose();
  if (kind > 0) EditSymbols(kind);
}

void TForm1::NewSetClick() {
  if (!has_form_entry("GetNewSet")) return;
  PromptMode = 0;
  run_form_entry("GetNewSet");
  const int choice = PromptMode;
  if (choice != 1 && choice != 2) return;
  if (ShouldSave(1) == 3) return;
  if (choice == 1) {
    if (run_form_entry("NewImg") != vcl::mrOk) return;
    vcl::SetScreenCursor(vcl::TCursor::crHourGlass);
    const bool made = kvrsym::NewSet();
    const std::string previous = SetPath;
    if (made) SetPath = NewSetPath();
    const bool opened = made && InitSet(1) == 1;
    vcl::SetScreenCursor(vcl::TCursor::crDefault);
    if (!opened) {
      SetPath = previous;
      return;
    }
    IsNewSet = true;
    ResetOrder();
  } else {
    OpenDialog1.set_title(wfc::WString("Select Set to Copy"));
    if (!ChooseSetFile(OpenDialog1, "Select Set to Copy", false)) return;
    if (CheckFileName(1, 1) == -1) return;
    const std::string previous = SetPath;
    if (!SaveSetTo(FileText, NewSetPath())) return;
    if (InitSet(1) != 1) {
      SetPath = previous;
      return;
    }
    IsNewSet = true;
  }
  SaveSymbolSet1.SetEnabled(false);
  const int kind = GetChoice->Choose();
  if (kind > 0) EditSymbols(kind);
}

void TForm1::UtilityClick(const std::string& form_name) {
  if (form_name == "ReMaskSet" && ConvertedSet == 1) {
    Warning("Sets converted from KVR 1 to KVR 2 cannot\rhave their original transparent symbols altered.");
    return;
  }
  // Every tool but the order reset may leave the symbol in edit: the question about its changes comes
  // first, about the symbol in edit, before a removal tool makes its own kind the listed one.
  int answer = 0;
  if (form_name != "ReOrder") {
    answer = AskToLeaveSymbol();
    if (answer == 3) return;
  }
  const int kept_kind = SymKind, kept_index = SymIndex, kept_pos = ListPos;
  const int result = run_form_entry(form_name);
  if (IsRemoveTool(form_name)) {
    // Closed with nothing removed, the symbol in edit is as it was: it stays, with its changes.
    if (result == 1 || kept_index < 1) {
      ZapWorkArea();
      return;
    }
    SymKind = kept_kind;
    SymIndex = kept_index;
    ListPos = kept_pos;
    StayedOnSymbol(answer);
  } else if (form_name != "ReOrder" && result == 1) {
    // The tool changed the open set's files, not which set is open: a new set stays new (its Save asks
    // for a name, and it is not replaced unasked) until it is saved under a name of its own.
    const bool was_new = IsNewSet;
    if (InitSet(1) == 1 && was_new) {
      IsNewSet = true;
      SaveSymbolSet1.SetEnabled(false);
    }
  } else {
    StayedOnSymbol(answer);
  }
}

void TForm1::LoadSymList() {
  RecentCount = 0;
  for (std::string& s : RecentSets) s.clear();
  const std::string path = ListToRead("sym.lst");
  if (!path.empty()) {
    wfc::ByteReader in;
    if (in.open(path)) {
      std::vector<std::uint8_t> bytes;
      for (int b = in.get(); b >= 0; b = in.get()) bytes.push_back(static_cast<std::uint8_t>(b));
      for (const std::string& name : DecodeSymList(bytes))
        if (!name.empty() && !wfc::resolve_existing(name).empty() && RecentCount < 5)
          RecentSets[static_cast<std::size_t>(RecentCount++)] = name;
    }
  }
  vcl::TMenuItem* items[] = {&SetA, &SetB, &SetC, &SetD, &SetE};
  N9.SetVisible(RecentCount > 0);
  for (int i = 0; i < 5; ++i) {
    items[i]->SetVisible(i < RecentCount);
    items[i]->SetCaption(i < RecentCount ? wfc::shown_menu_path(RecentSets[static_cast<std::size_t>(i)])
                                         : "");
  }
}

void TForm1::SaveSymList(bool tell_failure) {
  // The path whole, however deep its folder: a cut path names no set.
  const std::string& entry = SetPath;
  if (std::find(RecentSets.begin(), RecentSets.begin() + RecentCount, entry) == RecentSets.begin() + RecentCount) {
    for (int i = 4; i > 0; --i) RecentSets[static_cast<std::size_t>(i)] = RecentSets[static_cast<std::size_t>(i - 1)];
    RecentSets[0] = entry;
    RecentCount = std::min(RecentCount + 1, 5);
  }
  const std::string path = ListToWrite("sym.lst");
  if (!wfc::write_file_safely(
          path, EncodeSymList(std::vector<std::string>(RecentSets.begin(), RecentSets.begin() + RecentCount)))) {
    if (tell_failure && wfc::may_tell_list_failure())
      Error("The list of recent sets " + wfc::shown_path(path) + " could not be written." +
            wfc::write_failure_note());
    return;
  }
  wfc::list_written(path);
  LoadSymList();
}

void TForm1::LoadPrevSet(int n) {
  if (n < 1 || n > RecentCount) return;
  // A recent set is opened as "Open Symbol Set" opens one: pending changes are asked about first, and a
  // set of the first generation gets its notice.
  if (ShouldSave(1) == 3) return;
  FileText = RecentSets[static_cast<std::size_t>(n - 1)];
  if (SetFileVersion() == 1) return;
  const std::string previous = SetPath;
  SetPath = FileText;
  if (InitSet(1) != 1) {
    SetPath = previous;
    return;
  }
  const int kind = GetChoice->Choose();
  if (kind > 0) EditSymbols(kind);
}

void reset_main_form_state() {
  SetLoaded = IsNewSet = NewSymRequest = false;
  PromptMode = 0;
  for (std::string& s : RecentSets) s.clear();
  RecentCount = 0;
  ScreenDepth = 0;
  ZoomLevel = 0;
  CellSize = 8;
  ScratchBmp.reset();
  PrimaryColor = gdi::rgb(16, 16, 16);
  SecondaryColor = gdi::rgb(255, 255, 255);
  ListPos = ListKind = 0;
  reset_edit_grid_state();
  reset_region_state();
  reset_colour_state();
}

}  // namespace kvrsym
