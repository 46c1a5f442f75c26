#pragma once
// The game in memory set aside while another is read over it: its board and base maps, its symbol set and
// digital maps, its tables, replay, card decks, info pages and settings. An open that is refused, cancelled
// or fails once it has begun to replace the model puts the game set aside back whole, so that the game that
// was open stays open as it was, unsaved changes included; an open that succeeds lets it go.
//
// The game's paths and its changed flag are the opener's to put back: they are chosen and changed before the
// model is replaced.

#include <functional>
#include <vector>

namespace kvrgame {

class KeptGame {
 public:
  KeptGame() = default;
  // What is still set aside is let go: the game read since has replaced it.
  ~KeptGame();
  KeptGame(const KeptGame&) = delete;
  KeptGame& operator=(const KeptGame&) = delete;

  // Sets the game in memory aside. The board, the symbol set, the game's tables, its replay and card decks
  // are empty from then on, as free_map_data and free_game_data leave them; the settings keep their values
  // until the game read over them sets them.
  void take();
  // Puts the game set aside back in place of whatever was read since, which goes.
  void put_back();
  // True from take to put_back.
  bool holds() const { return taken_; }

 private:
  template <class T>
  void swap_out(T& global);
  template <class T>
  void copy_of(T& global);

  bool taken_ = false;
  // Each puts one part of the game set aside back.
  std::vector<std::function<void()>> back_;
};

}  // namespace kvrgame
