/*
 * Installs the window that file jobs run in. run makes a TKVRLdMap over the owner's form, shows it
 * while the job runs and hides it afterwards, while the caption and progress callbacks write into
 * whichever window is current.
 */
#include "boardeditor/dialogs/load_map.h"

#include "boardeditor/board/board_files.h"

namespace kvrmap {

const vcl::Layout KVRLdMap_layout{"KVRLdMap",
                                  "Load Map",
                                  420,
                                  60,
                                  vcl::BorderStyle::bsDialog,
                                  vcl::Position::poScreenCenter,
                                  "8.MS Sans Serif",
                                  0,
                                  0,
                                  {{"pbar", vcl::Class::TProgressBar, "", {10, 18, 400, 20}, "", "", {}}}};

namespace {
// The window of the innermost running job, or null. run saves the outer one and puts it back, so
// nested jobs each report to their own window.
TKVRLdMap* showing = nullptr;
}  // namespace

void InstallLoadMapWindow(std::function<vcl::TForm*()> owner) {
  FileJobWindow w;
  w.run = [owner = std::move(owner)](const std::string& caption, const std::function<bool()>& job) {
    TKVRLdMap form;
    // Without a window the job still runs, and its reports go to an outer job's window if there is
    // one.
    if (!form.Create(owner ? owner() : nullptr)) return job();
    form.SetCaption(caption);
    form.pbar.SetRange(0, 100);
    form.pbar.SetPosition(0);
    TKVRLdMap* outer = showing;
    showing = &form;
    form.Show();
    const bool ok = job();
    form.Hide();
    showing = outer;
    return ok;
  };
  w.caption = [](const std::string& text) {
    // With no job running, the text is dropped.
    if (showing) showing->SetCaption(text);
  };
  w.progress = [](int position) {
    if (showing) showing->pbar.SetPosition(position);
  };
  SetFileJobWindow(std::move(w));
}

}  // namespace kvrmap
