#include "game/data/forms/file_choice.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/loader_services.h"
#include "game/data/model/message_boxes.h"
#include "game/data/files/program_lists.h"
#include "game/main/main_form.h"
#include "platform/wfc/message_box.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

namespace {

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
const file_choice_kind open_ops{&ID_OpenOpsForm, false, K::place::beside_main, 0, 0, 0, 0, false,
                                "Select an KVR Saved Game to Load", "KVR Saved Games (*.OPS)", "*.OPS",
                                K::start::games_dir, K::refusal_box::game, K::target::game, "", true, false};
const file_choice_kind ops_save{&ID_OpsSaveFileName, true, K::place::fixed, 0, 0, 150, 200, true,
                                "Save Game File As", "KVR Saved Games (*.OPS)", "*.OPS",
                                K::start::game_file, K::refusal_box::game, K::target::game, ".OPS", false, false};
const file_choice_kind get_map{&ID_GetMapFileToLink, false, K::place::dialog_pos, 100, 100, 500, 300, false,
                               "Select The Map/Game Board To Use With This Game", "KVR Maps/Game Boards (*.MAP)",
                               "*.MAP", K::start::game_folder_map_name, K::refusal_box::map, K::target::map, "",
                               false, true};
const file_choice_kind open_v1_map{&ID_OpenV1MapForm, false, K::place::dialog_pos, 300, 100, 500, 300, false,
                                   "Select an KVR v1 Map to Convert", "KVR v1 Saved Maps (xx.MAP)", "??.MAP",
                                   K::start::chosen_folder, K::refusal_box::map, K::target::map, "", false, false};
const file_choice_kind get_sym{&ID_GetSymFileToLink, false, K::place::dialog_pos, 100, 100, 500, 300, false,
                               "Select The Symbol Set To Use With This Map", "KVR Symbols Sets (*.SET)", "*.SET",
                               K::start::map_folder, K::refusal_box::symbol, K::target::sym, ".SET", false, true};
const file_choice_kind map_save{&ID_MapSaveFileName, true, K::place::fixed, 150, 150, 500, 300, false,
                                "Save Map/Board File As", "KVR Map/Boards (*.MAP)", "*.MAP", K::start::map_file,
                                K::refusal_box::map, K::target::map, ".MAP", false, false};
const file_choice_kind open_map{&ID_OpenMapForm, false, K::place::beside_main, 0, 0, 0, 0, false,
                                "Select an KVR Map/Board to Load", "KVR Saved Maps (*.MAP)", "*.MAP",
                                K::start::chosen_folder, K::refusal_box::map, K::target::map, "", false, false};
const file_choice_kind open_v1_sym{&ID_OpenV1SymForm, false, K::place::dialog_pos, 300, 100, 500, 300, false,
                                   "Select an KVR v1 Symbol Set to Convert", "KVR v1 Symbol Sets (xx.SET)", "??.SET",
                                   K::start::root, K::refusal_box::symbol, K::target::sym, "", false, false};
const file_choice_kind open_sym{&ID_OpenSymForm, false, K::place::beside_main, 0, 0, 0, 0, false,
                                "Select an KVR Symbol Set to Load", "KVR Symbol Sets (*.SET)", "*.SET",
                                K::start::root, K::refusal_box::symbol, K::target::sym, "", false, false};

wfc::WFilePath& target_path(K::target t) {
  switch (t) {
    case K::target::game: return game_file_path;
    case K::target::map: return map_file_path;
    case K::target::sym: return sym_set_path;
  }
  return game_file_path;
}

void refusal(K::refusal_box box, const char* text) {
  switch (box) {
    case K::refusal_box::game: game_file_error_box(text); break;
    case K::refusal_box::map: map_file_error_box(text); break;
    case K::refusal_box::symbol: symbol_file_error_box(text); break;
  }
}

}  // namespace

bool has_drive_part(const std::string& path) {
  const wfc::WFilePath p(path);
  if (p.has_drive()) return true;
  // Here a local path starts at the root; a path that starts with two separators names another machine.
  const std::string& s = p.path();
  return s.size() > 1 && s[0] == '/' && s[1] != '/';
}

