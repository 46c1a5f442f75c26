#pragma once
// "Load Map": the small window every board and set file job runs in, with the job's caption and a
// progress bar; the main window shows it over itself while a board is opened, its set loaded or the
// board saved.

#include <functional>
#include <string>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrmap {

extern const vcl::Layout KVRLdMap_layout;

class TKVRLdMap : public vcl::TForm {
 public:
  TKVRLdMap() : vcl::TForm(KVRLdMap_layout) {}
  vcl::TProgressBar pbar{*this, "pbar"};
};

// Makes the file jobs run in the window: each job shows it over the form `owner` gives (may give null) with
// the job's caption, the job's later captions and progress show in it, and it goes when the job ends.
// Without a window (it could not be made) a job runs all the same.
void InstallLoadMapWindow(std::function<vcl::TForm*()> owner);

}  // namespace kvrmap
