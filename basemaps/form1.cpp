/*
 * Builds and runs the program's main window. The dialog template is made once when the program
 * starts. The constructor attaches each control wrapper to its id and binds every handler, and
 * form1_init runs on create to set the start values. Every input the board size depends on (zoom
 * option, hex sizes, layout, picked bitmap) ends in recompute_board_size. That method copies the
 * controls into the shared bitmap_zoom, hex_sizes and hex flags, recomputes the geometry and shows
 * map_cols and map_rows in the up-downs. grid_type_of and hex_grid_of turn a layout into the
 * values the strip builder's list stores.
 */
#include "basemaps/form1.h"

#include "basemaps/base_state.h"
#include "basemaps/board_geometry.h"
#include "basemaps/default_dirs.h"
#include "basemaps/hand_over.h"
#include "basemaps/pictures.h"
#include "platform/gdi/bmp_file.h"
#include "platform/wfc/application.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/message_box.h"

namespace kvrbase {

// Compared with this in the close handler: a Form1 that is not the main window closes without
// ending the program.
Form1* main_window = nullptr;

namespace {

// Shared by the template and mapsheet_option_clicked, which puts the prompt back when mapsheet
// mode is chosen again.
constexpr const char* single_bitmap_prompt = "Single Bitmap ONLY: Click the Change Button to pick";
constexpr wfc::Color dark_red = wfc::rgb(128, 0, 0);
constexpr wfc::Color red = wfc::rgb(255, 0, 0);
constexpr wfc::Color black = wfc::rgb(0, 0, 0);

// Both arrays are in Layout order. Index k of each belongs to the Layout whose value is k, which
// the constructor's cast from k relies on.
constexpr int option_ids[5] = {141, 142, 143, 144, 145};
constexpr int picture_ids[5] = {146, 147, 148, 149, 150};

wfc::DialogTemplate make_form1_template() {
  wfc::DialogTemplate t{"ID_Form1",        "Background Board Utility  KVR 2",
                        {0, 0, 512, 290},  wfc::modal_frame | wfc::minimize_box,
                        "8.MS Sans Serif", {}};
  auto add = [&t](int id, const char* name, wfc::Kind kind, wfc::Rect place, const char* text,
                  wfc::Style style = {}) {
    t.controls.push_back({id, name, kind, place, text, style});
  };
  add(101, "groupb_1", wfc::group_box, {6, 4, 260, 90}, "  BMP File(s) To Use For the Board  ");
  add(102, "checkbox_1", wfc::check_box, {14, 18, 244, 20},
      "Select and Position the BMP Mapsheet File(s) individually (Recommended)", wfc::word_wrap);
  add(103, "label_14", wfc::label, {14, 40, 60, 10}, " - OR -");
  add(104, "textb_1", wfc::edit, {14, 52, 188, 12}, single_bitmap_prompt);
  add(105, "cb_1", wfc::push_button, {208, 51, 50, 14}, "Change");
  add(106, "label_1", wfc::label, {14, 72, 26, 10}, "Width:");
  add(107, "label_2", wfc::label, {42, 72, 40, 10}, "");
  add(108, "label_3", wfc::label, {96, 72, 28, 10}, "Height:");
  add(109, "label_4", wfc::label, {126, 72, 40, 10}, "");
  add(110, "groupb_2", wfc::group_box, {6, 98, 260, 76}, "  Bitmap Is Zoom Level  ");
  // The first option of each set is marked wfc::group: zoom 1 to 3 form one set, and the five
  // layouts form another.
  add(111, "zoom1", wfc::radio_button, {14, 112, 44, 10}, "Zoom 1", wfc::group);
  add(112, "zoom2", wfc::radio_button, {66, 112, 44, 10}, "Zoom 2");
  add(113, "zoom3", wfc::radio_button, {118, 112, 44, 10}, "Zoom 3");
  add(114, "label_5", wfc::label, {14, 126, 244, 26},
      "Select the zoom level for which the bitmap should be shown at its normal size.  The display sizes of "
      "the other zoom levels can be scaled (up or down) from this value.",
      wfc::word_wrap);
  add(115, "label_15", wfc::label, {14, 154, 244, 18},
      "Note:  The maximum bitmap size is limited to 4,176,000 pixels and 2730 pixels in either the X or Y "
      "direction",
      wfc::word_wrap);
  add(120, "groupb_4", wfc::group_box, {6, 178, 260, 106}, "  Zoom Scale / Hex Display Sizes  ");
  add(121, "label_7", wfc::label, {14, 192, 140, 10}, "Zoom 1 - Zoom 2 - Zoom 3");
  // The size edits are read-only, so a hex size changes only through the up-down beside it.
  // form1_init gives each up-down 5 to 120 in steps of 5.
  add(122, "z1_text", wfc::edit, {14, 204, 24, 12}, "", wfc::read_only | wfc::limit(3));
  add(123, "z1_size", wfc::up_down, {38, 204, 10, 12}, "", wfc::wrap_around);
  add(124, "z2_text", wfc::edit, {56, 204, 24, 12}, "", wfc::read_only | wfc::limit(3));
  add(125, "z2_size", wfc::up_down, {80, 204, 10, 12}, "", wfc::wrap_around);
  add(126, "z3_text", wfc::edit, {98, 204, 24, 12}, "", wfc::read_only | wfc::limit(3));
  add(127, "z3_size", wfc::up_down, {122, 204, 10, 12}, "", wfc::wrap_around);
  add(128, "label_13", wfc::label, {14, 220, 244, 26},
      "These values set the size (in pixels) of a 'hex' for each zoom level.  Adjusting these values "
      "(coupled with Zoom Level, above) also change the playing area dimensions.",
      wfc::word_wrap);
  add(129, "label_8", wfc::label, {14, 250, 150, 10}, "Map/Board Dimensions (hexes):");
  add(130, "label_9", wfc::label, {14, 266, 26, 10}, "Width:");
  add(131, "hex_x_box", wfc::edit, {42, 264, 32, 12}, "", wfc::limit(4));
  add(132, "updown_1", wfc::up_down, {74, 264, 10, 12}, "");
  add(133, "label_10", wfc::label, {100, 266, 28, 10}, "Height:");
  add(134, "hex_y_box", wfc::edit, {130, 264, 32, 12}, "", wfc::limit(4));
  add(135, "updown_2", wfc::up_down, {162, 264, 10, 12}, "");
  add(140, "groupb_3", wfc::group_box, {272, 4, 234, 162}, "  Grid/Hex Layout and Orientation  ");
  add(141, "optb_square", wfc::radio_button, {280, 18, 70, 10}, "Square Grid", wfc::group);
  add(142, "optb_offset_col", wfc::radio_button, {356, 18, 70, 10}, "Offset Column");
  add(143, "optb_offset_row", wfc::radio_button, {432, 18, 70, 10}, "Offset Row");
  add(144, "optb_hexcol", wfc::radio_button, {280, 92, 70, 10}, "Hex Column");
  add(145, "optb_hexrow", wfc::radio_button, {356, 92, 70, 10}, "Hex Row");
  // Each picture box also selects its layout when clicked; the constructor binds that.
  add(146, "pictb_1", wfc::picture_box, {284, 32, 54, 50}, "",
      wfc::picture(square_grid_picture) | wfc::scaled | wfc::border);
  add(147, "pictb_4", wfc::picture_box, {360, 32, 54, 50}, "",
      wfc::picture(offset_column_picture) | wfc::scaled | wfc::border);
  add(148, "pictb_5", wfc::picture_box, {436, 32, 54, 50}, "",
      wfc::picture(offset_row_picture) | wfc::scaled | wfc::border);
  add(149, "pictb_3", wfc::picture_box, {284, 106, 54, 50}, "",
      wfc::picture(hex_column_picture) | wfc::scaled | wfc::border);
  add(150, "pictb_2", wfc::picture_box, {360, 106, 54, 50}, "",
      wfc::picture(hex_row_picture) | wfc::scaled | wfc::border);
  add(151, "label_6", wfc::label, {272, 172, 234, 26},
      "Note:  Large bitmaps may degrade execution speed - depending on how much RAM is available on your "
      "system.",
      wfc::word_wrap);
  add(152, "cancel", wfc::push_button, {346, 262, 70, 18}, "Cancel", wfc::cancel_button);
  add(153, "ok", wfc::push_button, {428, 262, 70, 18}, "Continue", wfc::default_button);
  return t;
}

}  // namespace

// Built once when the program starts, before any Form1 is made from it.
const wfc::DialogTemplate ID_Form1 = make_form1_template();

// Both column layouts give 1 and both row layouts give 2. Square, the only case left, gives 3, and
// so does a value outside the enum.
int grid_type_of(Layout layout) {
  switch (layout) {
    case Layout::offset_column:
    case Layout::hex_column:
      return 1;
    case Layout::offset_row:
    case Layout::hex_row:
      return 2;
    case Layout::square:
      break;
  }
  return 3;
}

int hex_grid_of(Layout layout) {
  // Only the two true hex layouts give 1. The offset layouts share their grid type but not the hex
  // flag.
  return layout == Layout::hex_column || layout == Layout::hex_row ? 1 : 0;
}

Form1::Form1()
    : wfc::Form(ID_Form1, wfc::FormKind::modeless),
      checkbox_1(*this, 102),
      textb_1(*this, 104),
      cb_1(*this, 105),
      label_2(*this, 107),
      label_4(*this, 109),
      label_8(*this, 129),
      label_9(*this, 130),
      label_10(*this, 133),
      zoom1(*this, 111),
      zoom2(*this, 112),
      zoom3(*this, 113),
      z1_text(*this, 122),
      z2_text(*this, 124),
      z3_text(*this, 126),
      z1_size(*this, 123),
      z2_size(*this, 125),
      z3_size(*this, 127),
      hex_x_box(*this, 131),
      hex_y_box(*this, 134),
      updown_1(*this, 132),
      updown_2(*this, 135),
      cancel(*this, 152),
      ok(*this, 153) {
  // options_ and pictures_ are default-made arrays, so they are attached here rather than in the
  // initialiser list.
  for (int k = 0; k < 5; ++k) {
    options_[k].attach(*this, option_ids[k]);
    pictures_[k].attach(*this, picture_ids[k]);
  }
  const int group_ids[4] = {101, 110, 120, 140};
  const int bold_ids[4] = {103, 115, 121, 151};
  for (int k = 0; k < 4; ++k) {
    group_boxes_[k].attach(*this, group_ids[k]);
    bold_labels_[k].attach(*this, bold_ids[k]);
  }
  // Wraps a member call so that it runs on this form and the handler returns true. The handlers
  // bound directly below return false.
  auto on = [this](wfc::Control& c, int event, auto work) {
    c.bind(event, [this, work](wfc::Event&) {
      work(*this);
      return true;
    });
  };
  bind(wfc::ev::create, [this](wfc::Event&) {
    form1_init();
    return false;
  });
  // Closing the window, however it comes, ends the program.
  bind(wfc::ev::close, [this](wfc::Event&) {
    // Only the main window ends the program.
    if (main_window == this) wfc::post_quit(0);
    return false;
  });
  on(cb_1, wfc::ev::click, [](Form1& f) { f.choose_board_bitmap(); });
  on(checkbox_1, wfc::ev::click, [](Form1& f) { f.mapsheet_option_clicked(); });
  for (wfc::RadioButton* r : {&zoom1, &zoom2, &zoom3})
    on(*r, wfc::ev::click, [](Form1& f) { f.recompute_board_size(); });
  for (wfc::Control* c :
       std::initializer_list<wfc::Control*>{&z1_text, &z2_text, &z3_text, &z1_size, &z2_size, &z3_size})
    c->bind(wfc::ev::change, [this](wfc::Event&) {
      // A change can come while form1_init sets the up-down positions. initialised_ keeps such
      // changes from recomputing before every control has its start value.
      if (initialised_) recompute_board_size();
      return false;
    });
  for (int k = 0; k < 5; ++k) {
    // k doubles as the Layout value, because option_ids and the enum share one order.
    const Layout layout = static_cast<Layout>(k);
    options_[k].bind(wfc::ev::click, [this, layout](wfc::Event&) {
      layout_option_clicked(layout, false);
      return true;
    });
    pictures_[k].bind(wfc::ev::click, [this, layout](wfc::Event&) {
      // A picture is not an option, so from_picture tells the handler to check the matching option
      // itself.
      layout_option_clicked(layout, true);
      return true;
    });
  }
  on(cancel, wfc::ev::click, [](Form1& f) { f.cancel_clicked(); });
  on(ok, wfc::ev::click, [](Form1& f) { f.continue_clicked(); });
}

void Form1::form1_init() {
  for (wfc::GroupBox& g : group_boxes_) g.set_font("10.MS Sans Serif.Bold");
  for (wfc::Label& l : bold_labels_) l.set_font("8.MS Sans Serif.Bold");
  for (wfc::Label* l : {&label_8, &label_9, &label_10}) l->set_font("8.MS Sans Serif.Bold");
  // Start state: mapsheet mode, zoom 3 and the square layout, the last shown in red as the
  // selected one.
  checkbox_1.set_checked(true);
  zoom3.set_checked(true);
  options_[0].set_checked(true);
  options_[0].set_text_color(red);
  // Zoom 1 to 3 start at hex sizes 5, 15 and 35. With wrapping on, stepping past 120 comes back to
  // 5.
  const int starts[3] = {5, 15, 35};
  wfc::UpDown* sizes[3] = {&z1_size, &z2_size, &z3_size};
  for (int z = 0; z < 3; ++z) {
    sizes[z]->set_range(5, 120);
    sizes[z]->set_step(5);
    sizes[z]->set_wrap(true);
    sizes[z]->set_position(starts[z]);
  }
  // Board sizes run from 1 to 5000 hexes each way.
  for (wfc::UpDown* u : {&updown_1, &updown_2}) u->set_range(1, 5000);
  for (wfc::Label* l : {&label_8, &label_9, &label_10}) l->set_text_color(wfc::rgb(128, 128, 128));

  label_2.set_text("");
  label_4.set_text("");
  hex_x_box.set_text("");
  hex_y_box.set_text("");
  // Read before anything opens a picker, since the pickers start in the folders read here.
  read_default_dirs();
  // A run that is then cancelled must leave no hand-over file of an earlier run for the board editor.
  delete_temp_sim_file();
  cb_1.focus();
  // Zoom index 2 is zoom 3, the option checked above. Both flags are 0 to match the square layout.
  bitmap_zoom = 2;
  hex_column_flag = 0;
  hex_row_flag = 0;
  // No geometry has been computed in this window yet, so this shows whatever map_cols and map_rows
  // hold.
  updown_1.set_position(map_cols);
  updown_2.set_position(map_rows);
  // Set last, so recomputing on change starts only after every control above has its value.
  initialised_ = true;
}

Layout Form1::selected_layout() const {
  for (int k = 0; k < 5; ++k)
    if (options_[k].checked()) return static_cast<Layout>(k);
  // With no option checked the result is square.
  return Layout::square;
}

void Form1::choose_board_bitmap() {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::open);
  dialog.set_owner(this);
  dialog.set_filters({{"Bitmap Files (*.BMP)", "*.BMP"}, {"All Files (*.*)", "*.*"}});
  dialog.set_initial_folder(scan_picker_folder());
  dialog.set_title("Select Bitmap for Board/Map");
  wfc::FileDialog::Options must_exist;
  must_exist.must_exist = true;
  dialog.set_options(must_exist);
  // A cancelled dialog changes nothing.
  if (!dialog.run()) return;
  bitmap_path = dialog.path();
  remember_scan_folder(bitmap_path);
  please_wait wait;
  wait.open(this);
  gdi::Bitmap loaded;
  if (!gdi::read_bmp_file(bitmap_path, loaded)) {
    wfc::message_box("File Error", "Could not load bitmap", wfc::Icon::information);
    return;
  }
  // The picture loaded before stays until the new one has loaded whole: a file that fails keeps it.
  board_bitmap = std::move(loaded);
  wait.close();
  textb_1.set_path(bitmap_path);
  // The sizes come from the bitmap that loaded, not from the file's header.
  bitmap_width = board_bitmap.width();
  bitmap_height = board_bitmap.height();
  label_2.set_text(wfc::WString(std::to_string(bitmap_width)));
  label_4.set_text(wfc::WString(std::to_string(bitmap_height)));
  // Continue is enabled because a single bitmap now exists; the checkbox is then unchecked to
  // match.
  ok.enable(true);
  recompute_board_size();
  checkbox_1.set_checked(false);
}

