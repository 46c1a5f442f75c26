// Games that differ in one hidden choice of Blue's look alike to Red and the Visitor. Each seed makes a game
// of ordinary play (tests/support/hidden_choice_games.h) that is played twice, Blue's choice made one way in
// the one game and the other way in the other; after the choice and after every step after it, Red and the
// Visitor each open both games as saved there. After every step they compare the pieces' form of every
// location holding pieces with its Sort window, the piece box, the pools, the printed list of all locations
// and the replay (its count and every step, with each combat's information); at the last step, every view
// watcher_views reads but a new piece's first values (the stacks drawn in every form, Find, the pools,
// cycling, the totals, every printed list and Red's attacks). A failure names the seed, the steps that still
// make the games differ once every step that can go has been dropped (for at most a minute, or
// KVR_GENERATOR_SHRINK_SECONDS), and the first difference.
//
// The test runs the seeds of `bounded_seeds` below. Run for longer, on seeds from a start:
//   cmake --build build --target hidden_choice_games                  (for 600 seconds)
//   KVR_GENERATOR_SECONDS=3600 cmake --build build --target hidden_choice_games
// or the test program itself:
//   KVR_GENERATOR_SECONDS=3600 QT_QPA_PLATFORM=offscreen build/tests/test_game_main
//     --gtest_filter=WatcherViews.GamesThatDiffer*     (KVR_GENERATOR_FIRST_SEED=1000: from seed 1000)
// KVR_GENERATOR_SEEDS=3,17,40 runs those seeds alone; KVR_GENERATOR_TELL=1 tells every game's steps.
//
// Seeds whose games differed to Red before a piece's marks, a record's classes and a new class's slot were
// kept from what a watcher was not shown (the steps as the failure tells them, shrunk):
//   52476  Blue moves Blue 2. Art, hidden, of a class with no hidden symbol, there and back, or not; he
//          deletes Blue Artillery; the gamemaster makes a class: Red's replay counts and plays the moves.
//   12560  Blue moves Blue 2. Art there and back, or not; the gamemaster gives Blue Artillery a hidden
//          symbol: Red's replay counts and plays the moves, and the piece's row reads "MH" or "H".
//   7670   Blue moves Blue 1. Art, places a new gun beside it, both Unit Info Hidden, and moves the one or
//          the other on: the one left reads "Mh" or "h" in Red's pieces' form.
//   139431 Blue puts Blue Artillery on top, places a new gun beside Blue 2. Art, both Unit Info Hidden, and
//          moves the one or the other onto Red's pieces: Red's Sort window marks it "<DOT>" or not.
//   (these four are `bounded_seeds`). Others the same code showed, not among them:
//   85008, 13937  a class deleted with two hidden pieces alike to Red: the replay's removals came in the
//          table's order, which told them apart (they now come by location and by what each is shown of them).
//   17123, 21193, 60007  Red's All and Attack where his pieces stand with Blue's hidden ones: a second
//          combat's step found the first one's entries behind its list's end, so which pieces attacked
//          depended on which of Blue's two alike pieces stood there (a step now ends its lists as it goes
//          and takes the pieces in the order the pieces' window shows them).
//   70008  the combat, then a class deletion's removals, as above.
// Seeds whose games differed through a fault of the generator itself, since mended: 3000174, and 3000297
// (it swapped Blue's two alike pieces after noting where each lay, so it lost the one he deleted once an
// unrecorded piece's record moved, and drew Red's next pick from a different list).

#include "tests/support/hidden_choice_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/model/game_model.h"
#include "game/players/rules/player_table.h"

namespace kvrgame::test {
namespace hidden_choice_case {

using hidden_choice::Game;
using hidden_choice::Play;
using hidden_choice::Step;

// The seeds `make test` plays, well under a minute in all: the four games above.
const std::uint32_t bounded_seeds[] = {52476, 12560, 7670, 139431};

struct Difference {
  int step = -1;  // after the choice (0) or the step after it of that number
  std::string watcher, text;
  bool whole = false;
};

class Generator {
 public:
  explicit Generator(WatcherViews& t) : t_(t) {}

