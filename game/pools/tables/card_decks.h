#pragma once
// The card decks' files as the saved game and the game's Save As see them: where the decks' card symbol
// sets lie, which class is each deck's card back, and the work on cards that loading and copying need.
// A deck's card symbol set is the card base name followed by "-C" and the deck number (1 to 20), with the
// extension ".SET", its display order (".SDX") and one strip bitmap per zoom level ("-C", number, level,
// ".BMP") beside it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/model/game_table.h"
#include "platform/gdi/bitmap.h"
#include "platform/base/wfilepath.h"

namespace kvrgame {

constexpr int max_decks = 20;
constexpr int max_hands = 20;

// One card of a deck's symbol set: its rectangle in the deck's strip bitmap per zoom level.
struct card_symbol_struct {
  char name[25];
  std::int32_t top[3];
  std::int32_t bottom[3];
  std::int32_t right[3];
  std::int32_t left[3];
};

// Per deck, its card symbols in display order and a last record whose name is empty; empty when not loaded.
extern GameTable<card_symbol_struct> card_set_symbols[max_decks];
// Per deck, its card pictures for zoom levels 1 to 3 (index 0 to 2).
extern gdi::Bitmap card_strip_bitmaps[max_decks][3];

// The path whose folder and base name name the decks' files; empty when the game has none.
extern wfc::WFilePath card_set_path;
// The card base as the game file spelt it ("\" and all), written back while card_set_path still names it.
extern std::string card_set_path_stored;
// The card base to write into the game file.
std::string card_set_path_to_write();
// Per deck, the class drawn for a face-down card; -1 when the deck has none.
extern std::int32_t card_back_class[max_decks];
// No card base, backs or reloads, as the program starts.
void reset_card_decks();
// No deck's card table, strips or back (-1), before a game's decks are loaded.
void forget_card_tables();

// Which files a deck reads when the game's folder holds card files of the card base's name and the card base
// names others: those beside the game (a copied game folder plays on its own cards; the card base then
// follows them), the same while the game goes on naming its card base (the files are byte for byte alike,
// so no save changes the link), or, as the user chose, those the card base names.
enum class CardFilesRead { beside_game, beside_game_link_kept, where_named };
extern CardFilesRead card_files_read;
// Sets card_files_read for a game whose card base names existing files of the decks `decks` (1 to 20):
// when any of those decks' files beside the game differ from them, the user is asked which the game reads.
void choose_card_files_read(const std::vector<int>& decks);

// Deck n's card symbol set under the card base `base` (its extension ignored).
std::string card_deck_set_path(const wfc::WFilePath& base, int deck);

// Loads deck n's card symbols (1 to 20) and its three strips from its set beside card_set_path, looking
// beside the game and then asking the user when the set is not where the card base says. True when the
// set and all three strips loaded.
bool reload_card_decks(int deck);
// The decks asked for by reload_card_decks since the game was loaded, in order.
extern std::vector<int> reloaded_decks;

// Deck n's set as the card base (or, without one, the game's path) names it, looked for where the card base
// says, then in the game's folder, then chosen by the user ("File Not Found!" and a file dialog). Makes the
// card base from the set found when the game has none. "" when the user cancelled.
std::string find_card_set(int deck);
// Reads deck n's set and its three strips (named after the deck's file name, in the set's folder) under
// the "Loading Status" window. True when all four loaded; a failed set read says "Card SET file error.".
bool load_card_deck_files(int deck, const std::string& set_path);

// Reads the card records of the set at `path` (".SET" put on) into card_set_symbols [deck - 1], in the
// order its ".SDX" gives. False, with nothing changed, when the file is missing, cannot be opened, or is
// cut or damaged (its counts do not fit the file, a card has no name, or a card's rectangle is out of order
// or out of range).
bool read_card_symbol_set(const std::string& path, int deck);
// True when every card of deck n lies inside the deck's strip at each zoom level.
bool card_rects_fit_strips(int deck);
// Loads the strip at `path` (".BMP" put on) as deck n's strip of zoom level zoom + 1 (zoom 0 to 2).
bool load_card_strip_bitmap(const std::string& path, int deck, int zoom);

// The number of card records of deck d (0 to 19) before the one with an empty name; 0 when not loaded.
int card_symbol_count(int d);

// Set by the card windows when the first one is made: closes every deck and hand window. Nothing needs
// closing before then.
extern void (*card_windows_closer)();

// Closes the card windows, clears the card base, removes every card piece, frees every card class and
// deletes every deck and hand from the pool table; the later pools move down, and the pieces waiting in them
// move with them, while what a deck or hand still held leaves the game. Returns the decks and hands taken
// out, each numbered as it was when it went (those before it already gone): the caller records each as a
// pool deleted, so that earlier actions naming pools are not taken back into the wrong pool.
// `pieces_may_be_cards` false (the caller knows that no piece is a card) spares the pass over the pieces.
std::vector<int> delete_all_cards(bool pieces_may_be_cards = true);

// One file of a deck that goes from under one card base to under another.
struct CardFileCopy {
  int deck = 0;
  std::string named;      // the file under the old base, as the deck names it
  std::string from;       // that file as it is on the disk; "" when it is missing
  std::string to;         // under the new base: an existing file of that name as it is spelt on the disk
  bool replaces = false;  // `to` is there already
};
// Every deck's set, display order and strips under the card base `old_base` and where they go under the base
// of `new_game`, deck by deck; a file that would go onto itself is left out.
std::vector<CardFileCopy> card_file_copies(const wfc::WFilePath& old_base, const wfc::WFilePath& new_game);

}  // namespace kvrgame
