/*
 * Lets the player pick a new facing for one piece by clicking a compass drawn for the board's grid
 * type. run_set_unit_facing_form passes the piece through dialog_param. on_create reads it
 * together with the piece's class facing style to set kind_: 1 for sides, 2 for vertices, 3 for
 * both, 0 for none. draw_compass paints the grid shape and the offered names into the compass_
 * bitmap, which the paint handler copies to frame_1. facing_code_at turns a click into a facing
 * code, and OK stores that code in the piece's record only when it differs from the current facing
 * and the change is allowed.
 */
#include "game/play/set_unit_facing_form.h"

#include <cmath>
#include <limits>

#include "game/data/model/board.h"
#include "game/data/model/color_palette.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/pieces/rules/keepers.h"
#include "game/view/facing_markers.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/canvas.h"

namespace kvrgame {

namespace {

enum : int {
  id_ok = 1,
  id_cb_1 = 2,
  id_label_1 = 101,
  id_label_2,
  id_label_3,
  id_frame_1,
};

// Gives where each facing code's name is written in the 200 by 200 compass. Codes 1 to 4 (sides)
// and 5 to 8 (vertices) belong to the square drawing. Codes 10 to 15 and 20 to 25 belong to grid
// type 1, and 30 to 35 and 40 to 45 to grid type 2, sides before vertices. A leading '*' marks a
// vertex, and 0 is the centre.
struct compass_name {
  int code;
  const char* text;
  int x, y;
};

constexpr compass_name compass_names[] = {
    {0, "NONE", 77, 93},  {1, "N", 95, 25},      {2, "E", 160, 95},    {3, "S", 95, 160},
    {4, "W", 25, 95},     {5, "*NE", 155, 35},   {6, "*SE", 155, 150}, {7, "*SW", 15, 150},
    {8, "*NW", 15, 35},   {10, "N", 95, 25},     {11, "NE", 150, 60},  {12, "SE", 150, 130},
    {13, "S", 95, 160},   {14, "SW", 25, 130},   {15, "NW", 25, 60},   {20, "*NE", 125, 30},
    {21, "*E", 160, 95},  {22, "*SE", 125, 155}, {23, "*SW", 45, 155}, {24, "*W", 15, 95},
    {25, "*NW", 45, 30},  {30, "NE", 120, 35},   {31, "E", 160, 95},   {32, "SE", 120, 150},
    {33, "SW", 55, 150},  {34, "W", 25, 95},     {35, "NW", 55, 35},   {40, "*N", 90, 25},
    {41, "*NE", 150, 60}, {42, "*SE", 150, 130}, {43, "*S", 90, 160},  {44, "*SW", 15, 130},
    {45, "*NW", 15, 60},
};

const compass_name* name_of(int code) {
  for (const compass_name& n : compass_names)
    if (n.code == code) return &n;
  return nullptr;
}

constexpr float inf = std::numeric_limits<float>::infinity();

struct sector {
  float bound;
  int code;
};
// Upwards from 0 degrees each sector runs to its bound, included; downwards from 0 to its bound, included,
// so that an angle on a boundary goes to the sector nearer to 0.
struct sector_table {
  // grid 3 stands for every grid type other than 1 or 2. Rows shorter than 7 are padded with zero
  // entries, which are never reached because each row ends in an infinite bound that catches every
  // remaining angle.
  int grid, kind;
  sector up[7];
  sector down[7];
};

// Example, grid 3 kind 1: a click at (100, 20) gives 90 degrees, which is past 45 but within 135,
// so code 1 (N). At exactly 45 degrees the first entry wins, giving 2 (E).
constexpr sector_table sector_tables[] = {
    {3, 1, {{45, 2}, {135, 1}, {inf, 4}}, {{-45, 2}, {-135, 3}, {-inf, 4}}},
    {3, 2, {{90, 5}, {inf, 8}}, {{-90, 6}, {-inf, 7}}},
    {3,
     3,
     {{22, 2}, {67, 5}, {112, 1}, {157, 8}, {inf, 4}},
     {{-22, 2}, {-67, 6}, {-112, 3}, {-157, 7}, {-inf, 4}}},
    {1, 1, {{60, 11}, {120, 10}, {inf, 15}}, {{-60, 12}, {-120, 13}, {-inf, 14}}},
    {1, 2, {{30, 21}, {90, 20}, {150, 25}, {inf, 24}}, {{-30, 21}, {-90, 22}, {-150, 23}, {-inf, 24}}},
    {1,
     3,
     {{15, 21}, {45, 11}, {75, 20}, {105, 10}, {135, 25}, {165, 15}, {inf, 24}},
     {{-15, 21}, {-45, 12}, {-75, 22}, {-105, 13}, {-135, 23}, {-165, 14}, {-inf, 24}}},
    {2, 1, {{30, 31}, {90, 30}, {150, 35}, {inf, 34}}, {{-30, 31}, {-90, 32}, {-150, 33}, {-inf, 34}}},
    {2, 2, {{60, 41}, {120, 40}, {inf, 45}}, {{-60, 42}, {-120, 43}, {-inf, 44}}},
    {2,
     3,
     {{15, 31}, {45, 41}, {75, 30}, {105, 40}, {135, 35}, {165, 45}, {inf, 34}},
     {{-15, 31}, {-45, 42}, {-75, 32}, {-105, 43}, {-135, 33}, {-165, 44}, {-inf, 34}}},
};

gdi::Color palette(int n) {
  const colour_rgb& c = color_table[n & 0xFF];
  return gdi::rgb(c.red, c.green, c.blue);
}

const gdi::Color olive = gdi::rgb(128, 128, 0);
const gdi::Color yellow = gdi::rgb(255, 255, 0);

}  // namespace

int facing_code_at(int grid, int kind, int x, int y) {
  if (kind < 1 || kind > 3) return -1;
  // The box around the centre (100, 100) chooses 0, no facing.
  if (x >= 60 && x <= 140 && y >= 70 && y <= 130) return 0;
  // Gives degrees (57.296 per radian) measured anticlockwise from the right, with y flipped so
  // that upwards is positive.
  const float angle = static_cast<float>(std::atan2(100.0 - y, x - 100.0) * 57.296);
  const int g = grid == 1 || grid == 2 ? grid : 3;
  for (const sector_table& t : sector_tables) {
    if (t.grid != g || t.kind != kind) continue;
    if (angle >= 0) {
      for (const sector& s : t.up)
        if (angle <= s.bound) return s.code;
    } else {
      for (const sector& s : t.down)
        if (angle >= s.bound) return s.code;
    }
  }
  return -1;
}

const char* compass_facing_name(int code) {
  const compass_name* n = name_of(code);
  return n ? n->text : "";
}

bool compass_name_position(int code, int& x, int& y) {
  const compass_name* n = name_of(code);
  if (!n) return false;
  x = n->x, y = n->y;
  return true;
}

// Used for label_3. Codes of different grids that point the same way share a name. 0 and any
// unknown code give "None", unlike compass_facing_name, which gives "NONE" and "" for them.
const char* current_facing_name(int code) {
  switch (code) {
    case 1:
    case 10:
      return "N";
    case 40:
      return "*N ";
    case 11:
    case 30:
      return "NE";
    case 5:
    case 20:
    case 41:
      return "*NE";
    case 2:
    case 31:
      return "E";
    case 21:
      return "*E";
    case 12:
    case 32:
      return "SE";
    case 6:
    case 22:
    case 42:
      return "*SE";
    case 3:
    case 13:
      return "S";
    case 43:
      return "*S";
    case 14:
    case 33:
      return "SW";
    case 7:
    case 23:
    case 44:
      return "*SW";
    case 4:
    case 34:
      return "W";
    case 24:
      return "*W ";
    case 15:
    case 35:
      return "NW";
    case 8:
    case 25:
    case 45:
      return "*NW";
    default:
      return "None";
  }
}

const wfc::DialogTemplate ID_set_unit_facing_form{
    "ID_set_unit_facing_form",
    "Set Piece Facing",
    {0, 0, 230, 170},
    wfc::modal_frame,
    "8.MS Sans Serif",
    {{id_ok, "ok", wfc::push_button, {166, 120, 56, 16}, "OK", wfc::default_button},
     {id_cb_1, "cb_1", wfc::push_button, {166, 142, 56, 16}, "Cancel", wfc::cancel_button},
     {id_label_1, "label_1", wfc::label, {8, 4, 150, 10}, "Click on new facing direction:", {}},
     {id_label_2, "label_2", wfc::label, {162, 20, 64, 30}, "", {}},
     {id_label_3, "label_3", wfc::label, {162, 60, 64, 30}, "", {}},
     {id_frame_1, "frame_1", wfc::paint_area, {8, 16, 134, 124}, "", {}}}};

set_unit_facing_form::set_unit_facing_form()
    : wfc::Form(ID_set_unit_facing_form, wfc::FormKind::modal),
      ok(*this, id_ok),
      cb_1(*this, id_cb_1),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      label_3(*this, id_label_3),
      frame_1(*this, id_frame_1) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  // While compass_ is empty, as after a failed create, the compass is drawn afresh. Otherwise the
  // bitmap is copied without forcing a repaint.
  frame_1.bind(wfc::ev::paint, [this](wfc::Event&) {
    if (compass_.empty())
      draw_compass(false);
    else
      gdi::copy_to_paint_area(compass_, compass_.bounds(), frame_1, 0, 0, false);
    return true;
  });
  frame_1.bind(wfc::ev::mouse_down, [this](wfc::Event& e) { return on_compass_click(e); });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    const unit_info_struct* u = piece_at(piece_);
    // An unchanged facing writes nothing and asks no permission. A refusal leaves the dialog open.
    if (u && u->facing != chosen_) {
      // A piece's facing is its keeper's: no record tells it, so no other player turns it.
      if (!may_change_or_refuse(Thing::piece_of(piece_), "Set Piece Facing")) return true;
      // Codes go no higher than 45, so narrowing to uint8_t keeps them intact.
      unit_info[static_cast<std::size_t>(piece_)].facing = static_cast<std::uint8_t>(chosen_);
      // A facing is no move: the replay does not hear of it, but the game must still be saved.
      game_changed = 1;
    }
    close(id_ok);
    return true;
  });
  cb_1.bind(wfc::ev::click, [this](wfc::Event&) {
    close(id_cb_1);
    return true;
  });
}

