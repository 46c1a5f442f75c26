#pragma once
// Text files made by other programs: which encoding they are in, and their text in the Windows-1252
// bytes the programs keep.

#include <string>
#include <string_view>

namespace wfc {

enum class TextEncoding {
  cp1252,  // anything that is neither of the others is read as Windows-1252
  utf8,    // a UTF-8 byte-order mark, or multi-byte sequences that are all valid UTF-8
  utf16,   // a UTF-16 byte-order mark, or the zero bytes of UTF-16 text
};

TextEncoding detect_text_encoding(std::string_view bytes);

// UTF-8 text (its byte-order mark dropped) in Windows-1252; a character outside the code page becomes '?'.
std::string cp1252_from_utf8(std::string_view bytes);

}  // namespace wfc
