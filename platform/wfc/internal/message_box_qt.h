#pragma once
// The Qt box behind message_box(), made apart so that the caption check lays out the same box.

#include <QMessageBox>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/wfc/message_box.h"

namespace wfc::detail {

struct MessageBoxParts {
  std::unique_ptr<QMessageBox> box;
  std::vector<std::pair<QPushButton*, int>> buttons;  // each button with the answer it gives
};

// The box as message_box() shows it, made and not shown.
MessageBoxParts make_message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons,
                                 int default_button);

}  // namespace wfc::detail
