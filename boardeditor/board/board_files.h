#pragma once
// What the editor reads and writes for a board: the board file, its base-map list (".SML") and the symbol
// set the board names (set file, strips, digital maps, display order). The byte codecs are the play
// program's; the editor's rules for what it accepts are here.

#include <functional>
#include <string>
#include <vector>

#include "boardeditor/board/board_model.h"
#include "game/data/files/base_map_list.h"
#include "game/data/model/symbol_tables.h"
#include "platform/base/file_stream.h"
#include "platform/gdi/bitmap.h"

namespace kvrmap {

// The file jobs: 1 load the board, 2 load the symbol set, 3 save the board.
extern int load_mode;

extern std::string board_path;
extern std::string save_path;
// With the trailing "/".
extern std::string board_folder;
extern std::string set_folder;
extern int strips_missing;
// The display order of the terrain symbols (1-based indices), one entry per terrain symbol.
extern std::vector<int> symbol_order;
extern int terrain_cell_width[3];

// The symbol set of the board.
extern kvrgame::SymbolSet symbol_set;
inline std::vector<kvrgame::symbol_struct>& hex_sym_dat = symbol_set.hex_sym_dat;
inline std::vector<kvrgame::symbol_struct>& unit_sym_dat = symbol_set.unit_sym_dat;
inline std::vector<kvrgame::symbol_struct>& mask_sym_dat = symbol_set.mask_sym_dat;
inline std::int32_t& terrain_sym_count = symbol_set.sym_set_sizes.terrain.count;
inline std::int32_t& unit_sym_count = symbol_set.sym_set_sizes.units.count;
inline std::int32_t& mask_sym_count = symbol_set.sym_set_sizes.masks.count;
// The three header bytes of the set file.
inline std::uint8_t& set_orientation = symbol_set.sym_set_grid_byte;
inline std::uint8_t& hex_set = symbol_set.sym_set_flag1;
inline std::uint8_t& converted_set = symbol_set.sym_set_flag2;

extern gdi::Bitmap terrain_strips[3];
extern gdi::Bitmap mask_strips[3];
extern gdi::Bitmap digital_maps[3];

// The base maps of the board: the entries of its ".SML", the last with an empty name.
extern std::vector<kvrgame::base_maps_struct> base_maps;

// Most terrain symbols a set may hold here: the display order and the picker are made for this many.
constexpr int max_terrain_symbols = 5000;

// Runs the job in load_mode once, as the progress form does when it is first painted: load_mode is cleared,
// and the result is 1 when the job succeeded, else 2.
int RunFileJob();

bool LoadBoard();
bool LoadSymbolSet();
bool SaveBoard();

// What replacing the board file `path` on the disk with the board in edit does to the games saved for the
// board as it is there, for the question asked before a save replaces a board another program changed:
// when the board there is of another size, the games beside it saved for that size are named (each opens
// with its pieces on other locations). "" when the sizes agree or `path` is no board.
std::string BoardReplaceConsequence(const std::string& path);
// The list of base maps beside `path` (as it is spelt there) that saving the board there writes over or
// takes away, or "" when there is none or the save keeps it.
std::string BaseMapListReplacedBy(const std::string& path);
// Offers to turn hex lines at a converted set's angles into the connecting ones.
void CheckHexLineAngles();

// The board file's bytes as SaveBoard writes them (version 211).
std::vector<std::uint8_t> EncodeBoard();
// Reads a board from the bytes into the model, with the messages of a load; false (model as it was) when
// the board cannot be used.
bool DecodeBoard(wfc::ByteReader& in);

// ".SML": the count and the entries. The reader takes count + 1 entries and empties the last name; false
// when the list is cut short (the list is then empty).
bool ReadBaseMapList(wfc::ByteReader& in, std::vector<kvrgame::base_maps_struct>& out);
std::vector<std::uint8_t> EncodeBaseMapList(const std::vector<kvrgame::base_maps_struct>& list);
// board_path with its extension replaced by ".SML".
std::string BaseMapListPath();
// How a board being read gets the bitmaps of its base maps. The window installs its loading form, which
// looks for moved files, asks for missing ones and rewrites the ".SML"; without one (the file tools) they
// load quietly from where the list says, else beside the board.
void SetBaseMapBitmapLoader(std::function<void()> loader);

// The "Load Map" window the file jobs run in: `run` shows it with the job's first caption, runs the job and
// takes the window away again; the jobs tell it their later captions and their progress (0 to 100). The
// window installs it; without one (the file tools, the model's tests) the jobs run as they are.
struct FileJobWindow {
  std::function<bool(const std::string& caption, const std::function<bool()>& job)> run;
  std::function<void(const std::string& caption)> caption;
  std::function<void(int position)> progress;
};
void SetFileJobWindow(FileJobWindow window);
const FileJobWindow& InstalledFileJobWindow();

// The display order from the lines of a ".sdx" file: the identity order when a line is missing or names no
// terrain symbol.
std::vector<int> ParseSymbolOrder(const std::string& text, int terrain_count);

// Moves the hex lines of a converted set's angles to the connecting ones.
void AdjustHexLineAngles();
// True when a hex line of the board has an angle that only converted boards use.
bool HasConvertedHexLineAngles();

void ResetBoardFiles();

}  // namespace kvrmap
