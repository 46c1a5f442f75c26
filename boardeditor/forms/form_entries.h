#pragma once
// The main window opens its dialogs by their form names through this one table, so a dialog built apart
// from the window is wired in by a single registration at start-up. A form with no entry shows a box
// saying the command is not available in this version.
#include <functional>
#include <string>

namespace kvrmap {

// What the window asks of a dialog: shown modally (the result is its modal result), shown beside the
// board without waiting (the symbol picker, the elevation dialog), or closed when it shows so.
enum class FormCall { modal, show, close };
// Shows, or closes, the form; returns its modal result (0 for show and close).
using FormEntry = std::function<int(FormCall)>;

// Names as the forms are named: "NewMap", "SelectTer", "AddLocation", "SelectColor", "HexInfo",
// "HexLines", "HexSides", "MpSheets", "SetHexElev", "MapInfo", "AboutMBld", "AdjustBaseMapsForm",
// "kvrSetDrawOrder". A later registration of a name replaces the earlier one.
void register_form_entry(const std::string& form, FormEntry entry);
// Runs the entry of `form`; without one, modal and show give the "not available" box and 0.
int run_form_entry(const std::string& form, FormCall call = FormCall::modal);
bool has_form_entry(const std::string& form);
void reset_form_entries();

// Why a shared dialog is opened (the main window sets these before opening it):
// dialog_purpose 1 table colour / hex lines, 2 hot-hex colour / hexside line type, and the colour
// picker's chosen palette index back; picker_purpose 0 placing symbols beside the board, 1 choosing one
// symbol; picker_level 1 "Primary", 2 "Secondary" checked when the picker opens beside the board;
// elevation_purpose 0 setting hexes, 1 choosing a fill value.
extern int dialog_purpose;
extern int picker_purpose;
extern int picker_level;
extern int elevation_purpose;

}  // namespace kvrmap
