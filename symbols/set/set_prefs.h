#pragma once
// The small files and routines every window of the symbol editor shares: the preferences "symedt.prf", the
// initial folder for opening sets (from "KVR_DIRS.LST"), the palette picture "QTLPAL.BMP", the recolouring of
// the symbol in edit, the check of chosen file names, and a few numeric and text routines.

#include <string>

#include "platform/gdi/bitmap.h"

namespace kvrsym {

// The program folder with its trailing "/": "symedt.prf" and the recent-sets list live here, and a new set,
// when the user may write there (ListFolder, NewSetFolder).
extern std::string StartFolder;
extern std::string DefaultSetFolder;
extern std::string TextFont;
extern gdi::Bitmap PalBmp;
extern int PalColors[256];

// The font name keeps at most this many characters.
constexpr std::size_t MaxTextFont = 99;

// Takes the program folder as StartFolder.
void SetStartFolder();
// Where a new set ("new.set" with its strips) is made until it is saved under a name of its own: the
// program folder when the user may write there, else a folder of his own (an install in a read-only folder).
std::string NewSetFolder();
// "new.set" in NewSetFolder, in the letter case of one already there.
std::string NewSetPath();
// Where the editor keeps its own lists ("symedt.prf", the recent sets), as every program of the suite keeps
// its lists: the program folder when the user may write there, else the folder of his own that a new set
// goes to.
std::string ListFolder();
// The list of that name to read: the one in ListFolder, else the one that came with the install; "" when
// there is none.
std::string ListToRead(const std::string& name);
// The list of that name to write, in ListFolder, in the letter case of one already there.
std::string ListToWrite(const std::string& name);
// Reads "symedt.prf", or writes it with the defaults when there is none. False after the error box when it
// cannot be read or made.
bool ReadPrefs();
bool WritePrefs();
// The third field of "KVR_DIRS.LST" into DefaultSetFolder; a list with fewer fields leaves it empty.
void ReadSetFolder();
// Loads "QTLPAL.BMP" from StartFolder into PalBmp; false when it is missing or damaged.
bool LoadPalBmp();
void ReadPalColors();
int PalIndex(unsigned colour);
// Mode 1: black becomes TransColor; mode 2: TransColor becomes black; mode 4: `colour` becomes TransColor.
// Nothing in a set converted from the first generation.
void RecolorImages(int mode, unsigned colour);
// Lower-cases the file name of FileText (not its folders), appends ".set" (kind 1) or ".bmp" when the name
// holds neither, and takes the spelling of an existing file that matches ignoring case. -1 when mustExist is
// 1 and no such file exists, else 0.
int CheckFileName(int kind, int mustExist);
// The name CheckFileName makes of `chosen` before it looks for an existing file: what a save to it writes.
std::string FinalFileName(std::string chosen, int kind);
int IsNumber();
void PadNumber(int value, int width);
int IntSqrt(int n);
int RandRange(int low, int high);
// Copies a file when the source exists, through a file beside the target; false when the copy could not
// be written whole (the target is then as it was). A missing source copies nothing and is no failure.
bool CopyFileBlocks(const std::string& source, const std::string& target);

void reset_set_prefs_state();

}  // namespace kvrsym
