// kvrfile run as a process on copies of the demo game: the summaries, the rewrites, the renders, and
// damaged copies that must fail with their box printed rather than crash.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/fixtures.h"
#include "tests/support/kvrfile_run.h"
#include "tests/support/replay_makers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/v1_files.h"
#include "tests/support/test_output.h"

namespace {

namespace fs = std::filesystem;

struct Result : kvr_test::KvrfileRun {

  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::size_t start = 0;
    while (start < out.size()) {
      std::size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      v.push_back(out.substr(start, end - start));
      start = end + 1;
    }
    return v;
  }
  // The lines that start with `prefix`.
  std::vector<std::string> lines_starting(const std::string& prefix) const {
    std::vector<std::string> v;
    for (const auto& l : lines())
      if (l.rfind(prefix, 0) == 0) v.push_back(l);
    return v;
  }
  // The summary: every line that is neither a box nor a dialog.
  std::vector<std::string> summary() const {
    std::vector<std::string> v;
    for (const auto& l : lines())
      if (l.rfind("box: ", 0) != 0 && l.rfind("dialog: ", 0) != 0) v.push_back(l);
    return v;
  }
  bool has_line(const std::string& line) const {
    for (const auto& l : lines())
      if (l == line) return true;
    return false;
  }
};

Result kvrfile(const std::vector<std::string>& args) { return {kvr_test::run_kvrfile(args)}; }

std::vector<std::uint8_t> bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A saved game names its board by its full path, the text that follows the three header bytes up to a 0.
void relink_board(const std::string& game, const std::string& board) {
  std::vector<std::uint8_t> b = bytes_of(game);
  ASSERT_GT(b.size(), 3u);
  std::size_t end = 3;
  while (end < b.size() && b[end] != 0) ++end;
  ASSERT_LT(end, b.size());
  std::vector<std::uint8_t> out(b.begin(), b.begin() + 3);
  out.insert(out.end(), board.begin(), board.end());
  out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(end), b.end());
  write_bytes(game, out);
}

// A copy of the demo game, built by the build, in a folder of the test's own and linked to its own board:
// the tool may rewrite a game whose links it repairs, and the tests damage files.
class Kvrfile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(DEMO_GAME_DIR + "DEMO.OPS")) << "the demo game is built with the tests";
    for (const auto& e : fs::directory_iterator(DEMO_GAME_DIR))
      fs::copy_file(e.path(), fs::path(dir_.path()) / e.path().filename());
    relink_board(at("DEMO.OPS"), at("DEMO.MAP"));
  }
  std::string at(const std::string& name) const { return dir_.path() + name; }

  kvr_test::TempFolder dir_;
};

TEST_F(Kvrfile, HelpListsEveryCommandAndABadCommandLineIsRefused) {
  Result help = kvrfile({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* c :
       {"set ", "board ", "game ", "replay ", "resave-set ", "resave-board ", "resave-game ", "render ",
        "import-source ", "sym-set ", "resave-sym-set ", "--answer", "--pick", "--size", "--whole", "--name"})
    EXPECT_NE(help.out.find(c), std::string::npos) << c;

  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate", at("DEMO.OPS")},
      {"game"},
      {"game", at("DEMO.OPS"), "extra"},
      {"--answer", "maybe", "game", at("DEMO.OPS")},
      {"render", at("DEMO.OPS"), "4", at("x.png")},
      {"render", at("DEMO.OPS"), "1", at("x.png"), "--size", "0", "10"},
  };
  for (const auto& args : bad) {
    Result r = kvrfile(args);
    EXPECT_EQ(r.exit_code, 2) << r.describe();
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(Kvrfile, TheDemoLoadsWithoutABoxAndItsSummariesSayWhatItHolds) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"set", at("DEMO.SET")},
       {"terrain symbols: 5", "hexagon cells: yes", "set version: 253"}},
      {{"board", at("DEMO.MAP")},
       {"set: DEMO.SET", "columns: 30", "rows: 20", "locations: 600", "grid type: 1 (hex columns)",
        "drawing order: 0 1 2 3 4 5 6 7"}},
      // The demo's six classes and its deck's five card classes.
      {{"import-source", at("DEMO.OPS")}, {"source classes: 11", "class 0: Blue Infantry"}},
      // 24 pieces, the one Blue's first turn placed from his pool and the card lying face down.
      {{"game", at("DEMO.OPS")},
       {"version: 209", "board: DEMO.MAP", "set: DEMO.SET", "players: 3", "pieces on the board: 26",
        "info pages: 1", "info page 0: text Demo Rules", "auto-save of: no"}},
      // Blue's first turn: two moves, an attack, a piece placed from his pool.
      {{"replay", at("DEMO.OPS")},
       {"replay actions: 4", "action 1: kind 0, Blue (password new in its sitting)",
        "action 4: kind 3, Blue (password new in its sitting)"}},
  };
  for (const auto& c : cases) {
    Result r = kvrfile(c.args);
    ASSERT_EQ(r.exit_code, 0) << c.args[0] << "\n" << r.describe();
    EXPECT_TRUE(r.lines_starting("box: ").empty()) << r.describe();
    EXPECT_TRUE(r.lines_starting("dialog: ").empty()) << r.describe();
    for (const auto& line : c.expected) EXPECT_TRUE(r.has_line(line)) << line << "\n" << r.describe();
    // Every summary line is "name: value".
    for (const auto& line : r.summary()) EXPECT_NE(line.find(": "), std::string::npos) << line;
  }
}

