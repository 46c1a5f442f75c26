/*
 * Nine modal file-choice forms share one class and differ only by a file_choice_kind row. Creating
 * a form runs the whole choice: generated_create builds a FileDialog for saving or opening, and
 * on_create places and hides the form, prepares the dialog and calls choose. choose loops the
 * dialog until a path is accepted, refused or cancelled. The answer goes into the path global that
 * file_choice_target gives for the question, and into file_resolved and dialog_param, before the
 * form closes itself.
 */
#include "game/data/forms/file_choice.h"

#include "game/data/files/map_file.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "platform/wfc/message_box.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

namespace {

// Every template has the same frame, size and font and no controls; only the resource name and the
// caption differ.
wfc::DialogTemplate choice_template(const char* resource, const char* caption) {
  return {resource, caption, {0, 0, 100, 60}, wfc::modal_frame, "8.MS Sans Serif", {}};
}

}  // namespace

const wfc::DialogTemplate ID_OpenOpsForm = choice_template("ID_OpenOpsForm", "Open Ops Form");
const wfc::DialogTemplate ID_OpsSaveFileName = choice_template("ID_OpsSaveFileName", "Save Opns Name Form");
const wfc::DialogTemplate ID_GetMapFileToLink = choice_template("ID_GetMapFileToLink", "Get Map File To Link");
const wfc::DialogTemplate ID_OpenV1MapForm = choice_template("ID_OpenV1MapForm", "Open V1 Map Form");
const wfc::DialogTemplate ID_GetSymFileToLink = choice_template("ID_GetSymFileToLink", "Get Sym File To Link");
const wfc::DialogTemplate ID_MapSaveFileName = choice_template("ID_MapSaveFileName", "Save Map Name Form");
const wfc::DialogTemplate ID_OpenMapForm = choice_template("ID_OpenMapForm", "Open Map Form");
const wfc::DialogTemplate ID_OpenV1SymForm = choice_template("ID_OpenV1SymForm", "Open V1 Sym Form");
const wfc::DialogTemplate ID_OpenSymForm = choice_template("ID_OpenSymForm", "Open Sym Form");

namespace {

using K = file_choice_kind;

// One row per form, in the order the family is described.
const file_choice_kind open_ops{&ID_OpenOpsForm, FileChoice::open_game, K::place::beside_main, 0, 0, 0, 0, false,
                                K::refusal_box::game, true, false};
// Its empty window would stand beside the file dialog with nothing in it: it stays hidden like the others.
const file_choice_kind ops_save{&ID_OpsSaveFileName, FileChoice::save_game, K::place::fixed, 0, 0, 150, 200, false,
                                K::refusal_box::game, false, false};
// The fields after the placement are left, top, width, height, stays_visible, box,
// must_exist_check and confirm_cancel. No row sets stays_visible, so place_form hides every form.
// Only open_ops refuses a file that does not exist; the others go by has_drive_part. Only get_map
// and get_sym ask before a cancel.
const file_choice_kind get_map{&ID_GetMapFileToLink, FileChoice::board_to_link, K::place::dialog_pos, 100, 100, 500,
                               300, false, K::refusal_box::map, false, true};
// With dialog_pos the form stands at dialog_pos_x and dialog_pos_y, each falling back to 300 and
// 100 here when it is zero.
const file_choice_kind open_v1_map{&ID_OpenV1MapForm, FileChoice::open_v1_board, K::place::dialog_pos, 300, 100, 500,
                                   300, false, K::refusal_box::map, false, false};
const file_choice_kind get_sym{&ID_GetSymFileToLink, FileChoice::set_to_link, K::place::dialog_pos, 100, 100, 500,
                               300, false, K::refusal_box::symbol, false, true};
const file_choice_kind map_save{&ID_MapSaveFileName, FileChoice::save_board, K::place::fixed, 150, 150, 500, 300,
                                false, K::refusal_box::map, false, false};
const file_choice_kind open_map{&ID_OpenMapForm, FileChoice::open_board, K::place::beside_main, 0, 0, 0, 0, false,
                                K::refusal_box::map, false, false};
const file_choice_kind open_v1_sym{&ID_OpenV1SymForm, FileChoice::open_v1_set, K::place::dialog_pos, 300, 100, 500,
                                   300, false, K::refusal_box::symbol, false, false};
const file_choice_kind open_sym{&ID_OpenSymForm, FileChoice::open_set, K::place::beside_main, 0, 0, 0, 0, false,
                                K::refusal_box::symbol, false, false};

void refusal(K::refusal_box box, const char* text) {
  switch (box) {
    case K::refusal_box::game: game_file_error_box(text); break;
    case K::refusal_box::map: map_file_error_box(text); break;
    case K::refusal_box::symbol: symbol_file_error_box(text); break;
  }
}

}  // namespace

