// A form kept above the other windows (a palette beside the main window), and the screen's font names.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/vcl/forms.h"

namespace {

const vcl::Layout palette_layout{
    "Palette", "Palette", 120, 60, vcl::BorderStyle::bsDialog, vcl::Position::poDesigned,
    "8.Arial", 40,        40,  {}};

class TPalette : public vcl::TForm {
 public:
  TPalette() : vcl::TForm(palette_layout) {}
};

// Reads the stay-on-top flag of the form's Qt window. A form with no native window counts as not
// on top.
bool on_top(const vcl::TForm& f) {
  auto* w = static_cast<QWidget*>(const_cast<vcl::TForm&>(f).wfc_form().native());
  return w && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(VclFormStyle, StayOnTopHoldsThroughShowingHidingAndSwitchingWhileShown) {
  TPalette f;
  EXPECT_EQ(f.FormStyle(), vcl::TFormStyle::fsNormal);
  f.SetFormStyle(vcl::TFormStyle::fsStayOnTop);  // before the window exists
  // Create builds the window, which must take the style that was set before it existed.
  ASSERT_TRUE(f.Create());
  EXPECT_TRUE(on_top(f));
  f.Show();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(on_top(f));
  f.SetFormStyle(vcl::TFormStyle::fsNormal);  // while shown: the window stays shown
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(on_top(f));
  f.SetFormStyle(vcl::TFormStyle::fsStayOnTop);
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(on_top(f));
  f.Hide();
  // Hiding and showing again keeps the style.
  f.Show();
  EXPECT_TRUE(on_top(f));
  EXPECT_EQ(f.FormStyle(), vcl::TFormStyle::fsStayOnTop);
  f.Hide();

  // A form whose style was never set is not on top when shown.
  TPalette plain;
  plain.Show();
  EXPECT_FALSE(on_top(plain));
  plain.Hide();
}

TEST(VclFormStyle, ScreenFontsSpellTheFacesAsTheScreenDoes) {
  const auto fonts = vcl::ScreenFonts();
  auto has = [&](const std::string& name) {
    return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
  };
  for (const char* face : {"MS Sans Serif", "Arial", "Courier", "Fixedsys", "Times New Roman",
                           "Brush Script MT", "Impact", "System", "MS Serif"})
    EXPECT_TRUE(has(face)) << face;
  EXPECT_FALSE(has("arial")) << "names are compared with their letter case";
  EXPECT_FALSE(has("Courrier"));
  EXPECT_FALSE(has("No Such Face"));
  // Arial is listed exactly once.
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), "Arial"), 1);
}

}  // namespace