  // Both games of `game`, with `before` and `after` as its steps, compared after every step after the
  // choice (`every`) or after the last alone, in every view at the last when `whole_at_last`; the first
  // difference, none when none.
  Difference play_pair(const Game& game, const std::vector<Step>& before, const std::vector<Step>& after,
                       bool every, bool whole_at_last, std::vector<std::string>& told) {
    const int last = static_cast<int>(after.size());
    std::vector<std::vector<int>> locations(static_cast<std::size_t>(last) + 1);
    for (const bool other : {false, true}) {
      Play play(t_, game, other);
      EXPECT_NO_FATAL_FAILURE(play.start());
      if (::testing::Test::HasFatalFailure()) return {};
      EXPECT_NO_FATAL_FAILURE(play.play(before, after, [&](int k) {
        if (!every && k != last) return;
        for (int n : WatcherWindow::locations_with_pieces())
          locations[static_cast<std::size_t>(k)].push_back(n);
        t_.keep(name(other, k));
      }));
      if (!other) told = play.told;
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "seed " << game.seed << ": the play failed in "
                      << (other ? "the other game" : "the one game") << " after:\n"
                      << lines(play.told);
        return {};
      }
    }
    for (int k = every ? 0 : last; k <= last; ++k) {
      std::vector<int>& at = locations[static_cast<std::size_t>(k)];
      std::sort(at.begin(), at.end());
      at.erase(std::unique(at.begin(), at.end()), at.end());
      const bool whole = k == last && whole_at_last;
      for (const int watcher : {WatcherViews::red, WatcherViews::visitor}) {
        WatcherViews::ViewParts parts;
        if (!whole) {
          parts.cycling = parts.totals = parts.printed_parts = false;
          parts.drawn = parts.finding = parts.combats = false;
        }
        std::string views[2];
        for (const bool other : {false, true}) {
          EXPECT_NO_FATAL_FAILURE(t_.open_kept(name(other, k), watcher));
          EXPECT_NO_FATAL_FAILURE(t_.watcher_views(at, parts, views[other ? 1 : 0]));
          if (::testing::Test::HasFatalFailure()) return {};
        }
        const std::string difference = differences(views[0], views[1]);
        if (!difference.empty())
          return {k, watcher < 0 ? "the Visitor" : player_name(watcher), difference, whole};
      }
    }
    return {};
  }

  // The seed's game played and compared; a difference is shrunk to the fewest steps that still give one
  // and told with the seed.
  void run(std::uint32_t seed) {
    const Game game = hidden_choice::make_game(seed);
    std::vector<std::string> told;
    const auto started = std::chrono::steady_clock::now();
    const Difference found = play_pair(game, game.before, game.after, true, true, told);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ hidden choice ] seed " << seed << ": " << (game.three_sides ? "three" : "two")
              << " sides, " << game.before.size() + 1 + game.after.size() << " steps, " << seconds << " s"
              << (found.step >= 0 ? ", the games differ" : "") << std::endl;
    if (std::getenv("KVR_GENERATOR_TELL")) std::cout << lines(told);
    if (found.step < 0 || ::testing::Test::HasFatalFailure()) return;
    // The steps up to the one after which the views differed, then every step that can go dropped, one at a
    // time, for as long as the games still differ.
    std::vector<Step> before = game.before;
    std::vector<Step> after(game.after.begin(), game.after.begin() + found.step);
    Difference now = found;
    std::vector<std::string> shrunk_told = told;
    shrunk_told.resize(before.size() + 1 + after.size());
    // Shrinking replays the games many times: it stops after a while, what it has dropped by then told.
    const char* budget = std::getenv("KVR_GENERATOR_SHRINK_SECONDS");
    const auto shrink_end =
        std::chrono::steady_clock::now() + std::chrono::seconds(budget ? std::atol(budget) : 60);
    bool shrunk_whole = true;
    for (bool dropped = true; dropped && !::testing::Test::HasFatalFailure();) {
      dropped = false;
      for (int list = 0; list < 2; ++list) {
        std::vector<Step>& steps = list == 0 ? before : after;
        for (std::size_t i = 0; i < steps.size();) {
          if (std::chrono::steady_clock::now() > shrink_end) {
            shrunk_whole = false;
            dropped = false;
            break;
          }
          std::vector<Step> b = before, a = after;
          (list == 0 ? b : a).erase((list == 0 ? b : a).begin() + static_cast<std::ptrdiff_t>(i));
          std::vector<std::string> tried;
          const Difference d = play_pair(game, b, a, false, found.whole, tried);
          if (::testing::Test::HasFatalFailure()) break;
          if (d.step >= 0) {
            before = b;
            after = a;
            now = d;
            shrunk_told = tried;
            dropped = true;
          } else {
            ++i;
          }
        }
      }
    }
    ADD_FAILURE() << "seed " << seed << ": the games differ to " << now.watcher << " after these steps:\n"
                  << lines(shrunk_told) << now.text
                  << "(the whole game: " << game.before.size() + 1 + game.after.size()
                  << " steps, differing after step "
                  << game.before.size() + 1 + static_cast<std::size_t>(found.step)
                  << (shrunk_whole ? ")" : "; the shrinking stopped before it was done)");
  }

