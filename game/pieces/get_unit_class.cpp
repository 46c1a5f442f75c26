/*
 * Shows a chooser listing the game's classes and returns the chosen class, or -1, in dialog_param.
 * class_chooser_lines builds the list lines from the class table and fills class_list_map, which
 * maps a class index to its line; the handlers turn a selected line back into a class with
 * class_at_list_position. On create, dialog_param is read as the class to preselect and is then
 * set to -1; Select and Done write their result before closing. Typing selects the first line that
 * starts with the typed text, and picking a line copies its name into the box. When the form
 * closes, the map is emptied and the window's rectangle is saved for the next opening.
 */
#include "game/pieces/get_unit_class.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/program_services.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_name_list.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/pieces/rules/value_slots.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/view/symbol_picture.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

// Create checks only the first entry, so a value of -1 there means no rectangle has been saved
// yet.
int get_unit_class_saved_rect[4] = {-1, -1, -1, -1};

namespace {

// The ids rise by one from 101 in this order, and the template and constructor use them by name,
// so inserting an entry changes every id after it.
enum : int {
  id_textb_1 = 101,
  id_lb_1,
  id_select_button,
  id_cancel_button,
  id_show_pieces,
  id_label_1,
  id_label_2,
  id_show_cards,
  id_sorted_lb,
  id_unsorted_lb,
  id_sort_box,
  id_frame_1,
  id_pic_frame,
  id_frame_3,
};

// The name field need not end in a zero byte; strnlen stops at the field's size, so a name that
// fills the whole field is read without running past it.
std::string class_name(const class_struct& k) {
  return std::string(k.name, strnlen(k.name, sizeof k.name));
}

// Only the first value slot decides the kind: a class whose first slot has the card value type is
// a card, and every other class is a piece class.
bool is_card(const class_struct& k) {
  return k.value_types[0] == card_value_type;
}

// The name the lists show for an owner byte; any index that names no player reads "Unknown".
std::string owner_player_name(int owner) {
  // A negative owner, an owner at or past player_count(), or a missing player table all give
  // "Unknown".
  if (owner < 0 || owner >= player_count() || !player_array) return "Unknown";
  const player_struct& p = player_array[static_cast<std::size_t>(owner)];
  return std::string(p.name, strnlen(p.name, sizeof p.name));
}

// Each byte goes through unsigned char, so bytes above 127 reach tolower as non-negative values.
// This is used both for the sort keys and for the typed-prefix search.
std::string lower(const std::string& s) {
  std::string t = s;
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// A usable class lies before the end index and has a symbol inside the piece symbol set. Create
// uses this to pick a starting class, and run_get_unit_class uses it to decide whether to open the
// chooser at all.
bool usable_class(int c) {
  if (c < 0 || static_cast<std::size_t>(c) >= class_end_index()) return false;
  const std::int32_t s = class_array[static_cast<std::size_t>(c)].symbol;
  return s >= 0 && s < unit_sym_count;
}

}  // namespace

std::vector<std::string> class_chooser_lines(bool pieces, bool cards, bool sorted) {
  const std::size_t n = class_array ? class_end_index() : 0;
  // The map gets n+1 entries, all set to no_list_position, so classes that are left out map to no
  // line. Create accepts initial_class values up to n, so index n also needs an entry.
  class_list_map.assign(n + 1, no_list_position);
  const int players = player_count();
  std::vector<std::pair<std::string, std::int32_t>> lines;
  for (std::size_t c = 0; c < n; ++c) {
    const class_struct& k = class_array[c];
    const int owner = k.owner;
    std::string line;
    if (!is_card(k)) {
      // Free slots and symbols outside the piece set are left out of the list.
      if (!pieces || k.symbol == class_free_symbol || k.symbol < 0 || k.symbol >= unit_sym_count) continue;
      line = class_name(k);
      // Owner 200 reads "All Players". For other owners, a name is added only when owner <=
      // players; with 4 players, owner 3 adds a name and owner 150 adds nothing.
      if (owner == 200)
        line += "  All Players";
      else if (owner <= players)
        line += "  " + owner_player_name(owner);
      // For example, a class named Rook owned by player 1 gives "Rook", two spaces, that player's
      // name, three spaces, and then its values text in parentheses.
      line += "   (" + class_values_text(static_cast<int>(c)) + ")";
    } else {
      // Card lines replace the symbol range test with a check that the card symbol exists, and
      // they show no values.
      if (!cards || k.symbol == class_free_symbol || !card_symbol_exists(static_cast<int>(c))) continue;
      line = class_name(k) + "   (Card)";
      // Cards have one more owner code: 201 reads "Known to No Players".
      if (owner == 200)
        line += "  Known to All Players";
      else if (owner == 201)
        line += "  Known to No Players";
      else if (owner <= players)
        line += "  " + owner_player_name(owner);
    }
    // Each line carries its class index, so the map can be built after sorting.
    lines.emplace_back(std::move(line), static_cast<std::int32_t>(c));
  }
  if (sorted) {
    // Compared once per pair on lower-case copies, so a long list is sorted in n log n.
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const auto& l : lines) keys.push_back(lower(l.first));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // stable_sort keeps classes with equal keys in class order; "Rook" and "rook" both give the
    // key "rook" and stay in table order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::pair<std::string, std::int32_t>> in_order;
    in_order.reserve(lines.size());
    for (std::size_t i : order) in_order.push_back(std::move(lines[i]));
    lines = std::move(in_order);
  }
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (auto& [text, c] : lines) {
    // Each entry is the line's final position. If class 7 sorts first, class_list_map[7] becomes
    // 0.
    class_list_map[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(result.size());
    result.push_back(std::move(text));
  }
  return result;
}

const wfc::DialogTemplate ID_get_unit_class{
    "ID_get_unit_class",
    "Select an Existing Class",
    {0, 0, 281, 212},
    wfc::modal_frame,
    "8.MS Sans Serif.Bold",
    {{id_textb_1, "textb_1", wfc::edit, {14, 26, 176, 12}, "", wfc::limit(25)},
     {id_lb_1, "lb_1", wfc::list_box, {14, 60, 176, 140}, "", wfc::vertical_scroll},
     {id_select_button, "select_button", wfc::push_button, {206, 12, 64, 20}, "Select", wfc::default_button},
     {id_cancel_button, "cancel_button", wfc::push_button, {206, 38, 64, 20}, "Done", wfc::cancel_button},
     {id_show_pieces, "show_pieces", wfc::check_box, {204, 70, 72, 10}, "Piece Classes", {}},
     {id_label_1, "label_1", wfc::label, {14, 14, 176, 10}, "Type in the Class name:", {}},
     {id_label_2, "label_2", wfc::label, {14, 46, 176, 10}, "Click new Class name and click Select:", {}},
     {id_show_cards, "show_cards", wfc::check_box, {204, 84, 72, 10}, "Cards", {}},
     {id_sorted_lb, "sorted_lb", wfc::list_box, {0, 0, 10, 10}, "", wfc::sorted | wfc::hidden},
     {id_unsorted_lb, "unsorted_lb", wfc::list_box, {0, 0, 10, 10}, "", wfc::hidden},
     {id_sort_box, "sort_box", wfc::check_box, {14, 200, 176, 10}, "Sort Classes Alphabetically", {}},
     {id_frame_1, "frame_1", wfc::etched_frame, {6, 6, 192, 204}, "", {}},
     {id_pic_frame, "pic_frame", wfc::paint_area, {204, 110, 72, 72}, "", {}},
     {id_frame_3, "frame_3", wfc::etched_frame, {200, 6, 76, 58}, "", {}}}};

// Each event is bound to a virtual handler. The base versions return false, and get_unit_class
// overrides them with the chooser's behaviour.
get_unit_class_Base::get_unit_class_Base()
    : wfc::Form(ID_get_unit_class, wfc::FormKind::modal),
      textb_1(*this, id_textb_1),
      lb_1(*this, id_lb_1),
      select_button(*this, id_select_button),
      cancel_button(*this, id_cancel_button),
      show_pieces(*this, id_show_pieces),
      label_1(*this, id_label_1),
      label_2(*this, id_label_2),
      show_cards(*this, id_show_cards),
      sorted_lb(*this, id_sorted_lb),
      unsorted_lb(*this, id_unsorted_lb),
      sort_box(*this, id_sort_box),
      frame_1(*this, id_frame_1),
      pic_frame(*this, id_pic_frame),
      frame_3(*this, id_frame_3) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return get_unit_class_create(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return get_unit_class_close(e); });
  textb_1.bind(wfc::ev::change, [this](wfc::Event& e) { return textb_1_change(e); });
  lb_1.bind(wfc::ev::select_change, [this](wfc::Event& e) { return lb_1_select_change(e); });
  lb_1.bind(wfc::ev::double_click, [this](wfc::Event& e) { return lb_1_double_click(e); });
  select_button.bind(wfc::ev::click, [this](wfc::Event& e) { return select_button_click(e); });
  cancel_button.bind(wfc::ev::click, [this](wfc::Event& e) { return cancel_button_click(e); });
  show_pieces.bind(wfc::ev::click, [this](wfc::Event& e) { return show_pieces_click(e); });
  show_cards.bind(wfc::ev::click, [this](wfc::Event& e) { return show_cards_click(e); });
  sort_box.bind(wfc::ev::click, [this](wfc::Event& e) { return sort_box_click(e); });
  pic_frame.bind(wfc::ev::paint, [this](wfc::Event& e) { return pic_frame_paint(e); });
}

