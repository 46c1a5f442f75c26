#pragma once
// The main window's commands about classes: editing one through the class chooser, adding classes, and the
// preference that sorts the class lists.

namespace kvrgame {

class main_form;

// Edit > Classes and the hammer menu's Edit Class: the chooser in its editing mode over the live classes,
// then the class editor for the class chosen; the editor adds a class when there is none to choose.
void edit_class_command();
// New > Class and the hammer menu's Add Class.
void new_class_command();
// Preferences > Sort Classes Alphabetically: switched and written with the other preferences.
void sort_classes_command(main_form& form);

void bind_class_menu_items(main_form& form);
void bind_class_hammer_items(main_form& form);

}  // namespace kvrgame