// The demo as the build wrote it: a rewrite into another folder opens the same, and holds the same bytes but
// for the card base, which follows the deck's files the save copies along; rewritten again, the bytes stay.
TEST_F(Kvrfile, ARewrittenGameHasTheSameSummaryAndTheSameBytes) {
  const std::string demo = DEMO_GAME_DIR + "DEMO.OPS";
  const std::vector<std::uint8_t> original = bytes_of(demo);
  Result before = kvrfile({"game", demo});
  ASSERT_EQ(before.exit_code, 0) << before.describe();
  fs::create_directories(at("out"));
  Result resave = kvrfile({"resave-game", demo, at("out/DEMO.OPS")});
  ASSERT_EQ(resave.exit_code, 0) << resave.describe();
  // Saving into another folder copies the deck's files (it says so) and offers to copy the board along;
  // the default answer keeps the board's link.
  EXPECT_EQ(resave.lines_starting("box: ").size(), 2u) << resave.describe();
  EXPECT_EQ(resave.lines_starting("box: Copying Card Symbol Files | ").size(), 1u) << resave.describe();
  EXPECT_TRUE(fs::exists(at("out/DEMO.IPX")) && fs::exists(at("out/DEMO.T0")));
  EXPECT_TRUE(fs::exists(at("out/DEMO-C1.SET")) && fs::exists(at("out/DEMO-C13.BMP")));
  EXPECT_FALSE(fs::exists(at("out/DEMO.MAP")));
  Result after = kvrfile({"game", at("out/DEMO.OPS")});
  ASSERT_EQ(after.exit_code, 0) << after.describe();
  EXPECT_TRUE(after.lines_starting("box: ").empty()) << after.describe();
  EXPECT_EQ(after.summary(), before.summary());
  const std::vector<std::uint8_t> moved = bytes_of(at("out/DEMO.OPS"));
  EXPECT_EQ(bytes_of(demo), original) << "the demo itself is left alone";

  // Rewritten in place, and again from the rewrite: the same bytes each time.
  Result in_place = kvrfile({"resave-game", at("out/DEMO.OPS"), at("out/DEMO.OPS")});
  ASSERT_EQ(in_place.exit_code, 0) << in_place.describe();
  EXPECT_TRUE(in_place.lines_starting("box: ").empty()) << in_place.describe();
  EXPECT_EQ(bytes_of(at("out/DEMO.OPS")), moved);
}

// --answer yes accepts the offer to copy the board and set along: the rewritten game links the copies.
TEST_F(Kvrfile, AnsweringYesCopiesTheBoardAlong) {
  fs::create_directories(at("out"));
  Result r = kvrfile({"--answer", "yes", "resave-game", at("DEMO.OPS"), at("out/DEMO.OPS")});
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  EXPECT_EQ(r.lines_starting("box: Copy Map and Symbol Files? | ").size(), 1u) << r.describe();
  for (const char* f : {"DEMO.MAP", "DEMO.SET", "DEMO.SDX", "DEMO-T1.BMP", "DEMO-U3.BMP", "DEMO.IPX", "DEMO.T0"})
    EXPECT_TRUE(fs::exists(at(std::string("out/") + f))) << f;
  // With the original board gone, the game still opens from its own folder.
  fs::remove(at("DEMO.MAP"));
  Result opened = kvrfile({"game", at("out/DEMO.OPS")});
  EXPECT_EQ(opened.exit_code, 0) << opened.describe();
  EXPECT_TRUE(opened.lines_starting("box: ").empty()) << opened.describe();
}

TEST_F(Kvrfile, ARewrittenBoardAndSetLoadAsTheOriginals) {
  // The set's folder is made when missing.
  Result set = kvrfile({"set", at("DEMO.SET")});
  Result resave_set = kvrfile({"resave-set", at("DEMO.SET"), at("out")});
  ASSERT_EQ(resave_set.exit_code, 0) << resave_set.describe();
  Result set_again = kvrfile({"set", at("out/DEMO.SET")});
  ASSERT_EQ(set_again.exit_code, 0) << set_again.describe();
  EXPECT_EQ(set_again.summary(), set.summary());
  for (const char* f : {"DEMO.SET", "DEMO.SDX", "DEMO-T1.BMP", "DEMO-U2.BMP", "DEMO-M3.BMP"})
    EXPECT_EQ(bytes_of(at(std::string("out/") + f)), bytes_of(at(f))) << f;

  // The board beside its rewritten set, so that it links the same set.
  Result board = kvrfile({"board", at("DEMO.MAP")});
  Result resave_board = kvrfile({"resave-board", at("DEMO.MAP"), at("out/DEMO.MAP")});
  ASSERT_EQ(resave_board.exit_code, 0) << resave_board.describe();
  Result board_again = kvrfile({"board", at("out/DEMO.MAP")});
  ASSERT_EQ(board_again.exit_code, 0) << board_again.describe();
  EXPECT_EQ(board_again.summary(), board.summary());
  EXPECT_EQ(bytes_of(at("out/DEMO.MAP")), bytes_of(at("DEMO.MAP")));
}

