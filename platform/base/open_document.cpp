#include "platform/base/open_document.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"

namespace wfc {

namespace {

// One file by another name: the same folder and a name that differs only in letter case, or a link.
bool same_or_case_twin(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  if (!same_name_ignoring_case(a.filename().string(), b.filename().string())) return false;
  const std::filesystem::path fa = a.parent_path().empty() ? "." : a.parent_path();
  const std::filesystem::path fb = b.parent_path().empty() ? "." : b.parent_path();
  ec.clear();
  return fa == fb || std::filesystem::equivalent(fa, fb, ec);
}

std::map<std::string, std::function<std::vector<std::string>()>>& documents() {
  static std::map<std::string, std::function<std::vector<std::string>()>> all;
  return all;
}

std::vector<std::vector<std::string>>& own_saves() {
  static std::vector<std::vector<std::string>> scopes;
  return scopes;
}

}  // namespace

bool is_one_of(const std::string& path, const std::vector<std::string>& files) {
  if (path.empty()) return false;
  const std::filesystem::path target(path);
  for (const std::string& f : files)
    if (!f.empty() && same_or_case_twin(target, std::filesystem::path(f))) return true;
  return false;
}

void set_open_document(const std::string& owner, std::function<std::vector<std::string>()> files) {
  if (files)
    documents()[owner] = std::move(files);
  else
    documents().erase(owner);
}

OpenDocumentFile open_document_file(const std::string& path) {
  if (path.empty()) return {};
  const std::filesystem::path target(path);
  for (const auto& [owner, files_of] : documents()) {
    for (const std::string& f : files_of())
      if (!f.empty() && same_or_case_twin(target, std::filesystem::path(f))) return {f, owner};
  }
  return {};
}

OwnSave::OwnSave(std::vector<std::string> files) {
  own_saves().push_back(std::move(files));
}

OwnSave::~OwnSave() {
  own_saves().pop_back();
}

std::string open_document_refusal(const std::string& path) {
  const OpenDocumentFile owned = open_document_file(path);
  if (!owned.found()) return "";
  for (const std::vector<std::string>& scope : own_saves())
    if (is_one_of(path, scope)) return "";
  // The name the user knows: the document's file as it is spelt on the disk.
  const std::string there = resolve_existing(owned.file);
  return shown_path(WFilePath(there.empty() ? path : there).file_name()) + " is a file of " + owned.owner +
         ".";
}

}  // namespace wfc
