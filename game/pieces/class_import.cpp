#include "game/pieces/class_import.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "game/data/files/open_game.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/keepers.h"
#include "game/players/rules/visibility.h"
#include "game/replay/record/replay_actions.h"
#include "platform/base/file_stream.h"
#include "platform/base/system_path.h"
#include "platform/base/text_encoding.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {

constexpr int class_field_count = 21;
const char* const value_field_names[] = {"symbol", "owner", "hidden symbol", "facing style"};

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Decimal text as the import reads it: blanks, an optional sign, digits up to the first other character;
// no digits read as 0.
long long leading_number(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 1000000000LL; ++i)
    v = v * 10 + (s[i] - '0');
  return negative ? -v : v;
}

// A number field holds blanks only, or a number with blanks around it and nothing else.
bool is_number_field(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  if (i == s.size()) return true;
  if (s[i] == '-' || s[i] == '+') ++i;
  const std::size_t digits_from = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == digits_from) return false;
  while (i < s.size() && is_blank(s[i])) ++i;
  return i == s.size();
}

std::string quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A number that fits a byte field: above 250 (or below 0) gives 0.
std::uint8_t small_number(long long v) {
  return v < 0 || v > 250 ? 0 : static_cast<std::uint8_t>(v);
}

// The symbol numbers 30000 and 30001 mark the table's end and its free slots; a class read from a file is
// neither.
std::int32_t class_symbol(long long v) {
  return v < 0 || v >= class_end_symbol ? 0 : static_cast<std::int32_t>(v);
}

void set_value(class_struct& c, int k, char type_char, std::string_view field) {
  int type = type_char - '0';
  if (type < 0 || type > 3) type = 0;
  c.value_types[k] = static_cast<std::uint8_t>(type);
  std::uint8_t* v = c.values[k];
  std::memset(v, 0, 4);
  if (type == 1) {
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(leading_number(field)));
    v[0] = static_cast<std::uint8_t>(x >> 24);
    v[1] = static_cast<std::uint8_t>(x >> 16);
    v[2] = static_cast<std::uint8_t>(x >> 8);
    v[3] = static_cast<std::uint8_t>(x);
  } else if (type == 2) {
    for (std::size_t i = 0; i < 4 && i < field.size(); ++i) v[i] = static_cast<std::uint8_t>(field[i]);
  } else if (type == 3) {
    v[0] = leading_number(field) != 0 ? 1 : 0;
    for (std::size_t i = 1; i < 4 && i < field.size(); ++i) v[i] = static_cast<std::uint8_t>(field[i]);
  }
}

class_struct blank_class() {
  class_struct c;
  std::memset(&c, 0, sizeof c);
  return c;
}

void set_name(class_struct& c, std::string_view name) {
  std::memset(c.name, 0, sizeof c.name);
  std::memcpy(c.name, name.data(), std::min<std::size_t>(name.size(), 25));
}

// The fields are the record's in order: name, symbol, eight type and value pairs, owner, hidden symbol,
// facing style. Returns the reason the numbers are not numbers, "" when they are.
std::string fill_class(class_struct& c, const std::vector<std::string_view>& f, std::size_t symbol_keep,
                       std::size_t value_keep, std::size_t owner_keep, std::size_t hidden_keep,
                       std::size_t facing_keep) {
  const std::string_view numbers[4] = {f[1], f[18], f[19], f[20]};
  for (int i = 0; i < 4; ++i)
    if (!is_number_field(numbers[i]))
      return std::string("the ") + value_field_names[i] + " " + quoted(numbers[i]) + " is not a number";
  for (int k = 0; k < value_count; ++k)
    if (f[2 + 2 * k].size() == 1 && f[2 + 2 * k][0] == '1' && !is_number_field(f[3 + 2 * k]))
      return "value " + std::to_string(k + 1) + " " + quoted(f[3 + 2 * k]) + " is not a number";
  set_name(c, f[0]);
  c.symbol = class_symbol(leading_number(f[1].substr(0, symbol_keep)));
  for (int k = 0; k < value_count; ++k) {
    const std::string_view type = f[2 + 2 * k];
    set_value(c, k, type.empty() ? '0' : type[0], f[3 + 2 * k].substr(0, value_keep));
  }
  c.owner = small_number(leading_number(f[18].substr(0, owner_keep)));
  c.hidden_symbol = static_cast<std::int32_t>(leading_number(f[19].substr(0, hidden_keep)));
  c.facing_style = small_number(leading_number(f[20].substr(0, facing_keep)));
  return "";
}

