#include "game/printouts/print_lists.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <tuple>

#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/tables/value_texts.h"
#include "game/players/rules/player_table.h"
#include "game/players/rules/visibility.h"
#include "game/pools/tables/card_decks.h"
#include "game/pools/tables/pool_table.h"
#include "game/printouts/print_pieces_options_form.h"
#include "game/printouts/print_settings.h"
#include "game/replay/record/turns.h"
#include "game/view/location_names.h"
#include "game/view/pieces_shown.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/file_dialog.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

std::string list_field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

std::string piece_symbol_name(int s) {
  if (s < 0 || s >= unit_sym_count || static_cast<std::size_t>(s) >= unit_sym_dat.size()) return "";
  return list_field(unit_sym_dat[static_cast<std::size_t>(s)].name, 25);
}

std::string facing_name(int style) {
  if (style <= 0 || !facing_array || static_cast<std::size_t>(style - 1) >= facing_array.size())
    return "No Facing";
  return list_field(facing_array[static_cast<std::size_t>(style - 1)].name, 25);
}

std::string place_name_at(int location) {
  for (const placename_struct& p : placename_array) {
    if (p.hex == end_location) break;
    if (p.hex == location) return list_field(p.text, sizeof p.text);
  }
  return "";
}

bool has_place_name(int location) {
  for (const placename_struct& p : placename_array) {
    if (p.hex == end_location) break;
    if (p.hex == location) return true;
  }
  return false;
}

// Where a list goes: a text file, or the printer's pages of the chosen range.
class list_output {
 public:
  list_output(bool to_file, int first, int last, const std::string& document)
      : to_file_(to_file), first_(first), last_(last), document_(document) {}

  int page() const { return page_; }
  bool page_shown() const { return !to_file_ && page_ >= first_ && page_ <= last_; }

  // Moves on to the next page; false once past the last page chosen.
  bool next_page() {
    ++page_;
    return page_ <= last_;
  }
  // Starts the current page on paper when it is one of the chosen ones.
  bool start_page() {
    if (!page_shown()) return true;
    wfc::Printer& p = printer_canvas();
    if (!p.printing()) {
      p.set_resolution(300);
      p.set_copy_count(1);
      return p.begin_document(wfc::WString(document_));
    }
    return p.new_page();
  }
  void finish() {
    wfc::Printer& p = printer_canvas();
    if (p.printing()) p.end_document();
  }

 private:
  bool to_file_;
  int first_;
  int last_;
  std::string document_;
  int page_ = 1;
};

constexpr wfc::Color ink = wfc::rgb(0, 0, 0);

int centred_x(const std::string& line) {
  return 3 * (print_area_width / 20) - static_cast<int>(line.size() / 2) * 30;
}

void draw_title(const std::vector<std::string>& title) {
  wfc::Printer& p = printer_canvas();
  int y = print_margin_top / 10;
  for (std::size_t i = 0; i < title.size(); ++i) {
    y = print_margin_top / 10 + static_cast<int>(i) * 60;
    p.draw_text_device(centred_x(title[i]), y, wfc::WString(title[i]), "36.Courier New.Bold", ink);
  }
  y += 60 + 30;
  p.draw_line(print_margin_left / 10, y, 3 * (print_area_width / 10), y, 3, ink);
}

void draw_heading(int page) {
  wfc::Printer& p = printer_canvas();
  const int top = print_margin_top / 10;
  p.draw_text_device(print_margin_left / 10, top, wfc::WString(game_file_path.name()), "36.Courier New", ink);
  const std::string number = "Page " + std::to_string(page);
  p.draw_text_device(3 * (print_area_width / 10) - static_cast<int>(number.size()) * 30, top,
                     wfc::WString(number), "36.Courier New", ink);
  p.draw_line(print_margin_left / 10, top + 60 + 30, 3 * (print_area_width / 10), top + 60 + 30, 1, ink);
}