  // Where the views of the one game and the other first differ, for each view that differs: the lines of
  // each view are those led by its name ("replay", "pools", "location B 0711 window": the location's own
  // name left out).
  static std::string differences(const std::string& one, const std::string& other) {
    if (one == other) return {};
    const auto view_of = [](const std::string& line) {
      std::istringstream in(line);
      std::string first, sheet, number, what;
      in >> first;
      if (first != "location") return first;
      in >> sheet >> number >> what;
      return first + " " + what;
    };
    std::vector<std::string> views;
    std::map<std::string, std::string> texts[2];
    for (int g = 0; g < 2; ++g)
      for (const std::string& line : text_lines(g == 0 ? one : other)) {
        const std::string view = view_of(line);
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
        texts[g][view] += line + "\n";
      }
    std::string out;
    for (const std::string& view : views) {
      const std::string d =
          first_difference(texts[0][view], texts[1][view], "the one game", "the other game", 6);
      if (!d.empty()) out += "in the view \"" + view + "\", " + d;
    }
    return out;
  }

  static std::string lines(const std::vector<std::string>& told) {
    std::string out;
    for (std::size_t i = 0; i < told.size(); ++i) out += "  " + std::to_string(i + 1) + ". " + told[i] + "\n";
    return out;
  }

 private:
  static std::string name(bool other, int k) {
    return std::string(other ? "other" : "one") + " after " + std::to_string(k);
  }
  WatcherViews& t_;
};

std::vector<std::uint32_t> seeds_from(const char* list) {
  std::vector<std::uint32_t> out;
  std::stringstream in(list);
  for (std::string seed; std::getline(in, seed, ',');)
    if (!seed.empty()) out.push_back(static_cast<std::uint32_t>(std::stoul(seed)));
  return out;
}

TEST_F(WatcherViews, GamesThatDifferInOneHiddenChoiceLookAlike) {
  // The demo with its deck of cards and Blue's hand.
  parts.deck = true;
  Generator generator(*this);
  if (const char* seconds = std::getenv("KVR_GENERATOR_SECONDS")) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(seconds));
    const char* first = std::getenv("KVR_GENERATOR_FIRST_SEED");
    std::uint32_t seed =
        first ? static_cast<std::uint32_t>(std::stoul(first))
              : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    int games = 0;
    for (; std::chrono::steady_clock::now() < end && !HasFatalFailure(); ++seed, ++games) generator.run(seed);
    std::cout << "[ hidden choice ] " << games << " games, seeds up to " << seed - 1 << std::endl;
    return;
  }
  const char* listed = std::getenv("KVR_GENERATOR_SEEDS");
  const std::vector<std::uint32_t> seeds =
      listed ? seeds_from(listed)
             : std::vector<std::uint32_t>(std::begin(bounded_seeds), std::end(bounded_seeds));
  for (const std::uint32_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_NO_FATAL_FAILURE(generator.run(seed));
  }
}

}  // namespace hidden_choice_case
}  // namespace kvrgame::test