bool set_unit_facing_form::on_create(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  frame_1.resize(200, 200);
  // dialog_param must already hold the piece, as run_set_unit_facing_form sets it before create.
  piece_ = dialog_param;
  const unit_info_struct* u = piece_at(piece_);
  chosen_ = u ? u->facing : 0;
  kind_ = 0;
  if (u) {
    const class_struct* c = class_at(u->class_index);
    // facing_style is a 1-based index into facing_array. 0 or a style past facing_style_count
    // leaves kind_ at 0.
    if (c && c->facing_style != 0 && c->facing_style <= facing_style_count())
      kind_ = facing_array[static_cast<std::size_t>(c->facing_style - 1)].direction;
  }
  const char* style = kind_ == 1   ? "Side Only"
                      : kind_ == 2 ? "Vertex Only"
                      : kind_ == 3 ? "Side + Vertex"
                                   : nullptr;
  // With an undefined style, OK is disabled, Cancel becomes the default and on_compass_click
  // ignores clicks, so the facing cannot change.
  if (!style) {
    kind_ = 0;
    style = "UNDEFINED";
    ok.enable(false);
    ok.set_default(false);
    cb_1.set_default(true);
  }
  label_2.set_text(wfc::WString(std::string("Facing Style:\n\r") + style));
  label_3.set_text(wfc::WString(std::string("Current Facing:\n\r") + current_facing_name(chosen_)));
  draw_compass(true);
  return false;
}

