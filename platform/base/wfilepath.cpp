#include "platform/base/wfilepath.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/wstring.h"

namespace fs = std::filesystem;

namespace wfc {

std::string normalize_separators(std::string path) {
  for (auto& c : path)
    if (c == '\\') c = '/';
  return path;
}

namespace {

bool plain_ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A name as a disk blind to letter case compares it.
QString folded_name(std::string_view name) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
  if (utf8.hasError()) text = from_cp1252(std::string(name));
  return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (plain_ascii(a) && plain_ascii(b)) return compare_ignoring_case(a, b) == 0;
  return folded_name(a) == folded_name(b);
}

void WFilePath::set(std::string path) { path_ = normalize_separators(std::move(path)); }

std::string WFilePath::folder() const {
  auto p = path_.rfind('/');
  if (p == std::string::npos) {
    // "C:NAME" keeps its drive as the folder.
    if (has_drive()) return path_.substr(0, 2);
    return "";
  }
  return path_.substr(0, p + 1);
}

std::string WFilePath::file_name() const { return path_.substr(folder().size()); }

std::string WFilePath::name() const {
  std::string f = file_name();
  auto dot = f.rfind('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}

std::string WFilePath::extension() const {
  std::string f = file_name();
  auto dot = f.rfind('.');
  return dot == std::string::npos ? "" : f.substr(dot);
}

void WFilePath::set_folder(const std::string& folder) {
  std::string f = normalize_separators(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  path_ = f + file_name();
}

void WFilePath::set_name(const std::string& name) { path_ = folder() + name + extension(); }

void WFilePath::set_extension(const std::string& extension) {
  std::string e = extension;
  if (!e.empty() && e.front() != '.') e = "." + e;
  path_ = folder() + name() + e;
}

void WFilePath::set_file_name(const std::string& file_name) { path_ = folder() + file_name; }

bool WFilePath::has_drive() const {
  return path_.size() >= 2 && path_[1] == ':' &&
         ((path_[0] >= 'A' && path_[0] <= 'Z') || (path_[0] >= 'a' && path_[0] <= 'z'));
}

bool WFilePath::is_absolute() const { return !path_.empty() && path_.front() == '/'; }

std::string WFilePath::resolved() const { return resolve_existing(path_); }

namespace {

// The entry of `dir` named `part`, exactly or else the only one matching ignoring case.
bool find_entry(const fs::path& dir, const std::string& part, fs::path& out) {
  std::error_code ec;
  fs::path exact = dir / part;
  if (fs::exists(exact, ec)) {
    out = exact;
    return true;
  }
  int found = 0;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (same_name_ignoring_case(n, part)) {
      out = dir / n;
      ++found;
    }
  }
  return found == 1;
}

}  // namespace

std::string resolve_existing(const std::string& raw) {
  std::string path = normalize_separators(raw);
  if (path.empty()) return "";
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_regular_file(status)) return path;
  // Something else of that exact name: every folder on the way is spelt right, and it is no file.
  if (fs::exists(status)) return "";
  fs::path p(path);
  // In a folder spelt right (the usual case: a file looked for beside another), the walk below would find
  // every folder as it is spelt, one stat each, and then look for the name in the last: that last look alone
  // is done when the folder opens, the folder named as the walk would name it.
  {
    std::vector<std::string> parts;
    for (const auto& part : p.relative_path()) parts.push_back(part.string());
    if (!parts.empty() && !parts.back().empty() && parts.back() != "." && parts.back() != "..") {
      fs::path dir = p.has_root_directory() ? p.root_path() : fs::path();
      for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].empty() && parts[i] != ".") dir /= parts[i];
      fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
      if (!ec) {
        int found = 0;
        fs::path match;
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
          std::string n = it->path().filename().string();
          if (same_name_ignoring_case(n, parts.back())) {
            match = dir / n;
            ++found;
          }
        }
        if (found != 1) return "";
        return fs::is_regular_file(match, ec) ? match.string() : "";
      }
    }
  }
  // Walk the path component by component so that a folder spelt in another case is found too.
  fs::path cur = p.has_root_directory() ? p.root_path() : fs::path();
  for (const auto& part : p.relative_path()) {
    std::string s = part.string();
    if (s.empty() || s == ".") continue;
    if (s == "..") {
      cur /= "..";
      continue;
    }
    fs::path next;
    if (!find_entry(cur, s, next)) return "";
    cur = next;
  }
  return fs::is_regular_file(cur, ec) ? cur.string() : "";
}

bool same_file(const std::string& a, const std::string& b) {
  const std::string ra = resolve_existing(a), rb = resolve_existing(b);
  return !ra.empty() && !rb.empty() ? ra == rb : a == b;
}

bool same_bytes(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  const auto size_a = fs::file_size(a, ea), size_b = fs::file_size(b, eb);
  if (ea || eb || size_a != size_b) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char block_a[8192], block_b[8192];
  while (fa && fb) {
    fa.read(block_a, sizeof block_a);
    fb.read(block_b, sizeof block_b);
    if (fa.gcount() != fb.gcount() || !std::equal(block_a, block_a + fa.gcount(), block_b)) return false;
  }
  return fa.eof() && fb.eof();
}

}  // namespace wfc