void draw_record(const list_record& r, int k) {
  wfc::Printer& p = printer_canvas();
  const int x = print_margin_left / 10;
  p.draw_text_device(x, k * 60, wfc::WString(r.a), "36.Courier New", ink);
  p.draw_text_device(x, k * 60, wfc::WString(r.a_bold), "36.Courier New.Bold", ink);
  p.draw_text_device(x + 60, (k + 1) * 60 - 10, wfc::WString(r.b), "36.Courier New", ink);
  if (!r.b_bold.empty())
    p.draw_text_device(x + 60, (k + 1) * 60 - 10, wfc::WString(r.b_bold), "36.Courier New.SemiBold.Italic",
                       ink);
}

// The records laid out on pages from page 1 on, whatever the range: only the chosen pages are drawn, and
// nothing is drawn before a page has started.
void print_pages(const std::vector<std::string>& title, const std::vector<list_record>& records, int start_k,
                 int lines, int first, int last, const std::string& document) {
  list_output out(false, first, last, document);
  if (!out.start_page()) {
    execution_message_box("The printout could not be started.");
    return;
  }
  if (out.page_shown()) draw_title(title);
  const std::vector<list_place> places = list_record_places(static_cast<int>(records.size()), start_k, lines);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (places[i].page != out.page()) {
      if (!out.next_page()) break;
      if (!out.start_page()) break;
      if (out.page_shown()) draw_heading(out.page());
    }
    if (out.page_shown()) draw_record(records[i], places[i].k);
  }
  out.finish();
}

bool write_list_file(const std::string& text, const std::string& default_name, bool text_filter) {
  wfc::FileDialog dialog(wfc::FileDialog::Mode::save);
  dialog.set_title("Save File As:");
  dialog.set_initial_name(default_name + ".TXT");
  dialog.set_initial_folder(game_file_path.folder());
  dialog.set_default_extension("TXT");
  if (text_filter)
    dialog.set_filters({{"Text Files (*.TXT)", "*.TXT"}, {"All Files (*.*)", "*.*"}});
  else
    dialog.set_filters({{"All Files (*.*)", "*.*"}});
  std::string path;
  for (;;) {
    if (!dialog.run()) return false;
    path = dialog.path();
    // A name typed without an extension is written with the dialog's ".TXT".
    if (wfc::WFilePath(path).extension().empty()) path += ".TXT";
    const wfc::FinalName step = wfc::check_final_name(path);
    if (step == wfc::FinalName::write) break;
    if (step == wfc::FinalName::cancel) return false;
    // The dialog comes back at the name refused, to be mended.
    dialog.start_at(path);
  }
  wfc::SafeFileWriter w;
  if (!w.open(path) || (w.write(text), !w.commit())) {
    execution_message_box("The list could not be saved as " +
                          wfc::shown_path(wfc::WFilePath(path).file_name()) + "." +
                          wfc::write_failure_note("Any file of that name is as it was."));
    return false;
  }
  return true;
}

void print_list(bool pieces, const std::vector<list_record>& records, int estimate_count) {
  if (!run_page_setup()) return;
  const int lines = list_lines_per_page();
  if (!list_page_holds_a_record(lines)) return;
  const int estimate = (2 * estimate_count + (pieces ? 3 : 2)) / (lines - 3) + 1;
  int first = 1, last = estimate, copies = 1;
  bool file = false;
  if (!run_print_dialog(estimate, first, last, copies, file)) return;
  print_to_file = file ? 1 : 0;
  const std::vector<std::string> title = list_title_lines(pieces);
  if (file) {
    write_list_file(list_file_text(title, records), pieces ? "Piece List" : "Class List", !pieces);
    return;
  }
  print_pages(title, records, pieces ? 6 : 5, lines, first, last,
              pieces ? "Piece List" : "Defined Class List");
}

}  // namespace

std::string owner_part(int owner) {
  if (owner == owner_all_players) return "  (All Players)";
  if (owner >= 0 && owner < player_count()) {
    const std::string name = player_name(owner);
    if (!name.empty()) return "  (" + name + ")";
  }
  return "  Un-named Player";
}

