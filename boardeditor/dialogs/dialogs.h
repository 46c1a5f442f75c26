#pragma once
// The board editor's dialogs, one entry function each, for the main window's form table. Every dialog
// edits the board model directly and asks for a redraw (RequestBoardRedraw) after it changed the board.

#include <cstdint>
#include <functional>
#include <string>

namespace kvrmap {

// Terrain symbol picker. purpose 0: placing, shown beside the board (modeless, always on top), true;
// purpose 1: choosing, modal, true for OK or Clear (current_symbol holds the choice, 63000 cleared).
bool ShowSelectTer(int purpose);
// Hides the placing picker (the tool commands call it when another tool is chosen).
void CloseSelectTer();
// Place-name editor for the hex (selected_hex becomes it); true when a place name was stored or removed.
bool ShowAddLocation(int hex);
// Palette colour picker: true with the chosen palette index in `index`.
bool ShowSelectColor(int& index);
// Line types: purpose 1 hex lines, 2 hexsides; true with current_line_type the selected type.
bool ShowHexLines(int purpose);
// Hexsides around the hex; true when it closed by "Done".
bool ShowHexSides(int hex);
// Map sheets.
bool ShowMapSheets();
// A sheet's rectangle on a miniature of the board: true with the moved row and column.
bool ShowViewSheet(int height, int width, int& row, int& column);
// What lies on the hex, with its clear buttons.
bool ShowHexInfo(int hex);
// Elevation value: purpose 0 placing (modeless, on top), 1 the value of a fill (modal). Result in
// current_elevation.
void ShowSetHexElev(int purpose);
void CloseSetHexElev();
void ShowMapInfo();
// Drawing order of the board's layers: true for OK (draw_order may have changed).
bool ShowSetDrawOrder();
void ShowAboutMBld();

// Which fonts of font_table (entries 1 to 9) the screen offers under exactly that name, letter case
// included; the place-name editor disables the others. Every font counts as offered until the start-up
// has checked them with CheckFontTable (after ReadFontTable).
extern std::uint8_t font_available[10];
void CheckFontTable();

// The main window's status line, which the picker's mode buttons write to.
void SetDialogStatusHandler(std::function<void(const std::string&)> handler);

// Frees the dialogs and forgets what they remember, as at program start.
void ResetBoardDialogs();

}  // namespace kvrmap
