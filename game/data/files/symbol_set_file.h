#pragma once
// The bytes of the symbol-set file (".SET") and the text of its display-order file (".SDX"), shared by every
// program that reads or writes sets. The reader checks every count against the bytes left and the table
// limits before it allocates and never reads past the end; messages are the caller's.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/files/symbol_set.h"
#include "platform/base/file_stream.h"

namespace kvrgame {

// Symbol indices share their numbers with the markers 30000 and 30001 of the class table, so no kind holds
// more symbols than that.
constexpr int max_symbols_per_kind = 30000;
// A strip side beyond this is a damaged size, not a bitmap any program makes.
constexpr int max_strip_side = 1 << 18;

enum class SetReadError {
  none,
  version1,   // the first byte is neither 252 nor 253
  truncated,  // the file ends before its counts say
  bad_count,  // a count beyond the table limit, or a strip size or rectangle edge no bitmap can have
};

// Reads a set of version 252 or 253 from `in` into `set` (records, sizes, flags, version, the largest piece
// symbol). False with the error when the set cannot be used; `set` must then not replace a loaded one.
bool read_set(wfc::ByteReader& in, SymbolSet& set, SetReadError& error);

// Which first bytes a program takes for a set it can read.
enum class SetVersions {
  play_program,   // 252 and 253 only
  symbol_editor,  // every byte from 250 up; 253 has one-byte values, every other two-byte values
  board_editor,   // every byte from 250 up; 252 has two-byte values, every other one-byte values
};
// As above, with the given reading of the first byte; sym_set_version keeps the byte as read.
bool read_set(wfc::ByteReader& in, SymbolSet& set, SetReadError& error, SetVersions versions);

// The set as version 253 (one-byte values), with `grid_byte` as the header's second byte. A set read as
// version 252, or holding a value that one byte cannot keep, is written as version 252 (two-byte values)
// instead, so no value is cut.
// A kind without symbols normally stores zero strip sizes; a first set made for a new board keeps the sizes
// it holds, so that every strip it names can be drawn.
enum class EmptyKindSizes { zero, as_held };
std::vector<std::uint8_t> encode_set(const SymbolSet& set, int grid_byte,
                                     EmptyKindSizes empty_kinds = EmptyKindSizes::zero);

// The set as version 252 (two-byte values) with every strip size as it stands, those of a kind without
// symbols included: the symbol editor keeps the 1 x 1 strips of an empty kind in the file.
std::vector<std::uint8_t> encode_set_252(const SymbolSet& set, int grid_byte);

// The piece order of a display-order file: for each piece position the 0-based index of the symbol the set
// file holds there. False when a line is missing or names no symbol of the set (the set order then stays).
// `text` is the whole file; terrain lines come first and are skipped.
bool parse_sdx_piece_order(const std::string& text, int terrain_count, int unit_count,
                           std::vector<int>& order);

// Lines of a display-order file, each cut to the 19 characters the readers take.
std::vector<std::string> sdx_lines(const std::string& text);

// The display-order file for the given orders (1-based indices, one a line, CR LF line ends).
std::string encode_sdx(const std::vector<int>& terrain_order, const std::vector<int>& unit_order);

}  // namespace kvrgame