void set_unit_facing_form::draw_compass(bool repaint) {
  // Builds a new 200 by 200, 32-bit bitmap on each call. If that fails, nothing is drawn and the
  // paint handler tries again.
  if (!compass_.create(200, 200, 32)) return;
  gdi::Canvas canvas(&compass_);
  canvas.set_pen(gdi::solid_pen(gdi::white));
  canvas.set_brush(gdi::solid_brush(palette(9)));
  canvas.rectangle(0, 0, 200, 200);
  canvas.set_brush(gdi::solid_brush(palette(11)));
  if (grid_type == 1) {
    const gdi::Point shape[] = {{70, 50}, {50, 100}, {70, 150}, {130, 150}, {150, 100}, {130, 50}};
    canvas.polygon(shape, 6);
  } else if (grid_type == 2) {
    const gdi::Point shape[] = {{100, 50}, {50, 70}, {50, 130}, {100, 150}, {150, 130}, {150, 70}};
    canvas.polygon(shape, 6);
  } else {
    const gdi::Point shape[] = {{50, 50}, {50, 150}, {150, 150}, {150, 50}};
    canvas.polygon(shape, 4);
  }
  write_name(0, false);
  // Name codes start at these bases, six of each on the six-sided drawings and four on the square.
  // Example: grid type 2 with kind 3 writes codes 30 to 35 and 40 to 45.
  const int sides = grid_type == 1 ? 10 : grid_type == 2 ? 30 : 1;
  const int vertices = grid_type == 1 ? 20 : grid_type == 2 ? 40 : 5;
  const int side_count = grid_type == 1 || grid_type == 2 ? 6 : 4;
  if (kind_ == 1 || kind_ == 3)
    for (int i = 0; i < side_count; ++i) write_name(sides + i, false);
  if (kind_ == 2 || kind_ == 3)
    for (int i = 0; i < side_count; ++i) write_name(vertices + i, false);
  // The current choice is written last in yellow, even when its code is not among the names this
  // style offers.
  write_name(chosen_, true);
  gdi::copy_to_paint_area(compass_, compass_.bounds(), frame_1, 0, 0, repaint);
}