bool get_unit_class::get_unit_class_create(wfc::Event&) {
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  set_sizing_frame(resizable_forms != 0);
  textb_1.set_font("8.MS Sans Serif");
  lb_1.set_font("8.MS Sans Serif");
  sort_box.set_font("8.MS Sans Serif");
  select_button.set_font("12.MS Sans Serif.Bold");
  cancel_button.set_font("12.MS Sans Serif.Bold");

  const int n = class_array ? static_cast<int>(class_end_index()) : 0;
  // dialog_param is read once and then set to -1, so closing through the close box, which writes
  // nothing, still returns -1.
  initial_class = dialog_param;
  // -1 means no preselection. Values below -1 or above n become 0; with n = 10, 12 becomes 0 while
  // 10 is kept.
  if (!class_array)
    initial_class = -1;
  else if (initial_class > n || initial_class < -1)
    initial_class = 0;
  dialog_param = -1;

  sorted_lb.hide();
  unsorted_lb.hide();
  sort_box.set_checked(sort_classes != 0);

  bool live_pieces = false, live_cards = false;
  // The scan for live piece and card classes decides which filter boxes are enabled and ticked.
  for (int c = 0; c < n; ++c) {
    const class_struct& k = class_array[static_cast<std::size_t>(c)];
    if (k.symbol == class_free_symbol) continue;
    (is_card(k) ? live_cards : live_pieces) = true;
  }
  show_pieces.set_checked(live_pieces);
  show_pieces.enable(live_pieces);
  show_cards.set_checked(false);
  show_cards.enable(live_cards);
  // With only card classes live, the cards filter is ticked so the list is not empty.
  if (!live_pieces && live_cards) show_cards.set_checked(true);

  // The end record and a symbol past the set's last are no class to start from.
  if (!usable_class(selected_class)) {
    selected_class = -1;
    for (int c = 0; c < n && selected_class < 0; ++c)
      if (usable_class(c)) selected_class = c;
  }

  // Other dialog_param2 values keep the template caption.
  if (dialog_param2 == 1)
    set_caption(wfc::WString("Select Class to Edit"));
  else if (dialog_param2 == 2)
    set_caption(wfc::WString("Select New Class For Piece"));
  fill_class_list();
  // fill_class_list may have left the flag set, so it is cleared before the text box is first
  // filled.
  skip_text_change = 0;
  if (get_unit_class_saved_rect[0] != -1)
    set_rect(wfc::Rect{get_unit_class_saved_rect[0], get_unit_class_saved_rect[1],
                       get_unit_class_saved_rect[2], get_unit_class_saved_rect[3]});

  // When no class came in, selected_class is used; Select also writes it, so the last chosen class
  // can name the box. If class_at finds no class, the box is left empty.
  const int named = initial_class != -1 ? initial_class : selected_class;
  const class_struct* k = class_at(named);
  textb_1.set_text(wfc::WString(k ? class_name(*k) : std::string()));
  textb_1.focus();
  return false;
}

