/*
 * Runs the control panel's main window and the application object around it. Form1::startup reads
 * the intro preferences, loads the menu, the main picture and the slide count. The buttons and
 * menu items start the suite's programs. The File menu's recent part is rebuilt from the recent
 * lists each time the menu opens. The slide buttons step through the Intro<n> pictures, and
 * closing writes the preferences back. ApplicationClass creates the form on start, runs the
 * message loop, and deletes the form on end; destroying the form registered in form1_ptr posts the
 * quit.
 */
#include "panel/form1.h"

#include <string>

#include "game/data/files/program_lists.h"
#include "panel/about_box.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/help.h"
#include "platform/shell/list_files.h"
#include "platform/shell/process.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvr2 {

Form1* form1_ptr = nullptr;
ApplicationClass the_application;

namespace {

using wfc::Kind;

constexpr wfc::Color panel_back_color = wfc::rgb(76, 181, 232);
// Slide numbers from 1 up to this are checked.
constexpr int most_slides = 49;

wfc::Style pic(int resource) {
  return wfc::picture(resource);
}

wfc::MenuItemTemplate item(int id, const char* text) {
  return wfc::MenuItemTemplate{id, text, {}, false, false};
}

wfc::MenuItemTemplate popup(const char* text, std::vector<wfc::MenuItemTemplate> items) {
  return wfc::MenuItemTemplate{0, text, std::move(items), false, false};
}

// The picture of a BMP file, or an empty one when the file cannot be read.
picture_pixels read_picture(const std::string& path, std::string* error = nullptr) {
  // On failure read_bmp_file fills `error`, and an empty picture comes back.
  gdi::Bitmap b;
  if (!gdi::read_bmp_file(path, b, error)) return {};
  return pixels_of(b);
}

void show_picture(wfc::PictureBox& box, const picture_pixels& p) {
  // An empty picture clears the box rather than leaving the last one shown.
  if (p.argb.empty())
    box.clear();
  else
    box.set_pixels(p.width, p.height, p.argb);
}

}  // namespace

const wfc::DialogTemplate ID_Form1{
    "ID_Form1",
    "KVR 2 Control Panel",
    {0, 0, 428, 317},
    wfc::sizing_frame | wfc::minimize_box,
    "8.MS Sans Serif",
    {
        {101, "play_game", Kind::picture_button, {335, 5, 86, 49}, "", pic(picture::play_game)},
        {102, "map_editor", Kind::picture_button, {335, 60, 86, 50}, "", pic(picture::map_editor)},
        {103, "sym_editor", Kind::picture_button, {335, 115, 86, 49}, "", pic(picture::sym_editor)},
        {104, "upgrade_info", Kind::picture_button, {335, 175, 86, 49}, "", pic(picture::upgrade_info)},
        {105, "first_timer", Kind::picture_button, {335, 235, 86, 49}, "", pic(picture::first_timer)},
        {106, "picturebox", Kind::picture_box, {5, 5, 315, 280}, "", {}},
        {107,
         "backwards",
         Kind::picture_button,
         {340, 270, 20, 19},
         "",
         pic(picture::backwards) | wfc::hidden},
        {108, "forward", Kind::picture_button, {368, 270, 20, 19}, "", pic(picture::forward) | wfc::hidden},
        {109, "stop", Kind::picture_button, {395, 270, 20, 19}, "", pic(picture::stop) | wfc::hidden},
        {110, "frame_1", Kind::etched_frame, {330, 0, 95, 290}, "", {}},
        {111, "frame_2", Kind::etched_frame, {0, 0, 325, 290}, "", {}},
        {112,
         "label_1",
         Kind::label,
         {5, 293, 414, 10},
         "Start a program with the buttons on the right; the File menu reopens the last games and boards.",
         {}},
    }};

// The ten placeholder items after the second separator are removed by menu_refresh, which puts the
// recent boards and games in their place.
const wfc::MenuTemplate ID_Form1_mainmenu{
    "ID_Form1_mainmenu",
    {popup("&File", {item(command::symbol_editor, "S&ymbol Editor"), item(command::map_editor, "&Map Editor"),
                     item(command::play_game, "Play &Game"), wfc::separator(), item(command::exit, "E&xit"),
                     wfc::separator(), item(1007, "m1"), item(1008, "m2"), item(1009, "m3"), item(1010, "m4"),
                     item(1011, "m5"), item(1012, "g1"), item(1013, "g2"), item(1014, "g3"), item(1015, "g4"),
                     item(1016, "g5")}),
     popup("&Preferences", {item(command::suppress_warnings, "Suppress &Warning Messages")}),
     popup("&Help",
           {item(command::help_index, "Help &Index"), item(command::complete_manual, "Complete &Manual"),
            wfc::separator(), item(command::about, "&About")})}};

