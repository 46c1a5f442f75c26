#pragma once
// What the set, board and base-map loaders need from the rest of the program: the file-choice forms, the
// progress window and the version-1 conversions. They are reached through this table so that the loaders
// can be driven by scripted stand-ins in tests, and so that the forms and conversions are wired in one place
// (the program's start-up) once they exist. Until something is wired, a form answers "cancelled", the set
// conversion "failed", and the progress window shows nothing; the base-bitmap choice is the layer's file
// dialog. The board and game conversions stay empty until they exist: their loaders then refuse a version-1
// file with a message before anything loaded is replaced.

#include <functional>
#include <string>

namespace kvrgame {

struct LoaderServices {
  // The file-choice forms: each sets dialog_param, file_resolved and its path global.
  std::function<void()> open_sym_form;         // OpenSymForm: sym_set_path
  std::function<void()> get_sym_file_to_link;  // GetSymFileToLink: sym_set_path (".SET")
  std::function<void()> open_map_form;         // OpenMapForm: map_file_path
  std::function<void()> map_save_file_name;    // MapSaveFileName: map_file_path (".MAP")
  std::function<void()> open_ops_form;         // OpenOpsForm: game_file_path
  std::function<void()> ops_save_file_name;    // OpsSaveFileName: game_file_path (".OPS")
  std::function<void()> get_map_file_to_link;  // GetMapFileToLink: map_file_path
  // The info pages' "Select Info-Page Set" dialog: the chosen index, or "" when cancelled.
  std::function<std::string()> choose_info_page_set;

  // The file dialog of the base-map loading, "Select Base Bitmap File", started at the given file and
  // folder: the chosen path, or "" when cancelled. One load asks at most once per bitmap found nowhere.
  std::function<std::string(const std::string& initial_file, const std::string& initial_folder)>
      choose_base_bitmap;

  // The version-1 conversions; true when the converted set or board is in place.
  std::function<bool()> convert_v1_set;
  std::function<bool()> convert_v1_board;
  std::function<bool()> convert_v1_game;

  // The progress window of a long operation: opened with a caption (empty: the window's own) and a text
  // over a range of 0 to 100, moved to absolute positions, closed.
  std::function<void(const std::string& caption, const std::string& text)> progress_open;
  std::function<void(const std::string& text)> progress_text;
  std::function<void(int position)> progress_set;
  std::function<void()> progress_close;
};

LoaderServices& loader_services();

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

}  // namespace kvrgame