// The board editor's code on the demo board: it loads with its set, a board it writes is the same bytes,
// the play program reads it back as before, and cut or flipped boards fail with a box, never a crash.
TEST_F(Kvrfile, TheBoardEditorsCodeLoadsAndResavesBoards) {
  Result board = kvrfile({"--with", "kvrmap", "board", at("DEMO.MAP")});
  ASSERT_EQ(board.exit_code, 0) << board.describe();
  EXPECT_TRUE(board.has_line("columns: 30")) << board.describe();
  EXPECT_TRUE(board.has_line("set: DEMO")) << board.describe();
  EXPECT_TRUE(board.has_line("strips missing: no")) << board.describe();
  Result resave = kvrfile({"--with", "kvrmap", "resave-board", at("DEMO.MAP"), at("OUT.MAP")});
  ASSERT_EQ(resave.exit_code, 0) << resave.describe();
  EXPECT_EQ(bytes_of(at("OUT.MAP")), bytes_of(at("DEMO.MAP")));
  Result played = kvrfile({"board", at("OUT.MAP")});
  EXPECT_EQ(played.exit_code, 0) << played.describe();
  EXPECT_EQ(played.summary(), kvrfile({"board", at("DEMO.MAP")}).summary());

  std::vector<std::uint8_t> demo = bytes_of(at("DEMO.MAP"));
  for (double part : {0.02, 0.3, 0.6, 0.9}) {
    write_bytes(at("CUT.MAP"), std::vector<std::uint8_t>(demo.begin(), demo.begin() + static_cast<std::ptrdiff_t>(demo.size() * part)));
    Result cut = kvrfile({"--with", "kvrmap", "--answer", "ok", "board", at("CUT.MAP")});
    EXPECT_FALSE(cut.crashed) << cut.describe();
    EXPECT_EQ(cut.exit_code, 1) << part << cut.describe();
    EXPECT_FALSE(cut.lines_starting("box: ").empty()) << cut.describe();
  }
  std::vector<std::uint8_t> flipped = demo;
  for (std::size_t i = 5; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;
  write_bytes(at("FLIP.MAP"), flipped);
  Result flip = kvrfile({"--with", "kvrmap", "--answer", "ok", "resave-board", at("FLIP.MAP"), at("FLIP2.MAP")});
  EXPECT_FALSE(flip.crashed) << flip.describe();
  write_bytes(at("DEMO.SML"), std::vector<std::uint8_t>{0, 9, 'x'});
  Result sml = kvrfile({"--with", "kvrmap", "--answer", "ok", "board", at("DEMO.MAP")});
  EXPECT_EQ(sml.exit_code, 0) << sml.describe();
  EXPECT_TRUE(sml.has_line("base maps: 0")) << sml.describe();
  EXPECT_FALSE(sml.lines_starting("box: File Error").empty()) << sml.describe();

  EXPECT_EQ(kvrfile({"--with", "kvrmap", "game", at("DEMO.OPS")}).exit_code, 2);
  EXPECT_EQ(kvrfile({"--with", "kvrsym", "board", at("DEMO.MAP")}).exit_code, 2);
}

// A set whose display order is not the file's order, with digital maps: the rewrite keeps the file's order,
// the display order and the maps, so it loads as the original did.
TEST_F(Kvrfile, ARewrittenSetKeepsItsOrderAndDigitalMaps) {
  kvr_test::FixtureOptions options;
  options.sdx_piece_order = {3, 1, 4, 2};
  kvr_test::TempFolder folder;
  kvr_test::FixtureFiles files = kvr_test::write_fixture(folder.path(), options);
  Result before = kvrfile({"set", files.set_path});
  ASSERT_EQ(before.exit_code, 0) << before.describe();
  EXPECT_TRUE(before.lines_starting("box: ").empty()) << before.describe();
  Result resave = kvrfile({"resave-set", files.set_path, at("out/set")});
  ASSERT_EQ(resave.exit_code, 0) << resave.describe();
  Result after = kvrfile({"set", at("out/set/FIXTURE.SET")});
  ASSERT_EQ(after.exit_code, 0) << after.describe();
  EXPECT_EQ(after.summary(), before.summary());
  for (const char* f : {"FIXTURE.SET", "FIXTURE.SDX", "FIXTURE-Z1.BMP", "FIXTURE-Z3.BMP"})
    EXPECT_EQ(bytes_of(at(std::string("out/set/") + f)), bytes_of(folder.path() + f)) << f;
}

TEST_F(Kvrfile, RendersTheViewAndTheWholeBoardAtEachZoom) {
  std::vector<QSize> whole_sizes;
  for (int zoom = 1; zoom <= 3; ++zoom) {
    // Rendered in the test's own folder (another run may be rendering the same names), then kept for people.
    const std::string view_name = "kvrfile-demo-view-zoom" + std::to_string(zoom) + ".png";
    const std::string whole_name = "kvrfile-demo-whole-zoom" + std::to_string(zoom) + ".png";
    const std::string view = at(view_name);
    const std::string whole = at(whole_name);
    Result v = kvrfile({"render", at("DEMO.OPS"), std::to_string(zoom), view, "--size", "320", "240"});
    ASSERT_EQ(v.exit_code, 0) << v.describe();
    EXPECT_TRUE(v.has_line("image: 320 x 240")) << v.describe();
    QImage vi(QString::fromStdString(view));
    ASSERT_FALSE(vi.isNull());
    EXPECT_EQ(vi.size(), QSize(320, 240));

    Result w = kvrfile({"render", at("DEMO.OPS"), std::to_string(zoom), whole, "--whole"});
    ASSERT_EQ(w.exit_code, 0) << w.describe();
    QImage wi(QString::fromStdString(whole));
    ASSERT_FALSE(wi.isNull());
    whole_sizes.push_back(wi.size());
    // The view shows the board's top-left corner, as the whole board does.
    EXPECT_EQ(vi.pixel(40, 40), wi.pixel(40, 40)) << "zoom " << zoom;
    // Something was drawn: the board is not one colour.
    bool varied = false;
    for (int y = 0; y < wi.height() && !varied; y += 7)
      for (int x = 0; x < wi.width() && !varied; x += 7) varied = wi.pixel(x, y) != wi.pixel(0, 0);
    EXPECT_TRUE(varied) << "zoom " << zoom;
    for (const std::string& name : {view_name, whole_name})
      fs::copy_file(at(name), kvr_test::output_dir() / name, fs::copy_options::overwrite_existing);
  }
  EXPECT_LT(whole_sizes[0].width(), whole_sizes[1].width());
  EXPECT_LT(whole_sizes[1].width(), whole_sizes[2].width());
}

// render-board draws a board with either program's code; on the demo board with its hexsides and texts
// (where the two programs' drawings are allowed to differ) the pictures still have the same size, and the
// whole board of each program is kept for people to compare.
TEST_F(Kvrfile, RenderBoardWithEitherProgram) {
  for (const char* with : {"kvrgame", "kvrmap"}) {
    const std::string view = at(std::string("render-board-") + with + ".png");
    Result v = kvrfile({"--with", with, "render-board", at("DEMO.MAP"), "2", view, "--size", "320", "240"});
    ASSERT_EQ(v.exit_code, 0) << v.describe();
    EXPECT_TRUE(v.has_line("image: 320 x 240")) << v.describe();
    QImage vi(QString::fromStdString(view));
    EXPECT_EQ(vi.size(), QSize(320, 240));
    const std::string whole_name = std::string("kvrfile-render-board-whole-") + with + ".png";
    Result w = kvrfile({"--with", with, "render-board", at("DEMO.MAP"), "1", at(whole_name), "--whole"});
    ASSERT_EQ(w.exit_code, 0) << w.describe();
    fs::copy_file(at(whole_name), kvr_test::output_dir() / whole_name, fs::copy_options::overwrite_existing);
  }
  Result bad = kvrfile({"--with", "kvrmap", "render-board", at("DEMO.MAP"), "4", at("x.png")});
  EXPECT_EQ(bad.exit_code, 2);
  Result missing = kvrfile({"--with", "kvrmap", "render-board", at("NONE.MAP"), "1", at("x.png")});
  EXPECT_EQ(missing.exit_code, 1);
}

TEST_F(Kvrfile, AMissingBoardIsPickedOrTheOpenFails) {
  fs::rename(at("DEMO.MAP"), at("MOVED.MAP"));
  Result cancelled = kvrfile({"game", at("DEMO.OPS")});
  EXPECT_EQ(cancelled.exit_code, 1) << cancelled.describe();
  EXPECT_EQ(cancelled.lines_starting("box: Could Not Find Map File | ").size(), 1u) << cancelled.describe();
  EXPECT_EQ(cancelled.lines_starting("dialog: ").size(), 1u) << cancelled.describe();
  EXPECT_TRUE(cancelled.summary().empty()) << cancelled.describe();

  Result picked = kvrfile({"--pick", at("MOVED.MAP"), "--answer", "ok", "game", at("DEMO.OPS")});
  ASSERT_EQ(picked.exit_code, 0) << picked.describe();
  EXPECT_TRUE(picked.has_line("board: MOVED.MAP")) << picked.describe();
  EXPECT_EQ(picked.lines_starting("box: Updating New Links | ").size(), 1u) << picked.describe();
  // As the program does, the open wrote nothing over the file: it still names the board that is gone, and
  // the repaired link goes into the game when it is saved.
  Result again = kvrfile({"game", at("DEMO.OPS")});
  EXPECT_EQ(again.exit_code, 1) << again.describe();
  EXPECT_EQ(again.lines_starting("box: Could Not Find Map File | ").size(), 1u) << again.describe();
  Result saved =
      kvrfile({"--pick", at("MOVED.MAP"), "--answer", "ok", "resave-game", at("DEMO.OPS"), at("SAVED.OPS")});
  ASSERT_EQ(saved.exit_code, 0) << saved.describe();
  Result reopened = kvrfile({"game", at("SAVED.OPS")});
  EXPECT_EQ(reopened.exit_code, 0) << reopened.describe();
  EXPECT_TRUE(reopened.has_line("board: MOVED.MAP")) << reopened.describe();
  EXPECT_TRUE(reopened.lines_starting("box: Could Not Find Map File | ").empty()) << reopened.describe();
}

// A game cut in its pool owners (119 bytes before its end): the box that says what the cut took is printed;
// unless it is answered Yes the game is not opened, and with Yes its pools, deck and hand are open to all.
// The file stays as it was either way.
TEST_F(Kvrfile, AGameCutInItsLastPartsOpensOnlyWhenTheUserTakesIt) {
  const std::vector<std::uint8_t> game = bytes_of(at("DEMO.OPS"));
  Result whole = kvrfile({"game", at("DEMO.OPS")});
  EXPECT_TRUE(whole.has_line("pool owners: Blue, Red, Hidden to All, Blue")) << whole.describe();
  // Cut inside the pool owners: 139 bytes before the end of the demo as the build writes it.
  const std::vector<std::uint8_t> cut(game.begin(), game.end() - 139);
  write_bytes(at("DEMO.OPS"), cut);
  Result refused = kvrfile({"game", at("DEMO.OPS")});
  EXPECT_EQ(refused.exit_code, 1) << refused.describe();
  ASSERT_EQ(refused.lines_starting("box: Game File Cut Short | ").size(), 1u) << refused.describe();
  EXPECT_NE(
      refused.lines_starting("box: Game File Cut Short | ")[0].find("inside its part \"POOL PLAYER DEFS\""),
      std::string::npos)
      << refused.describe();
  Result taken = kvrfile({"--answer", "yes", "game", at("DEMO.OPS")});
  EXPECT_EQ(taken.exit_code, 0) << taken.describe();
  EXPECT_TRUE(taken.has_line("pool owners: Open to All, Open to All, Open to All, Open to All"))
      << taken.describe();
  EXPECT_TRUE(taken.has_line("taken from a cut file: cut short inside its part \"POOL PLAYER DEFS\""))
      << taken.describe();
  EXPECT_EQ(bytes_of(at("DEMO.OPS")), cut);

  // Taken and written again, the game keeps what the cut took, and every opener is told.
  ASSERT_EQ(kvrfile({"--answer", "yes", "resave-game", at("DEMO.OPS"), at("TAKEN.OPS")}).exit_code, 0);
  Result told = kvrfile({"game", at("TAKEN.OPS")});
  EXPECT_EQ(told.exit_code, 0) << told.describe();
  ASSERT_EQ(told.lines_starting("box: ").size(), 1u) << told.describe();
  EXPECT_EQ(told.lines_starting("box: ")[0].rfind("box: Game Taken From a Cut File | ", 0), 0u)
      << told.describe();
  EXPECT_TRUE(told.has_line("taken from a cut file: cut short inside its part \"POOL PLAYER DEFS\""))
      << told.describe();
}

// Damaged copies: each load fails with exit code 1 and its box printed, and nothing crashes.
TEST_F(Kvrfile, DamagedCopiesFailWithTheirBoxPrinted) {
  struct Damage {
    const char* name;
    const char* file;
    std::vector<std::string> command;  // the file's path follows
    std::function<void(std::vector<std::uint8_t>&)> change;
  };
  auto cut_to = [](double fraction) {
    return [fraction](std::vector<std::uint8_t>& b) { b.resize(static_cast<std::size_t>(b.size() * fraction)); };
  };
  const std::vector<Damage> damages = {
      {"set cut in half", "DEMO.SET", {"set"}, cut_to(0.5)},
      {"set with a huge count", "DEMO.SET", {"set"}, [](auto& b) { b[4] = 252, b[5] = 249; }},
      {"set emptied", "DEMO.SET", {"set"}, [](auto& b) { b.clear(); }},
      {"board cut in half", "DEMO.MAP", {"board"}, cut_to(0.5)},
      {"board cut after its header", "DEMO.MAP", {"board"}, cut_to(0.01)},
      {"board of the wrong format", "DEMO.MAP", {"board"}, [](auto& b) { b[0] = 17; }},
      {"game cut in half", "DEMO.OPS", {"game"}, cut_to(0.5)},
      // The last sections are optional (older games end before them), so the cut stays before them.
      {"game cut late", "DEMO.OPS", {"game"}, cut_to(0.9)},
      {"game cut near its start", "DEMO.OPS", {"game"}, cut_to(0.1)},
      {"game's board cut", "DEMO.MAP", {"game"}, cut_to(0.5)},
      {"game's set cut", "DEMO.SET", {"game"}, cut_to(0.5)},
      {"rendered game cut", "DEMO.OPS", {"render"}, cut_to(0.5)},
      {"rewritten game cut", "DEMO.OPS", {"resave-game"}, cut_to(0.5)},
      {"rewritten board cut", "DEMO.MAP", {"resave-board"}, cut_to(0.5)},
      {"rewritten set cut", "DEMO.SET", {"resave-set"}, cut_to(0.5)},
  };
  const std::vector<std::uint8_t> set = bytes_of(at("DEMO.SET")), board = bytes_of(at("DEMO.MAP")),
                                  game = bytes_of(at("DEMO.OPS"));
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    write_bytes(at("DEMO.SET"), set);
    write_bytes(at("DEMO.MAP"), board);
    write_bytes(at("DEMO.OPS"), game);
    std::vector<std::uint8_t> b = bytes_of(at(d.file));
    d.change(b);
    write_bytes(at(d.file), b);

    const std::string& c = d.command[0];
    const std::string loaded = c == "set" || c == "resave-set"       ? at("DEMO.SET")
                               : c == "board" || c == "resave-board" ? at("DEMO.MAP")
                                                                     : at("DEMO.OPS");
    std::vector<std::string> args = {c, loaded};
    if (c == "render") args = {c, loaded, "2", at("damaged.png")};
    if (c == "resave-game") args.push_back(at("OUT.OPS"));
    if (c == "resave-board") args.push_back(at("OUT.MAP"));
    if (c == "resave-set") args.push_back(at("outset"));
    Result r = kvrfile(args);
    EXPECT_FALSE(r.crashed) << r.describe();
    EXPECT_EQ(r.exit_code, 1) << r.describe();
    EXPECT_FALSE(r.lines_starting("box: ").empty()) << r.describe();
    EXPECT_TRUE(r.summary().empty()) << r.describe();
    // A failed load writes nothing.
    EXPECT_FALSE(fs::exists(at("OUT.OPS")) || fs::exists(at("OUT.MAP")) || fs::exists(at("outset/DEMO.SET")) ||
                 fs::exists(at("damaged.png")));
  }
}