struct Line {
  std::string text;
  bool ended;  // a line end follows it
};

// The records: the text between line ends, any run of CR and LF ending one record.
std::vector<Line> split_lines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
    lines.push_back({text.substr(i, j - i), j < text.size()});
    i = j;
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
  }
  return lines;
}

std::string joined(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) {
    if (!s.empty()) s += "\n\r";
    s += l;
  }
  return s;
}

// The class table as it was before the import, for Cancel at the conversion question.
class TableCopy {
 public:
  bool take() {
    size_ = class_array.size();
    changed_ = game_changed;
    if (size_ == 0) return true;
    if (!copy_.allocate(size_)) return false;
    std::memcpy(copy_.get(), class_array.get(), size_ * sizeof(class_struct));
    return true;
  }
  void restore() {
    if (size_ == 0) {
      class_array.allocate(0);
    } else if (class_array.allocate(size_)) {
      std::memcpy(class_array.get(), copy_.get(), size_ * sizeof(class_struct));
    }
    game_changed = changed_;
  }

 private:
  GameTable<class_struct> copy_;
  std::size_t size_ = 0;
  std::uint8_t changed_ = 0;
};

enum class LineResult { record, bad, delimiter_error, dropped_name };

struct Parsed {
  LineResult result;
  class_struct c;
  std::string error;
};

using LineParser = Parsed (*)(const Line& line, int number, char delimiter);

Parsed parse_delimited_line(const Line& line, int number, char delimiter) {
  Parsed p{LineResult::record, blank_class(), ""};
  if (!line.ended && line.text.find(delimiter) == std::string::npos) {
    // The file ended while the name was being read: nothing of a record is there.
    p.result = LineResult::dropped_name;
    return p;
  }
  std::string error;
  p.c = parse_delimited_class(line.text, delimiter, error);
  // The last field ends with the delimiter or a line end: a last line without either was cut.
  if (error.empty() && !line.ended && line.text.back() != delimiter)
    error = "the record ends without its line end (the file may have been cut)";
  if (!error.empty()) {
    p.result = error.rfind("the type of value", 0) == 0 ? LineResult::delimiter_error : LineResult::bad;
    p.error = "Line " + std::to_string(number) + ": " + error + ".";
  }
  return p;
}

Parsed parse_fixed_line(const Line& line, int number, char) {
  Parsed p{LineResult::record, blank_class(), ""};
  std::string error;
  p.c = parse_fixed_class(line.text, error);
  if (!error.empty()) {
    p.result = LineResult::bad;
    p.error = "Line " + std::to_string(number) + ": " + error + ".";
  }
  return p;
}

// Which pieces the importing player may see fully, taken while their classes are still there: the list of
// pieces the replace leaves without a class names only those.
std::vector<std::uint8_t> pieces_seen_fully() {
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(std::max(unit_count, 0)));
  const PieceSight sight;
  for (int p = 0; p < unit_count; ++p)
    seen[static_cast<std::size_t>(p)] = sight.where_it_lies(p) == 3 ? 1 : 0;
  return seen;
}

// The table's classes that the replace left behind are gone: pieces of theirs go to class 0, and stack
// and flip definitions naming them go, as opening a game and deleting a class treat them.
void settle_after_import(bool replaced, const std::vector<std::uint8_t>& seen) {
  if (replaced) {
    repair_unit_class_links(&seen);
    delete_definitions_of_missing_classes();
  }
  // Without a set there is nothing to check the symbols against.
  if (unit_sym_count > 0) repair_class_symbol_links();
}

