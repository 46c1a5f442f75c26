#include "fuzz/support/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/shell/program_folder.h"
#include "platform/wfc/scripted_mode.h"

namespace kvrfuzz {
namespace {

// Answers as the file tool does: nothing the code asks is agreed to, so a reader goes its most careful way.
// A game file cut short is the one exception: it is taken, as a player with no other copy takes it, so that
// what the reader keeps of it, and the record of the cut it writes back, are checked too.
class FuzzMode : public wfc::ScriptedMode {
 public:
  int box_answer(wfc::BoxRecord box) override {
    ++boxes;
    if (box.caption == "Game File Cut Short") return wfc::id_yes;
    switch (box.buttons) {
      case wfc::Buttons::ok: return wfc::id_ok;
      case wfc::Buttons::yes_no: return wfc::id_no;
      default: return wfc::id_cancel;
    }
  }
  bool form_opened(wfc::Form&) override { return false; }
  bool file_answer(wfc::FileDialogRecord, std::string&, bool&) override { return false; }
  bool color_answer(wfc::Color&) override { return false; }
  bool font_answer(std::string&, wfc::Color&) override { return false; }
  bool print_answer(const std::string&, wfc::PrintAnswer&) override { return false; }
  bool page_setup_answer() override { return false; }
  int popup_answer(wfc::PopupRecord) override { return 0; }
  bool clipboard_bitmap(gdi::Bitmap&) override { return false; }
  wfc::Point pointer() override { return {}; }
  void pointer_moved(wfc::Point) override {}
  void paused(long long) override {}
  // A form the code opened with nobody to answer it is cancelled, as a person closing it would.
  void failure(const std::string&) override {}

  std::size_t boxes = 0;
};

FuzzMode* mode = nullptr;
std::string folder;

}  // namespace

void start() {
  if (mode) return;
  mode = new FuzzMode;
  wfc::set_scripted_mode(mode);
  // In memory where the machine has it: the readers that write files sync each one, which on a disk costs
  // more than the input itself.
  char shm[] = "/dev/shm/kvr-fuzz-XXXXXX";
  char tmp[] = "/tmp/kvr-fuzz-XXXXXX";
  char* name = mkdtemp(shm);
  if (!name) name = mkdtemp(tmp);
  if (!name) fail("no temporary folder");
  folder = name;
  std::atexit([] { std::filesystem::remove_all(folder); });
  wfc::set_program_folder(folder);
}

std::size_t boxes_shown() { return mode ? mode->boxes : 0; }

const std::string& work_folder() { return folder; }

std::string put_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("could not write", path);
  return path;
}

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "kvr fuzz: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kvrfuzz