const wfc::AcceleratorTable ID_Form1_mainmenu_keys{"ID_Form1_mainmenu",
                                                   {{'Q', wfc::mod_ctrl, command::exit}}};

Form1::Form1() : wfc::Form(ID_Form1, wfc::FormKind::modeless) {
  // The buttons take their pictures when the window is built, before its create event.
  register_panel_pictures();
  bind(wfc::ev::create, [this](wfc::Event&) {
    startup();
    return false;
  });
  bind(wfc::ev::close, [this](wfc::Event&) {
    // A file that cannot be written costs only the preference; the panel closes all the same, without a
    // word about where its preferences are kept.
    const wfc::QuietLists quiet;
    // Saves the two preference values that startup read and the menu can change.
    write_intro_def(program_dir, {after_selection, suppress_warnings});
    return false;
  });
  // The window's end is the program's end.
  bind(wfc::ev::destroy, [this](wfc::Event&) {
    // Only the form registered in form1_ptr ends the message loop.
    if (form1_ptr == this) wfc::post_quit(0);
    return false;
  });
  play_game.bind(wfc::ev::click, [this](wfc::Event&) {
    // Starting the play program closes the panel; the editors leave it open.
    if (start_suite_program(play_program)) close();
    return false;
  });
  map_editor.bind(wfc::ev::click, [this](wfc::Event&) {
    start_suite_program(board_program);
    return false;
  });
  sym_editor.bind(wfc::ev::click, [this](wfc::Event&) {
    start_suite_program(symbol_program);
    return false;
  });
  upgrade_info.bind(wfc::ev::click, [this](wfc::Event&) {
    upgrade_notes();
    return false;
  });
  first_timer.bind(wfc::ev::click, [this](wfc::Event&) {
    first_timer_click();
    return false;
  });
  forward.bind(wfc::ev::click, [this](wfc::Event&) {
    forward_click();
    return false;
  });
  backwards.bind(wfc::ev::click, [this](wfc::Event&) {
    backwards_click();
    return false;
  });
  stop.bind(wfc::ev::click, [this](wfc::Event&) {
    stop_click();
    return false;
  });
}

Form1::~Form1() {
  if (form1_ptr == this) form1_ptr = nullptr;
}

bool Form1::startup() {
  const wfc::QuietLists quiet;
  program_dir = wfc::program_folder();
  make_default_dirs_file(program_dir);
  // There are no drive letters here, so there is no product CD to look for: its steps never apply.
  const intro_bytes bytes = read_intro_def(program_dir);
  after_selection = bytes.after_selection;
  suppress_warnings = bytes.suppress_warnings;

  set_background(panel_back_color);
  set_icon(picture::window_icon);
  mainmenu.load(ID_Form1_mainmenu);
  set_menu(&mainmenu);
  set_accelerators(ID_Form1_mainmenu_keys);
  bind_commands();
  label_1.set_font("8.MS Sans Serif.Bold");
  play_game.set_tool_tip("Play or start a game (requires an existing board/map)");
  map_editor.set_tool_tip("Make or edit a Map/Board (requires an existing symbol set)");
  sym_editor.set_tool_tip("Make or edit map/board and playing piece symbols.");
  upgrade_info.set_tool_tip("Important information for KVR 1 users.");
  first_timer.set_tool_tip(std::string("'Slide show") + '"' + " introduction to KVR.");

  load_main_picture();
  picturebox.set_rect({4, 4, 480, 464});
  find_slides();
  // The introduction button shows only when at least one slide was found.
  first_timer.show(slide_count > 0);
  backwards.hide();
  forward.hide();
  stop.hide();
  return true;
}

