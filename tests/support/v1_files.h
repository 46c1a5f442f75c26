#pragma once
// Files of the first generation (version 1) for the conversion tests, written from their layouts alone and
// sharing no code with the converters: a test describes the records it wants and gets the bytes. Each list
// gets the end record the readers drop, so the records described are the ones the conversion keeps.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kvr_test {

using Bytes = std::vector<std::uint8_t>;

// ---- Games.
struct V1Class {
  int symbol = 0;
  std::string name;
  std::array<int, 6> values{};
  int owner = 200;
};
struct V1Piece {
  int number = 1;
  int class_index = 0;
  std::array<int, 6> values{};
  int hidden = 0;
  int home = 0;
  int location = 0;
  int flags = 0;
};
struct V1Stack {
  int symbol = 0;
  int required_class = 0;
  int owner = 0;
};

// The version-1 replay bytes: a header entry per piece, then actions. Numbers carry 20 in each byte.
class V1Replay {
 public:
  V1Replay& header(int location, int cls);
  V1Replay& move(const std::vector<int>& pieces, int start, const std::vector<int>& directions, int end);
  V1Replay& jump(const std::vector<int>& pieces, int start, int end);
  V1Replay& combat(const std::vector<int>& attackers, const std::vector<int>& defenders);
  V1Replay& removed(int piece);
  V1Replay& placed(int piece, int location, int cls);
  V1Replay& class_change(int piece, int cls);
  V1Replay& value_change(int piece, int number, int old_value, int new_value);
  V1Replay& dice(const std::vector<int>& results);
  V1Replay& text(const std::string& text);
  V1Replay& raw(const Bytes& bytes);
  // The number of actions added.
  int actions() const { return actions_; }
  const Bytes& bytes() const { return bytes_; }

 private:
  void number(int v);
  Bytes bytes_;
  int actions_ = 0;
};

struct V1Game {
  std::string title = "\x01My Game\x02";
  std::string board = "OLDMAP";
  int turn = 3;
  std::vector<V1Class> classes;
  std::array<std::string, 6> class_value_names{"ATTACK", "DEFENSE", "MOVE", "RANGE", "COST", "SIZE"};
  std::vector<V1Piece> pieces;
  std::array<std::string, 6> piece_value_names{"STEPS", "FUEL", "AMMO", "MORALE", "XP", "SUPPLY"};
  std::vector<std::string> players;
  bool player_end_record = true;
  V1Replay replay;
  std::vector<std::string> pools;
  // The piece count stored with each pool (0 where none is given).
  std::vector<int> pool_counts;
  // Raw counts, pool by pool and class by class; the writer writes (c - 2) x p + 1 of them (c class records,
  // p pool records), padding with 0.
  std::vector<int> pool_units;
  std::vector<V1Stack> stacks;
  int stack_display = 1;  // -1: none
};
Bytes v1_game_bytes(const V1Game& g);

// ---- Boards.
struct V1City {
  int location = 0;
  int symbol = 0;
  std::string text;
};
struct V1Hexside {
  int location = 0;
  int type_and_sides = 0;
};
struct V1LineType {
  int colour = 0;
  std::array<int, 3> widths{1, 2, 3};
  std::string name;
};
struct V1Attr {
  int location = 0;
  int symbol = 0;
};
struct V1Sheet {
  std::string name = "AA";
  int first_col = 0, cols = 0, first_row = 0, rows = 0;
};
struct V1Hexline {
  int location = 0;
  int type = 0;
  int flags = 0;
};
struct V1Board {
  std::string title = "Old Board";
  int cols = 4, rows = 3;
  std::string set = "OLDSET";
  // (primary, secondary, flags) per location; missing ones are (1, 0, 0).
  std::vector<std::array<int, 3>> hexes;
  std::vector<V1City> cities;
  std::vector<V1Hexside> hexsides;
  std::vector<V1LineType> line_types;
  std::array<std::vector<V1Attr>, 5> attributes;
  std::vector<V1Sheet> sheets;
  int col_offset = 1, row_offset = 1;
  std::vector<V1Hexline> hexlines;
  std::vector<int> settings;  // 0 to 4 bytes
};
Bytes v1_board_bytes(const V1Board& b);

// ---- Symbol sets.
struct V1TerrainSymbol {
  std::string name;
  std::array<int, 3> colour{};  // every pixel of a zoom level; -1: a diagonal of colour 3 on colour 0
};
struct V1PieceSymbol {
  std::string name;
  std::array<int, 3> width{}, height{};
  int colour = 5;
};
struct V1Set {
  std::array<int, 3> cell_bytes{5, 6, 8};  // cell sides 10, 12 and 16 pixels
  std::string title = "Old Set";
  std::vector<V1TerrainSymbol> terrain;
  std::vector<V1PieceSymbol> pieces;
};
Bytes v1_set_bytes(const V1Set& s);
Bytes v1_terrain_bytes(const V1Set& s);
Bytes v1_unit_bytes(const V1Set& s);

// Writes `name`.SET, .TER and .SYM into `folder` (with its trailing "/").
void write_v1_set(const std::string& folder, const std::string& name, const V1Set& s);
void write_bytes(const std::string& path, const Bytes& bytes);
Bytes read_bytes(const std::string& path);

// A small complete trio: a set, a board naming it and a game naming the board, each with a few records of
// every kind.
V1Set sample_v1_set();
V1Board sample_v1_board(const std::string& set_name);
V1Game sample_v1_game(const std::string& board_name);

}  // namespace kvr_test