void set_unit_facing_form::write_name(int code, bool chosen) {
  int x = 0, y = 0;
  if (compass_.empty() || !compass_name_position(code, x, y)) return;
  gdi::Canvas canvas(&compass_);
  canvas.set_font("10.MS Sans Serif.Bold");
  // Transparent text lets a name rewritten in the other colour cover the same glyphs, which is how
  // on_compass_click swaps yellow and olive.
  canvas.set_bk_mode(gdi::BkMode::transparent);
  canvas.set_text_color(chosen ? yellow : olive);
  canvas.text_out(x, y, compass_facing_name(code));
}

bool set_unit_facing_form::on_compass_click(wfc::Event& e) {
  if (kind_ == 0) return true;
  // param1 and param2 are taken as x and y within frame_1, which on_create sized to the compass's
  // 200 by 200.
  const int code = facing_code_at(grid_type, kind_, static_cast<int>(e.param1), static_cast<int>(e.param2));
  if (code < 0 || code == chosen_) return true;
  write_name(chosen_, false);
  write_name(code, true);
  chosen_ = code;
  gdi::copy_to_paint_area(compass_, compass_.bounds(), frame_1, 0, 0, true);
  return true;
}

// The piece travels in dialog_param. The form is deleted once create returns.
void run_set_unit_facing_form(int piece, wfc::Form* parent) {
  dialog_param = piece;
  auto* form = new set_unit_facing_form;
  form->create(parent);
  delete form;
}

}  // namespace kvrgame
