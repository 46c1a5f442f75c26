#pragma once
// The saved game (".OPS"): the whole game model except the board and the symbol set, which it names.
// A header (253, then the version as two bytes: 2, 9), then 28 sections in a fixed order, each closed by the
// byte 254. Version 209 is written; every earlier version of the same layout is read, what an older file
// lacks taking its default, and a later version is read after a notice. Sections of ours follow the 28th,
// where readers that stop after it pass over them: who recorded each replay action ("REPLAY MAKERS": the
// count of actions as a base-250 quad and three bytes per action), then sections each opened by a tag of
// five letters: "SIZES" (each action's size, one byte each), "SHORT" (what a cut took from the file the game
// was taken from, when it was), "CHOSE" (which of two files of one name the game reads, when it was asked),
// "AUTOS" (in an auto-save copy only: the sitting that wrote it) and, always last, "BOARD" (the size of the
// board it was saved on).
//
// Every file this program writes says, behind the pools' owners of the 21st section (where a reader that
// knows only the 28 sections passes over bytes no pool owns), that its own sections follow the 28th, and
// ends with the BOARD section. A file of version 209 that ends inside any section from the 18th on, or says
// that ours follow and ends before the BOARD section, was cut short (a copy or a mail attachment that lost
// its end), and opens only when the user, told what its lost parts mean for the players, wants it so. One
// that does not say so and ends with the 28th section, or at the end of one of ours, is whole: a game of a
// program that keeps only the 28 sections, or one this program wrote before it said so; its makers are
// unknown. A replay whose length does not hold is found by the sections behind it, and a replay damaged
// inside keeps the actions before the damage and names the action that went.
//
// Piece records keep their table index: removed pieces are stored as free slots, because the replay stream
// names pieces by index and must play back on the same pieces after a save.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/data/model/remembered_file_choices.h"
#include "game/players/rules/player_table.h"
#include "platform/base/file_stream.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

constexpr int game_file_version = 209;

// The version of the game read last (1 for a converted version-1 game).
extern int loaded_game_version;
// Set by load_game_decks when deck 1's card set was found neither where the game names it nor beside the
// game and the user picked a set that made a new card base, so that the opened game counts as changed and
// its next save writes the repaired link. When no set was picked the stored card base is kept.
extern bool card_files_missing;
// The size of the board the game read last was saved on, columns and rows; -1 each when the file does not
// say (a game saved before the size was kept, one saved without a board, or one cut short). The BOARD
// section keeps it: the tag and the two pairs (0 and 0 for a game written without a board).
extern int saved_board_cols, saved_board_rows;