file_choice_form::file_choice_form(const file_choice_kind& kind)
    : wfc::Form(*kind.tmpl, wfc::FormKind::modal), kind_(kind) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return generated_create(e); });
  // The default closing goes on.
  bind(wfc::ev::close, [](wfc::Event&) { return false; });
}

file_choice_form::~file_choice_form() { delete dialog_; }

bool file_choice_form::generated_create(wfc::Event&) {
  set_font("8.MS Sans Serif");
  set_name(kind_.tmpl->resource.substr(3));
  dialog_ = new wfc::FileDialog(kind_.save ? wfc::FileDialog::Mode::save : wfc::FileDialog::Mode::open);
  dialog_->set_owner(this);
  wfc::FileDialog::Options o;
  o.hide_read_only = true;
  if (kind_.save) {
    o.overwrite_prompt = true;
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
      if (main_form_ptr) main = main_form_ptr->rect();
      move(main.x + 20 - (main.width - own.width) / 2, main.y);
      break;
    }
  }
  // Only the file dialog is seen, except for the one form whose empty window stays up behind it.
  if (kind_.stays_visible)
    show();
  else
    hide();
}

void file_choice_form::prepare_dialog() {
  dialog_->set_title(kind_.title);
  dialog_->set_filters({{kind_.filter_description, kind_.filter_pattern}, {"All Files (*.*)", "*.*"}});
  switch (kind_.starts_in) {
    case K::start::games_dir:
      dialog_->set_initial_folder(default_path_names.games_dir.empty() ? std::string("C:\\")
                                                                       : default_path_names.games_dir.path());
      break;
    case K::start::game_file:
      dialog_->set_initial_folder(game_file_path.folder());
      dialog_->set_initial_name(game_file_path.path());
      break;
    case K::start::game_folder_map_name:
      dialog_->set_initial_folder(game_file_path.folder());
      dialog_->set_initial_name(map_file_path.file_name());
      break;
    case K::start::chosen_folder: dialog_->set_initial_folder(chosen_file_path.folder()); break;
    case K::start::map_folder: dialog_->set_initial_folder(map_file_path.folder()); break;
    case K::start::map_file:
      dialog_->set_initial_folder(map_file_path.folder());
      dialog_->set_initial_name(map_file_path.path());
      break;
    case K::start::root: dialog_->set_initial_folder("C:\\"); break;
  }
}

// Runs the dialog until the choice is settled; true when a file was accepted.
bool file_choice_form::choose() {
  for (;;) {
    if (!dialog_->run()) {
      if (kind_.confirm_cancel &&
          wfc::message_box("Confirmation", "Really want to cancel file converion?", wfc::Icon::question,
                           wfc::Buttons::yes_no) == wfc::id_no)
        continue;
      return false;
    }
    wfc::WFilePath& path = target_path(kind_.stores_in);
    path = wfc::WFilePath(dialog_->path());
    const bool refused =
        kind_.must_exist_check ? path.resolved().empty() : !has_drive_part(path.path());
    if (!refused) {
      if (*kind_.forced_extension) path.set_extension(kind_.forced_extension);
      return true;
    }
    if (!kind_.save) {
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

void install_file_choice_forms() {
  auto& s = loader_services();
  s.open_sym_form = [] { run_file_choice<OpenSymForm>(); };
  s.get_sym_file_to_link = [] { run_file_choice<GetSymFileToLink>(); };
  s.open_map_form = [] { run_file_choice<OpenMapForm>(); };
  s.map_save_file_name = [] { run_file_choice<MapSaveFileName>(); };
  s.open_ops_form = [] { run_file_choice<OpenOpsForm>(); };
  s.ops_save_file_name = [] { run_file_choice<OpsSaveFileName>(); };
  s.get_map_file_to_link = [] { run_file_choice<GetMapFileToLink>(); };
}

}  // namespace kvrgame