// The preselection is initial_class, not the current line, so changing a filter or the sort
// reselects the class the chooser opened with.
void get_unit_class::fill_class_list() {
  lb_1.clear();
  sorted_lb.clear();
  unsorted_lb.clear();
  const std::vector<std::string> lines =
      class_chooser_lines(show_pieces.checked(), show_cards.checked(), sort_classes != 0);
  for (const auto& line : lines) lb_1.add(wfc::WString(line));
  const int p = initial_class >= 0 && static_cast<std::size_t>(initial_class) < class_list_map.size()
                    ? class_list_map[static_cast<std::size_t>(initial_class)]
                    : no_list_position;
  if (p != no_list_position && p < lb_1.count()) {
    lb_1.set_selected(p);
    lb_1.set_top_index(std::max(0, p - 3));
  } else {
    lb_1.set_selected(-1);
  }
  show_class_picture(class_of_selected_line());
}

int get_unit_class::class_of_selected_line() const {
  const int line = lb_1.selected();
  return line < 0 ? -1 : class_at_list_position(line);
}

// The class is recorded even when draw_class_picture fails; in that case nothing is copied and the
// area keeps what it showed before.
void get_unit_class::show_class_picture(int cls) {
  shown_class_ = cls;
  const wfc::Rect r = pic_frame.rect();
  gdi::Bitmap picture;
  if (!draw_class_picture(picture, cls, r.width, r.height)) return;
  gdi::copy_to_paint_area(picture, picture.bounds(), pic_frame, 0, 0, true);
}

