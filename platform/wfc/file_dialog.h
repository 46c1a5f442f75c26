#pragma once
// The open and save file dialog. In scripted mode the answer comes from the script's queue.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/wfc/event.h"
#include "platform/wfc/event_ids.h"

class QFileDialog;

namespace wfc {

class Form;

struct FileFilter {
  std::string description;  // "KVR Saved Games (*.OPS)"
  std::string pattern;      // "*.OPS"; several separated by ";"
};

// A filter as the dialog lists it: the description with its pattern in brackets, the pattern shown once
// when the description names it already ("Bitmap Files (*.BMP)" with "*.bmp": "Bitmap Files (*.bmp)").
std::string shown_filter(const FileFilter& filter);

class FileDialog : public EventTarget {
 public:
  // A folder dialog lists folders only and answers with the folder chosen (its path ends in "/").
  enum class Mode { open, save, folder };
  struct Options {
    bool must_exist = false;        // the chosen file (and its folder) must exist
    bool overwrite_prompt = false;  // ask before an existing file is replaced (confirm_replace)
    bool hide_read_only = true;
    bool share_aware = false;       // report a file in use as ev::share_violation
    // A save dialog that asks for a folder, with the name of the first file to go there preset: a folder
    // chosen (selected or typed, then the accept button or Return) is the answer, and the path is that
    // folder with the preset name, where a plain save dialog would only open the folder and ask again.
    bool folder_answers = false;
    // With overwrite_prompt: the other existing files a save to the chosen path also writes over or takes
    // away (a board's list of base maps beside it), named in the same question.
    std::function<std::vector<std::string>(const std::string& path)> also_replaced = nullptr;
    // A save dialog refuses a file of what the program has open (open_document.h) with the "File In Use"
    // box and comes back, before any question: the file the command writes, which `final_name` gives for
    // the chosen path when the command puts an extension of its own on (else the chosen path, with the
    // default extension when it has none). `own_files` are the open document's files this save writes as
    // what they are (a board saved over itself), which pass.
    std::function<std::string(const std::string& path)> final_name = nullptr;
    std::vector<std::string> own_files = {};
  };

  explicit FileDialog(Mode mode = Mode::open);
  ~FileDialog();

  void set_mode(Mode mode);
  Mode mode() const { return mode_; }
  void set_owner(Form* owner);
  void set_title(const WString& title);
  const WString& title() const { return title_; }
  // The dialog's caption: its title, or without one "Open", "Save As" or "Select Folder" as the system's
  // dialogs are captioned (never the program's own name, which the window system would show for an empty
  // one).
  std::string shown_title() const;
  void set_filters(const std::vector<FileFilter>& filters);
  const std::vector<FileFilter>& filters() const { return filters_; }
  // 1-based, as the dialog reports it.
  void set_filter_index(int index);
  int filter_index() const { return filter_index_; }
  // A folder with a drive letter ("C:\") is a folder of another system: the dialog starts in the
  // user's home folder instead. "/" and "\" are both separators.
  void set_initial_folder(const std::string& folder);
  const std::string& initial_folder() const { return folder_; }
  void set_initial_name(const std::string& name);
  const std::string& initial_name() const { return name_; }
  // The next run starts in `path`'s folder with its file name in the name field: a name the program refused
  // after the dialog, given back to be mended.
  void start_at(const std::string& path);
  void set_default_extension(const std::string& extension);
  void set_ok_text(const WString& text);
  const WString& ok_text() const { return ok_text_; }
  void set_options(const Options& options);
  const Options& options() const { return options_; }

  // Runs the dialog; true when a file was chosen. The path has "/" separators.
  bool run();
  const std::string& path() const { return path_; }

 private:
  // A save to a file of the open document is refused; with overwrite_prompt, a save to a file that exists
  // (or that writes over another, also_replaced) asks confirm_replace. True when the choice was refused. A
  // file there whose name differs only in letter case is the one replaced: the path becomes its name.
  bool replace_refused();
  // Sets up the system's dialog as run() shows it.
  void prepare(QFileDialog& dialog) const;
  // The dialog as run() would show it, as a PNG file, with the text of its accept button; for the scripted
  // mode, which shows no dialog.
  std::string picture(const std::string& png_path) const;

  Mode mode_;
  Form* owner_ = nullptr;
  WString title_;
  std::vector<FileFilter> filters_;
  int filter_index_ = 1;
  std::string folder_;
  std::string name_;
  std::string default_extension_;
  WString ok_text_;
  Options options_;
  std::string path_;
};

// The question a save dialog asks before it replaces files that exist: captioned `caption` (the dialog's
// title), it names each file of `files` (paths; one, or a save's whole group of files) and asks whether
// to replace it, with Yes and No and No as the default; `no_does`, when given, follows and says what No
// does. True only for Yes: No and the box's close box replace nothing.
bool confirm_replace(const std::string& caption, const std::vector<std::string>& files,
                     const std::string& no_does = "");

// The folder a dialog starts in for a folder as the programs name it ("" and drive-letter folders give
// the home folder).
std::string dialog_start_folder(const std::string& folder);

}  // namespace wfc
