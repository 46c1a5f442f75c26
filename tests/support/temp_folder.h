#pragma once
// The one temporary folder of the tests: a fresh empty folder under the system's temporary folder, named
// after the running test and the process so that no two tests (nor two runs of one) ever share it, and
// removed with everything in it when the object goes. Files for people to look at (renders, screenshots)
// go to output_dir() instead (test_output.h).

#include <string>

namespace kvr_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // With a trailing "/".
  const std::string& path() const { return path_; }
  // The path of `name` inside the folder.
  std::string file(const std::string& name) const { return path_ + name; }
  // Makes an empty file `name` inside the folder, with the folders on its way.
  void touch(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace kvr_test
