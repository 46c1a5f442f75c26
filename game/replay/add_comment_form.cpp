#include "game/replay/add_comment_form.h"

#include <string>

#include "game/data/model/preferences.h"
#include "game/replay/record/replay_actions.h"

namespace kvrgame {

namespace {
enum : int {
  id_done = 2,
  id_comment_edit = 101,
  id_add_text,
};
}  // namespace

const wfc::DialogTemplate ID_add_comment_form{
    "ID_add_comment_form",
    "Add a Comment to Replay",
    {0, 0, 240, 130},
    wfc::modal_frame,
    "10.MS Sans Serif.Bold",
    {{id_comment_edit, "comment_edit", wfc::multi_edit, {8, 8, 224, 90}, "", {}},
     {id_add_text, "add_text", wfc::push_button, {40, 106, 70, 16}, "Add Text Comment", wfc::default_button},
     {id_done, "done", wfc::push_button, {130, 106, 70, 16}, "Done", wfc::cancel_button}}};

add_comment_form::add_comment_form()
    : wfc::Form(ID_add_comment_form, wfc::FormKind::modal),
      comment_edit(*this, id_comment_edit),
      add_text(*this, id_add_text),
      done(*this, id_done) {
  bind(wfc::ev::create, [this](wfc::Event&) {
    set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    return false;
  });
  add_text.bind(wfc::ev::click, [this](wfc::Event&) { return on_add(); });
  done.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_done);
    return true;
  });
}

bool add_comment_form::on_add() {
  std::string text = comment_edit.text().bytes();
  // An empty comment says nothing; the form stays open for one.
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(max_comment_length)) text.resize(max_comment_length);
  replay_record_comment(comment_text_kind, text);
  close(id_add_text);
  return true;
}

}  // namespace kvrgame
