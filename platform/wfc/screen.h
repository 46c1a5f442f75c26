#pragma once
// The size and colour depth of the screen the programs place their windows on.

namespace wfc {

struct ScreenSize {
  int width;
  int height;
};

// The primary screen's size in pixels (800 x 600 when no screen is known).
ScreenSize screen_size();
// Tests fix the size so that placement rules can be checked; {0, 0} returns to the real screen.
void set_screen_size_override(ScreenSize size);

// Bits per pixel of the primary screen (24 when no screen is known).
int screen_depth();
// Tests fix the depth; 0 returns to the real screen.
void set_screen_depth_override(int bits);

}  // namespace wfc
