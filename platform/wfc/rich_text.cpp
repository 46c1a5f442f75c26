// Plain RTF as the help and notice files hold it: paragraphs, bold, italic, underline, sizes and
// colours. Everything else (fonts, pictures, style sheets, document info) is skipped.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wfc/controls.h"

namespace wfc {
namespace {

// The character state that groups save and restore. operator== lets open_span keep the span it has
// open while nothing in this state changed.
struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // The font size in half points, as \fs gives it; the default of 24 shows as 12pt.
  int half_points = 24;
  int color = 0;  // index into the colour table; 0 is the default colour
  // Set by \* or by a destination word that shows nothing. The closing brace restores the saved
  // state, so only that group is hidden.
  bool skip = false;  // inside a destination that shows nothing
  int unicode_skip = 1;
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// One colour-table entry. An entry that gets no control word keeps r at -1 and so adds no colour
// to the style.
struct RtfColor {
  int r = -1;  // -1: the default (auto) colour
  int g = 0;
  int b = 0;
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class Converter {
 public:
  explicit Converter(std::string_view rtf) : in_(rtf) {}

  // Walks the input once. Braces push and pop the format, backslashes go to control(), and other
  // bytes are text. Raw line breaks are dropped, and inside the colour table each ';' ends an
  // entry. The output starts with an open paragraph, and the last span and paragraph are closed at
  // the end.
  std::string run() {
    out_ = "<html><body><p>";
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        stack_.push_back(fmt_);
        group_start_ = true;
        continue;
      }
      if (c == '}') {
        // color_table_depth_ is the stack size when \colortbl was read. That size still holds at
        // the table group's '}' before the pop, so the table ends exactly there.
        if (in_color_table_ && stack_.size() == color_table_depth_) in_color_table_ = false;
        // An unmatched '}' leaves the format as it is instead of popping an empty stack.
        if (!stack_.empty()) {
          fmt_ = stack_.back();
          stack_.pop_back();
        }
        group_start_ = false;
        continue;
      }
      if (c == '\\') {
        control();
        group_start_ = false;
        continue;
      }
      group_start_ = false;
      if (c == '\r' || c == '\n') continue;
      if (in_color_table_) {
        if (c == ';') {
          // Example: {\colortbl;\red255\green0\blue0;} stores a default entry at index 0 (r stays
          // -1) and red at index 1, so \cf1 writes color:#ff0000.
          colors_.push_back(pending_);
          pending_ = RtfColor{};
        }
        continue;
      }
      text(static_cast<unsigned char>(c));
    }
    close_span();
    out_ += "</p></body></html>";
    return out_;
  }

