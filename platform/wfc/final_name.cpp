#include "platform/wfc/final_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/message_box.h"

namespace wfc {

namespace {

std::string folded_file_name(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// One file by another name: the same folder and a name that differs only in letter case, or a link.
bool same_or_case_twin(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  if (folded_file_name(a.filename().string()) != folded_file_name(b.filename().string())) return false;
  const std::filesystem::path fa = a.parent_path().empty() ? "." : a.parent_path();
  const std::filesystem::path fb = b.parent_path().empty() ? "." : b.parent_path();
  ec.clear();
  return fa == fb || std::filesystem::equivalent(fa, fb, ec);
}

}  // namespace

bool is_one_of(const std::string& path, const std::vector<std::string>& own) {
  if (path.empty()) return false;
  const std::filesystem::path target(path);
  for (const std::string& o : own)
    if (!o.empty() && same_or_case_twin(target, std::filesystem::path(o))) return true;
  return false;
}

FinalName check_final_name(std::string& path, const std::vector<std::string>& own, const std::string& owner) {
  const std::string there = resolve_existing(path);
  if (is_one_of(path, own) || (!there.empty() && is_one_of(there, own))) {
    message_box("File In Use",
                shown_path(WFilePath(there.empty() ? path : there).file_name()) + " is a file of " + owner +
                    " and cannot be replaced.  \n\rPlease choose another name.",
                Icon::exclamation);
    return FinalName::choose_again;
  }
  std::error_code ec;
  // Something else of that name (a folder) is asked about too: the write would have to replace it.
  if (there.empty() && !std::filesystem::exists(path, ec)) return FinalName::write;
  const int answer =
      message_box("File Exists!", "Replace existing file?", Icon::exclamation, Buttons::yes_no_cancel);
  if (answer == id_yes) {
    if (!there.empty()) path = there;
    return FinalName::write;
  }
  if (answer == id_no) return FinalName::cancel;
  return FinalName::choose_again;
}

}  // namespace wfc
