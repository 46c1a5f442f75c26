/*
 * Builds version-1 set, board and game files byte by byte from the plain structs of v1_files.h.
 * Sections are closed by end_mark, and numbers are split into a high and a low part of base 200,
 * with the replay adding 20 to each part. V1Replay collects its bytes and its action count as it
 * is chained, and v1_game_bytes copies those bytes in whole. The sample_ functions give a set, a
 * board naming it and a game naming the board, and write_v1_set puts a set's three files on disk.
 */
#include "tests/support/v1_files.h"

#include <fstream>
#include <iterator>

namespace kvr_test {

namespace {

// Written after every section and list in the game and board files.
constexpr std::uint8_t end_mark = 254;

// Two bytes, quotient and remainder by 200, with no offset: 30000 gives 150 and 0, and 413 gives 2
// and 13.
void pair200(Bytes& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v / 200));
  out.push_back(static_cast<std::uint8_t>(v % 200));
}

// Fixed-width text of exactly `size` bytes, cut short when s is longer and padded with zero bytes
// when shorter, so "Rifles" in 12 is six letters and six zeros.
void text(Bytes& out, const std::string& s, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
}

// Unsized text: the characters alone, with no length and no terminator, so whatever the layout
// writes next follows directly.
void text(Bytes& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

// Replay numbers carry 20 in each byte: 413 becomes 22 and 33, and 7 becomes 20 and 27.
void V1Replay::number(int v) {
  bytes_.push_back(static_cast<std::uint8_t>(v / 200 + 20));
  bytes_.push_back(static_cast<std::uint8_t>(v % 200 + 20));
}

// A header entry has no opener byte and is not counted in actions(); it is two numbers, location
// then class.
V1Replay& V1Replay::header(int location, int cls) {
  number(location);
  number(cls);
  return *this;
}

// Opener 0, the pieces, separator 16, the start location, a 7, the direction bytes as given
// (without the 20 offset), a second 16 and the end location.
V1Replay& V1Replay::move(const std::vector<int>& pieces, int start, const std::vector<int>& directions,
                         int end) {
  bytes_.push_back(0);
  for (int p : pieces) number(p);
  bytes_.push_back(16);
  number(start);
  bytes_.push_back(7);  // the byte the conversion passes over
  for (int d : directions) bytes_.push_back(static_cast<std::uint8_t>(d));
  bytes_.push_back(16);
  number(end);
  ++actions_;
  return *this;
}

// Opener 9; like move but with no directions, so the 7 stands directly between start and end.
V1Replay& V1Replay::jump(const std::vector<int>& pieces, int start, int end) {
  bytes_.push_back(9);
  for (int p : pieces) number(p);
  bytes_.push_back(16);
  number(start);
  bytes_.push_back(7);
  number(end);
  ++actions_;
  return *this;
}

// Opener 1, the attackers, 8, the defenders, and 18 closing the list.
V1Replay& V1Replay::combat(const std::vector<int>& attackers, const std::vector<int>& defenders) {
  bytes_.push_back(1);
  for (int p : attackers) number(p);
  bytes_.push_back(8);
  for (int p : defenders) number(p);
  bytes_.push_back(18);
  ++actions_;
  return *this;
}

V1Replay& V1Replay::removed(int piece) {
  bytes_.push_back(2);
  number(piece);
  ++actions_;
  return *this;
}

V1Replay& V1Replay::placed(int piece, int location, int cls) {
  bytes_.push_back(3);
  number(piece);
  number(location);
  number(cls);
  ++actions_;
  return *this;
}

V1Replay& V1Replay::class_change(int piece, int cls) {
  bytes_.push_back(4);
  number(piece);
  number(cls);
  ++actions_;
  return *this;
}

// Opener 5; the value's index n is one byte with 20 added, not a two-byte number, and the old and
// new values follow it.
V1Replay& V1Replay::value_change(int piece, int n, int old_value, int new_value) {
  bytes_.push_back(5);
  number(piece);
  bytes_.push_back(static_cast<std::uint8_t>(n + 20));
  number(old_value);
  number(new_value);
  ++actions_;
  return *this;
}

// Opener 6 and each result as one byte plus 20; no count or closing byte is written.
V1Replay& V1Replay::dice(const std::vector<int>& results) {
  bytes_.push_back(6);
  for (int r : results) bytes_.push_back(static_cast<std::uint8_t>(r + 20));
  ++actions_;
  return *this;
}

// Opener 7 and the raw characters, unterminated.
V1Replay& V1Replay::text(const std::string& t) {
  bytes_.push_back(7);
  bytes_.insert(bytes_.end(), t.begin(), t.end());
  ++actions_;
  return *this;
}

// Appends the bytes as they are and counts no action, for layouts the other calls cannot make.
V1Replay& V1Replay::raw(const Bytes& b) {
  bytes_.insert(bytes_.end(), b.begin(), b.end());
  return *this;
}

Bytes v1_game_bytes(const V1Game& g) {
  Bytes out;
  text(out, g.title);
  out.push_back(end_mark);
  text(out, g.board + ".MAP");
  out.push_back(end_mark);
  pair200(out, g.turn);
  auto put_class = [&](const V1Class& c) {
    out.push_back(static_cast<std::uint8_t>(c.symbol));
    text(out, c.name, 12);
    for (int v : c.values) pair200(out, v);
    out.push_back(static_cast<std::uint8_t>(c.owner));
  };
  for (const V1Class& c : g.classes) put_class(c);
  put_class(V1Class{});
  out.push_back(end_mark);
  for (const std::string& n : g.class_value_names) text(out, n, 8);
  out.push_back(end_mark);
  auto put_piece = [&](const V1Piece& p) {
    pair200(out, p.number);
    pair200(out, p.class_index);
    for (int v : p.values) pair200(out, v);
    out.push_back(static_cast<std::uint8_t>(p.hidden));
    pair200(out, p.home);
    pair200(out, p.location);
    out.push_back(static_cast<std::uint8_t>(p.flags));
  };
  for (const V1Piece& p : g.pieces) put_piece(p);
  put_piece(V1Piece{});
  out.push_back(end_mark);
  for (const std::string& n : g.piece_value_names) text(out, n, 8);
  out.push_back(end_mark);
  for (const std::string& n : g.players) text(out, n, 12);
  // With player_end_record false the player list goes out without its blank 12-byte record.
  if (g.player_end_record) text(out, "", 12);
  out.push_back(end_mark);
  // The replay is copied as V1Replay built it, headers included, with no length in front of it.
  out.insert(out.end(), g.replay.bytes().begin(), g.replay.bytes().end());
  out.push_back(end_mark);
  for (std::size_t i = 0; i < g.pools.size(); ++i) {
    text(out, g.pools[i], 12);
    pair200(out, i < g.pool_counts.size() ? g.pool_counts[i] : 0);
  }
  // A blank 14-byte record closes the pool list: the 12 name bytes plus the 2 count bytes of a
  // pool record.
  text(out, "", 14);
  out.push_back(end_mark);
  // c and p count the records written, end records included. With three classes and two pools, c
  // is 4, p is 3 and 7 pairs go out, any past pool_units padded with 0; with no classes c is 1 and
  // none are written.
  const long c = static_cast<long>(g.classes.size()) + 1;
  const long p = static_cast<long>(g.pools.size()) + 1;
  const long pairs = c >= 2 ? (c - 2) * p + 1 : 0;
  for (long i = 0; i < pairs; ++i)
    pair200(out, static_cast<std::size_t>(i) < g.pool_units.size() ? g.pool_units[static_cast<std::size_t>(i)]
                                                                   : 0);
  out.push_back(end_mark);
  auto put_stack = [&](const V1Stack& s) {
    out.push_back(static_cast<std::uint8_t>(s.symbol));
    pair200(out, s.required_class);
    // Three bytes of 9 stand between the required class and the owner in every stack record, the
    // end record included.
    out.push_back(9);
    out.push_back(9);
    out.push_back(9);
    pair200(out, s.owner);
  };
  for (const V1Stack& s : g.stacks) put_stack(s);
  put_stack(V1Stack{});
  out.push_back(end_mark);
  // A negative stack_display leaves the file ending at the stack list's end mark; otherwise its
  // byte and a 0 close the file.
  if (g.stack_display >= 0) {
    out.push_back(static_cast<std::uint8_t>(g.stack_display));
    out.push_back(0);
  }
  return out;
}

Bytes v1_board_bytes(const V1Board& b) {
  Bytes out;
  text(out, b.title);
  out.push_back('{');
  out.push_back(static_cast<std::uint8_t>(b.cols));
  out.push_back(static_cast<std::uint8_t>(b.rows));
  out.push_back(end_mark);
  text(out, b.set + ".SYM:");
  // cols x rows locations, three bytes each; the sample's 6 x 5 board writes 30 entries, 90 bytes.
  for (int i = 0; i < b.cols * b.rows; ++i) {
    std::array<int, 3> h = static_cast<std::size_t>(i) < b.hexes.size() ? b.hexes[static_cast<std::size_t>(i)]
                                                                        : std::array<int, 3>{1, 0, 0};
    for (int v : h) out.push_back(static_cast<std::uint8_t>(v));
  }
  out.push_back(end_mark);
  auto put_city = [&](const V1City& c) {
    pair200(out, c.location);
    out.push_back(static_cast<std::uint8_t>(c.symbol));
    text(out, c.text, 12);
  };
  for (const V1City& c : b.cities) put_city(c);
  // Location 30000 marks the city list's end; pair200 writes it as 150, 0.
  put_city(V1City{30000, 0, ""});
  out.push_back(end_mark);
  for (const V1Hexside& s : b.hexsides) {
    pair200(out, s.location);
    out.push_back(static_cast<std::uint8_t>(s.type_and_sides));
  }
  pair200(out, 30000);
  out.push_back(0);
  out.push_back(end_mark);
  auto put_type = [&](const V1LineType& t) {
    out.push_back(static_cast<std::uint8_t>(t.colour));
    for (int w : t.widths) out.push_back(static_cast<std::uint8_t>(w));
    text(out, t.name, 12);
  };
  for (const V1LineType& t : b.line_types) put_type(t);
  put_type(V1LineType{0, {0, 0, 0}, ""});
  out.push_back(end_mark);
  // Each of the five attribute lists is closed on its own by location 30000, a 0 and an end mark,
  // even when it is empty.
  for (const auto& list : b.attributes) {
    for (const V1Attr& a : list) {
      pair200(out, a.location);
      out.push_back(static_cast<std::uint8_t>(a.symbol));
    }
    pair200(out, 30000);
    out.push_back(0);
    out.push_back(end_mark);
  }
  // Sheet names are fixed at 2 bytes, and the sheet list gets no blank record, only the end mark.
  for (const V1Sheet& s : b.sheets) {
    text(out, s.name, 2);
    pair200(out, s.first_col);
    out.push_back(static_cast<std::uint8_t>(s.cols));
    pair200(out, s.first_row);
    out.push_back(static_cast<std::uint8_t>(s.rows));
  }
  out.push_back(end_mark);
  out.push_back(static_cast<std::uint8_t>(b.col_offset));
  out.push_back(static_cast<std::uint8_t>(b.row_offset));
  out.push_back(end_mark);
  for (const V1Hexline& l : b.hexlines) {
    pair200(out, l.location);
    out.push_back(static_cast<std::uint8_t>(l.type));
    out.push_back(static_cast<std::uint8_t>(l.flags));
  }
  pair200(out, 30000);
  out.push_back(0);
  out.push_back(0);
  out.push_back(end_mark);
  // The settings bytes end the file with no end mark after them.
  for (int v : b.settings) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// The cell sizes, then the title closed by one zero byte.
Bytes v1_set_bytes(const V1Set& s) {
  Bytes out;
  for (int c : s.cell_bytes) out.push_back(static_cast<std::uint8_t>(c));
  text(out, s.title);
  out.push_back(0);
  return out;
}

// Each terrain symbol is a carriage return, '{', the name, ':' and three square zoom levels split
// by '\n'. A level's side is twice its cell byte, so the default 5, 6 and 8 give sides of 10, 12
// and 16 and 100, 144 and 256 bytes.
Bytes v1_terrain_bytes(const V1Set& s) {
  Bytes out;
  for (const V1TerrainSymbol& t : s.terrain) {
    out.push_back('\r');
    out.push_back('{');
    text(out, t.name);
    out.push_back(':');
    for (int z = 0; z < 3; ++z) {
      if (z > 0) out.push_back('\n');
      const int side = 2 * s.cell_bytes[static_cast<std::size_t>(z)];
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          int colour = t.colour[static_cast<std::size_t>(z)];
          // -1 draws colour 3 where x equals y, from top left to bottom right, on colour 0.
          if (colour < 0) colour = x == y ? 3 : 0;
          out.push_back(static_cast<std::uint8_t>(colour));
        }
    }
  }
  return out;
}

// Each piece symbol is '{', the name, ':' and three levels, the second led by '[' and the third by
// '(', each a width byte, a height byte and width x height bytes of one colour; Infantry's first
// level is 10 x 8, 80 bytes.
Bytes v1_unit_bytes(const V1Set& s) {
  Bytes out;
  for (const V1PieceSymbol& p : s.pieces) {
    out.push_back('{');
    text(out, p.name);
    out.push_back(':');
    for (int z = 0; z < 3; ++z) {
      if (z == 1) out.push_back('[');
      if (z == 2) out.push_back('(');
      out.push_back(static_cast<std::uint8_t>(p.width[static_cast<std::size_t>(z)]));
      out.push_back(static_cast<std::uint8_t>(p.height[static_cast<std::size_t>(z)]));
      for (int i = 0; i < p.width[static_cast<std::size_t>(z)] * p.height[static_cast<std::size_t>(z)]; ++i)
        out.push_back(static_cast<std::uint8_t>(p.colour));
    }
  }
  return out;
}

// Replaces any file already at the path.
void write_bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The whole file as bytes; a file that cannot be opened gives none.
Bytes read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// folder must end in "/"; the three file names differ only in their upper-case extension.
void write_v1_set(const std::string& folder, const std::string& name, const V1Set& s) {
  write_bytes(folder + name + ".SET", v1_set_bytes(s));
  write_bytes(folder + name + ".TER", v1_terrain_bytes(s));
  write_bytes(folder + name + ".SYM", v1_unit_bytes(s));
}

V1Set sample_v1_set() {
  V1Set s;
  // Hills uses -1 on every level, so its pixels are the drawn diagonal at all three zooms.
  s.terrain = {{"Clear", {0, 0, 0}}, {"Woods", {5, 5, 5}}, {"Hills", {-1, -1, -1}}};
  s.pieces = {{"Infantry", {10, 12, 16}, {8, 10, 14}, 5},
              {"Armour", {13, 15, 20}, {8, 10, 14}, 9},
              {"HQ", {20, 22, 26}, {9, 11, 15}, 12}};
  return s;
}

V1Board sample_v1_board(const std::string& set_name) {
  V1Board b;
  b.set = set_name;
  b.cols = 6;
  b.rows = 5;
  b.hexes.assign(30, {0, 0, 0});
  // Locations 7 and 8 are the only ones given non-zero terrain; the cities, hexsides, attributes
  // and hexlines all sit on locations below 30.
  b.hexes[7] = {1, 2, 0x83};
  b.hexes[8] = {2, 0, 0x02};
  b.cities = {{8, 1, "Hilltown"}, {12, 0, "RIVERFORD"}};
  b.hexsides = {{7, 0x2B}, {14, 0x0A}};
  b.line_types = {{5, {1, 2, 3}, "Road"}, {18, {1, 1, 2}, "Trail"}, {40, {2, 3, 4}, "River"}};
  b.attributes[0] = {{7, 2}};
  b.attributes[2] = {{7, 1}, {9, 2}};
  b.sheets = {{"A1", 0, 0, 0, 0}};
  b.hexlines = {{7, 1, 0x90}, {13, 2, 0x44}};
  b.settings = {3, 62, 1, 1};
  return b;
}

V1Game sample_v1_game(const std::string& board_name) {
  V1Game g;
  g.board = board_name;
  g.classes = {{0, "Rifles", {4, 3, 6, 1, 10, 2}, 0},
               {1, "Tanks", {8, 6, 10, 2, 30, 3}, 1},
               {2, "Staff", {1, 1, 6, 0, 5, 1}, 200}};
  g.pieces = {{1, 0, {4, 3, 6, 1, 10, 2}, 0, 0, 7, 0},
              {2, 1, {8, 6, 10, 2, 30, 3}, 0, 0, 8, 0},
              {3, 2, {1, 1, 6, 0, 5, 1}, 0, 0, 12, 0},
              {11, 0, {4, 3, 6, 1, 10, 2}, 0, 0, 13, 0}};
  g.players = {"BLUE", "RED"};
  // One header per piece, in piece order; the nine actions that follow leave actions() at 9.
  g.replay.header(6, 0).header(8, 1).header(12, 2).header(13, 0);
  g.replay.move({0}, 6, {12, 13}, 13)
      .jump({1}, 8, 14)
      .combat({0}, {1})
      .class_change(3, 1)
      .value_change(1, 2, 10, 7);
  g.replay.dice({3, 5}).text("Turn one done").placed(2, 20, 2).removed(3);
  g.pools = {"Reserve", "Reinforce"};
  // Two class records less than the records read per pool: (4 - 2) x 3 + 1 pairs are read.
  g.pool_units = {1, 2, 0, 1, 0, 0};
  // The first stack's required class 200, written by pair200, becomes 1 and 0.
  g.stacks = {{4, 200, 0}, {5, 1, 1}};
  return g;
}

}  // namespace kvr_test
