#pragma once
// The symbol set as the editor holds it: three tables of symbol records (terrain, piece, mask), the sizes of
// the nine strip bitmaps, the set's header flags, and the operations that add, copy, delete and store
// symbols. Every change works on the strip files of the set and writes the set file before it returns, so
// the files on disk always match the tables; a change that cannot write all its files leaves files and
// tables as they were (see set_change.h).
//
// Kinds: 1 terrain (strips "-t"), 2 piece (strips "-u"), 3 mask (strips "-m"). Zoom levels 1 to 3.
// Symbol n (1-based) is entry n - 1 of its table.

#include <string>
#include <vector>

#include "game/data/model/symbol_tables.h"
#include "platform/gdi/bitmap.h"

namespace kvrsym {

using kvrgame::symbol_struct;

// The tables are allocated at this size; no kind holds more symbols.
constexpr int MaxSymbols = 5000;
// A zoom-3 row grows up to this width while a kind has one row.
constexpr int FirstRowLimit = 20000;

struct StripSize {
  int width = 0;
  int height = 0;
  bool operator==(const StripSize&) const = default;
};

// Everything a change of the set may alter, kept together so a failed change can put it back whole.
struct SetTables {
  std::vector<symbol_struct> TerrainSyms, UnitSyms, MaskSyms;
  int TerrainCount = 0, UnitCount = 0, MaskCount = 0;
  StripSize TerrainStripSize[3], UnitStripSize[3], MaskStripSize[3];
  std::vector<int> TerrainOrder, UnitOrder;
  int SetVersion = 252;
  int HexOrient = 0;  // 1 vertical hexes, 2 horizontal hexes, 3 grid
  int HexSet = 0;     // 1 hex set, 0 square set
  int ConvertedSet = 0;
  int HexSize[3] = {3, 15, 28};
  int RowLimit[3] = {FirstRowLimit, FirstRowLimit, FirstRowLimit};  // terrain, piece, mask
  std::string SetPath, SetFolder, SetName;                          // SetFolder with its trailing "/"
  // Edit state.
  int SymKind = 0, SymIndex = 0, DelIndex = 0, SymMask = 0, SymTransparent = 0;
  int SymChanged[2] = {};
  std::string NewSymName;
  StripSize NewSymSize[3];
};

extern SetTables SetData;

inline std::vector<symbol_struct>& TerrainSyms = SetData.TerrainSyms;
inline std::vector<symbol_struct>& UnitSyms = SetData.UnitSyms;
inline std::vector<symbol_struct>& MaskSyms = SetData.MaskSyms;
inline int& TerrainCount = SetData.TerrainCount;
inline int& UnitCount = SetData.UnitCount;
inline int& MaskCount = SetData.MaskCount;
inline StripSize (&TerrainStripSize)[3] = SetData.TerrainStripSize;
inline StripSize (&UnitStripSize)[3] = SetData.UnitStripSize;
inline StripSize (&MaskStripSize)[3] = SetData.MaskStripSize;
inline std::vector<int>& TerrainOrder = SetData.TerrainOrder;
inline std::vector<int>& UnitOrder = SetData.UnitOrder;
inline int& SetVersion = SetData.SetVersion;
inline int& HexOrient = SetData.HexOrient;
inline int& HexSet = SetData.HexSet;
inline int& ConvertedSet = SetData.ConvertedSet;
inline int (&HexSize)[3] = SetData.HexSize;
inline int (&RowLimit)[3] = SetData.RowLimit;
inline std::string& SetPath = SetData.SetPath;
inline std::string& SetFolder = SetData.SetFolder;
inline std::string& SetName = SetData.SetName;
inline int& SymKind = SetData.SymKind;
inline int& SymIndex = SetData.SymIndex;
inline int& DelIndex = SetData.DelIndex;
inline int& SymMask = SetData.SymMask;
inline int& SymTransparent = SetData.SymTransparent;
inline int (&SymChanged)[2] = SetData.SymChanged;
inline std::string& NewSymName = SetData.NewSymName;
inline StripSize (&NewSymSize)[3] = SetData.NewSymSize;

// Bits per pixel of the pictures cut from the strips: 8 when the zoom-1 terrain strip is 8-bit, else 24.
extern int ImageDepth;
// The colour in which the editor shows transparent pixels (0x00BBGGRR).
extern unsigned TransColor;

struct SymRectangle {
  int left = 0, right = 0, top = 0, bottom = -1;
};
extern SymRectangle SymRect;

// Work bitmaps.
extern gdi::Bitmap StripBmp;
extern int LoadedStrip;  // 1-3 terrain, 4-6 piece, 7-9 mask, by zoom
extern std::string WorkText;
extern gdi::Bitmap MaskStripBmp;
extern gdi::Bitmap KindStrips[3];
extern gdi::Bitmap SymImages[3];
extern gdi::Bitmap HexShapes[3];

struct HexSegment {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct HexOutlineData {
  int count = 0;
  HexSegment seg[12];
};
extern HexOutlineData HexOutline;

// The table, count and strip sizes of a kind (1, 2, anything else the masks).
std::vector<symbol_struct>& SymTable(int kind);
int& SymCount(int kind);
StripSize* KindStripSize(int kind);

void AllocSymTables();
void FreeSetData();

void GetSymRect(int kind, int zoom, int index);
int RowBottom(int kind, int zoom, int index, int count);
void SetRowLimits();
void StripFileName(int kind, int zoom);
// The three return false after the error box when the strip cannot be read.
bool LoadStrip(int kind, int zoom);
bool LoadMaskStrip(int zoom);
bool LoadKindStrips(int kind);
void NewBitmap(gdi::Bitmap& bitmap, int width, int height, int depth);
void CopyFromStrip(gdi::Bitmap& bitmap, int left, int top, int height, int width);
void SetSymRect(int kind, int zoom, int index, int stripHeight, int stripWidth, int bottomPlus1,
                int rightPlus1, int top, int left);
void ClearSymbol(int index, int kind);

// Whether the symbol at `index` of `kind` has a mask of its own: a value naming one of the masks, except
// the hex shape (value 1) of a hex set's terrain symbol. A value naming no mask counts as none.
bool HasOwnMask(int kind, int index);
// Whether a terrain or piece symbol other than this one draws with mask `mask`.
bool MaskShared(int kind, int index, int mask);

int LoadSymImages();
// The operations that change the set return false when the change failed (the box has been shown and
// files and tables are as they were) or was refused.
bool StoreSymImages();
bool AddSymbol();
bool CopySymbol(int index);
bool DeleteSymbol();
bool AddMask(int index);
bool UpdateMask(int index);
bool RemoveMask(int index);
void MakeMaskImage(const gdi::Bitmap& source, gdi::Bitmap& target);
void InvertMono(gdi::Bitmap& bitmap);
void BuildHexOutline(int size, int orientation);
void DrawHexMask(int zoom, gdi::Bitmap& bitmap);
bool LoadHexShapes();
bool NewSet();
int CheckStrips();

// The tables, edit state and work bitmaps as the program starts (tests run many sets in one process).
void reset_symbol_set_state();

}  // namespace kvrsym