// `replay` lists who recorded each action of the demo's shipped turn, as the game stores it; a copy saved
// without knowing the makers knows none; so does one without the makers, taken as a file cut short, and a
// copy whose makers name a player the game does not have, read after the box that says its makers are
// unknown.
TEST_F(Kvrfile, TheReplayCommandNamesWhoRecordedEachAction) {
  const std::vector<std::uint8_t> game = bytes_of(at("DEMO.OPS"));
  const std::string blue = "Blue (password new in its sitting)";
  Result r = kvrfile({"replay", at("DEMO.OPS")});
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  EXPECT_EQ(r.summary(), (std::vector<std::string>{"replay actions: 4", "action 1: kind 0, " + blue,
                                                   "action 2: kind 0, " + blue, "action 3: kind 1, " + blue,
                                                   "action 4: kind 3, " + blue}));
  EXPECT_TRUE(kvrfile({"game", at("DEMO.OPS")}).has_line("replay makers: " + blue + " 4"));

  ASSERT_TRUE(kvr_test::forget_replay_makers(at("DEMO.OPS")));
  Result unknown = kvrfile({"replay", at("DEMO.OPS")});
  ASSERT_EQ(unknown.exit_code, 0) << unknown.describe();
  EXPECT_TRUE(unknown.lines_starting("box: ").empty()) << unknown.describe();
  EXPECT_TRUE(unknown.has_line("action 4: kind 3, unknown")) << unknown.describe();
  EXPECT_TRUE(kvrfile({"game", at("DEMO.OPS")}).has_line("replay makers: unknown 4"));

  write_bytes(at("DEMO.OPS"), game);
  ASSERT_TRUE(kvr_test::drop_replay_makers(at("DEMO.OPS")));
  Result cut = kvrfile({"--answer", "yes", "replay", at("DEMO.OPS")});
  ASSERT_EQ(cut.exit_code, 0) << cut.describe();
  ASSERT_EQ(cut.lines_starting("box: Game File Cut Short | ").size(), 1u) << cut.describe();
  EXPECT_NE(cut.lines_starting("box: ")[0].find("before its part \"REPLAY MAKERS\""), std::string::npos)
      << cut.describe();
  EXPECT_TRUE(cut.has_line("action 4: kind 3, unknown")) << cut.describe();

  std::vector<std::uint8_t> damaged = game;
  std::size_t makers = 0, makers_end = 0;
  ASSERT_TRUE(kvr_test::find_replay_makers(game, makers, makers_end));
  damaged[makers + 5] = 9;  // the first entry's player
  write_bytes(at("DEMO.OPS"), damaged);
  Result read = kvrfile({"replay", at("DEMO.OPS")});
  ASSERT_EQ(read.exit_code, 0) << read.describe();
  const std::vector<std::string> boxes = read.lines_starting("box: ");
  ASSERT_EQ(boxes.size(), 1u) << read.describe();
  EXPECT_EQ(boxes[0].rfind("box: Replay Makers Unknown | ", 0), 0u) << boxes[0];
  EXPECT_TRUE(read.has_line("action 4: kind 3, unknown")) << read.describe();
}