bool get_unit_class::textb_1_change(wfc::Event&) {
  // The flag skips exactly one change event and is then cleared.
  if (skip_text_change == 1) {
    skip_text_change = 0;
    return false;
  }
  const std::string typed = lower(textb_1.text().bytes());
  int found = -1;
  for (int i = 0; i < lb_1.count(); ++i)
    if (lower(lb_1.item(i).bytes()).compare(0, typed.size(), typed) == 0) {
      found = i;
      break;
    }
  lb_1.set_selected(found);
  // With no match, found is -1: the selection is cleared, the list scrolls to the top, and no
  // picture is shown.
  lb_1.set_top_index(found < 3 ? 0 : found - 3);
  show_class_picture(found < 0 ? -1 : class_at_list_position(found));
  return false;
}

bool get_unit_class::lb_1_select_change(wfc::Event&) {
  const int cls = class_of_selected_line();
  show_class_picture(cls);
  const class_struct* k = class_at(cls);
  if (!k) return false;
  skip_text_change = 1;
  textb_1.set_text(wfc::WString(class_name(*k)));
  // A text box that reports no change for the same text leaves the flag to the next real change.
  skip_text_change = 0;
  return false;
}

bool get_unit_class::lb_1_double_click(wfc::Event& e) {
  return select_button_click(e);
}

bool get_unit_class::select_button_click(wfc::Event&) {
  const int line = lb_1.selected();
  // There are three outcomes: a selected line returns its class, an empty box returns -1, and any
  // other typed text offers to create a class.
  if (line >= 0) {
    dialog_param = selected_class = class_at_list_position(line);
    close(1);
    return true;
  }
  const std::string typed = textb_1.text().bytes();
  if (typed.empty()) {
    dialog_param = selected_class = -1;
    close(1);
    return true;
  }
  // Answering No keeps the chooser open with the typed text unchanged.
  if (wfc::message_box("Class:  " + typed + "  Not Found.", "Do you want to make this\n\r a new class?",
                       wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes)
    return true;
  // The new class is a copy of the last class, its owner's too: made only for an owner the player may make
  // things for.
  const int model = new_class_model();
  // When new_class_model gives no class, the owner checked is 0.
  const int owner = model >= 0 ? class_array[static_cast<std::size_t>(model)].owner : 0;
  if (!may_change_or_refuse(Thing::owned_by(owner), "New Class")) return true;
  // A negative index from add_class is still written to dialog_param and selected_class, and the
  // form closes.
  int c = add_class();
  if (c >= 0) {
    // A reused slot still holds the deleted class: it becomes a copy of the last live piece class, and a
    // class that still had no piece symbol takes the first, so the new class is live.
    init_class_slot(c);
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    if (k.symbol < 0 || k.symbol >= unit_sym_count) k.symbol = 0;
    std::memset(k.name, 0, sizeof k.name);
    // The name is cut to 25 bytes, the text box's limit, and memset fills the rest of the field
    // with zeros; a 30-character name keeps its first 25.
    std::memcpy(k.name, typed.data(), std::min<std::size_t>(typed.size(), 25));
    game_changed = 1;
  }
  dialog_param = selected_class = c;
  close(1);
  return true;
}

bool get_unit_class::pic_frame_paint(wfc::Event&) {
  show_class_picture(class_of_selected_line());
  return true;
}

bool get_unit_class::cancel_button_click(wfc::Event&) {
  // Done returns -1 with close code 2, while Select closes with code 1.
  dialog_param = -1;
  close(2);
  return true;
}

bool get_unit_class::show_pieces_click(wfc::Event&) {
  fill_class_list();
  return false;
}

bool get_unit_class::show_cards_click(wfc::Event&) {
  fill_class_list();
  return false;
}

bool get_unit_class::sort_box_click(wfc::Event&) {
  // sort_classes is a shared setting that create reads, so this choice also applies the next time
  // the chooser opens.
  sort_classes = sort_box.checked() ? 1 : 0;
  fill_class_list();
  return false;
}

bool get_unit_class::get_unit_class_close(wfc::Event&) {
  // The map describes only the list this chooser built, so it is emptied together with the list.
  class_list_map.clear();
  const wfc::Rect r = rect();
  get_unit_class_saved_rect[0] = r.x;
  get_unit_class_saved_rect[1] = r.y;
  get_unit_class_saved_rect[2] = r.width;
  get_unit_class_saved_rect[3] = r.height;
  return false;
}

void run_get_unit_class() {
  // With no class to choose, the class editor adds one in place of the chooser, which then chose nothing.
  const int n = class_array ? static_cast<int>(class_end_index()) : 0;
  bool any = false;
  for (int c = 0; c < n && !any; ++c) any = usable_class(c);
  if (!any) {
    dialog_param = -1;
    services().new_class_form();
    // dialog_param is set to -1 again after the class form returns, so nothing that form left
    // there is read as a choice.
    dialog_param = -1;
    return;
  }
  get_unit_class dialog;
  // The chooser opens over the main window, and its result is read from dialog_param.
  dialog.create(services().main_window());
}

}  // namespace kvrgame
