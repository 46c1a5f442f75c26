// Every benchmark's check of its work, given the work done and then spoiled part way: the check takes the
// whole work and refuses each spoiled one with a sentence naming the difference. The work is the
// benchmark's own on small tables, done as the benchmark does it; the spoils are those that once passed the
// benchmarks (entries left blank or unsorted, rows without cells, a sum cut short, a fast-forward that
// plays a hundredth of its actions, a drag step that refreshes nothing, maps and hand-over files wrong or
// missing, a watch that draws nothing, reveals never applied) and one of each benchmark's own.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "basemaps/application.h"
#include "basemaps/form1.h"
#include "basemaps/new_board_run.h"
#include "bench/bench_board.h"
#include "bench/checks/differences.h"
#include "bench/checks/kvrbase_checks.h"
#include "bench/checks/list_checks.h"
#include "bench/checks/los_checks.h"
#include "bench/checks/replay_checks.h"
#include "bench/checks/symbol_checks.h"
#include "fixtures/scanned_map.h"
#include "game/data/files/new_game.h"
#include "game/data/model/board.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/main/find_location_form.h"
#include "game/pieces/rules/class_table.h"
#include "game/pieces/rules/unit_table.h"
#include "game/play/board_moves.h"
#include "game/play/rules/los_engine.h"
#include "game/play/unit_actions_form.h"
#include "game/players/rules/player_table.h"
#include "game/replay/control_replay_form.h"
#include "game/replay/playback_notices.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/replay/replay_settings.h"
#include "game/view/draw_board.h"
#include "game/view/view_state.h"
#include "platform/gdi/bmp_file.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"
#include "symbols/forms/main_form.h"
#include "symbols/forms/program_start.h"
#include "symbols/set/set_model.h"

