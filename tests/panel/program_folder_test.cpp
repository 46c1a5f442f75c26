// The program folder the build fills: the panel and the play program side by side, so each finds the
// other, with the panel's pictures and slides where it looks for them. Only read here.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/files/program_lists.h"
#include "panel/form1.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/process.h"

namespace {

namespace fs = std::filesystem;

const std::string built = KVR_PROGRAM_DIR;

TEST(BuiltProgramFolder, ThePlayProgramFindsThePanelAndThePanelFindsThePlayProgram) {
  // As the play program names the panel when it ends, and as the panel names the play program.
  EXPECT_EQ(shell::find_program(built + "KVR2.EXE", built), built + "KVR2");
  EXPECT_EQ(shell::find_program(built + kvr2::play_program, built), built + "kvrgame");
}

TEST(BuiltProgramFolder, HoldsThePanelsPictureAndSlidesBesideIt) {
  gdi::Bitmap b;
  ASSERT_TRUE(gdi::read_bmp_file(built + "cp_main.bmp", b));
  EXPECT_EQ(b.width(), 480);
  EXPECT_EQ(b.height(), 464);
  const std::string slides = kvr2::slide_folder_beside(built);
  EXPECT_EQ(slides, kvrgame::program_parent_folder(built) + "First_Timer/");
  EXPECT_GE(kvr2::count_slides(slides, ".bmp"), 3);
}

}  // namespace
