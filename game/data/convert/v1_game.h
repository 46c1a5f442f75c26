#pragma once
// Converting a version-1 game into the current game model, its replay into the current replay stream, and
// saving it under a name the user gives.

#include <cstdint>
#include <string>
#include <vector>

namespace kvrgame {

// Converts the game at game_file_path; the board it names and its symbol set are loaded. True when the game
// model holds the converted game and it was saved (game_file_path names the new file); on false every file
// is as it was and the caller closes the game.
bool convert_v1_game();
// The version-1 game in `bytes` (title, board name and all) read into the game model, its replay converted:
// the part of convert_v1_game that reads, with the same board loaded. False after a message when the game
// cannot be converted.
bool read_v1_game(const std::vector<std::uint8_t>& bytes);

// The pool table's pieces, from v1_units_in_pool, `a` being the number of class records read less 2.
void create_v1_pool_pieces(int a);
extern std::vector<std::uint8_t> v1_units_in_pool;

// The version-1 replay bytes in replay_array turned into a current replay stream.
void convert_v1_replay();

// The version-1 replay while it is converted: the bytes up to and including the first 254 (at `end`), and
// the length of the header of piece entries.
struct V1ReplayCopy {
  std::vector<std::uint8_t> bytes;
  std::size_t end = 0;
  std::size_t header = 0;
};
extern V1ReplayCopy v1_replay_copy;
// Sets v1_replay_copy from version-1 replay bytes.
void set_v1_replay_copy(const std::vector<std::uint8_t>& replay);

// A piece's class and location at a position of the version-1 replay, scanned from the first action.
int v1_replay_piece_class(int piece, std::size_t position);
int v1_replay_piece_location(int piece, std::size_t position);

// The same answers for positions that only grow, kept for every piece as the walk goes: each question costs
// the bytes passed since the last one instead of a scan from the start.
class V1PieceTracker {
 public:
  V1PieceTracker();
  int piece_class(int piece, std::size_t position);
  int piece_location(int piece, std::size_t position);

 private:
  void advance_classes(std::size_t position);
  void advance_locations(std::size_t position);
  std::vector<int> classes_, locations_;
  std::size_t class_at_ = 0, location_at_ = 0;
};

// The neighbouring location in a version-1 direction byte (10 up, then clockwise to 15 up-left).
int v1_hex_neighbour(int location, int direction);

// A version-1 piece number's name: the number and " st", " nd", " rd" or " th"; empty for 0.
std::string v1_piece_number_name(int number);
// A created piece's name: its index and the suffix of its last digit (11 " st").
std::string v1_index_name(int index);

// The work lists of the replay conversion: longer lists leave their action out.
constexpr int v1_max_move_pieces = 100;
constexpr int v1_max_move_steps = 100;
constexpr int v1_max_dice = 100;
constexpr int v1_max_combat_side = 200;

void reset_v1_game_work();

}  // namespace kvrgame