 private:
  // Reads what follows a backslash. A non-letter is a control symbol and is handled at once.
  // Letters form a control word, which can be followed by a signed number and by one delimiting
  // space; that space is consumed here.
  void control() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!is_letter(c)) {
      ++pos_;
      switch (c) {
        case '\\':
        case '{':
        case '}': text(static_cast<unsigned char>(c)); break;
        case '\'': {
          if (pos_ + 2 <= in_.size()) {
            unsigned v = 0;
            std::sscanf(std::string(in_.substr(pos_, 2)).c_str(), "%2x", &v);
            pos_ += 2;
            if (skip_chars_ > 0)
              --skip_chars_;
            else
              text(static_cast<unsigned char>(v));
          }
          break;
        }
        case '~': text(0xA0); break;
        case '-': break;
        case '_': text('-'); break;
        // \* marks a destination that may be ignored, and everything in its group is hidden.
        case '*': fmt_.skip = true; break;
        case '\r':
        // A backslash before a raw line break is a paragraph mark.
        case '\n': paragraph(); break;
        default: break;
      }
      return;
    }
    std::string word;
    while (pos_ < in_.size() && is_letter(in_[pos_])) word += in_[pos_++];
    bool has_num = false;
    int sign = 1, num = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      sign = -1;
      ++pos_;
    }
    while (pos_ < in_.size() && is_digit(in_[pos_])) {
      has_num = true;
      num = num * 10 + (in_[pos_++] - '0');
      // The value is clamped while it is read, so a long run of digits cannot overflow int.
      if (num > 100000000) num = 100000000;
    }
    num *= sign;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    apply(word, has_num, num);
  }

  void apply(const std::string& w, bool has_num, int n) {
    // A toggle word with no number, or with a non-zero number, turns on. For example \b0 turns
    // bold off and \b turns it on.
    const bool on = !has_num || n != 0;
    if (w == "fonttbl" || w == "stylesheet" || w == "info" || w == "pict" || w == "object" || w == "header" ||
        w == "footer" || w == "listtable" || w == "listoverridetable" || w == "rsidtbl" || w == "generator" ||
        w == "xmlnstbl" || w == "themedata" || w == "latentstyles" || w == "datastore" || w == "filetbl") {
      // Destinations that show nothing. The rest of their group is hidden through fmt_.skip.
      fmt_.skip = true;
      return;
    }
    if (w == "colortbl") {
      in_color_table_ = true;
      color_table_depth_ = stack_.size();
      colors_.clear();
      pending_ = RtfColor{};
      return;
    }
    if (in_color_table_) {
      // Any control word inside the table marks the pending entry as a real colour, so
      // \red0\green0\blue0 gives black and not the default.
      if (pending_.r < 0) pending_.r = 0;
      if (w == "red") pending_.r = n;
      if (w == "green") pending_.g = n;
      if (w == "blue") pending_.b = n;
      return;
    }
    if (w == "par") return paragraph();
    if (w == "line") return break_line();
    if (w == "tab") return text('\t');
    if (w == "b") fmt_.bold = on;
    else if (w == "i") fmt_.italic = on;
    else if (w == "ul") fmt_.underline = on;
    else if (w == "ulnone") fmt_.underline = false;
    else if (w == "fs" && has_num && n > 0) fmt_.half_points = n;
    else if (w == "cf" && has_num) fmt_.color = n;
    else if (w == "plain") {
      const bool skip = fmt_.skip;
      const int uc = fmt_.unicode_skip;
      fmt_ = CharFormat{};
      fmt_.skip = skip;
      fmt_.unicode_skip = uc;
    } else if (w == "uc" && has_num) fmt_.unicode_skip = std::max(0, n);
    else if (w == "u" && has_num) {
      unicode(n < 0 ? n + 65536 : n);
      skip_chars_ = fmt_.unicode_skip;
    } else if (w == "emdash") text(0x97);
    else if (w == "endash") text(0x96);
    else if (w == "bullet") text(0x95);
    else if (w == "lquote") text(0x91);
    else if (w == "rquote") text(0x92);
    else if (w == "ldblquote") text(0x93);
    else if (w == "rdblquote") text(0x94);
  }

  void open_span() {
    if (span_open_ && span_fmt_ == fmt_) return;
    close_span();
    std::string style;
    if (fmt_.bold) style += "font-weight:bold;";
    if (fmt_.italic) style += "font-style:italic;";
    if (fmt_.underline) style += "text-decoration:underline;";
    // Half points become points, with .5 added when the value is odd: 25 gives 12.5pt.
    style += "font-size:" + std::to_string(fmt_.half_points / 2) + (fmt_.half_points % 2 ? ".5" : "") + "pt;";
    // Index 0, an index outside the table and an entry with r below 0 add no colour.
    if (fmt_.color > 0 && fmt_.color < static_cast<int>(colors_.size()) && colors_[fmt_.color].r >= 0) {
      char hex[16];
      const RtfColor& c = colors_[static_cast<size_t>(fmt_.color)];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r & 255, c.g & 255, c.b & 255);
      style += std::string("color:") + hex + ";";
    }
    out_ += "<span style=\"" + style + "\">";
    span_open_ = true;
    span_fmt_ = fmt_;
  }

  void close_span() {
    if (!span_open_) return;
    out_ += "</span>";
    span_open_ = false;
  }

  // HTML specials are escaped. Every other byte is written unchanged, so bytes above 127 keep
  // their single-byte value.
  void text(unsigned char c) {
    if (fmt_.skip) return;
    if (skip_chars_ > 0) {
      --skip_chars_;
      return;
    }
    open_span();
    switch (c) {
      case '<': out_ += "&lt;"; break;
      case '>': out_ += "&gt;"; break;
      case '&': out_ += "&amp;"; break;
      case '"': out_ += "&quot;"; break;
      case '\t': out_ += "&#9;"; break;
      default: out_ += static_cast<char>(c); break;
    }
  }

  // Writes a numeric character reference. It does not consume skip_chars_, because it is the
  // character the fallbacks stand for.
  void unicode(int code) {
    if (fmt_.skip) return;
    open_span();
    out_ += "&#" + std::to_string(code) + ";";
  }

  void paragraph() {
    if (fmt_.skip) return;
    close_span();
    out_ += "</p><p>";
  }

  void break_line() {
    if (fmt_.skip) return;
    close_span();
    out_ += "<br>";
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::string out_;
  CharFormat fmt_;
  std::vector<CharFormat> stack_;
  bool group_start_ = false;
  bool in_color_table_ = false;
  std::size_t color_table_depth_ = 0;
  std::vector<RtfColor> colors_;
  RtfColor pending_;
  bool span_open_ = false;
  CharFormat span_fmt_;
  int skip_chars_ = 0;
};

}  // namespace

// Each call gets a fresh Converter, so no colour table or format carries from one document to the
// next.
std::string rtf_to_html(std::string_view rtf) { return Converter(rtf).run(); }

}  // namespace wfc