void Form1::load_main_picture() {
  main_picture = {};
  std::string found = wfc::resolve_existing(program_dir + "cp_main.bmp");
  // With warnings on, a missing picture can be picked by hand. With warnings off, the box stays
  // empty and nothing is said.
  if (found.empty() && suppress_warnings == 0) {
    wfc::message_box(
        "Picture Not Found",
        "The main picture for the control panel (cp_main.bmp) was not found.  \n\rNormally, this "
        "file resides in the main KVR 2 program directory.  You  \n\rmay now try to find the picture.",
        wfc::Icon::exclamation);
    wfc::FileDialog d(wfc::FileDialog::Mode::open);
    d.set_owner(this);
    d.set_title("Find Main Screen Bitmap");
    d.set_filters({{"Bitmap Files (*.BMP)", "*.bmp"}});
    d.set_initial_folder(program_dir);
    d.set_initial_name("cp_main.bmp");
    if (d.run()) found = wfc::resolve_existing(d.path());
  }
  if (!found.empty()) {
    std::string error;
    main_picture = read_picture(found, &error);
    // A failed read leaves main_picture empty, so the box is cleared.
    if (main_picture.argb.empty() && suppress_warnings == 0)
      wfc::message_box("Picture Not Read",
                       "The main picture for the control panel could not be read:\n\r" +
                           wfc::shown_path(found) + "\n\r" + error,
                       wfc::Icon::exclamation);
  }
  show_main_picture();
}

void Form1::show_main_picture() {
  show_picture(picturebox, main_picture);
}

void Form1::bind_commands() {
  wfc::Menu& m = mainmenu;
  m.item(command::symbol_editor).bind(wfc::ev::click, [this](wfc::Event&) {
    start_suite_program(symbol_program);
    return false;
  });
  m.item(command::map_editor).bind(wfc::ev::click, [this](wfc::Event&) {
    start_suite_program(board_program);
    return false;
  });
  m.item(command::play_game).bind(wfc::ev::click, [this](wfc::Event&) {
    if (start_suite_program(play_program)) close();
    return false;
  });
  m.item(command::exit).bind(wfc::ev::click, [this](wfc::Event&) {
    close();
    return false;
  });
  m.item(command::suppress_warnings).bind(wfc::ev::click, [this](wfc::Event&) {
    // Toggles between 0 and 1; menu_refresh shows the check the next time the menu opens.
    suppress_warnings = suppress_warnings == 0 ? 1 : 0;
    return false;
  });
  m.item(command::help_index).bind(wfc::ev::click, [this](wfc::Event&) {
    shell::open_help(program_dir + "KVR2.HLP", shell::HelpCommand::finder, help_section);
    return false;
  });
  m.item(command::complete_manual).bind(wfc::ev::click, [this](wfc::Event&) {
    shell::open_help(program_dir + "KVR2MAN.HLP", shell::HelpCommand::contents, help_section);
    return false;
  });
  m.item(command::about).bind(wfc::ev::click, [this](wfc::Event&) {
    AboutBox box;
    box.create(this);
    return false;
  });
  m.bind(wfc::ev::menu_init, [this](wfc::Event&) {
    menu_refresh();
    return false;
  });
  bind_recent_items();
}

void Form1::bind_recent_items() {
  // Each click reads the list at click time through k. menu_refresh calls this again after it
  // replaces the items.
  for (int k = 0; k < recent_slots; ++k) {
    mainmenu.item(command::first_recent_board + k).bind(wfc::ev::click, [this, k](wfc::Event&) {
      const std::string& board = recent_boards[static_cast<std::size_t>(k)];
      if (board.empty()) return false;
      // The path goes over as one argument, blanks and all; the editor gets the file as it is spelt on disk.
      const std::string on_disk = wfc::resolve_existing(board);
      start_suite_program(board_program, {on_disk.empty() ? board : on_disk});
      return false;
    });
    mainmenu.item(command::first_recent_game + k).bind(wfc::ev::click, [this, k](wfc::Event&) {
      if (recent_games[static_cast<std::size_t>(k)].empty()) return false;
      // The play program counts its recent games by the same rule, so the position names the same file.
      if (start_suite_program(play_program, {std::to_string(k)})) close();
      return false;
    });
  }
}

