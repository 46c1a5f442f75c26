/*
 * Builds the main window's menus as constant templates: the menu bar, its key table and three
 * popup menus. Small helpers turn each entry into a plain item, a popup or a separator, so that
 * each table reads as the nested menu it makes. Item ids are literal numbers that the command code
 * looks up and binds one by one. Within the bar they run in one sequence in which popups and
 * separators also take a number, which is why a number is skipped at each separator and popup.
 */
#include "game/main/main_menus.h"

namespace kvrgame {

namespace {

using wfc::MenuItemTemplate;

// A command item with no submenu; its id is what the command code finds and binds a click to.
MenuItemTemplate item(int id, const char* text) {
  return MenuItemTemplate{id, text, {}, false, false};
}
// Popups carry id 0, so only the items inside them carry command ids.
MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> items) {
  return MenuItemTemplate{0, text, std::move(items), false, false};
}
MenuItemTemplate sep() {
  return wfc::separator();
}

// Gives the zoom's items the ids first, first + 1, first + 2 and first + 4; first + 3 falls on the
// separator. The commands use the offsets 0, 1, 2 and 4 to tell the items apart. Each zoom's block
// is six numbers long, the popup's own slot plus its five entries: Zoom 1 starts at 1038, Zoom 2
// at 1044 and Zoom 3 at 1050, so the first id is 1038 + 6 × zoom.
MenuItemTemplate zoom_popup(const char* title, int first) {
  return popup(title, {item(first, "1 (Inside Hex)"), item(first + 1, "1 (Centered)"),
                       item(first + 2, "4 per Hex"), sep(), item(first + 4, "Overlay Stack on Pieces")});
}

}  // namespace

// The order of the bar's entries is its layout: File at position 0, then ten entries from Edit to
// Cards, then Preferences and Help. The File items file1 to file5 (1010 to 1014) are removed at
// start-up and replaced by the recent games. Because the commands name items by these literal ids,
// moving or adding an entry means changing the ids that the commands use as well.
const wfc::MenuTemplate ID_main_form_Mainmenu{
    "ID_main_form_Mainmenu",
    {
        popup("&File", {item(1001, "&New Game..."), sep(), item(1003, "&Open..."), sep(), item(1005, "&Save"),
                        item(1006, "Save &As..."), sep(), item(1008, "E&xit"), sep(), item(1010, "file1"),
                        item(1011, "file2"), item(1012, "file3"), item(1013, "file4"), item(1014, "file5")}),
        popup("&Edit", {item(1016, "P&layers"), item(1017, "&Classes"), item(1018, "&Pools"),
                        item(1019, "&Flip Definitions"), item(1020, "&Stack Symbols")}),
        popup("&New", {item(1022, "P&layer"), item(1023, "&Class"), item(1024, "&Pieces"),
                       item(1025, "&Force Pool")}),
        item(1026, "F&acing"),
        popup("&Replay", {item(1028, "Show &All"), sep(), item(1030, "&Clear Replay")}),
        popup("&Game",
              {item(1032, "&Next Turn / Set Turn"),
               item(1033, "&Edit Turn Names"),
               sep(),
               popup("Map/Board Display Options",
                     {popup("Symbols Per Hex", {zoom_popup("Zoom 1", 1038), zoom_popup("Zoom 2", 1044),
                                                zoom_popup("Zoom 3", 1050)}),
                      sep(), item(1056, "&Grid Display"), item(1057, "Show Hexlines"),
                      item(1058, "Show Hexsides"), item(1059, "Show Placenames"), item(1060, "Show Pieces"),
                      item(1061, "Show Markers"), sep(), item(1063, "Put Class on Top in Hexes"), sep(),
                      item(1065, "Piece Status Dots")}),
               sep(),
               item(1067, "&Sound On"),
               item(1068, "S&ound Off"),
               sep(),
               item(1070, "&Fast Draw On"),
               item(1071, "Fast &Draw Off"),
               sep(),
               item(1073, "&Auto-Save"),
               sep(),
               item(1075, "Combat: Set Summary &Values "),
               sep(),
               item(1077, "Set Scroll &Jump Size"),
               sep(),
               item(1079, "&Log-In as Another Player"),
               sep(),
               popup("Right Mouse Button Options",
                     {item(1082, "Normal"), sep(), item(1084, "Move Pieces"), item(1085, "Place Pieces"),
                      sep(), item(1087, "Zoom In/Out"), item(1088, "Redraw Map"), sep(),
                      item(1090, "Single LOS Check"), item(1091, "Area LOS Check")})}),
        popup("&Info-Pages", {item(1093, "&0: Empty"), item(1094, "&1: Empty"), item(1095, "&2: Empty"),
                              item(1096, "&3: Empty"), item(1097, "&4: Empty"), item(1098, "&5: Empty"),
                              item(1099, "&6: Empty"), item(1100, "&7: Empty"), item(1101, "&8: Empty"),
                              item(1102, "&9: Empty"), item(1103, "Scale Bitmaps to Fit")}),
        popup("Prin&touts",
              {item(1105, "This &Screen"), item(1106, "Entire Game &Board "), sep(), item(1108, "&Pieces"),
               item(1109, "&Classes"), sep(), item(1111, "&Total Pieces On-Board")}),
        popup("Ad&vanced",
              {item(1113, "&Import Class Data (from Database)"),
               item(1114, "Import Class/Unit Data (other Game)"), item(1115, "Resi&ze Board/Playing Area"),
               sep(), item(1117, "Run (Range) Auto-&Reveal Now"), item(1118, "Run (LOS) &Auto-Reveal Now"),
               item(1119, "Auto-Reveal When &Moving (Range)"), item(1120, "Auto-Reveal When Moving (L&OS)"),
               item(1121, "Reveal Pieces &During Combat"),
               item(1122, "Hide All But Top Pieces (one time only)"), sep(), item(1124, "Use &Elevations"),
               item(1125, "LOS: Set &Terrain Values"), item(1126, "LOS: Set &Characteristics"),
               item(1127, "Check &Line Of Sight (LOS)"), sep(), item(1129, "Set Player Alliances")}),
        popup("&Cards",
              {item(1131, "&Decks"), item(1132, "&Hand"), sep(), item(1134, "&Remove Hands and Decks")}),
        popup("&Preferences",
              {item(1136, "Ask: Place &From Pools"), item(1137, "Ask: Remove &To Pool"),
               item(1138, "Auto-&Place Pieces From Pool"), item(1139, "Auto-R&emove Pieces To Pool"), sep(),
               item(1141, "Sort &Classes Alphabetically"), sep(),
               item(1143, "Combat: &Roll Dice Automatically"), sep(), item(1145, "Default Comment to Te&xt"),
               sep(), item(1147, "&Set Form Background Color"), sep(),
               item(1149, "File &Directories/Folders"), sep(), item(1151, "Resizable Forms")}),
        popup("&Help",
              {item(1153, "Help &Index"), item(1154, "Complete &Manual"), sep(), item(1156, "&About")}),
    }};