std::vector<std::string> list_title_lines(bool pieces) {
  std::vector<std::string> t;
  t.push_back(game_file_path.name());
  t.push_back(pieces ? "Current Piece Positions and Information" : "Current Defined Piece Classes");
  if (pieces)
    t.push_back("Known to " +
                (logged_on_player == -1 ? std::string("All Players") : player_name(logged_on_player)));
  std::string turn = "As Of Turn:  " + std::to_string(game_turn);
  const std::string name = turn_name(game_turn).bytes();
  if (!name.empty()) turn += "  (" + name + ")";
  t.push_back(turn);
  return t;
}

std::vector<list_record> class_list_records() {
  std::vector<list_record> records;
  const std::size_t end = class_end_index();
  for (std::size_t i = 0; i < end; ++i) {
    const class_struct& k = class_array[i];
    if (k.symbol == class_free_symbol) continue;
    list_record r;
    const std::string name = list_field(k.name, sizeof k.name);
    r.a = name + "  " + owner_part(k.owner) + "  Values:" + class_values_text(static_cast<int>(i));
    r.a_bold = name + "  ";
    std::string hidden = k.hidden_symbol == no_symbol               ? std::string("'Invisible'")
                         : k.hidden_symbol == player_default_symbol ? std::string("Player Default")
                                                                    : piece_symbol_name(k.hidden_symbol);
    // A card class's symbol is a card of its deck's set, named there.
    const int deck = k.value_types[0] == card_value_type ? k.value_types[1] : -1;
    const std::string symbol = deck >= 0 && k.symbol >= 0 && k.symbol < card_symbol_count(deck)
                                   ? list_field(card_set_symbols[deck][static_cast<std::size_t>(k.symbol)].name, 25)
                                   : piece_symbol_name(k.symbol);
    r.b = "Symbol: " + symbol + "  " + facing_name(k.facing_style) +
          "  Hidden Symbol: " + hidden;
    records.push_back(r);
  }
  return records;
}

std::vector<std::pair<int, int>> selected_pieces() {
  std::vector<std::pair<int, int>> chosen;
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p) {
    const unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    // A removed piece keeps its slot but is no longer in the game.
    if (u.location == unit_free_location) continue;
    // Judged where it lies, by the rule of every list: in a pool its owner may keep it from the others.
    const int seen = sight.where_it_lies(p);
    if (seen == 0) continue;
    const bool pooled = (u.flags & unit_in_pool) != 0;
    if (!(pooled ? print_pool_pieces : print_board_pieces)) continue;
    // Picked by the marks he is shown: one he does not see fully as every piece shown alike to him, unmoved
    // and not in combat.
    const shown_piece shown = shown_as(p, seen);
    if (!((shown.marks & unit_moved) ? print_moved_pieces : print_unmoved_pieces)) continue;
    if (!((shown.marks & (unit_attacked | unit_defended)) ? print_combat_pieces : print_noncombat_pieces))
      continue;
    const class_struct* k = class_at(u.class_index);
    if (print_owner_filter != 200 && (!k || k->owner != print_owner_filter)) continue;
    chosen.emplace_back(p, seen);
  }
  return chosen;
}

bool piece_list_record(int piece, int seen, list_record& r) {
  const unit_info_struct* u = piece_at(piece);
  if (!u) return false;
  const bool pooled = (u->flags & unit_in_pool) != 0;
  const class_struct* k = class_at(u->class_index);
  std::string name;
  // A face-down card's class symbol is the card's own number in its deck, and its class's owner may be
  // the card's own too: either would tell the cards apart. It reads as the piece box shows it.
  const bool face_down = seen == 1 && u->value_types[0] == card_value_type;
  if (face_down) {
    if (pooled) return false;
    name = "Card (Face Down)";
  } else if (seen == 1) {
    // Shown by its hidden symbol with its owner named, on the board and in a pool alike.
    const int s = unit_display_symbol(piece);
    if (s == no_symbol) return false;
    name = "Generic " + piece_symbol_name(s);
  } else {
    // Values hidden: the piece is named as the box names it, by its class only.
    name = (seen == 3 ? list_field(u->name, sizeof u->name) : std::string("Unknown Piece")) + "  " +
           (k ? list_field(k->name, sizeof k->name) : std::string());
  }
  r.a = face_down ? name : name + owner_part(k ? k->owner : -1);
  r.a_bold = name;
  std::string where = "Location: ";
  if (pooled) {
    std::string pool;
    if (pool_array && u->location >= 0 && static_cast<std::size_t>(u->location) < pool_array.size())
      pool = list_field(pool_array[static_cast<std::size_t>(u->location)].name, 25);
    where += "Pool (" + pool + ")";
  } else {
    where += hex_location_text(u->location);
    if (has_place_name(u->location)) where += "  '" + place_name_at(u->location) + "'";
  }
  r.b = where +
        (seen == 3 ? "   Piece Values:" + unit_values_text(piece) : std::string("   Piece Values Unknown"));
  r.b_bold = where;
  return true;
}

