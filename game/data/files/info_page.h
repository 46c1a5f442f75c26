#pragma once
// Info pages: up to ten notes or pictures kept beside a game. A page set is an index (".IPX") and one file
// per page beside it, named after the index: ".T0" to ".T9" for a text page, ".B0" to ".B9" for a picture
// page (a copy of the bitmap the user chose). When both exist the text file wins.
//
// The index is a run of records, one per saved page: ';', the page number (a byte 0 to 9), the name's
// length L, the window's left, top, width and height as base-250 pairs, then the L bytes of the name. Its
// records are found by walking them by their lengths, so a ';' inside a name or a coordinate never passes
// for the start of a record.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/wfilepath.h"

namespace kvrgame {

constexpr int info_page_slots = 10;
constexpr int info_page_name_size = 30;
constexpr int info_page_max_text = 1000;
// The edit controls of a page's window stand above its content; the index keeps the view layout's height.
constexpr int info_page_edit_height = 75;

struct ip_array_struct {
  wfc::WFilePath page_file;  // empty while the slot is free
  std::string name;          // at most 30 characters
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::uint8_t kind = 0;  // 'T' text page, 'B' picture page, 0 free slot
};

extern ip_array_struct ip_array[info_page_slots];

// Empties the ten slots and fills them from the current game's page set; completes info_page_index_path.
// When the game's set is not found the user is asked for one; a cancelled choice keeps the name the game
// stores, so that the next save does not lose the link.
void load_info_pages();

// The first page number whose text and picture files are both missing, or -1 when all ten exist.
int first_free_info_page();

// The index of the current game's page set: info_page_index_path, or the game's path with ".IPX".
wfc::WFilePath current_info_index_path();
// Page n's file of the given kind ('T' or 'B') beside `index`, found ignoring letter case; as it would be
// spelt when it does not exist.
std::string info_page_file(const wfc::WFilePath& index, int n, char kind);

// One record of the index.
struct info_index_record {
  int page = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string name;
  std::size_t offset = 0;  // where it starts in the index
  std::size_t size = 0;    // its bytes
};

// The records of an index in file order; bytes that start no whole record are passed over.
std::vector<info_index_record> parse_info_index(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> encode_info_index_record(const info_index_record& record);
// The index with page n's record put in place of its old one, or appended when it had none.
std::vector<std::uint8_t> info_index_with_record(const std::vector<std::uint8_t>& bytes,
                                                 const info_index_record& record);
// The records of the index except those of page n, in order; bytes outside records are dropped.
std::vector<std::uint8_t> info_index_without_page(const std::vector<std::uint8_t>& bytes, int n);

// Writes page n's record (name cut to 30 characters) into the current index, creating it when the game
// has none yet (the index then takes the game's name). False after a message when it could not be
// written; the index is then as it was.
bool rewrite_info_page_index(int n, const std::string& name, int left, int top, int width, int height);

// The text of a page file as its window shows it: a CR LF, a lone CR or a lone LF is each one line break,
// kept as CR LF, and the text stops after 1000 characters (a line break counting as one).
std::string read_info_page_text(const std::vector<std::uint8_t>& bytes);
// The text its box gives, as it is stored: the box marks the points where it wrapped a line (CR CR LF);
// those are layout, not line breaks the user typed, and are left out.
std::string info_page_text_to_store(const std::string& box_text);

// Saves page n as a text page with the given name and window geometry: writes the text file, takes the
// page's picture file away, and writes the index record. Nothing changes (files or slot) unless the text
// file was written; false after a message.
bool save_info_text_page(int n, const std::string& name, const std::string& box_text, int left, int top,
                         int width, int height);
// Saves page n as a picture page from the bitmap file `picture`: copies it over the page's picture file,
// takes the page's text file away, and writes the index record. A picture that is already the page's file
// is not copied.
bool save_info_picture_page(int n, const std::string& name, const std::string& picture, int left, int top,
                            int width, int height);
// Deletes page n: its file, its slot and its index records. False after a message when the index cannot
// be rewritten (the page file and slot are gone then).
bool delete_info_page(int n);

// No pages known, as the program starts.
void reset_info_pages();

}  // namespace kvrgame