// Each entry ties a key to a bar item by its id: N to New Game, O to Open, S to Save, A to Save As
// and Q to Exit. The table has the same name as the bar it serves.
const wfc::AcceleratorTable ID_main_form_Mainmenu_keys{
    "ID_main_form_Mainmenu",
    {{'N', 2, 1001}, {'O', 2, 1003}, {'S', 2, 1005}, {'A', 2, 1006}, {'Q', 2, 1008}}};

// The popups number their items in their own sequence from 10000, again skipping a number at each
// separator. The same id therefore means different items in different popups, so each click is
// bound on the popup's own menu object.
const wfc::MenuTemplate ID_main_form_hammer_menu{
    "ID_main_form_hammer_menu",
    {item(10000, "Edit &Class"), item(10001, "Edit &Force Pool"), item(10002, "Edit &Player Info"), sep(),
     item(10004, "Add C&lass"), item(10005, "Add F&orce Pool"), item(10006, "Add Pl&ayer"),
     item(10007, "Add P&ieces")}};

// The command code binds 10001 (Remove All Pieces) and 10003 (Flip All Pieces) of this popup by
// id.
const wfc::MenuTemplate ID_main_form_rmb_options{
    "ID_main_form_rmb_options",
    {item(10000, "Move All Pieces"), item(10001, "Remove All Pieces"), item(10002, "Add Pieces"),
     item(10003, "Flip All Pieces"), sep(), item(10005, "Zoom In"), item(10006, "Zoom Out"),
     item(10007, "Redraw Map/Board"), sep(), item(10009, "Single LOS "), item(10010, "Area LOS Check")}};

const wfc::MenuTemplate ID_main_form_card_menu{
    "ID_main_form_card_menu",
    {item(10000, "&Flip"), sep(), item(10002, "Return To &Deck"), item(10003, "Put in &Hand"), sep(),
     item(10005, "&Move on Board"), sep(), item(10007, "&Remove From Game"), sep(),
     item(10009, "&Standard Piece Form")}};

}  // namespace kvrgame
