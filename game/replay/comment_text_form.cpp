#include "game/replay/comment_text_form.h"

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/players/player_pictures.h"
#include "game/players/player_records.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/replay/comments.h"
#include "game/replay/record/replay_actions.h"

namespace kvrgame {

namespace {
enum : int { id_rtb_1 = 101, id_cb_1, id_cb_2, id_label, id_pictb_1 };
}  // namespace

const wfc::DialogTemplate ID_comment_text_form{
    "ID_comment_text_form",
    "Text Comment:",
    {0, 0, 200, 125},
    wfc::modal_frame,
    "12.MS Sans Serif.Bold",
    {{id_rtb_1, "rtb_1", wfc::multi_edit, {3, 15, 191, 91}, "",
      wfc::read_only | wfc::vertical_scroll | wfc::horizontal_scroll | wfc::want_return},
     {id_cb_1, "cb_1", wfc::push_button, {144, 107, 44, 14}, "OK", wfc::default_button},
     {id_cb_2, "cb_2", wfc::push_button, {87, 107, 43, 14}, "Cancel", wfc::cancel_button},
     {id_label, "label", wfc::label, {7, 3, 138, 9}, "Enter Text and Hit Enter/Click OK:", {}},
     {id_pictb_1, "pictb_1", wfc::picture_box, {147, 3, 43, 7}, "", wfc::hidden}}};

comment_text_form::comment_text_form()
    : wfc::Form(ID_comment_text_form, wfc::FormKind::modal),
      rtb_1(*this, id_rtb_1),
      cb_1(*this, id_cb_1),
      cb_2(*this, id_cb_2),
      label(*this, id_label),
      pictb_1(*this, id_pictb_1) {
  bind(wfc::ev::create, [this](wfc::Event&) { return comment_text_form_create(); });
  bind(wfc::ev::close, [this](wfc::Event&) {
    const wfc::Rect r = rect();
    comment_form_left = r.x;
    comment_form_top = r.y;
    return false;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    if (!display_) replay_record_comment(comment_text_kind, rtb_1.text().bytes());
    close(id_cb_1);
    return true;
  });
  cb_2.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cb_2);
    return true;
  });
}

bool comment_text_form::comment_text_form_create() {
  rtb_1.set_font("10.MS Sans Serif");
  rtb_1.set_text("");
  if (comment_form_left != -1000 && comment_form_top != -1000) move(comment_form_left, comment_form_top);
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  if (!comment_text.empty()) {
    display_ = true;
    if (dialog_param == game_record_player_byte) {
      label.set_text("The game's own record:");
    } else if (dialog_param != 250) {
      label.set_text(wfc::WString("Comment from " + player_name(dialog_param) + " player:"));
      show_player_picture(*this, dialog_param);
    }
    // A recorded comment is read, not edited: its lines wrap at the box's edge, so that a long one (a
    // rule change names its setting in full) shows whole without a sideways scroll.
    rtb_1.set_wrap(true);
    rtb_1.set_text(wfc::WString(comment_text));
    rtb_1.set_read_only(true);
    // A player's words stand in the box of his comment, named above it and shown with his picture; the
    // game's own record is the program's and looks it, on the window's own colour, so that no typed text
    // (one that reads like a record among them) looks like one.
    if (dialog_param == game_record_player_byte)
      rtb_1.set_back_color(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
    else
      rtb_1.set_back_color(wfc::rgb(255, 255, 225));
    cb_2.enable(false);
    cb_2.hide();
    cb_1.set_default(true);
    cb_1.focus();
    return false;
  }
  rtb_1.set_read_only(false);
  rtb_1.set_wrap(false);
  show_player_picture(*this, logged_on_player);
  rtb_1.focus();
  rtb_1.set_caret(0);
  return false;
}

void show_player_picture(comment_text_form& form, int player) {
  form.pictb_1.hide();
  if (player < 0 || player > 249 || player >= player_count()) return;
  const wfc::Rect box = form.pictb_1.rect();
  const int height = 70;
  show_bitmap(form.pictb_1, player_picture_bitmap(player, box.width, height));
  form.pictb_1.resize(box.width, height);
  form.pictb_1.show();
  auto down = [](wfc::Control& c, int dy) {
    const wfc::Rect r = c.rect();
    c.move(r.x, r.y + dy);
  };
  down(form.rtb_1, 60);
  down(form.cb_1, 65);
  down(form.cb_2, 65);
  const wfc::Rect l = form.label.rect();
  form.label.resize(l.width, l.height + 50);
  const wfc::Rect f = form.rect();
  form.resize(f.width, f.height + 60);
}

}  // namespace kvrgame