// Examples, as path() gives them: "/games/a.map" passes, while "//server/a.map", "games/a.map" and
// "/" alone do not.
bool has_drive_part(const std::string& path) {
  const wfc::WFilePath p(path);
  if (p.has_drive()) return true;
  // Here a local path starts at the root; a path that starts with two separators names another machine.
  const std::string& s = p.path();
  return s.size() > 1 && s[0] == '/' && s[1] != '/';
}

// kind_ is a reference, so the row must outlive the form; the rows here are static. All the work
// happens in the create handler, so calling create runs the whole choice.
file_choice_form::file_choice_form(const file_choice_kind& kind)
    : wfc::Form(*kind.tmpl, wfc::FormKind::modal), kind_(kind) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return generated_create(e); });
  // The default closing goes on.
  bind(wfc::ev::close, [](wfc::Event&) { return false; });
}

// The dialog is made in generated_create; if the form was never created, dialog_ is still null and
// deleting it does nothing.
file_choice_form::~file_choice_form() { delete dialog_; }

bool file_choice_form::generated_create(wfc::Event&) {
  set_font("8.MS Sans Serif");
  // The form's name is the resource name without its first three characters: "ID_OpenOpsForm"
  // gives "OpenOpsForm".
  set_name(kind_.tmpl->resource.substr(3));
  const bool save = file_choice_question(kind_.question).save;
  dialog_ = new wfc::FileDialog(save ? wfc::FileDialog::Mode::save : wfc::FileDialog::Mode::open);
  dialog_->set_owner(this);
  wfc::FileDialog::Options o;
  o.hide_read_only = true;
  // Saving asks before overwriting and lets refuse_open_game_files adjust the options for the
  // question. Opening needs an existing file and reports a file held elsewhere through
  // on_share_violation.
  if (save) {
    o.overwrite_prompt = true;
    // A board saved over another takes that board's list of base maps too: the question names it.
    if (kind_.question == FileChoice::save_board)
      o.also_replaced = [](const std::string& path) {
        return std::vector<std::string>{base_map_list_replaced_by(wfc::WFilePath(path).path())};
      };
    refuse_open_game_files(o, file_choice_question(kind_.question));
  } else {
    o.must_exist = true;
    o.share_aware = true;
    dialog_->bind(wfc::ev::share_violation, [this](wfc::Event& e) { return on_share_violation(e); });
  }
  dialog_->set_options(o);
  dialog_->set_ok_text("OK");
  dialog_->set_initial_folder("C:\\");
  return on_create();
}

bool file_choice_form::on_share_violation(wfc::Event&) {
  error_box("File Sharing Error!", "The selected file is already loaded into KVR");
  return false;
}

void file_choice_form::place_form() {
  switch (kind_.placement) {
    case K::place::fixed: set_rect({kind_.left, kind_.top, kind_.width, kind_.height}); break;
    case K::place::dialog_pos:
      set_rect({dialog_pos_x ? dialog_pos_x : kind_.left, dialog_pos_y ? dialog_pos_y : kind_.top, kind_.width,
                kind_.height});
      break;
    case K::place::beside_main: {
      wfc::Rect own = rect();
      wfc::Rect main{};
      if (wfc::Form* main_window = services().main_window()) main = main_window->rect();
      // x is main.x + 20 less half the difference of the two widths, and y is the main window's
      // top; with no main window, both come from a zero rectangle.
      move(main.x + 20 - (main.width - own.width) / 2, main.y);
      break;
    }
  }
  // Only the file dialog is seen.
  if (kind_.stays_visible)
    show();
  else
    hide();
}