// A game taken from a game file that was cut short (Yes to "Game File Cut Short"): the first part the cut
// took (18 to 28 the game file's sections, 29 the record of who made each replay action) and whether it fell
// inside that part. `part` 0: the game was not taken from a cut file, or nothing the cut took is still to be
// told. The game keeps it in its SHORT section (the tag, the part, 1 inside or 0 before it, then 254), and
// whoever opens it is told what the cut took, until its gamemaster, logged on with the password he had when
// he opened it, saves it: his save says he has set its pools, decks and hands again.
struct CutFileTaken {
  int part = 0;
  bool inside = false;
  // The game's record of the cut was found damaged: where the cut fell is not known, and `part` is the first
  // a cut can take from a game that opens. Kept so (the inside byte 2) until the record ends.
  bool place_unknown = false;
};
extern CutFileTaken taken_from_cut_file;
// Where the cut fell, as the boxes name it: `inside its part "POOL PLAYER DEFS"`, `before its part "..."`.
std::string cut_place(const CutFileTaken& cut);
// Whether the next save leaves out what a cut took: the gamemaster is logged on and proved who he is.
bool save_vouches_for_cut_file();
// The open game was saved as `path`, these bytes written: the file the game last wrote, and the end of a cut
// file's record that the save vouched for.
void note_game_saved(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The saved board size at the end of a game file's bytes (its last section), for a program that reads no
// more of the game than that: false when the tail is not that section.
bool board_size_at_end_of_game(const std::vector<std::uint8_t>& tail, int& cols, int& rows);

// The choices a game file's bytes keep at their end (read before the game itself is, as the board is).
std::vector<RememberedFileChoice> file_choices_at_end_of_game(const std::vector<std::uint8_t>& file);

// What an auto-save copy says of the sitting that wrote it, so that a later open offers the copy only to
// whoever it belongs to: the game file whose play it goes on from (the bytes that sitting read or last
// saved, by their hash_of_bytes), when it was written (seconds since 1970), the turn then, and whose play in
// it was never saved, each player with his actions (-1 for nobody logged on, or the Visitor).
struct SittingMark {
  std::uint64_t continues = 0;
  std::int64_t written = 0;
  int turn = 0;
  std::vector<std::pair<int, int>> unsaved;
};
// The auto-save copy's bytes: the game in memory as a save writes it, with the mark in a section of its
// own, "AUTOS", before the BOARD section.
std::vector<std::uint8_t> encode_autosave_copy(const SittingMark& mark);
// The mark at the end of a file's bytes; false when the file holds none (a game file, a copy this program
// wrote before it kept one) or it does not read right.
bool sitting_mark_at_end_of_game(const std::vector<std::uint8_t>& file, SittingMark& mark);
// Both as the program starts.
void reset_game_file_flags();

// Writes the game to game_file_path, whose extension becomes ".OPS". False after a message when the file
// could not be written; the file that was there is then untouched.
bool write_game_file();

// Reads the game at game_file_path. The board and its symbol set must be loaded (the line-of-sight table
// follows the set's terrain). On failure, after the message, the model holds an empty game.
bool read_game_file();

// After a read: finds deck 1's card set (where the game names it, else beside the game) and reloads the
// decks the card classes name.
void load_game_decks();

// The file's bytes for the game in memory. Password fillers are drawn from the random generator. When
// asked, the offset just behind each section's closing 254 is noted, section 1 first. Every save writes
// them: one that vouches for a game taken from a cut file (save_vouches_for_cut_file) ends its record of
// the cut.
std::vector<std::uint8_t> encode_game_file(std::vector<std::size_t>* section_ends = nullptr);

// Reads a whole file already in memory into the model, as read_game_file does after opening it.
bool decode_game_file(wfc::ByteReader& in);

// The classes and pieces of another saved game, read for an import: its first six sections, each table
// with its end record (absent when the source held none).
struct ImportSource {
  GameTable<class_struct> classes;
  GameTable<unit_info_struct> pieces;
  // The source's players (names, options, default hidden symbols; no passwords), read after the six
  // sections so that what the importer may see there can be judged; absent when the file holds none.
  GameTable<player_struct> players;
  char class_value_names[value_count][value_name_size] = {};
  char piece_value_names[value_count][value_name_size] = {};
};

// Reads the first six sections of the saved game in `in` into `source`, each damaged section named in the
// game-file error box. A file that does not start with 253 is refused and leaves `source` as it was; once
// the start was accepted, both tables are emptied and refilled section by section, and what was read
// before a damaged section stays. True when all six were read.
bool read_import_sections(wfc::ByteReader& in, ImportSource& source);

// The game file names its board, card files and info-page index in the Windows-1252 code page of the
// texts in the suite's files. A path the code page cannot hold (a folder named in Cyrillic) names no file
// when the game is read again; the reader then finds the file only beside the game, by a name the code page
// holds. Before such a save the user is told which files the game would lose.

// The files the game names (board, card set, info-page index) that it could not find again when read
// from `game`: paths outside the code page that are not beside it by a name inside it.
std::vector<std::string> files_the_game_could_lose(const wfc::WFilePath& game);

// Asks, when the game saved as `game` would lose files, whether to save all the same. True for a save
// that loses nothing, or Yes; `caption` is the command's.
bool save_may_lose_paths(const wfc::WFilePath& game, const std::string& caption);

}  // namespace kvrgame
