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
// Per deck, the class drawn for a face-down card.
extern std::int32_t card_back_class[max_decks];
// No card base, backs or reloads, as the program starts.
void reset_card_decks();

// Deck n's card symbol set under the card base `base` (its extension ignored).
std::string card_deck_set_path(const wfc::WFilePath& base, int deck);

// Loads deck n's card symbols (1 to 20) from its set beside card_set_path.
//
// Waiting for the card decks: until they are built, this only notes that the deck was asked for.
void reload_card_decks(int deck);
// The decks asked for by reload_card_decks since the game was loaded, in order.
extern std::vector<int> reloaded_decks;

// Removes every card piece, frees every card class and deletes every deck and hand from the pool table;
// the later pools move down one place, and the pieces waiting in them move with them.
void delete_all_cards();

// Copies every deck's set, display order and strips from under the card base `old_base` to the same names
// under the base of `new_game`, then makes card_set_path that base. Returns the files that could not be
// copied (the copying goes on past them).
std::vector<std::string> copy_card_files(const wfc::WFilePath& old_base, const wfc::WFilePath& new_game);

}  // namespace kvrgame
