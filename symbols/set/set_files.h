#pragma once
// The set file (".set"), its display-order file (".sdx") and the names of its nine strips, as the symbol
// editor reads and writes them. The bytes are those of the play program's codec
// (game/data/files/symbol_set_file.h); what is kept here is the editor's own policy: every first byte from
// 250 up is read, 252 is written, a 253 set is rewritten as 252 when it is opened, and a first byte below
// 250 marks a set of the first generation, which the editor does not open.

#include <functional>
#include <string>
#include <vector>

#include "game/data/model/symbol_tables.h"

namespace kvrsym {

// The file name just chosen in a file dialog, or the text of an entry field under test.
extern std::string FileText;

// Reads SetPath into the tables, with its display order. A set that cannot be read, or is damaged (counts
// beyond the tables, records cut short, strip sizes no bitmap can have), is refused with an error box and
// leaves the tables as they were. A version-253 set is written back at once as version 252.
bool ReadSet();
// Writes the tables to SetPath as version 252, then the display-order file; the optimise warning follows
// when a zoom-3 terrain or piece strip is wider than 20000 pixels. False after the error box.
bool WriteSet();
bool ReadSdx();
bool WriteSdx();
// WriteSdx, unless the order file holds these orders already: looking at the symbols writes nothing.
bool WriteChangedSdx();
// `order` with every symbol 1 to `count` once: entries outside the set and repeats dropped, missing
// symbols added at the end in index order.
std::vector<int> CompleteOrder(const std::vector<int>& order, int count);
// The identity order for the current counts in memory.
void IdentityOrder();
// The identity order for the current counts, then WriteSdx.
bool ResetOrder();
// 1 when the first byte of the file named in FileText is below 250 (a first-generation set, which gets the
// notice), else 2.
int SetFileVersion();

// The notice for a first-generation set is a form of the windows layer, which installs it here; without one
// nothing is shown.
void SetVersionNoticeHook(std::function<void()> show_notice);

// The tables as the play program's set records (counts, records, strip sizes, header bytes).
kvrgame::SymbolSet TablesAsSet();
// Derives SetFolder and SetName from SetPath.
void SplitSetPath();
// The file beside the set with the given suffix ("-t1.bmp", ".sdx"): the existing file that matches
// ignoring letter case, else the name spelt as given.
std::string SetFileWithSuffix(const std::string& suffix);

// Makes `path` the open set: ReadSet and CheckStrips. When the set cannot be read or is incomplete, the
// box says so and the set that was open (tables, paths) stays open. Returns 1, or -1.
int OpenSetFile(const std::string& path);

void reset_set_files_state();

}  // namespace kvrsym