void Form1::mapsheet_option_clicked() {
  // Unchecking mapsheet mode disables Continue until a bitmap is picked, since choose_board_bitmap
  // enables it. Checking it again clears the single bitmap's path and sizes and puts the prompt
  // back. board_bitmap is left loaded.
  if (!checkbox_1.checked()) {
    ok.enable(false);
    return;
  }
  ok.enable(true);
  bitmap_path.clear();
  bitmap_width = 0;
  bitmap_height = 0;
  textb_1.set_text(single_bitmap_prompt);
  label_2.set_text("");
  label_4.set_text("");
}

void Form1::layout_option_clicked(Layout layout, bool from_picture) {
  const int k = static_cast<int>(layout);
  // Setting an option from the program leaves the others of its group as they are.
  if (from_picture)
    for (int i = 0; i < 5; ++i) options_[i].set_checked(i == k);
  // All five are reset first, so only the checked option ends red.
  for (int i = 0; i < 5; ++i) options_[i].set_text_color(black);
  if (options_[k].checked()) options_[k].set_text_color(red);
  // recompute_board_size sets both flags again from options_[3] and options_[4].
  if (layout == Layout::hex_column) hex_column_flag = options_[k].checked() ? 1 : 0;
  if (layout == Layout::hex_row) hex_row_flag = options_[k].checked() ? 1 : 0;
  recompute_board_size();
}

void Form1::recompute_board_size() {
  // Zoom index 0 to 2. With none of the three checked it falls to 2.
  bitmap_zoom = zoom1.checked() ? 0 : zoom2.checked() ? 1 : 2;
  hex_sizes[0] = z1_size.position();
  hex_sizes[1] = z2_size.position();
  hex_sizes[2] = z3_size.position();
  hex_column_flag = options_[3].checked() ? 1 : 0;
  hex_row_flag = options_[4].checked() ? 1 : 0;
  // Taken from board_bitmap. With no bitmap loaded the geometry gets 0 × 0 pixels, and the board
  // shows as 1 × 1 hex.
  compute_board_geometry(loaded_width(), loaded_height(), bitmap_zoom, hex_column_flag, hex_row_flag);
  updown_1.set_position(map_cols);
  updown_2.set_position(map_rows);
  // Grey at start; dark red once a size has been computed.
  for (wfc::Label* l : {&label_8, &label_9, &label_10}) l->set_text_color(dark_red);
}

void Form1::cancel_clicked() {
  // Closing goes through the close handler, which ends the program for the main window.
  close(wfc::id_cancel);
}

}  // namespace kvrbase
