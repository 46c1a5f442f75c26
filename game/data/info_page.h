#pragma once
// The info pages' windows: one kept window per page, deleted with the game.
//
// Waiting for its form: until the info-page window is built nothing opens one, and the model only deletes
// what the slots hold.

namespace kvrgame {

constexpr int info_page_slots = 10;

class info_page {
 public:
  virtual ~info_page() = default;
};

extern info_page* info_page_forms[info_page_slots];

}  // namespace kvrgame
