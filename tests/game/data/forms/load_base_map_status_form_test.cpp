/*
 * Checks the status window shown while the base map bitmap loads. Each zoom_loaded call turns that
 * level's label from blue to dark blue and shows its check mark. Destroying the LoadBaseMapStatus
 * object closes its form.
 */
#include "game/data/forms/load_base_map_status_form.h"

#include <gtest/gtest.h>

#include "platform/wfc/form.h"
#include "tests/support/test_output.h"

namespace kvrgame {
namespace {

TEST(LoadBaseMapStatus, MarksEachZoomLevelAsItIsRead) {
  const wfc::Color blue = wfc::rgb(0, 0, 255), dark_blue = wfc::rgb(0, 0, 128);
  {
    LoadBaseMapStatus status;
    auto& form = status.form();
    EXPECT_TRUE(form.created());
    EXPECT_EQ(form.parent(), nullptr);
    EXPECT_EQ(form.caption().bytes(), "Loading Base Board/Map Bitmap");
    EXPECT_EQ(form.label_color(1), blue);
    for (int z = 1; z <= 3; ++z) EXPECT_FALSE(form.check_shown(z));
    status.zoom_loaded(1);
    EXPECT_EQ(form.label_color(1), dark_blue);
    EXPECT_EQ(form.label_color(2), blue);
    EXPECT_TRUE(form.check_shown(1));
    EXPECT_FALSE(form.check_shown(2));
    status.zoom_loaded(2);
    status.zoom_loaded(3);
    EXPECT_EQ(form.label_color(3), dark_blue);
    for (int z = 1; z <= 3; ++z) EXPECT_TRUE(form.check_shown(z));
    // The picture is written to the test output folder for inspection by eye.
    form.screenshot((kvr_test::output_dir() / "load_base_map_status.png").string());
  }
  for (wfc::Form* f : wfc::open_forms()) EXPECT_NE(f->resource(), "ID_load_base_map_status_form");
}

}  // namespace
}  // namespace kvrgame