// `replay` lists the moves a stack order holds: a re-stack saved as one action, its records all, and a
// single move as games saved before hold each piece of a re-stack. The saved game of the fuzz corpus that
// holds both stands in the demo's place.
TEST_F(Kvrfile, TheReplayCommandListsTheMovesOfAStackOrder) {
  fs::copy_file(KVR_SOURCE_DIR + "/fuzz/corpus/game/restack-as-one-action.ops", at("DEMO.OPS"),
                fs::copy_options::overwrite_existing);
  relink_board(at("DEMO.OPS"), at("DEMO.MAP"));
  Result r = kvrfile({"replay", at("DEMO.OPS")});
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  EXPECT_TRUE(r.lines_starting("box: ").empty()) << r.describe();
  const std::string blue = "Blue (own password)";
  EXPECT_EQ(r.summary(),
            (std::vector<std::string>{
                "replay actions: 3",
                "action 1: kind 18, a re-stack of 4 records: 1 to 4, 3 to 1, 4 to 11, 10 to 4, " + blue,
                "action 2: kind 18: 11 to 1, " + blue, "action 3: kind 22, " + blue}));
}

// `replay` lists what each watcher saw of a hidden move, flip and placement when each was made: the Visitor
// and Red nothing, the gamemaster and Blue all; a piece placed from Blue's open pool was seen leaving it by
// everyone. The saved game of the fuzz corpus that holds them stands in the demo's place.
TEST_F(Kvrfile, TheReplayCommandListsWhatEachWatcherSawOfARecordWhenItWasMade) {
  fs::copy_file(KVR_SOURCE_DIR + "/fuzz/corpus/game/sight-as-made.ops", at("DEMO.OPS"),
                fs::copy_options::overwrite_existing);
  relink_board(at("DEMO.OPS"), at("DEMO.MAP"));
  Result r = kvrfile({"replay", at("DEMO.OPS")});
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  EXPECT_TRUE(r.lines_starting("box: ").empty()) << r.describe();
  const std::string blue = "Blue (own password)", hidden = "seen 0 by everyone else, 3 by 0, 3 by 1";
  EXPECT_EQ(r.summary(), (std::vector<std::string>{
                             "replay actions: 5", "action 1: kind 22, " + blue,
                             "action 2: kind 0, as made: " + hidden + ", " + blue,
                             "action 3: kind 4, as made: " + hidden + "; " + hidden + ", " + blue,
                             "action 4: kind 3, as made: " + hidden + "; seen 3 by everyone else, " + blue,
                             "action 5: kind 22, " + blue}));
}