// Reloads the recent lists each time the menu opens. Everything after the File menu's second
// separator is replaced: the boards, then a separator if there were any, then the games. An empty
// list gets one disabled placeholder. Example: two boards and no games give the two boards, a
// separator, and "(Last Loaded Games Empty)".
void Form1::menu_refresh() {
  mainmenu.check(command::suppress_warnings, suppress_warnings != 0);
  const recent_lists lists = read_recent_lists(program_dir);
  recent_boards = lists.boards;
  recent_games = lists.games;
  after_selection = 0;

  wfc::Menu* file = mainmenu.popup_at(0);
  if (!file) return;
  int separators = 0, second = -1;
  for (int i = 0; i < file->count() && second < 0; ++i)
    if (file->at(i)->is_separator() && ++separators == 2) second = i;
  // With fewer than two separators, one is appended so the recent part has a start.
  if (second < 0) {
    file->insert_separator(-1);
    second = file->count() - 1;
  }
  while (file->count() > second + 1) file->remove_at(second + 1);

  int boards = 0;
  for (; boards < recent_slots && !recent_boards[static_cast<std::size_t>(boards)].empty(); ++boards)
    file->insert_item(-1, command::first_recent_board + boards,
                      wfc::shown_menu_path(recent_boards[static_cast<std::size_t>(boards)]));
  if (boards == 0) {
    file->insert_item(-1, command::first_recent_board, "(Last Loaded Maps Empty)");
    file->enable(command::first_recent_board, false);
  } else {
    file->insert_separator(-1);
  }
  int games = 0;
  for (; games < recent_slots && !recent_games[static_cast<std::size_t>(games)].empty(); ++games)
    file->insert_item(-1, command::first_recent_game + games,
                      wfc::shown_menu_path(recent_games[static_cast<std::size_t>(games)]));
  if (games == 0) {
    file->insert_item(-1, command::first_recent_game, "(Last Loaded Games Empty)");
    file->enable(command::first_recent_game, false);
  }
  bind_recent_items();
}

bool Form1::start_suite_program(const std::string& name, const std::vector<std::string>& arguments) {
  after_selection = 0;
  const std::string program = program_dir + name;
  // The program is started in program_dir, with the arguments passed as given.
  const shell::StartResult result = shell::start_program(program, arguments, program_dir, false);
  if (result.started) return true;
  // On failure, the message says whether the program file was missing or failed to start.
  if (shell::find_program(program, program_dir).empty())
    wfc::message_box("Program Not Found",
                     "The program " + name + " was not found in the KVR 2 program directory:\n\r" +
                         wfc::shown_path(program_dir),
                     wfc::Icon::exclamation);
  else
    wfc::message_box("Program Not Started",
                     "The program " + name + " could not be started:\n\r" + wfc::shown_path(program),
                     wfc::Icon::exclamation);
  return false;
}

void Form1::upgrade_notes() {
  const std::string notes = program_dir + "Upgrade.HLP";
  // Help that can be opened opens at its contents; otherwise the user may search for it.
  if (shell::help_available(notes)) {
    shell::open_help(notes, shell::HelpCommand::contents);
    return;
  }
  if (suppress_warnings == 1) return;
  const int answer = wfc::message_box("Upgrade Help/Info File Not Found",
                                      "The Upgrade Help/Info file (Upgrade.HLP) was not found in your "
                                      "\n\rKVR 2 program directory.  Select Ok to "
                                      "search for this file, or \n\rCancel to Quit.",
                                      wfc::Icon::question, wfc::Buttons::ok_cancel);
  if (answer != wfc::id_ok) return;
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(this);
  d.set_title("Find Help File");
  // The help files are pages now; a name chosen with the old ending finds the page beside it.
  d.set_filters({{"Help Files (*.html)", "*.html;*.htm;*.HLP"}});
  d.set_initial_folder(program_dir);
  d.set_initial_name("Upgrade.html");
  if (d.run()) shell::open_help(d.path(), shell::HelpCommand::contents);
}

// ---- the first-time introduction slides ----

std::string slide_folder_beside(const std::string& program_dir) {
  // The First_Timer folder beside the program folder's parent, or at "/" when there is no parent.
  const std::string parent = kvrgame::program_parent_folder(program_dir);
  return (parent.empty() ? std::string("/") : parent) + "First_Timer/";
}

int count_slides(const std::string& folder, const std::string& extension) {
  int count = 0;
  // A missing number does not stop the count, so the count can fall short of the highest slide
  // number.
  for (int n = 1; n <= most_slides; ++n)
    if (!wfc::resolve_existing(folder + "Intro" + std::to_string(n) + extension).empty()) ++count;
  return count;
}

