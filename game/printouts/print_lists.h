#pragma once
// The class list and the piece list, printed or written into a ".TXT" file: a title, then two lines a
// record. Names and values show only as far as the logged-in player may know them.

#include <string>
#include <utility>
#include <vector>

namespace kvrgame {

// The two lines of a record.
struct list_record {
  std::string a;
  std::string b;
  // The part of line A, and of line B, written again over it in a heavier font on paper.
  std::string a_bold;
  std::string b_bold;
};

// "  (name)", "  (All Players)" or "  Un-named Player" for a class's owner byte.
std::string owner_part(int owner);
// The title lines: the game's name, the list's title, for the pieces whom they are known to, the turn.
std::vector<std::string> list_title_lines(bool pieces);
// The class records, every class before the end record that is not free, in table order.
std::vector<list_record> class_list_records();
// The pieces the selection (print_settings.h) takes, each with what the player may see of it (1 to 3).
std::vector<std::pair<int, int>> selected_pieces();
// A selected piece's record; false for one that is left out (known only by a symbol it cannot show, or a
// card's back in a deck or hand).
bool piece_list_record(int piece, int seen, list_record& record);
// The records of the selected pieces: those on the board, then those in pools, pool by pool in the pools'
// order; in each part those the player sees fully in table order, then the others in the order of their
// printed lines, which their places in the table do not change.
std::vector<list_record> piece_list_records(const std::vector<std::pair<int, int>>& chosen);
// Where each of `records` records goes on paper, pages laid out from page 1: its page and its line k
// (line A at k, line B at k + 1). Page 1 starts at line start_k, every later page at line 3.
struct list_place {
  int page;
  int k;
};
std::vector<list_place> list_record_places(int records, int start_k, int lines);
// Whether a page of this many lines takes a heading and a record; when not, a message says so.
bool list_page_holds_a_record(int lines);
// The whole list as a text file's bytes: lines ended by one line feed.
std::string list_file_text(const std::vector<std::string>& title, const std::vector<list_record>& records);

// The printouts of the Printouts menu.
void print_class_list();
void print_piece_list();

}  // namespace kvrgame
