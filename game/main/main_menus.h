#pragma once
// The main window's menu resources: the menu bar with its accelerator table, and the three popups.

#include "platform/wfc/menu.h"

namespace kvrgame {

extern const wfc::MenuTemplate ID_main_form_Mainmenu;
extern const wfc::AcceleratorTable ID_main_form_Mainmenu_keys;
extern const wfc::MenuTemplate ID_main_form_hammer_menu;
extern const wfc::MenuTemplate ID_main_form_rmb_options;
extern const wfc::MenuTemplate ID_main_form_card_menu;

// Positions in the menu bar: 0 File, 1-9 the game menus (present only while a game is loaded), then
// Preferences and Help.
constexpr int first_game_menu = 1;
constexpr int game_menu_count = 9;

}  // namespace kvrgame