void Form1::find_slides() {
  slide_count = 0;
  slide_extension = ".bmp";
  slide_path = slide_folder_beside(program_dir);
  // When slides sit in the usual folder they are counted with the .bmp ending; otherwise, with
  // warnings on, the user may pick the first slide.
  if (!wfc::resolve_existing(slide_path + "intro1.bmp").empty()) {
    slide_count = count_slides(slide_path, slide_extension);
    return;
  }
  if (suppress_warnings != 0) return;
  const int answer = wfc::message_box(
      "First-Time Intro Screens Not Found",
      "The 'First Time' introduction screens (Intro1.bmp, ...) were \n\rnot found.  When installed, these "
      "files "
      "normally reside in the \n\r'First_Timer' folder under the main KVR 2 directory.  However, \n\rthe "
      "default "
      "installation leaves these files on the CD-ROM to  \n\rsave hard disk space.  \n\r\n\rIf you want to "
      "bring "
      "up the 'First Time' introduction, make sure \n\ryour original KVR 2 CD-ROM is in the correct drive, "
      "and "
      "select Ok.  \n\rThen, find and select the file 'Intro1.bmp'.  Otherwise, click Cancel.  ",
      wfc::Icon::question, wfc::Buttons::ok_cancel, 1);
  if (answer != wfc::id_ok) return;
  wfc::FileDialog d(wfc::FileDialog::Mode::open);
  d.set_owner(this);
  d.set_title("Find Intro Screen Bitmap");
  d.set_filters({{"Bitmap Files (*.BMP)", "*.bmp"}});
  d.set_initial_folder(program_dir);
  d.set_initial_name("intro1.bmp");
  if (!d.run()) return;
  // The chosen file's folder and ending are used for every slide number.
  const wfc::WFilePath chosen(d.path());
  slide_path = chosen.folder();
  slide_extension = chosen.extension();
  slide_count = count_slides(slide_path, slide_extension);
}

void Form1::show_slide(int n) {
  const std::string found = wfc::resolve_existing(slide_path + "Intro" + std::to_string(n) + slide_extension);
  // A slide gone since the count, or one that cannot be read, leaves the picture area empty.
  show_picture(picturebox, found.empty() ? picture_pixels{} : read_picture(found));
}

void Form1::first_timer_click() {
  first_timer.hide();
  repaint();
  // The three navigation buttons move to 20 below the top of the hidden introduction button.
  const int top = first_timer.rect().y + 20;
  for (wfc::PictureButton* b : {&backwards, &forward, &stop}) {
    b->move(b->rect().x, top);
    b->show();
  }
  backwards.enable(false);
  // Forward is enabled only when there is a second slide.
  forward.enable(slide_count > 1);
  current_slide = 1;
  show_slide(current_slide);
}

void Form1::forward_click() {
  ++current_slide;
  show_slide(current_slide);
  // Forward turns off at the last counted slide, so current_slide stays between 1 and slide_count.
  if (current_slide == slide_count) forward.enable(false);
  if (current_slide > 1) backwards.enable(true);
}

void Form1::backwards_click() {
  --current_slide;
  show_slide(current_slide);
  if (current_slide == 1) backwards.enable(false);
  // Back turns off at slide 1, and any step back makes forward possible again.
  if (slide_count > current_slide) forward.enable(true);
}

void Form1::stop_click() {
  stop.hide();
  forward.hide();
  backwards.hide();
  first_timer.show();
  // Stopping puts back the main picture read at startup.
  show_main_picture();
}

// ---- the window's life and the program's ----

Form1* create_form1() {
  // form1_ptr is set before create, so the window's handlers see this form as the registered one.
  // A failed create deletes it and clears the pointer.
  auto* form = new Form1();
  form1_ptr = form;
  if (form->create(nullptr) < 0 || !form->created()) {
    delete form;
    form1_ptr = nullptr;
    return nullptr;
  }
  return form;
}

void delete_form1() {
  if (Form1* f = form1_ptr) {
    // Cleared before the delete, so the destructor finds the pointer already null and a second
    // call does nothing.
    form1_ptr = nullptr;
    delete f;
  }
}

void reset_program_state() {
  delete_form1();
  wfc::reset_list_notices();
}

namespace {
wfc::ResultBlock& result_of(wfc::Event& e) {
  // The event's data is taken as the ResultBlock that the start event carries.
  return *static_cast<wfc::ResultBlock*>(e.data);
}
}  // namespace

ApplicationClass::ApplicationClass() {
  bind(wfc::ev::start, [](wfc::Event& e) {
    wfc::ResultBlock& result = result_of(e);
    result.exit_code = 0;
    // When the window cannot be made, the run aborts with exit code -1.
    if (!create_form1()) {
      result.exit_code = -1;
      result.abort = 1;
    }
    return true;
  });
  bind(wfc::ev::run, [](wfc::Event&) {
    wfc::run_message_loop();
    return true;
  });
  bind(wfc::ev::end, [](wfc::Event&) {
    delete_form1();
    return true;
  });
}

int kvr2_main(int argc, char** argv) {
  // Any form left from an earlier run is deleted and the list notices reset before the application
  // runs.
  reset_program_state();
  return wfc::run_application(the_application, argc, argv);
}

}  // namespace kvr2
