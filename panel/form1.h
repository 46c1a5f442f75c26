#pragma once
// KVR2, the control panel: the application object and its one window, Form1, which starts the play
// program, the board editor and the symbol editor (also with one of the recent games or boards), opens the
// help and the upgrade notes, runs the first-time introduction slides in its picture area and shows the
// about box. It keeps two preference bytes in "intro.def".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/panel_files.h"
#include "panel/panel_pictures.h"
#include "platform/wfc/application.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/menu.h"

namespace kvr2 {

extern const wfc::DialogTemplate ID_Form1;
extern const wfc::MenuTemplate ID_Form1_mainmenu;
extern const wfc::AcceleratorTable ID_Form1_mainmenu_keys;

// Command numbers of the menu resource.
// The help covers the whole suite; the panel's own section of both pages.
constexpr const char* help_section = "panel";

namespace command {
constexpr int symbol_editor = 1001;
constexpr int map_editor = 1002;
constexpr int play_game = 1003;
constexpr int exit = 1005;
constexpr int first_recent_board = 1007;  // to 1011
constexpr int first_recent_game = 1012;   // to 1016
constexpr int suppress_warnings = 1020;
constexpr int help_index = 1022;
constexpr int complete_manual = 1023;
constexpr int about = 1025;
}  // namespace command

// The programs the panel starts, found in the program folder.
constexpr const char* play_program = "kvrgame";
constexpr const char* board_program = "kvrmap";
constexpr const char* symbol_program = "kvrsym";

class Form1 : public wfc::Form {
 public:
  Form1();
  ~Form1() override;

  wfc::Menu mainmenu;

  wfc::PictureButton play_game{*this, 101};
  wfc::PictureButton map_editor{*this, 102};
  wfc::PictureButton sym_editor{*this, 103};
  wfc::PictureButton upgrade_info{*this, 104};
  wfc::PictureButton first_timer{*this, 105};
  wfc::PictureBox picturebox{*this, 106};
  wfc::PictureButton backwards{*this, 107};
  wfc::PictureButton forward{*this, 108};
  wfc::PictureButton stop{*this, 109};
  wfc::Frame frame_1{*this, 110};
  wfc::Frame frame_2{*this, 111};
  wfc::Label label_1{*this, 112};

  std::string program_dir;
  picture_pixels main_picture;  // empty when no picture was found
  std::uint8_t suppress_warnings = 0;
  std::uint8_t after_selection = 0;
  std::array<std::string, recent_slots> recent_boards;
  std::array<std::string, recent_slots> recent_games;

  // The slide show: the slides' folder and extension, how many were found, the one shown (from 1).
  std::string slide_path;
  std::string slide_extension = ".bmp";
  int slide_count = 0;
  int current_slide = 0;

  bool startup();
  void menu_refresh();
  void load_main_picture();
  void find_slides();
  void show_slide(int n);
  void show_main_picture();
  // Starts a program of the program folder with its arguments there; a program that is missing or does
  // not start is named in a message box. True when it started.
  bool start_suite_program(const std::string& name, const std::vector<std::string>& arguments = {});
  void upgrade_notes();

  void first_timer_click();
  void forward_click();
  void backwards_click();
  void stop_click();

 private:
  void bind_commands();
  void bind_recent_items();
};

extern Form1* form1_ptr;

// Makes and creates the window; null (and form1_ptr null) when it could not be made.
Form1* create_form1();
void delete_form1();

// The folder "First_Timer" beside the program folder (the root folder's own for a program there).
std::string slide_folder_beside(const std::string& program_dir);
// How many of "Intro1" to "Intro49" with the extension exist in the folder (names matched ignoring case).
// A gap does not end the count.
int count_slides(const std::string& folder, const std::string& extension);

class ApplicationClass : public wfc::Application {
 public:
  ApplicationClass();
};

extern ApplicationClass the_application;

// The program entry's work: hands the application object to the run routine, returns the exit code.
int kvr2_main(int argc, char** argv);

// The program as it starts: no window, nothing read.
void reset_program_state();

}  // namespace kvr2
