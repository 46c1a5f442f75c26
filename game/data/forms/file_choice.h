#pragma once
// The file-choice forms: one small modal form per purpose, with no controls of its own. Its create handler
// runs a file dialog, checks the answer, stores the chosen path in the global its caller reads
// (game_file_path, map_file_path or sym_set_path), sets dialog_param and file_resolved, and closes.
// Callers create the form, run it and read dialog_param, file_resolved and the path when it returns.

#include <string>

#include "game/data/model/file_choices.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/form.h"

namespace kvrgame {

// What sets one member of the family apart from the others: the question it asks (its dialog's title,
// filter, start and the path global it fills) and how the form shows and checks it.
struct file_choice_kind {
  enum class place { beside_main, fixed, dialog_pos };
  enum class refusal_box { game, map, symbol };

  const wfc::DialogTemplate* tmpl;
  FileChoice question;
  place placement;
  int left, top, width, height;  // fixed place, or the default for dialog_pos
  bool stays_visible;
  refusal_box box;
  bool must_exist_check;  // refused when the chosen file does not exist (not only for no drive)
  bool confirm_cancel;    // "Really want to cancel file conversion?"
};

class file_choice_form : public wfc::Form {
 public:
  explicit file_choice_form(const file_choice_kind& kind);
  ~file_choice_form() override;
  wfc::FileDialog* file_dialog() { return dialog_; }

 private:
  bool generated_create(wfc::Event& e);
  bool on_create();
  bool on_share_violation(wfc::Event& e);
  void place_form();
  void prepare_dialog();
  bool choose();
  const file_choice_kind& kind_;
  wfc::FileDialog* dialog_ = nullptr;
};

class OpenOpsForm : public file_choice_form {
 public:
  OpenOpsForm();
};
class OpsSaveFileName : public file_choice_form {
 public:
  OpsSaveFileName();
};
class GetMapFileToLink : public file_choice_form {
 public:
  GetMapFileToLink();
};
class OpenV1MapForm : public file_choice_form {
 public:
  OpenV1MapForm();
};
class GetSymFileToLink : public file_choice_form {
 public:
  GetSymFileToLink();
};
class MapSaveFileName : public file_choice_form {
 public:
  MapSaveFileName();
};
class OpenMapForm : public file_choice_form {
 public:
  OpenMapForm();
};
class OpenV1SymForm : public file_choice_form {
 public:
  OpenV1SymForm();
};
class OpenSymForm : public file_choice_form {
 public:
  OpenSymForm();
};

extern const wfc::DialogTemplate ID_OpenOpsForm;
extern const wfc::DialogTemplate ID_OpsSaveFileName;
extern const wfc::DialogTemplate ID_GetMapFileToLink;
extern const wfc::DialogTemplate ID_OpenV1MapForm;
extern const wfc::DialogTemplate ID_GetSymFileToLink;
extern const wfc::DialogTemplate ID_MapSaveFileName;
extern const wfc::DialogTemplate ID_OpenMapForm;
extern const wfc::DialogTemplate ID_OpenV1SymForm;
extern const wfc::DialogTemplate ID_OpenSymForm;

// A chosen path names a place on this machine: a drive letter, or a local absolute path. A network path
// ("\\server\share\...", "//server/...") or a relative one is refused.
bool has_drive_part(const std::string& path);

// Runs the form modally (created on the heap, deleted after).
template <class F>
void run_file_choice() {
  auto* f = new F();
  f->create(nullptr);
  delete f;
}

// Runs the form that asks the question: the program's services choose files through these forms.
void run_file_choice_form(FileChoice which);

}  // namespace kvrgame