// An auto-save copy that holds a player's unsaved play opens only at that player's log-on, so the tool's
// open leaves it waiting with the game before it kept aside; the tool ends cleanly all the same, whatever
// order the program's end lets its parts go in.
TEST_F(Kvrfile, AnAutoSaveCopyHoldingUnsavedPlayIsReadAndTheToolEndsCleanly) {
  fs::copy_file(KVR_SOURCE_DIR + "/fuzz/corpus/game/autosave-copy.ops", at("DEMO-AUTOSAVE.OPS"));
  relink_board(at("DEMO-AUTOSAVE.OPS"), at("DEMO.MAP"));
  for (const char* command : {"game", "replay"}) {
    SCOPED_TRACE(command);
    Result r = kvrfile({command, at("DEMO-AUTOSAVE.OPS")});
    EXPECT_FALSE(r.crashed) << r.describe();
    EXPECT_EQ(r.exit_code, 0) << r.describe();
    if (command == std::string("game")) {
      EXPECT_FALSE(r.lines_starting("auto-save of: ").empty()) << r.describe();
    }
  }
}

// Cuts all through each file: the load either succeeds or fails with a box, and never crashes.
TEST_F(Kvrfile, CutsThroughEachFileNeverCrash) {
  for (const char* name : {"DEMO.OPS", "DEMO.MAP", "DEMO.SET"}) {
    const std::vector<std::uint8_t> whole = bytes_of(at(name));
    const std::string command = name == std::string("DEMO.SET") ? "set" : "game";
    for (std::size_t cut = 0; cut < whole.size(); cut += 1 + whole.size() / 40) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      write_bytes(at(name), std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
      Result r = kvrfile({command, at(command == "set" ? "DEMO.SET" : "DEMO.OPS")});
      EXPECT_FALSE(r.crashed) << r.describe();
      ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.describe();
      if (r.exit_code == 1) {
        EXPECT_FALSE(r.lines_starting("box: ").empty()) << r.describe();
      }
    }
    write_bytes(at(name), whole);
  }
}

}  // namespace

