#pragma once
// "About the KVR 2 Play Game Module": the product picture, name and version, and the notices.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_AboutBox;

// The product picture's bitmap resource, 100 by 79 pixels.
constexpr int product_picture_resource = 170;
constexpr int product_picture_width = 100;
constexpr int product_picture_height = 79;
// The picture as 0xAARRGGBB pixels, rows top down: a corner of a hex board with two pieces on it.
std::vector<std::uint32_t> product_picture_pixels();
// "Version 0.9 (2026-12-12)": the version and date the build was made with.
std::string program_version_text();

class AboutBox : public wfc::Form {
 public:
  AboutBox();

  wfc::PictureBox pictb_Product{*this, 102};
  wfc::Label label_2{*this, 108};
  wfc::Label label_3{*this, 109};
  wfc::Label label_ProductName{*this, 104};
  wfc::Label label_Version{*this, 105};
  wfc::Label label_Notice{*this, 103};
  wfc::Label label_Comments{*this, 106};
  wfc::Label label_1{*this, 107};
  wfc::PushButton cb_OK{*this, 101};
};

}  // namespace kvrgame