std::vector<list_record> piece_list_records(const std::vector<std::pair<int, int>>& chosen) {
  // The pieces on the board, then each pool's: where a piece lies in the table against pieces that lie
  // elsewhere can turn on what the player does not see.
  std::vector<int> order(chosen.size());
  std::iota(order.begin(), order.end(), 0);
  order_pieces_for_lists(order,
                         [&](int i) { return pool_of_piece(chosen[static_cast<std::size_t>(i)].first); });
  std::vector<list_record> records, unnamed;
  // A piece the player does not see fully would be told by its place among the others, the table's order:
  // between two pieces of one kind it is likely of that kind. Such pieces come after the others of their
  // part, in the order of what is printed of them.
  const auto end_part = [&] {
    std::sort(unnamed.begin(), unnamed.end(), [](const list_record& x, const list_record& y) {
      return std::tie(x.a, x.b) < std::tie(y.a, y.b);
    });
    records.insert(records.end(), unnamed.begin(), unnamed.end());
    unnamed.clear();
  };
  std::optional<int> part;
  for (const int i : order) {
    const auto& [piece, seen] = chosen[static_cast<std::size_t>(i)];
    const int here = pool_of_piece(piece);
    if (part != here) {
      end_part();
      part = here;
    }
    list_record r;
    if (piece_list_record(piece, seen, r)) (seen == 3 ? records : unnamed).push_back(r);
  }
  end_part();
  return records;
}

bool list_page_holds_a_record(int lines) {
  // The page estimate divides by the lines left after a heading, and the layout must move on.
  if (lines >= 8) return true;
  info_box("Page Too Small",
           "The printable page is too short for a list: it cannot hold a heading and a record.");
  return false;
}

std::vector<list_place> list_record_places(int records, int start_k, int lines) {
  std::vector<list_place> places;
  int page = 1, k = start_k;
  for (int i = 0; i < records; ++i) {
    if (k + 2 > lines) {
      ++page;
      k = 3;
    }
    places.push_back({page, k});
    k += 2;
  }
  return places;
}

std::string list_file_text(const std::vector<std::string>& title, const std::vector<list_record>& records) {
  std::string text;
  for (const std::string& line : title) text += line + "\n";
  text += "\n\n";
  for (const list_record& r : records) text += r.a + "\n" + r.b + "\n\n";
  return text;
}

void print_class_list() {
  print_list(false, class_list_records(), static_cast<int>(class_end_index()));
}

void print_piece_list() {
  std::vector<std::pair<int, int>> chosen;
  for (;;) {
    run_print_pieces_options();
    if (print_owner_filter == -1) return;
    chosen = selected_pieces();
    if (!chosen.empty()) break;
    if (wfc::message_box(
            "No Pieces Meet Criteria",
            "No pieces meet the print selection options.  Would \n\ryou like to adjust the criteria?",
            wfc::Icon::question, wfc::Buttons::yes_no) != wfc::id_yes)
      return;
  }
  // The estimate counts the pieces chosen, the ones left out too.
  print_list(true, piece_list_records(chosen), static_cast<int>(chosen.size()));
}

}  // namespace kvrgame