void file_choice_form::prepare_dialog() {
  prepare_file_choice_dialog(*dialog_, file_choice_question(kind_.question));
}

// Runs the dialog until the choice is settled; true when a file was accepted.
bool file_choice_form::choose() {
  for (;;) {
    // A cancel ends the choice, unless the row asks first and the answer is No, which reopens the
    // dialog.
    if (!dialog_->run()) {
      if (kind_.confirm_cancel &&
          wfc::message_box("Confirmation", "Really want to cancel file conversion?", wfc::Icon::question,
                           wfc::Buttons::yes_no) == wfc::id_no)
        continue;
      return false;
    }
    const FileChoiceQuestion& question = file_choice_question(kind_.question);
    wfc::WFilePath& path = file_choice_target(question.stores_in);
    const wfc::WFilePath current = path;
    // The global takes the answer before it is checked; `current` keeps the old value to put back
    // when the final name is turned down.
    path = wfc::WFilePath(dialog_->path());
    const bool refused =
        kind_.must_exist_check ? path.resolved().empty() : !has_drive_part(path.path());
    if (!refused) {
      wfc::WFilePath final_path;
      // final_save_name_accepted may settle on another name in final_path. When it declines, the
      // old path is restored and the dialog reopens at final_path's folder and name.
      if (final_save_name_accepted(question, dialog_->path(), current, final_path)) {
        path = final_path;
        return true;
      }
      path = current;
      dialog_->set_initial_folder(final_path.folder());
      dialog_->set_initial_name(final_path.path());
      continue;
    }
    // A refused open ends the choice after the box. A refused save shows its box and reopens the
    // dialog at the refused path.
    if (!question.save) {
      refusal(kind_.box, "File or Path does not exist.");
      return false;
    }
    refusal(kind_.box, "File or path can not be created.");
    dialog_->set_initial_folder(path.folder());
    dialog_->set_initial_name(path.path());
  }
}

bool file_choice_form::on_create() {
  place_form();
  // file_resolved is cleared before the dialog, so a cancel or a refusal leaves 0; the close code
  // is 1 for an accepted file and 2 otherwise.
  file_resolved = 0;
  prepare_dialog();
  if (choose()) {
    file_resolved = 1;
    dialog_param = 1;
  } else {
    dialog_param = 0;
  }
  close(dialog_param ? 1 : 2);
  return true;
}

OpenOpsForm::OpenOpsForm() : file_choice_form(open_ops) {}
OpsSaveFileName::OpsSaveFileName() : file_choice_form(ops_save) {}
GetMapFileToLink::GetMapFileToLink() : file_choice_form(get_map) {}
OpenV1MapForm::OpenV1MapForm() : file_choice_form(open_v1_map) {}
GetSymFileToLink::GetSymFileToLink() : file_choice_form(get_sym) {}
MapSaveFileName::MapSaveFileName() : file_choice_form(map_save) {}
OpenMapForm::OpenMapForm() : file_choice_form(open_map) {}
OpenV1SymForm::OpenV1SymForm() : file_choice_form(open_v1_sym) {}
OpenSymForm::OpenSymForm() : file_choice_form(open_sym) {}

// Each FileChoice value has one form class; run_file_choice creates it, which runs the whole
// choice, and then deletes it.
void run_file_choice_form(FileChoice which) {
  switch (which) {
    case FileChoice::open_game: run_file_choice<OpenOpsForm>(); break;
    case FileChoice::save_game: run_file_choice<OpsSaveFileName>(); break;
    case FileChoice::board_to_link: run_file_choice<GetMapFileToLink>(); break;
    case FileChoice::open_v1_board: run_file_choice<OpenV1MapForm>(); break;
    case FileChoice::set_to_link: run_file_choice<GetSymFileToLink>(); break;
    case FileChoice::save_board: run_file_choice<MapSaveFileName>(); break;
    case FileChoice::open_board: run_file_choice<OpenMapForm>(); break;
    case FileChoice::open_v1_set: run_file_choice<OpenV1SymForm>(); break;
    case FileChoice::open_set: run_file_choice<OpenSymForm>(); break;
  }
}

}  // namespace kvrgame