namespace {

// The symbol editor's reader and writer on the demo set: opening it rewrites the version-253 file as 252
// in place, the strips stay, and the play program loads the result as it loaded the original.
TEST_F(Kvrfile, TheSymbolEditorOpensAndRewritesTheDemoSet) {
  Result play = kvrfile({"set", at("DEMO.SET")});
  ASSERT_EQ(play.exit_code, 0) << play.describe();
  const std::vector<std::uint8_t> strip = bytes_of(at("DEMO-U2.BMP"));
  Result sym = kvrfile({"sym-set", at("DEMO.SET")});
  ASSERT_EQ(sym.exit_code, 0) << sym.describe();
  EXPECT_TRUE(sym.lines_starting("box: ").empty()) << sym.describe();
  for (const char* line : {"version read: 253", "version now: 252", "hex set: yes", "terrain symbols: 5",
                           "piece symbols: 8", "mask symbols: 2", "cell sizes: 20 30 40", "strip files: 9"})
    EXPECT_TRUE(sym.has_line(line)) << line << "\n" << sym.describe();
  EXPECT_EQ(bytes_of(at("DEMO.SET"))[0], 252);
  EXPECT_EQ(bytes_of(at("DEMO-U2.BMP")), strip);
  Result play_again = kvrfile({"set", at("DEMO.SET")});
  ASSERT_EQ(play_again.exit_code, 0) << play_again.describe();
  std::vector<std::string> a = play.summary(), b = play_again.summary();
  a.erase(std::remove(a.begin(), a.end(), "set version: 253"), a.end());
  b.erase(std::remove(b.begin(), b.end(), "set version: 252"), b.end());
  EXPECT_EQ(a, b);

  Result resave = kvrfile({"resave-sym-set", at("DEMO.SET"), at("sym-out")});
  ASSERT_EQ(resave.exit_code, 0) << resave.describe();
  EXPECT_TRUE(resave.has_line("files written: 11")) << resave.describe();
  EXPECT_EQ(bytes_of(at("sym-out/DEMO.SET")), bytes_of(at("DEMO.SET")));
  EXPECT_EQ(bytes_of(at("sym-out/DEMO-M3.BMP")), bytes_of(at("DEMO-M3.BMP")));
  EXPECT_FALSE(fs::exists(at("sym-out/DEMO-m3.bmp")));
  Result loaded = kvrfile({"set", at("sym-out/DEMO.SET")});
  ASSERT_EQ(loaded.exit_code, 0) << loaded.describe();
  EXPECT_EQ(loaded.summary(), play_again.summary());
}

TEST_F(Kvrfile, TheSymbolEditorRefusesDamagedSetsWithItsBox) {
  const std::vector<std::uint8_t> good = bytes_of(at("DEMO.SET"));
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"first generation", [](auto& b) { b[0] = 249; },
       "box: Set Conversion... | This set appears to be in KVR 1 Format."},
      {"cut short", [](auto& b) { b.resize(b.size() / 2); }, "box: Error | The symbol set file "},
      {"count beyond the tables", [](auto& b) { b[4] = 21; }, "box: Error | The symbol set file "},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b = good;
    c.damage(b);
    write_bytes(at("DEMO.SET"), b);
    Result r = kvrfile({"sym-set", at("DEMO.SET")});
    EXPECT_EQ(r.exit_code, 1) << c.what << "\n" << r.describe();
    EXPECT_FALSE(r.crashed);
    auto boxes = r.lines_starting("box: ");
    ASSERT_FALSE(boxes.empty()) << c.what;
    EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << c.what << "\n" << r.describe();
    Result resave = kvrfile({"resave-sym-set", at("DEMO.SET"), at("damaged-out")});
    EXPECT_EQ(resave.exit_code, 1) << c.what << "\n" << resave.describe();
  }
  write_bytes(at("DEMO.SET"), good);
  fs::remove(at("DEMO-T2.BMP"));
  Result incomplete = kvrfile({"sym-set", at("DEMO.SET")});
  EXPECT_EQ(incomplete.exit_code, 1);
  EXPECT_TRUE(incomplete.has_line(
      "box: Error | The symbol set you have selected does not appear\\nto be complete and cannot be loaded."))
      << incomplete.describe();
}

}  // namespace