namespace kvr_bench {
namespace {

using namespace kvrgame;

// A spoil of a benchmark's result: what it does, and the result spoiled.
template <class Result>
struct Spoil {
  // The label that goes into the failure message when the check takes this spoiled work.
  const char* what;
  // Changes a copy of the finished work in place; it never sees the original.
  std::function<void(Result&)> spoil;
};

// The check takes the work as it was done, and refuses it spoiled each way.
template <class Result>
void expect_refused(const Result& done, const std::vector<Spoil<Result>>& spoils,
                    const std::function<std::string(const Result&)>& check) {
  // An empty string means the check took the work. Any other text is the check's sentence naming
  // the difference, so the unspoiled work must come back empty.
  EXPECT_EQ(check(done), "") << "the whole work was refused";
  for (const Spoil<Result>& s : spoils) {
    // Each spoil starts from a fresh copy of `done`, so spoils never pile up and each refusal is
    // tested alone. Result must therefore be copyable.
    Result spoiled = done;
    s.spoil(spoiled);
    EXPECT_NE(check(spoiled), "") << "the check took " << s.what;
  }
}

// `n` pieces of random names on a 20 x 20 board, of ten classes the first player keeps.
void named_pieces_on_a_board(int n) {
  // The board, players, classes and pieces are all globals, so each test that calls this starts
  // from a new empty game rather than from what the last test left.
  new_empty_game();
  player_array.allocate(2);
  std::strcpy(player_array[0].name, "North");
  current_board = Board{};
  map_cols = map_rows = 20;
  hex_count = 400;
  hex_array.assign(400, hex_struct{});
  hex_piece_count.assign(400, 0);
  placename_array = {placename_struct{}};
  // Eleven entries: ten real classes and, at index 10, the entry marked with class_end_symbol.
  class_array.allocate(11);
  for (int c = 0; c < 10; ++c) {
    // Names are numbered (c * 7) % 10, so name order differs from index order. For example, class
    // 1 is "Class 07" and class 3 is "Class 01", which lets a list sorted by index fail a check by
    // name.
    std::snprintf(class_array[static_cast<std::size_t>(c)].name, 25, "Class %02d", (c * 7) % 10);
    class_array[static_cast<std::size_t>(c)].symbol = c;
    class_array[static_cast<std::size_t>(c)].value_types[0] = 1;
  }
  class_array[10].symbol = class_end_symbol;
  // One entry more than the pieces, for the unit_end_location marker written after the loop.
  unit_info.allocate(static_cast<std::size_t>(n) + 1);
  // The fixed seed gives the same names and locations on every run, which the exact counts
  // asserted in the tests rely on.
  std::mt19937 random(11);
  const char letters[] = "abcdefghijABCDEFGHIJ";
  for (int p = 0; p < n; ++p) {
    unit_info_struct& u = unit_info[static_cast<std::size_t>(p)];
    // Six letters drawn from twenty, lower and upper case mixed.
    for (int i = 0; i < 6; ++i) u.name[i] = letters[random() % 20];
    u.class_index = p % 10;
    // Every third piece (p = 0, 3, 6, ...) stands on hex 42. With n = 40 that is 14 pieces, the
    // row count PiecesFormRows asserts; the rest are scattered over the 400 hexes.
    u.location = p % 3 == 0 ? 42 : static_cast<int>(random() % 400);
    u.value_types[0] = 1;
    // Values 0 to 8 cycle over the pieces, so the grid rows carry differing values.
    u.values[0][3] = static_cast<std::uint8_t>(p % 9);
    // The per-hex piece counts are kept in step with the locations just set.
    ++hex_piece_count[static_cast<std::size_t>(u.location)];
  }
  unit_info[static_cast<std::size_t>(n)].location = unit_end_location;
  unit_count = n;
  logged_on_player = 0;
}

using Lines = std::vector<std::string>;

// The dialog's combo box entries must come out one per piece, in the order the dialog's
// class-first setting asks for.
TEST(EveryBenchmarkRefusesSpoiledWork, FindDialogEntries) {
  named_pieces_on_a_board(40);
  wfc::testing::Script script;
  Lines listed;
  bool class_first = false;
  script.on_open("ID_find_map_loc_form", [&](wfc::testing::Form& f) {
    // The lists are read inside the open handler, while the dialog still exists; cancel then
    // closes it.
    listed = listed_lines(f, "unit_cb");
    // The ordering the dialog chose is captured here so the check judges order against it, not
    // against a guess.
    class_first = f.checked("class_first");
    f.click("cancel");
  });
  // Creating the form runs it modally; the script's handler fires when it opens.
  ASSERT_TRUE(find_map_loc_form_create(nullptr));
  ASSERT_EQ(listed.size(), 40u);
  expect_refused<Lines>(
      listed,
      {{"blank entries", [](Lines& l) { l[3].clear(), l[17].clear(); }},
       {"entries out of order", [](Lines& l) { std::swap(l[5], l[30]); }},
       {"the last entry left out", [](Lines& l) { l.pop_back(); }},
       {"an entry named name first", [](Lines& l) { l[8] = plain_find_entries(false)[8]; }}},
      [&](const Lines& l) { return check_find_entries(l, class_first); });
}

// The pieces form for hex 42 must list one row per piece there, each with its cells.
TEST(EveryBenchmarkRefusesSpoiledWork, PiecesFormRows) {
  named_pieces_on_a_board(40);
  // Hex 42 is where named_pieces_on_a_board puts every third piece.
  selected_hex = 42;
  wfc::testing::Script script;
  Lines rows;
  script.on_open("ID_unitactions", [&](wfc::testing::Form& f) {
    rows = grid_rows(f, "grid");
    f.click("ok_button");
  });
  run_unitactions(nullptr);
  ASSERT_EQ(rows.size(), 14u);
  // The facing column flag is read after the form has run, since the check needs to know whether
  // rows carry that column.
  const bool facing = facing_column_shown != 0;
  expect_refused<Lines>(rows,
                        {{"rows with no cells",
                          [](Lines& l) {
                            // Cuts each row at its first " | ", leaving only the part before the
                            // cells.
                            for (std::string& r : l) r = r.substr(0, r.find(" | "));
                          }},
                         {"a row left out", [](Lines& l) { l.erase(l.begin() + 6); }},
                         {"rows in another order", [](Lines& l) { std::swap(l[0], l[1]); }},
                         {"a piece's values left blank",
                          [](Lines& l) {
                            // The inner rfind finds the last " | "; searching again from one
                            // before it finds the separator before that. The erase on the next
                            // line removes the single character just ahead of that separator in
                            // row 2.
                            const std::size_t bar = l[2].rfind(" | ", l[2].rfind(" | ") - 1);
                            l[2].erase(bar - 1, 1);
                          }}},
                        [&](const Lines& l) { return check_piece_form_rows(l, facing); });
}

// Line-of-sight answers on 60 random pairs must pass, while a sum over too few places or a wrong
// clear answer must not.
TEST(EveryBenchmarkRefusesSpoiledWork, LineOfSightAnswers) {
  make_rough_los_board(40);
  std::mt19937 random(3);
  std::vector<LosAnswer> done, four_places;
  for (int i = 0; i < 60; ++i) {
    // Source and target are drawn from 0 to 1599, the hexes of the 40 x 40 rough board.
    const int s = static_cast<int>(random() % 1600), t = static_cast<int>(random() % 1600);
    // The same 1, 1 given here go to check_los_answers below.
    done.push_back({s, t, los_test(s, t, 1, 1, 0, 0)});
    // The same line with the block points of its first four places only.
    int sum = 0;
    bool under = false;
    for (int k = los_left_place; k < los_left_place + 4 && k <= los_last_place; ++k) {
      const los_place& p = los_path[static_cast<std::size_t>(k)];
      // The partial sum stops at the first place off the board.
      if (p.hex < 0 || p.hex >= hex_count) break;
      // A place where the line runs below the place's level blocks the line whatever the sum.
      under = under || p.line_height < p.level;
      sum += los_place_points(p.hex, static_cast<int>(p.level), static_cast<int>(p.line_height));
    }
    four_places.push_back(
        {s, t, under || sum * 100 / los_points_to_block >= 100 ? -1 : sum * 100 / los_points_to_block});
  }
  const bool some_blocked =
      std::any_of(done.begin(), done.end(), [](const LosAnswer& a) { return a.answer == -1; });
  // Without a blocked line, the second spoil would change nothing and the refusal would prove
  // nothing.
  ASSERT_TRUE(some_blocked);
  expect_refused<std::vector<LosAnswer>>(
      done,
      {{"the block points summed over four places", [&](std::vector<LosAnswer>& a) { a = four_places; }},
       {"a blocked line answered clear",
        [](std::vector<LosAnswer>& a) {
          // Only the first blocked answer is turned clear.
          for (LosAnswer& x : a)
            if (x.answer == -1) {
              x.answer = 0;
              break;
            }
        }}},
      [](const std::vector<LosAnswer>& a) { return check_los_answers(a, 1, 1); });
}

// Moves of one step each, each piece's from where the last left it; the pieces stand at their start
// afterwards.
std::vector<PlainMove> record_chained_moves(int moves, int pieces) {
  // Clears the recorded stream so it holds only these moves.
  replay_start_new();
  // Start locations are saved before moving, to put the pieces back at the end.
  const std::vector<int> start = piece_locations(pieces);
  std::vector<PlainMove> recorded;
  for (int i = 0; i < moves; ++i) {
    const int p = i % pieces;
    const int from = unit_info[static_cast<std::size_t>(p)].location;
    // A piece steps one column right unless that would leave its row, and then one left. For
    // example, with 20 columns, hex 39 is column 19, 19 + 1 is not under 20, so it goes to 38.
    const int to = from % map_cols + 1 < map_cols ? from + 1 : from - 1;
    const int movers[] = {p, -1};
    const int path[] = {from, to, 63000};
    replay_record_move(0, movers, path);
    recorded.push_back({{p}, {from, to}});
    // Moving the piece now makes its next recorded move start where this one ended, chaining the
    // moves.
    unit_info[static_cast<std::size_t>(p)].location = to;
  }
  // Pieces go back to their start so a fast-forward has all the moves left to play.
  for (int p = 0; p < pieces; ++p)
    unit_info[static_cast<std::size_t>(p)].location = start[static_cast<std::size_t>(p)];
  return recorded;
}

// Fast-forwarding 400 chained moves must leave each piece where all of them lead.
TEST(EveryBenchmarkRefusesSpoiledWork, FastForwardEnds) {
  named_pieces_on_a_board(20);
  // 400 moves over 20 pieces gives each piece 20 steps.
  const std::vector<PlainMove> recorded = record_chained_moves(400, 20);
  const std::vector<int> start = piece_locations(20);
  const std::vector<std::uint8_t> stream = stream_bytes();
  const int header = replay_header_end();
  // The stream itself must hold every recorded move; cutting 40 bytes off the end must fail that.
  EXPECT_EQ(check_recorded_moves(stream, header, recorded), "");
  std::vector<std::uint8_t> cut = stream;
  cut.resize(cut.size() - 40);
  EXPECT_NE(check_recorded_moves(cut, header, recorded), "") << "the check took a stream cut short";

  replay_player w;
  w.show = false;
  // Playback starts at the first record after the header and fast-forwards to the stream's end;
  // show is off so nothing is drawn.
  replay_position = header;
  replay_start_point = replay_stream_length();
  replay_fast_forward = 1;
  fast_forward_replay(w);
  // The flag is global and is reset so later tests do not run in fast-forward.
  replay_fast_forward = 0;
  // The expected ends come from plain_move_ends over the moves read back from the stream, not from
  // the replay code under test.
  const std::vector<int> plain = plain_move_ends(start, moves_in_stream(stream, header));
  // Four of the 400 moves is the hundredth.
  const std::vector<PlainMove> hundredth(recorded.begin(), recorded.begin() + 4);
  expect_refused<std::vector<int>>(
      piece_locations(20),
      {{"a hundredth of the moves played",
        [&](std::vector<int>& l) { l = plain_move_ends(start, hundredth); }},
       {"the last move left out",
        [&](std::vector<int>& l) {
          l = plain_move_ends(start, std::vector<PlainMove>(recorded.begin(), recorded.end() - 1));
        }}},
      [&](const std::vector<int>& l) { return check_piece_locations(l, plain, "the pieces"); });
}

// The drawing benchmarks' board, small: 30 x 30 with 200 pieces, an 800 x 600 view at its corner.
bool drawn_board() {
  // A failed board load returns false, so the caller can assert on it.
  if (!load_board(30)) return false;
  scatter_pieces(200);
  map_view_width = 800;
  map_view_height = 600;
  // Buffers are marked not ready and the view set to hex 0, the board's corner, before the one
  // redraw.
  back_buffers_ready = 0;
  view_top_left_hex = 0;
  redraw_board();
  return true;
}

TEST(EveryBenchmarkRefusesSpoiledWork, WatchedReplay) {
  ASSERT_TRUE(drawn_board());
  // The piece information area is set to a 600 x 60 rectangle at the top left, and blinking is
  // off.
  unit_info_rect[0] = unit_info_rect[1] = 0;
  unit_info_rect[2] = 600;
  unit_info_rect[3] = 60;
  replay_blink = 0;
  // Moves there and back of pieces in the view's corner, as the benchmark watches them.
  replay_start_new();
  int recorded = 0;
  // Up to 12 moves, a there-and-back pair for each of up to six pieces.
  for (int p = 0; p < 200 && recorded < 12; ++p) {
    const int from = unit_info[static_cast<std::size_t>(p)].location;
    // Only pieces in the 6 x 6 corner are used. Their step to from + 1 stays in the same row and
    // inside the 800 x 600 view.
    if (from % map_cols >= 6 || from / map_cols >= 6) continue;
    const int movers[] = {p, -1};
    const int there[] = {from, from + 1, 63000}, back[] = {from + 1, from, 63000};
    replay_record_move(0, movers, there);
    // Each piece is put back between and after its moves, so both recorded moves start from where
    // the piece stands.
    unit_info[static_cast<std::size_t>(p)].location = from + 1;
    replay_record_move(0, movers, back);
    unit_info[static_cast<std::size_t>(p)].location = from;
    recorded += 2;
  }
  // At least three pieces' pairs are needed for the check to have something to compare.
  ASSERT_GT(recorded, 4);
  const std::vector<PlainMove> moves = moves_in_stream(stream_bytes(), replay_header_end());
  // Rewinds to the first record and clears pending cleanup, then steps until replay_play_step
  // reports the end. The interval it fills is not used.
  auto watch = [](SamplingPlayer& w) {
    replay_position = replay_header_end();
    replay_cleanup_pending = 0;
    int interval = 0;
    while (replay_play_step(w, interval)) {
    }
  };
  // The same moves are watched twice; `plain`, built with 1, gives check_watch its reference.
  SamplingPlayer done, plain(1);
  watch(done);
  watch(plain);
  EXPECT_EQ(check_watch(done, plain, moves), "");
  // Never watched, so it sampled nothing.
  SamplingPlayer nothing;
  EXPECT_NE(check_watch(nothing, plain, moves), "") << "the check took a watch that draws nothing";
  // Flips the low 24 bits of the middle sample.
  done.middles[done.middles.size() / 2] ^= 0x00FFFFFFu;
  EXPECT_NE(check_watch(done, plain, moves), "") << "the check took a location drawn otherwise than the view";
}

// Die rolls, comments and reveals played record by record must leave the pieces' hidden states as
// plain_reveal_ends says.
TEST(EveryBenchmarkRefusesSpoiledWork, NoticesFastForward) {
  new_empty_game();
  current_board = Board{};
  map_cols = map_rows = 10;
  hex_count = 100;
  hex_piece_count.assign(100, 0);
  const int c = add_class();
  class_array[static_cast<std::size_t>(c)].symbol = 1;
  // Thirty pieces of one class on hexes 0 to 29 of a 10 x 10 board.
  for (int i = 0; i < 30; ++i) {
    const int p = add_unit();
    unit_info[static_cast<std::size_t>(p)].class_index = c;
    unit_info[static_cast<std::size_t>(p)].location = i;
  }
  replay_start_new();
  const int results[] = {2, 4};
  // Six rounds of a roll, a comment and a reveal make 18 records.
  for (int i = 0; i < 6; ++i) {
    replay_record_die_roll(2, 6, results);
    replay_record_comment(comment_text_kind, "over to you");
    for (int p = 0; p < 30; ++p)
      unit_info[static_cast<std::size_t>(p)].hidden = static_cast<std::uint8_t>((p + i) % 3);
    replay_record_range_reveal();
  }
  // Every piece is set to 3 before playback, so applying a reveal shows as a change.
  const std::vector<std::uint8_t> start(30, 3);
  for (int p = 0; p < 30; ++p) unit_info[static_cast<std::size_t>(p)].hidden = 3;
  replay_player w;
  w.show = false;
  // The kind is the byte after a record's start. Each play call returns where the next record
  // begins, and anything not a roll or comment is played as a reveal.
  for (int at = replay_header_end(); at < replay_stream_length();) {
    const int kind = replay_array[static_cast<std::size_t>(at) + 1];
    at = kind == replay_kind_die_roll  ? play_die_roll(w, at + 1)
         : kind == replay_kind_comment ? play_comment(w, at + 1)
                                       : play_auto_reveal(w, at + 1, 'R');
  }
  const std::vector<std::uint8_t> plain = plain_reveal_ends(start);
  // The first reveal alone, as a fast-forward that stops after it leaves them.
  std::vector<std::uint8_t> first(30);
  // Round 0's states, p % 3.
  for (int p = 0; p < 30; ++p) first[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p % 3);
  expect_refused<std::vector<std::uint8_t>>(
      hidden_states(30),
      {{"reveals never applied", [&](std::vector<std::uint8_t>& h) { h = start; }},
       {"the first reveal applied alone", [&](std::vector<std::uint8_t>& h) { h = first; }}},
      [&](const std::vector<std::uint8_t>& h) { return check_hidden_states(h, plain, "the pieces"); });
}

// A rectangle drag's second move must refresh the image, grid, preview and screens for its new
// end.
TEST(EveryBenchmarkRefusesSpoiledWork, SymbolEditorDragStep) {
  kvrsym::start_program();
  kvrsym::TForm1& f = *kvrsym::Form1;
  kvrsym::SymKind = 2;
  kvrsym::SymIndex = 1;
  // Three square images of 20, 40 and 60 pixels, all one colour, so only the drag changes them.
  for (int z = 0; z < 3; ++z) {
    kvrsym::SymImages[z].create(20 * (z + 1), 20 * (z + 1), 24);
    kvrsym::SymImages[z].fill(gdi::rgb(200, 210, 220));
  }
  kvrsym::ZoomLevel = 1;
  f.SetImgSize();
  f.SetDrawMode(3);
  const int cell = kvrsym::CellSize;
  // Pressing at cell 3, 3 and moving to 12, 12 makes `before`. The next move to 15, 14 is the step
  // under test, whose end the check is told.
  f.DrwGrdMouseDown(vcl::TMouseButton::mbLeft, 3 * cell, 3 * cell);
  f.DrwGrdMouseMove(12 * cell, 12 * cell);
  const DragStep before = drag_step_of(f);
  f.DrwGrdMouseMove(15 * cell, 14 * cell);
  const DragStep done = drag_step_of(f);
  auto check = [&f](const DragStep& d) { return check_rectangle_drag_step(d, f, 15, 14); };
  EXPECT_EQ(check(done), "");
  auto spoiled = [&](const char* what, const std::function<void(DragStep&)>& spoil) {
    // Every part is cloned so a spoil never reaches `done`.
    DragStep d{done.image.clone(), done.grid.clone(), done.preview.clone(), done.grid_screen.clone(),
               done.preview_screen.clone()};
    spoil(d);
    EXPECT_NE(check(d), "") << "the check took " << what;
  };
  // Each of these spoils puts back one part from the step before, as if that part had not been
  // redrawn.
  spoiled("a grid never refreshed", [&](DragStep& d) { d.grid = before.grid.clone(); });
  spoiled("a preview never refreshed", [&](DragStep& d) { d.preview = before.preview.clone(); });
  spoiled("a screen never painted", [&](DragStep& d) { d.grid_screen = before.grid_screen.clone(); });
  spoiled("a rectangle a column short", [&](DragStep& d) {
    // Column 15, rows 3 to 14, is painted back to the fill colour.
    for (int y = 3; y < 15; ++y) d.image.set_pixel(15, y, gdi::rgb(200, 210, 220));
  });
}

TEST(EveryBenchmarkRefusesSpoiledWork, KvrbaseMapsAndHandOver) {
  const std::string games = wfc::program_folder() + "games/";
  std::filesystem::create_directories(games);
  // The games folder goes in as the third field of the directories list; the other fields are
  // filled with short placeholders.
  std::FILE* list = std::fopen((wfc::program_folder() + "KVR_DIRS.LST").c_str(), "wb");
  ASSERT_TRUE(list);
  std::fputs(("p;s;" + games + ";pp;v;").c_str(), list);
  std::fclose(list);
  const std::string scan_path = games + "SCAN.BMP";
  // A 400 x 300 scan.
  ASSERT_TRUE(kvr_test::write_scanned_map(scan_path, 400, 300));
  {
    // The window lives only in this block and is deleted before the files it wrote are read.
    ASSERT_TRUE(kvrbase::create_main_window());
    wfc::testing::Form user(*kvrbase::main_window);
    wfc::testing::Script script;
    shell::testing::StartRecorder starts;
    starts.answer({true, 0});
    // Answers are queued in the order the clicks will ask for them: the scan file for cb_1, then
    // the set file and the success box for ok.
    script.answer_file(scan_path);
    user.click("cb_1");
    script.answer_file(games + "SMALL.SET");
    script.answer_box(wfc::id_ok, kvrbase::success_caption);
    user.click("ok");
    // Any answer left over means the run did not go as the script expected.
    ASSERT_TRUE(script.all_answers_used()) << script.unused_answers();
    kvrbase::delete_main_window();
  }
  gdi::Bitmap scan, z1, z2;
  ASSERT_TRUE(gdi::read_bmp_file(scan_path, scan));
  ASSERT_TRUE(gdi::read_bmp_file(games + "SMALL-Z1.BMP", z1));
  ASSERT_TRUE(gdi::read_bmp_file(games + "SMALL-Z2.BMP", z2));
  const std::string hand_over = wfc::program_folder() + "temp_sim.fil";
  // The zoom-3 map must match the scan at its own 400 x 300, zoom 1 and 2 at the sizes read back,
  // and the hand-over file must fit a 12 x 9 board (400 / 35 + 1, 300 / 35 + 1).
  auto maps = [&] {
    return first_of(
        first_of(check_map_of_scan(games + "SMALL-Z3.BMP", scan, 400, 300),
                 check_map_of_scan(games + "SMALL-Z1.BMP", scan, z1.width(), z1.height())),
        first_of(check_map_of_scan(games + "SMALL-Z2.BMP", scan, z2.width(), z2.height()),
                 check_hand_over(hand_over, games + "SMALL.SET", 400 / 35 + 1, 300 / 35 + 1, {})));
  };
  EXPECT_EQ(maps(), "");
  // A zoom-1 map a third wrong: its top rows painted over.
  gdi::Bitmap wrong = z1.clone();
  // Rows 0 up to a third of the height are painted black.
  for (int y = 0; y < wrong.height() / 3; ++y)
    for (int x = 0; x < wrong.width(); ++x) wrong.set_pixel(x, y, gdi::rgb(0, 0, 0));
  ASSERT_TRUE(gdi::write_bmp_file(games + "SMALL-Z1.BMP", wrong));
  EXPECT_NE(maps(), "") << "the check took a zoom-1 map a third wrong";
  // The true map is restored so the next spoil is judged alone.
  ASSERT_TRUE(gdi::write_bmp_file(games + "SMALL-Z1.BMP", z1));
  // A zoom-2 map stretched from the scan's pixels one to the right.
  gdi::Bitmap shifted = plain_stretch(scan, z2.width(), z2.height());
  for (int y = 0; y < shifted.height(); ++y)
    for (int x = 0; x + 1 < shifted.width(); ++x) shifted.set_value(x, y, shifted.value(x + 1, y));
  ASSERT_TRUE(gdi::write_bmp_file(games + "SMALL-Z2.BMP", shifted));
  EXPECT_NE(maps(), "") << "the check took a zoom-2 map stretched from the wrong pixels";
  ASSERT_TRUE(gdi::write_bmp_file(games + "SMALL-Z2.BMP", z2));
  // With both maps restored the checks pass again, so the refusal below comes only from the
  // missing hand-over file.
  EXPECT_EQ(maps(), "");
  std::filesystem::remove(hand_over);
  EXPECT_NE(maps(), "") << "the check took a run that wrote no hand-over file";
}

}  // namespace
}  // namespace kvr_bench
