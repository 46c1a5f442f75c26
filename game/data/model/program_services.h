#pragma once
// What the lower layers of the play program need from the higher ones: the user's choice of a file, the
// windows that show a long operation, the dialogs of the pieces and pools, the main window, the board's
// redraw and the version-1 conversions. A lower layer cannot include those layers, so it calls them through
// this one interface. Every member has a working default, so a call site never checks whether anything is
// installed: files are chosen in the platform layer's plain file dialog, the windows show nothing, a dialog
// that is not built yet answers as a cancel would, and a conversion fails. The main window's layer installs
// the full services at start-up (game/main/main_services.h); a test that needs another answer drives the real
// forms through the scripted mode, or installs a small subclass of its own.

#include <functional>
#include <string>

#include "game/data/model/file_choices.h"

namespace wfc {
class Form;
}

namespace kvrgame {

class ProgramServices {
 public:
  virtual ~ProgramServices() = default;

  // ---- Files the user chooses.
  // Asks one of the file-choice questions: the answer goes into the question's path global, and
  // dialog_param and file_resolved are 1 when a file was accepted, 0 when not.
  virtual void choose_file(FileChoice which);
  // "Select Info-Page Set", started at the game's file: the chosen index, or "" when cancelled.
  virtual std::string choose_info_page_set();
  // "Select Base Bitmap File", started at the given file and folder: the chosen path, or "" when cancelled.
  virtual std::string choose_base_bitmap(const std::string& initial_file, const std::string& initial_folder);

  // ---- The version-1 conversions: true when the converted set, board or game is in place. None is built
  // yet: by default each fails, and no game can be converted (open_game refuses a version-1 game at once).
  virtual bool convert_v1_set();
  virtual bool convert_v1_board();
  virtual bool converts_v1_boards();
  virtual bool converts_v1_games();
  virtual bool convert_v1_game();
  // One command may convert a set, a board and a game one after the other: the files they write, rename or
  // rewrite are kept only when the whole command ends well (keep), and are otherwise put back as they were.
  virtual void v1_conversions_begin();
  virtual void v1_conversions_end(bool keep);

  // ---- The windows of a long operation; by default none is shown.
  // The progress window: opened with a caption (empty: the window's own) and a text over a range of 0 to
  // 100, moved to absolute positions, closed.
  virtual void progress_open(const std::string& caption, const std::string& text);
  virtual void progress_text(const std::string& text);
  virtual void progress_set(int position);
  virtual void progress_close();
  // The digital maps' loading window: opened, each zoom level 1 to 3 marked once it is read, closed.
  virtual void digital_maps_loading_open();
  virtual void digital_maps_loading_done(int zoom);
  virtual void digital_maps_loading_close();

  // ---- The dialogs of the pieces and pools. They hand their values over in globals as the forms do, and
  // none is built yet: by default each answers as a cancel would.
  // "Select an Existing Class": reads dialog_param (a class to preselect) and dialog_param2 (1 choose a class
  // to edit, 2 choose a new class for a piece); leaves the chosen class in dialog_param and selected_class,
  // or -1 in dialog_param when cancelled.
  virtual void get_unit_class();
  // The class editor and the piece editor: edit the class or piece whose index is in dialog_param, in place;
  // a cancel changes nothing.
  virtual void new_class_form();
  virtual void edit_unit_data_form();
  // "Remove From Board Options": where the piece current_piece goes when it leaves the board. Reads
  // remove_choice (1 when the caller preset it); leaves remove_choice 0 (out of the game), 1 (into the pool
  // it leaves in remove_pool) or 3 (cancel, which changes nothing).
  virtual void remove_unit_to_form();
  // Adds pieces at a board location (into_pool 0) as the placement preferences say; dialog_param holds the
  // pool to place from. By default nothing is added.
  virtual void add_units_at(int location, int into_pool);
  // "Edit Auto-Flip Definitions" opened for a class; by default nothing is defined.
  virtual void edit_flip_definition_for(int cls);
  // A change of the game's rules in a game without a gamemaster: true when every other player who uses hidden
  // pieces agrees with his password, each asked in turn for the setting `setting`. By default nobody agrees.
  virtual bool players_agree_to_rule_change(const std::string& setting);
  // Why the logged-on player may not write the game's file (the Visitor writes none of a game with players),
  // or nothing when he may: the saves below the commands (the save question, the auto-save) ask it. By
  // default every save is allowed.
  virtual std::string save_refusal();
  // A change of what the game shows every player alike, in a game without a gamemaster: true when every
  // other player agrees with his password, each asked in turn, the box naming `change`. By default nobody
  // agrees.
  virtual bool players_agree_to_shared_change(const std::string& change);
  // The same for a change that takes things of the players asked: once a player has given his password,
  // `taken` (his index) says what of his the change takes, and a question to him alone names it; his No is
  // a refusal. Empty when it takes nothing of his. By default as players_agree_to_shared_change.
  virtual bool players_agree_to_change_taking(const std::string& change,
                                              const std::function<std::string(int)>& taken);
  // The one-line text dialog with `caption`: shows entered_text; true after OK, which leaves the typed text
  // in entered_text; a cancel leaves entered_text as it was.
  virtual bool edit_text(const std::string& caption);

  // ---- The main window.
  // The window dialogs open over; null while there is none.
  virtual wfc::Form* main_window();
  // Shows generic_list_title over generic_list_lines until the user has read them. By default an
  // information box "Information Item List" with the heading and the lines.
  virtual void show_generic_list();
  // Draws the whole board view again; by default there is no view to draw.
  virtual void redraw_board();
  // Closes the windows that show the game's data (info pages, decks, hands, the new game's help) as the
  // game is freed; by default there are none.
  virtual void close_game_windows();
  // A command of a window beside the main one (a deck's, a hand's) is about to start: a move on the board
  // that has shown someone a hidden piece ends first where it reached, recorded. By default there is no
  // board to move on.
  virtual void end_move_that_showed();
};

// The services installed, or the defaults.
ProgramServices& services();
// Installs `s`, which the caller keeps alive while it is installed; nullptr puts the defaults back.
void install_services(ProgramServices* s);

// A progress window for the length of one operation; closed on every way out.
class LoaderProgress {
 public:
  LoaderProgress(const std::string& caption, const std::string& text);
  ~LoaderProgress();
  LoaderProgress(const LoaderProgress&) = delete;
  LoaderProgress& operator=(const LoaderProgress&) = delete;
  void set(int position);
  void advance(int step) { set(position_ + step); }
  void text(const std::string& t);
  int position() const { return position_; }

 private:
  int position_ = 0;
};

// The digital maps' loading window for the length of one load; closed on every way out.
class DigitalMapsLoading {
 public:
  DigitalMapsLoading() { services().digital_maps_loading_open(); }
  ~DigitalMapsLoading() { services().digital_maps_loading_close(); }
  DigitalMapsLoading(const DigitalMapsLoading&) = delete;
  DigitalMapsLoading& operator=(const DigitalMapsLoading&) = delete;
  void zoom_loaded(int zoom) { services().digital_maps_loading_done(zoom); }
};

}  // namespace kvrgame