namespace {

// A version-1 game given to `kvrfile game` is converted with its board and set by the program's own code,
// each name question answered with --name, and the files it wrote, renamed and relinked are listed.
TEST(KvrfileVersion1, AVersion1GameIsConvertedAndSummarisedWithTheOldCounts) {
  kvr_test::TempFolder dir;
  kvr_test::write_v1_set(dir.path(), "OLDSET", kvr_test::sample_v1_set());
  kvr_test::write_bytes(dir.file("OLDMAP.MAP"), kvr_test::v1_board_bytes(kvr_test::sample_v1_board("OLDSET")));
  kvr_test::write_bytes(dir.file("OLDGAME.OPS"), kvr_test::v1_game_bytes(kvr_test::sample_v1_game("OLDMAP")));
  Result r = kvrfile({"--answer", "no", "--name", "CAMPAIGN", "game", dir.file("OLDGAME.OPS")});
  ASSERT_EQ(r.exit_code, 0) << r.describe();
  for (const std::string& line :
       {"converted: written: " + dir.file("CAMPAIGN.SET"), "converted: written: " + dir.file("CAMPAIGN.MAP"),
        "converted: written: " + dir.file("CAMPAIGN.OPS"),
        "converted: renamed: " + dir.file("OLDGAME.OPS") + " -> " + dir.file("OLDGAME(Conv).OPS"),
        "converted: relinked: " + dir.file("OLDMAP.MAP"), std::string("version: 1"), std::string("classes: 3"),
        std::string("pieces in pools: 4"), std::string("pools: 2"), std::string("replay actions: 9")})
    EXPECT_TRUE(r.has_line(line)) << line << "\n" << r.describe();

  // A set alone takes the name it proposes when no --name is given: "OldSet", which names the old set
  // itself when letter case is ignored. Not asked to enter another, the new set takes the old one's place,
  // and the old bytes are kept under the marked name.
  kvr_test::TempFolder sets;
  kvr_test::write_v1_set(sets.path(), "OLDSET", kvr_test::sample_v1_set());
  const std::vector<std::uint8_t> old_set = kvr_test::v1_set_bytes(kvr_test::sample_v1_set());
  Result set = kvrfile({"--answer", "no", "set", sets.file("OLDSET.SET")});
  ASSERT_EQ(set.exit_code, 0) << set.describe();
  EXPECT_TRUE(set.has_line("box: File Name Warning | The file name you entered already exists!\\nDo you want to "
                           "re-enter a new name?")) << set.describe();
  EXPECT_TRUE(set.has_line("terrain symbols: 3")) << set.describe();
  EXPECT_TRUE(set.has_line("piece symbols: 3")) << set.describe();
  EXPECT_EQ(bytes_of(sets.file("OLDSET(Conv).SET")), old_set);
  EXPECT_EQ(bytes_of(sets.file("OLDSET.SET")).at(0), 253);
  EXPECT_TRUE(fs::exists(sets.file("OLDSET(Conv).SYM")));
}

}  // namespace