int import_classes(const std::string& path, bool replace, char delimiter, LineParser parse) {
  std::string text;
  if (!read_import_text(path, text)) return 0;

  TableCopy before;
  if (!before.take()) {
    info_box("Error Creating Buffer!",
             "Could not create temp buffer.  \n\rThe import was not started: without the buffer the class "
             "table could not be put back.");
    return 0;
  }
  const std::vector<std::uint8_t> seen = replace ? pieces_seen_fully() : std::vector<std::uint8_t>();
  // Classes no one player owns are the game's, shown to every player alike: a player imports or replaces
  // them with the others' agreement (in a game without a gamemaster), and the import is recorded.
  bool replaces_games = false;
  for (std::size_t c = 0; replace && c < class_end_index(); ++c)
    replaces_games = replaces_games || (class_array[c].symbol != class_free_symbol &&
                                        keeper_of(Thing::class_of(static_cast<int>(c))) == kept_by_the_game);
  int games_classes = 0;
  auto games_agreed = [&] {
    // The words are asked and recorded: a text of the replay, in its code page.
    const std::string file = wfc::stored_path(wfc::WFilePath(path).file_name());
    std::string change;
    if (replaces_games) change = "Class list replaced from " + file;
    if (games_classes > 0)
      change += (change.empty() ? "" : ", with ") + std::to_string(games_classes) +
                (games_classes == 1 ? " class" : " classes") + " for all players imported from " + file;
    if (change.empty()) return true;
    if (!may_change_or_refuse(Thing::owned_by(owner_all_players), "Import Refused", change)) {
      before.restore();
      return false;
    }
    replay_record_rule_change(change);
    return true;
  };
  if (replace && class_array && class_array.size() > 0) {
    class_struct& first = class_array[0];
    std::memset(&first, 0, sizeof first);
    first.symbol = class_end_symbol;
  }

  int imported = 0;
  int number = 0;
  bool dropped_name = false;
  for (const Line& line : split_lines(text)) {
    ++number;
    Parsed p = parse(line, number, delimiter);
    if (p.result == LineResult::dropped_name) {
      dropped_name = true;
      break;
    }
    if (p.result != LineResult::record) {
      if (p.result == LineResult::delimiter_error)
        info_box("Delimiter Error!", "Expected delimiter not found in values!");
      const std::string question =
          joined({"The import/conversion operation encountered errors, which may or may not ",
                  "have been corrected satisfactorily.  At this time you can select OK to  ",
                  "keep the imported data (with attempted corrections), or cancel to abort."}) +
          "\n\r\n\r" + p.error;
      if (wfc::message_box("Conversion Error Warning!", question, wfc::Icon::exclamation,
                           wfc::Buttons::ok_cancel) != wfc::id_ok) {
        before.restore();
        return 0;
      }
      if (!games_agreed()) return 0;
      if (imported > 0 || replace) settle_after_import(replace, seen);
      if (imported > 0) game_changed = 1;
      return imported;
    }
    // A class is made only for an owner the importing player may make things for.
    if (!may_change(Thing::owned_by(p.c.owner))) {
      before.restore();
      may_change_or_refuse(Thing::owned_by(p.c.owner), "Import Refused");
      return 0;
    }
    const int k = add_class();
    if (k < 0) break;
    class_array[static_cast<std::size_t>(k)] = p.c;
    ++imported;
    if (keeper_of(Thing::owned_by(p.c.owner)) == kept_by_the_game) ++games_classes;
  }
  if (!games_agreed()) return 0;
  if (imported > 0 || replace) game_changed = 1;
  settle_after_import(replace, seen);
  if (dropped_name)
    info_box("Import Completed.", "The End Of File (EOF) characters were discarded.");
  else
    info_box("Import Completed.", "No apparent errors were encountered.");
  return imported;
}

}  // namespace

