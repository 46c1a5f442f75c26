#pragma once
// Dialog templates: a form's window and its controls described as data, beside the form that uses them.
// Places are in dialog units; the form turns them into pixels from its font (x * base_x / 4,
// y * base_y / 8, base_x and base_y being the font's average character width and height).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wfc/geometry.h"

namespace wfc {

enum class Kind : std::uint8_t {
  push_button,
  picture_button,
  label,
  edit,
  multi_edit,
  rich_text,
  check_box,
  radio_button,
  group_box,
  etched_frame,
  paint_area,
  scroll_bar,  // horizontal unless styled vertical
  split_bar,   // vertical (dragged sideways) unless styled horizontal
  status_bar,
  up_down,  // takes the control before it in the template as its buddy
  track_bar,
  progress_bar,
  list_box,
  combo_box,  // editable unless styled drop_down_list
  list_view,
  grid,
  picture_box,
  clip,
};

inline constexpr Kind push_button = Kind::push_button;
inline constexpr Kind picture_button = Kind::picture_button;
inline constexpr Kind label = Kind::label;
inline constexpr Kind edit = Kind::edit;
inline constexpr Kind multi_edit = Kind::multi_edit;
inline constexpr Kind rich_text = Kind::rich_text;
inline constexpr Kind check_box = Kind::check_box;
inline constexpr Kind radio_button = Kind::radio_button;
inline constexpr Kind group_box = Kind::group_box;
inline constexpr Kind etched_frame = Kind::etched_frame;
inline constexpr Kind paint_area = Kind::paint_area;
inline constexpr Kind scroll_bar = Kind::scroll_bar;
inline constexpr Kind split_bar = Kind::split_bar;
inline constexpr Kind status_bar = Kind::status_bar;
inline constexpr Kind up_down = Kind::up_down;
inline constexpr Kind track_bar = Kind::track_bar;
inline constexpr Kind progress_bar = Kind::progress_bar;
inline constexpr Kind list_box = Kind::list_box;
inline constexpr Kind combo_box = Kind::combo_box;
inline constexpr Kind list_view = Kind::list_view;
inline constexpr Kind grid = Kind::grid;
inline constexpr Kind picture_box = Kind::picture_box;
inline constexpr Kind clip = Kind::clip;

const char* kind_name(Kind kind);

// Style bits of forms and controls, joined with |. limit() and picture() carry a number.
struct Style {
  std::uint64_t flags = 0;
  int limit = 0;    // edits: the most characters; 0 for none
  int picture = 0;  // picture buttons and picture boxes: the bitmap resource
  constexpr Style() = default;
  constexpr explicit Style(std::uint64_t f) : flags(f) {}
  constexpr Style operator|(Style o) const {
    Style s(flags | o.flags);
    s.limit = o.limit ? o.limit : limit;
    s.picture = o.picture ? o.picture : picture;
    return s;
  }
  constexpr bool has(Style o) const { return (flags & o.flags) == o.flags && o.flags != 0; }
};

constexpr Style limit(int characters) {
  Style s;
  s.limit = characters;
  return s;
}
constexpr Style picture(int resource) {
  Style s;
  s.picture = resource;
  return s;
}

// Controls.
inline constexpr Style default_button{1ull << 0};  // Enter presses it
inline constexpr Style cancel_button{1ull << 1};   // Esc presses it
inline constexpr Style disabled{1ull << 2};
inline constexpr Style hidden{1ull << 3};
inline constexpr Style read_only{1ull << 4};
inline constexpr Style password{1ull << 5};
inline constexpr Style centered{1ull << 6};
inline constexpr Style right_aligned{1ull << 7};
inline constexpr Style word_wrap{1ull << 8};
inline constexpr Style sorted{1ull << 9};
inline constexpr Style extended_select{1ull << 10};
inline constexpr Style drop_down_list{1ull << 11};  // combo box without an edit field
inline constexpr Style vertical{1ull << 12};
inline constexpr Style horizontal{1ull << 13};
inline constexpr Style group{1ull << 14};  // starts a new group of radio buttons
inline constexpr Style wrap_around{1ull << 15};  // up-downs: past the end comes the other end
inline constexpr Style tick_marks{1ull << 16};
inline constexpr Style scaled{1ull << 17};  // picture boxes: the picture fills the control
inline constexpr Style size_grip{1ull << 18};
inline constexpr Style vertical_scroll{1ull << 19};
inline constexpr Style horizontal_scroll{1ull << 20};
inline constexpr Style want_return{1ull << 21};
inline constexpr Style border{1ull << 22};
inline constexpr Style sunken{1ull << 23};
inline constexpr Style digits_only{1ull << 24};
inline constexpr Style uppercase{1ull << 25};
inline constexpr Style pushed_look{1ull << 26};  // picture buttons that stay down
inline constexpr Style row_labels{1ull << 27};   // grids: a first column of row numbers
inline constexpr Style no_header{1ull << 28};    // grids and list views
inline constexpr Style centered_picture{1ull << 29};

// Forms.
inline constexpr Style modal_frame{1ull << 40};   // fixed frame with a caption and a close box
inline constexpr Style sizing_frame{1ull << 41};  // the user can resize the window
inline constexpr Style minimize_box{1ull << 42};
inline constexpr Style maximize_box{1ull << 43};
inline constexpr Style no_caption{1ull << 44};
inline constexpr Style tool_window{1ull << 45};
// The places of the form and its controls are pixels, not dialog units (forms laid out in pixels).
inline constexpr Style pixel_places{1ull << 46};
inline constexpr Style overlapped_window = sizing_frame | minimize_box | maximize_box;

struct ControlTemplate {
  int id = 0;
  std::string name;
  Kind kind = Kind::label;
  Rect place;  // dialog units
  std::string text;
  Style style;
};

struct DialogTemplate {
  std::string resource;  // "ID_" and the form's name
  std::string caption;
  Rect place;  // dialog units; width and height are the client area's
  Style style;
  std::string font;  // "8.MS Sans Serif"
  std::vector<ControlTemplate> controls;
};

}  // namespace wfc