class_struct parse_delimited_class(const std::string& line, char delimiter, std::string& error) {
  error.clear();
  class_struct c = blank_class();
  std::vector<std::string_view> f;
  std::string_view rest(line);
  for (;;) {
    const std::size_t at = rest.find(delimiter);
    if (at == std::string_view::npos) {
      f.push_back(rest);
      break;
    }
    f.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  // The last field may end with the delimiter as well as with the line end.
  if (f.size() == class_field_count + 1 && f.back().empty()) f.pop_back();
  if (f.size() != class_field_count) {
    error = std::to_string(f.size()) + " fields instead of " + std::to_string(class_field_count);
    return c;
  }
  for (int k = 0; k < value_count; ++k)
    if (f[2 + 2 * k].size() != 1) {
      error = "the type of value " + std::to_string(k + 1) + " " + quoted(f[2 + 2 * k]) +
              " is not one character followed by the delimiter";
      return c;
    }
  error = fill_class(c, f, 5, 5, 3, 5, 3);
  return c;
}

class_struct parse_fixed_class(const std::string& line, std::string& error) {
  error.clear();
  class_struct c = blank_class();
  std::size_t used = line.size();
  while (used > fixed_record_length && is_blank(line[used - 1])) --used;
  if (used != fixed_record_length) {
    error = std::to_string(used) + " characters long instead of " + std::to_string(fixed_record_length);
    return c;
  }
  const std::string_view s(line.data(), fixed_record_length);
  std::vector<std::string_view> f;
  std::size_t at = 0;
  auto take = [&](std::size_t n) {
    f.push_back(s.substr(at, n));
    at += n;
  };
  take(25);
  take(5);
  for (int k = 0; k < value_count; ++k) {
    take(1);
    take(5);
  }
  take(5);
  take(5);
  take(3);
  error = fill_class(c, f, 5, 5, 5, 5, 3);
  return c;
}

bool read_import_text(const std::string& path, std::string& text) {
  wfc::ByteReader in;
  if (!in.open(path)) {
    execution_message_box("Could not open selected file for import!");
    return false;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(in.bytes().data()), in.bytes().size());
  switch (wfc::detect_text_encoding(bytes)) {
    case wfc::TextEncoding::utf16:
      error_box("Import File Error",
                "The file is a Unicode (UTF-16) text file, which cannot be imported.  \n\rPlease save it as "
                "ANSI or UTF-8 text and import it again.");
      return false;
    case wfc::TextEncoding::utf8:
      text = wfc::cp1252_from_utf8(bytes);
      return true;
    case wfc::TextEncoding::cp1252:
      break;
  }
  text.assign(bytes);
  return true;
}

bool remove_quote_marks(const std::string& path) {
  wfc::ByteReader in;
  if (!in.open(path)) {
    execution_message_box("Could not open selected file for quote mark check!");
    return false;
  }
  const std::vector<std::uint8_t>& bytes = in.bytes();
  std::vector<std::uint8_t> kept;
  kept.reserve(bytes.size());
  bool asked = false;
  for (std::uint8_t b : bytes) {
    if (b != '"') {
      kept.push_back(b);
      continue;
    }
    if (asked) continue;
    asked = true;
    const std::string text =
        joined({"The file you are importing contains quote marks.  Many database and ",
                "spreadsheet programs put these in 'exported' files to indicate text ",
                "values.  However, if imported 'as-is' into KVR 2, your class names and ",
                "other values will contain these unintended quote marks.  ", "",
                "Unless you specifically placed quote marks into your class names, and  ",
                "you are sure the program you used to create the file did not put any ",
                "quote marks into the file, you should select Yes to remove them. ", "",
                "Would you like to remove the quote marks from the file now?"});
    if (wfc::message_box("Remove Quote Marks", text, wfc::Icon::question, wfc::Buttons::yes_no) !=
        wfc::id_yes)
      return false;
  }
  if (!asked) return false;
  // The user's own file: written beside it and renamed over it only when all of it was written.
  if (!wfc::write_file_safely(path, kept)) {
    execution_message_box("Could not open selected file for quote mark overwrite!");
    return false;
  }
  return true;
}

int import_classes_delimited(const std::string& path, char delimiter, bool replace) {
  return import_classes(path, replace, delimiter, parse_delimited_line);
}

int import_classes_fixed(const std::string& path, bool replace) {
  return import_classes(path, replace, 0, parse_fixed_line);
}

}  // namespace kvrgame
