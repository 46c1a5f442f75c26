#include "game/main/program_state.h"
#include "game/data/files/open_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>

#include "demo/demo_game.h"
#include "game/data/model/board.h"
#include "game/data/files/game_file.h"
#include "game/data/model/game_model.h"
#include "game/data/model/game_settings.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/info_page.h"
#include "game/data/model/program_services.h"
#include "game/data/model/random.h"
#include "game/data/files/program_lists.h"
#include "game/data/files/save_game.h"
#include "game/main/main_services.h"
#include "game/pieces/rules/flip_units.h"
#include "game/players/rules/player_table.h"
#include "game/pools/cards.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_card_actions.h"
#include "game/replay/record/replay_stream.h"
#include "game/view/location_names.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "fixtures/fixtures.h"
#include "tests/support/older_reader_walk.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvrgame;
namespace fs = std::filesystem;

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

// A demo game on disk, the program folder in a folder of its own, and the program's services as the main
// window gives them: the file-choice forms and the list window, driven by each test's script.
class OpenGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    program_ = std::make_unique<kvr_test::TempFolder>();
    wfc::set_program_folder(program_->path());
    // The demo without its deck and recorded turn: these tests open, save and copy it.
    ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path(), demo_, {.deck = false, .first_turn = false}));
    close_game_to_nothing();
    install_main_services();
  }
  void TearDown() override {
    install_services(nullptr);
    wfc::set_program_folder("");
    close_game_to_nothing();
  }

  // Opens `path` as recent game 0.
  bool open_recent(const std::string& path) {
    recent_games[0] = wfc::WFilePath(path);
    recent_game_to_open = 0;
    return open_game();
  }

  // Rewrites the demo game with a change made in memory.
  template <class Change>
  std::string rewrite_demo(const std::string& name, Change change) {
    EXPECT_TRUE(open_recent(demo_.game_path));
    change();
    game_file_path = wfc::WFilePath(dir_.path() + name);
    EXPECT_TRUE(write_game_file());
    return game_file_path.path();
  }

  // Plays the open demo on as its gamemaster: Blue's hand and a replay holding a record of every kind the
  // program records, two kind-14 records among them in the raw forms games saved before kept.
  static void record_every_kind() {
    logged_on_player = 0;
    ASSERT_EQ(deck_pools().size(), 1u);
    ASSERT_EQ(hand_pools().size(), 1u);
    const int deck = deck_pools()[0], hand = hand_pools()[0];
    const int card = cards_of_pool(hand).at(0);
    int p0 = -1;
    for (int p = 0; p < unit_count && p0 < 0; ++p)
      if (unit_info[p].location < hex_count && !(unit_info[p].flags & 8) && unit_info[p].value_types[0] != 10)
        p0 = p;
    ASSERT_GE(p0, 0);
    const int p1 = p0 + 1, loc = unit_info[p0].location, cls = unit_info[p0].class_index;
    const int pieces[] = {p0, -1}, others[] = {p1, -1}, path[] = {loc, loc + 1, 63000};
    const std::uint8_t before[4] = {0, 0, 0, 3}, after[4] = {0, 0, 0, 4}, owners[] = {2};
    const int rolls[] = {3, 5};
    auto raw_renumbering = [](int form, const std::vector<std::uint8_t>& behind) {
      const std::int32_t at = replay_append(4 + static_cast<int>(behind.size()), replay_kind_pool_deleted);
      replay_array[static_cast<std::size_t>(at)] = 1;
      replay_put_pair(at + 1, 2);
      replay_array[static_cast<std::size_t>(at) + 3] = static_cast<std::uint8_t>(form);
      std::copy(behind.begin(), behind.end(), replay_array.get() + at + 4);
    };
    replay_record_move(0, pieces, path);
    replay_record_combat(pieces, others);
    replay_record_multi_placed(loc, p0, {{2, cls}});
    replay_record_unit_placed(p0, cls, 0, 0, loc);
    replay_record_unit_placed(p1, cls, 0, 0, loc);
    replay_record_class_change(p0, cls, cls);
    replay_record_value_change('U', 0, before, 1, after, 1, p0);
    replay_record_die_roll(2, 6, rolls);
    replay_record_comment(comment_text_kind, "Hold the bridge.");
    replay_record_class_deleted(cls, 4);
    replay_record_move_reveal(replay_kind_move_reveal, 1, 1, owners, &p1);
    replay_record_hidden_change(0, p0, 0, 2);
    raw_renumbering(pool_deleted_named_raw_form, {'O', 'l', 'd', 0});
    raw_renumbering(pools_reordered_listed_raw_form, {0, 2, 0, 1, 0, 0});
    replay_record_pool_deleted(0, 3, "Reserve");
    replay_record_pools_reordered(0, 1, {2, 1});
    replay_record_deck_shuffled(deck);
    replay_record_hand_added(hand, 1);
    replay_record_card_flipped(card, 1, 0);
    replay_record_stack_order(p0, p1);
    replay_record_los_reveal();
    replay_record_game_saved();
    replay_record_unit_removed(p0, loc, 0, 0);
    replay_record_range_reveal();
  }

  kvr_test::TempFolder dir_;
  std::unique_ptr<kvr_test::TempFolder> program_;
  kvr_demo::DemoFiles demo_;
};

// The whole demo, as the build writes it.
TEST_F(OpenGameTest, TheDemoOpensWithItsBoardPagesAndPlayers) {
  kvr_demo::DemoFiles whole;
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "whole/", whole));
  close_game_to_nothing();
  wfc::testing::Script s;
  ASSERT_TRUE(open_recent(whole.game_path));
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(map_cols, 30);
  EXPECT_EQ(map_rows, 20);
  EXPECT_EQ(terrain_sym_count, 5);
  // 29 pieces and the deck's four cards.
  EXPECT_EQ(unit_count, 33);
  EXPECT_STREQ(player_array[1].name, "Blue");
  EXPECT_STREQ(player_array[1].password, kvr_demo::blue_password);
  EXPECT_EQ(player_array[0].flags & 8, 8);
  EXPECT_EQ(ip_array[0].kind, 'T');
  EXPECT_EQ(ip_array[0].name, "Demo Rules");
  EXPECT_EQ(game_changed, 0);
  // 24 pieces stand on the board, two of them sharing a town with another piece, with the one Blue's turn
  // brought out of his pool and the card lying face down.
  int on_board = 0;
  for (auto n : hex_piece_count) on_board += n;
  EXPECT_EQ(on_board, 26);
  EXPECT_EQ(recent_games[0].path(), whole.game_path);
  EXPECT_EQ(use_terrain_elevations, 1);
  EXPECT_EQ(use_elevations, 1);
  // Each side's gun out of sight and its infantry under the hidden symbol.
  int hidden = 0;
  for (int p = 0; p < unit_count; ++p)
    hidden += unit_info[static_cast<std::size_t>(p)].value_types[0] != card_value_type &&
              unit_info[static_cast<std::size_t>(p)].hidden == 2;
  EXPECT_EQ(hidden, 4);
  EXPECT_EQ(flip_definition_count(), 2);
  // The deck holds two cards and Blue's hand one; the fourth lies on the board.
  ASSERT_EQ(deck_pools().size(), 1u);
  ASSERT_EQ(hand_pools().size(), 1u);
  EXPECT_EQ(cards_of_pool(deck_pools()[0]).size(), 2u);
  EXPECT_EQ(cards_of_pool(hand_pools()[0]).size(), 1u);
  EXPECT_EQ(card_symbol_count(0), 5);
  // Map sheets name the locations; Blue's turn is in the replay.
  EXPECT_EQ(hex_location_text(8 * map_cols + 2), "A 0309");
  EXPECT_EQ(hex_location_text(8 * map_cols + 17), "B 0209");
  EXPECT_EQ(replay_action_openers().size(), 4u);
}

// A received file is taken as whole only if it is. The demo as the build writes it, and the demo played on:
// Blue's hand and a replay holding a record of every kind the program records (two kind-14 records among
// them in the raw forms games saved before kept), saved on its board. Each is cut at every length, every
// action marker is damaged, a byte is put in at every place of the played replay, and bytes are cut out of
// every replay record and its start position, the REPLAY section's length left as it was. Each is read in
// this one process. A cut file, wherever it was cut (at a section's end too), is refused naming the part it
// ends in, or opens only after a box naming the part and what it lost (No leaves no game); a pool's, deck's
// or hand's owner is never widened unless that box said so. A damaged replay keeps the actions before the
// damage, with their makers, and says which action went and how many with it; "Replay Makers Unknown" is
// never told for a replay that lost an action. Opened from disk through the open command, the file is the
// same after the open, whatever was answered.
TEST_F(OpenGameTest, AReceivedFileIsTakenWholeOnlyIfItIs) {
  kvr_demo::DemoFiles whole;
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "recv/", whole));
  const std::vector<std::uint8_t> demo = file_bytes(whole.game_path);
  close_game_to_nothing();
  ASSERT_TRUE(open_recent(whole.game_path));
  // Written again the demo keeps its layout: its sections end where these do.
  std::vector<std::size_t> demo_ends;
  ASSERT_EQ(encode_game_file(&demo_ends).size(), demo.size());
  record_every_kind();
  if (HasFatalFailure()) return;
  const int hand = hand_pools()[0];
  std::vector<std::size_t> ends;
  const std::vector<std::uint8_t> bytes = encode_game_file(&ends);
  // The 28 sections of the format, the makers, the sizes of the replay's actions, and the board size this
  // game was saved on.
  ASSERT_EQ(ends.size(), 31u);
  const std::size_t stream_at = ends[6] + 4;  // behind the REPLAY section's length

  // Read whole: the raw forms are today's, which a reader of the first forms passes over. The reads below
  // go without the main window's services (no progress window each time), as the open command is tried last.
  install_services(nullptr);
  auto decode = [&](const std::vector<std::uint8_t>& file) {
    wfc::ByteReader in(file);
    return decode_game_file(in);
  };
  {
    wfc::testing::Script s;
    ASSERT_TRUE(decode(bytes));
    EXPECT_TRUE(s.boxes().empty());
  }
  const std::vector<int> openers = replay_action_openers();
  ASSERT_GE(openers.size(), 24u);
  const std::string recorded = " of the " + std::to_string(openers.size()) + " recorded";
  std::vector<replay_standing> makers;
  for (int o : openers) {
    makers.push_back(replay_action_maker(o).standing);
    replay_pool_renumbering r;
    if (replay_pool_renumbering_at(o, r)) {
      EXPECT_TRUE(r.form == pool_deleted_named_form || r.form == pools_reordered_listed_form) << r.form;
      EXPECT_TRUE(r.name == "Old" || r.name == "Reserve" || !r.moved_from.empty());
    }
  }
  const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + replay_stream_length() + 1);
  const kvr_test::OlderReaderWalk older = kvr_test::walk_as_an_older_reader(stream);
  EXPECT_EQ(older.misreads, std::vector<int>{});
  EXPECT_EQ(older.end, replay_stream_length());
  std::vector<std::uint8_t> pool_owners;
  for (int p = 0; p < pool_end_index(); ++p)
    pool_owners.push_back(pool_array[static_cast<std::size_t>(p)].owner);
  ASSERT_NE(pool_owners.at(static_cast<std::size_t>(hand)), owner_all_players);

  // Owners are as saved, or open to all when the box said so; the game is whole otherwise.
  auto owners_kept = [&](bool told) {
    for (int p = 0; p < pool_end_index(); ++p) {
      const std::uint8_t owner = pool_array[static_cast<std::size_t>(p)].owner;
      if (owner != pool_owners[static_cast<std::size_t>(p)] && !(told && owner == owner_all_players))
        return false;
    }
    return true;
  };

  // Every cut, at every length. The name of the part each section is, as the boxes give it; behind the
  // makers, the tag that opens it.
  const char* parts[] = {"MAP NAME",
                         "GAME TURN",
                         "CLASSES",
                         "CLASS VALS",
                         "PIECES",
                         "PIECE VALS",
                         "PLAYER DEFS",
                         "REPLAY",
                         "POOLS",
                         "STACKS",
                         "FAST ZOOM",
                         "FACING DATA",
                         "SOUND SETTING",
                         "FLIP DEFS",
                         "STATUS DOTS",
                         "DIE SIDES",
                         "TURN NAMES",
                         "LOS VALS",
                         "elevation and mouse options",
                         "CARD VALS",
                         "POOL PLAYER DEFS",
                         "LOS When Moving Flag",
                         "Combat reveal option flag",
                         "Infopage name",
                         "Info Box Sizes",
                         "Alliance Array",
                         "Draw Options",
                         "STATUS DOTS",
                         "REPLAY MAKERS"};
  auto every_cut = [&](const std::vector<std::uint8_t>& file_whole, const std::vector<std::size_t>& at,
                       const std::vector<int>& actions) {
    auto part = [&](std::size_t k) {
      return k < std::size(parts) ? std::string(parts[k])
                                  : std::string(file_whole.begin() + static_cast<long>(at[k - 1]),
                                                file_whole.begin() + static_cast<long>(at[k - 1] + 5));
    };
    for (std::size_t n = 1; n < file_whole.size(); ++n) {
      SCOPED_TRACE(n);
      const std::vector<std::uint8_t> file(file_whole.begin(), file_whole.begin() + static_cast<long>(n));
      // The part the cut fell in, or the one it fell before.
      std::size_t k = 0;
      while (at[k] <= n) ++k;
      const std::size_t start = k == 0 ? 0 : at[k - 1];
      const bool inside = n > start;
      wfc::testing::Script s;
      if (k < 17) {
        for (int i = 0; i < 2; ++i) s.answer_box(wfc::id_ok);
        EXPECT_FALSE(decode(file));
        ASSERT_FALSE(s.boxes().empty());
        const std::string& text = s.boxes().back().text;
        EXPECT_EQ(text.rfind("Error Code: " + part(k) + "\n\r", 0), 0u) << text;
        EXPECT_NE(text.find("cut short"), std::string::npos) << text;
        EXPECT_EQ(unit_count, 0);
        continue;
      }
      const bool yes = n % 5 != 0;
      s.answer_box(yes ? wfc::id_yes : wfc::id_no, "Game File Cut Short");
      EXPECT_EQ(decode(file), yes);
      EXPECT_TRUE(s.all_answers_used());
      ASSERT_EQ(s.boxes().size(), 1u);
      const std::string& text = s.boxes()[0].text;
      // Behind the makers a cut at a part's end, or inside its tag, names the part it follows.
      const bool behind = k > 28 && (n - start < 5);
      const std::string where = behind   ? "behind its part \"" + part(k - 1) + "\""
                                : inside ? "inside its part \"" + part(k) + "\""
                                         : "before its part \"" + part(k) + "\"";
      EXPECT_NE(text.find("cut short " + where), std::string::npos) << text;
      if (!yes) {
        EXPECT_EQ(unit_count, 0);
        continue;
      }
      EXPECT_TRUE(owners_kept(text.find("open to all players") != std::string::npos));
      EXPECT_EQ(text.find("open to all players") != std::string::npos, k <= 20);
      // The makers are read whole up to the section's closing byte.
      const bool makers_known = n >= at[28] - 1;
      EXPECT_EQ(text.find("who made each replay action is unknown") != std::string::npos, !makers_known);
      EXPECT_EQ(replay_action_maker(actions.back()).standing == replay_standing::unknown, !makers_known);
      EXPECT_EQ(replay_action_openers(), actions);
      // What the cut took is kept with the game, to be told to whoever opens it later.
      EXPECT_EQ(taken_from_cut_file.part, makers_known ? 0 : static_cast<int>(k) + 1);
      EXPECT_EQ(text.find("Everyone who opens the game later") != std::string::npos, !makers_known);
    }
  };
  {
    SCOPED_TRACE("the demo");
    ASSERT_TRUE(decode(demo));
    const std::vector<int> demo_actions = replay_action_openers();
    ASSERT_EQ(demo_actions.size(), 4u);
    every_cut(demo, demo_ends, demo_actions);
  }
  {
    SCOPED_TRACE("the demo played on");
    every_cut(bytes, ends, openers);
  }

  // The byte that opens each action damaged: the actions before it are kept with their makers, and the box
  // names it and counts what went with it.
  auto expect_named = [&](const wfc::testing::Script& s, std::size_t damaged, const std::string& what) {
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_EQ(s.boxes()[0].caption, "Replay Damaged");
    const std::vector<int> kept = replay_action_openers();
    ASSERT_EQ(kept.size(), damaged) << text;
    EXPECT_EQ(replay_stream_length(), openers[damaged]) << text;
    EXPECT_TRUE(std::equal(replay_array.get(), replay_array.get() + openers[damaged], stream.begin()));
    EXPECT_NE(text.find(what + std::to_string(damaged + 1) + recorded), std::string::npos) << text;
    const std::size_t behind = openers.size() - damaged - 1;
    EXPECT_NE(text.find(behind == 0 ? std::string("It was the last one")
                                    : "the " + std::to_string(behind) +
                                          (behind == 1 ? " action after" : " actions after")),
              std::string::npos)
        << text;
    for (std::size_t k = 0; k < damaged; ++k) EXPECT_EQ(replay_action_maker(kept[k]).standing, makers[k]);
    EXPECT_TRUE(owners_kept(false));
  };
  for (std::size_t i = 0; i < openers.size(); ++i) {
    for (std::uint8_t to : {std::uint8_t{253 ^ 0xFF}, std::uint8_t{0}, std::uint8_t{254}}) {
      SCOPED_TRACE(i);
      SCOPED_TRACE(int{to});
      std::vector<std::uint8_t> file = bytes;
      file[stream_at + static_cast<std::size_t>(openers[i])] = to;
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Replay Damaged");
      ASSERT_TRUE(decode(file));
      expect_named(s, i, "the byte that opens action ");
    }
  }

  // A byte put in at every place of the replay: the start position, when it went there; else the action it
  // went into (or the one it follows, which cannot be told apart from it), with those after it; behind the
  // last action, only the byte.
  const int length = replay_stream_length();
  for (int at = 0; at <= length; ++at) {
    for (std::uint8_t put : {std::uint8_t{0}, std::uint8_t{253}, std::uint8_t{254}}) {
      SCOPED_TRACE(at);
      SCOPED_TRACE(int{put});
      std::vector<std::uint8_t> file = bytes;
      file.insert(file.begin() + static_cast<long>(stream_at) + at, put);
      wfc::testing::Script s;
      s.answer_box(wfc::id_ok, "Replay Damaged");
      ASSERT_TRUE(decode(file));
      ASSERT_EQ(s.boxes().size(), 1u);
      const std::string& text = s.boxes()[0].text;
      EXPECT_TRUE(owners_kept(false));
      if (text.find("start position") != std::string::npos) {
        EXPECT_LE(at, openers[0]);
        EXPECT_TRUE(replay_action_openers().empty());
        continue;
      }
      if (text.find("behind its last action") != std::string::npos) {
        EXPECT_GE(at, openers.back());
        EXPECT_NE(text.find("1 byte was put into the replay"), std::string::npos) << text;
        EXPECT_EQ(replay_action_openers(), openers);
        continue;
      }
      const std::size_t damaged = replay_action_openers().size();
      ASSERT_LT(damaged, openers.size()) << text;
      const int end = damaged + 1 < openers.size() ? openers[damaged + 1] : length;
      EXPECT_LE(openers[damaged], at) << text;
      EXPECT_LE(at, end) << text;
      expect_named(s, damaged, "action ");
      EXPECT_NE(text.find("where 1 byte was put into the replay"), std::string::npos) << text;
    }
  }

  // Bytes cut out of a replay record: the actions before the damaged one are kept with their makers, and
  // the box names it and counts what went with it.
  struct Cut {
    std::size_t at, size;
  };
  std::vector<Cut> cuts;
  for (std::size_t i = 0; i < openers.size(); ++i) {
    const std::size_t begin = static_cast<std::size_t>(openers[i]);
    const std::size_t end = i + 1 < openers.size() ? static_cast<std::size_t>(openers[i + 1])
                                                   : static_cast<std::size_t>(replay_stream_length());
    for (std::size_t at : {begin, begin + 1, begin + 2, (begin + end) / 2, end - 1})
      for (std::size_t size : {std::size_t{1}, std::size_t{3}})
        if (at + size <= end) cuts.push_back({at, size});
  }
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.at);
    SCOPED_TRACE(c.size);
    std::vector<std::uint8_t> file = bytes;
    file.erase(file.begin() + static_cast<long>(stream_at + c.at),
               file.begin() + static_cast<long>(stream_at + c.at + c.size));
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Replay Damaged");
    ASSERT_TRUE(decode(file));
    ASSERT_EQ(s.boxes().size(), 1u);
    const std::string& text = s.boxes()[0].text;
    EXPECT_TRUE(owners_kept(false));
    const std::size_t damaged = replay_action_openers().size();
    ASSERT_LT(damaged, openers.size()) << text;
    EXPECT_LE(static_cast<int>(openers[damaged]), static_cast<int>(c.at)) << text;
    expect_named(s, damaged, "action ");
    EXPECT_NE(text.find(std::to_string(c.size) + (c.size == 1 ? " byte is" : " bytes are") +
                        " missing from the replay"),
              std::string::npos)
        << text;
  }
  {
    // A byte cut out of the start position: nothing of the history can be placed.
    std::vector<std::uint8_t> file = bytes;
    file.erase(file.begin() + static_cast<long>(stream_at + 7));
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Replay Damaged");
    ASSERT_TRUE(decode(file));
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_NE(s.boxes()[0].text.find("start position"), std::string::npos) << s.boxes()[0].text;
    EXPECT_NE(s.boxes()[0].text.find("All " + std::to_string(openers.size()) + " actions"), std::string::npos)
        << s.boxes()[0].text;
    EXPECT_TRUE(replay_action_openers().empty());
    EXPECT_TRUE(owners_kept(false));
  }

  // From disk, by the open command: a file cut in the pool owners, refused and then taken; the demo cut
  // behind its status dots; one whose replay lost a byte, one with a damaged action marker and one with a
  // byte put into an action: none is written by the open.
  struct Open {
    const char* what;
    const std::vector<std::uint8_t>& from;
    std::size_t erase_at, erase_size;  // the bytes taken out; to the end when erase_size is 0
    std::size_t change_at;             // a byte changed (to 0), or put in when `put`; 0 for none
    bool put;
    int answer;
    const char* box;
    bool opens;
  };
  install_main_services();
  const std::size_t roll = stream_at + static_cast<std::size_t>(openers[7]);
  const Open opens[] = {
      {"cut in the pool owners, No", bytes, ends[19] + 1, 0, 0, false, wfc::id_no, "Game File Cut Short",
       false},
      {"cut in the pool owners, Yes", bytes, ends[19] + 1, 0, 0, false, wfc::id_yes, "Game File Cut Short",
       true},
      {"the demo cut behind its status dots", demo, demo_ends[27], 0, 0, false, wfc::id_yes,
       "Game File Cut Short", true},
      {"a byte out of the replay's roll", bytes, roll + 3, 1, 0, false, wfc::id_ok, "Replay Damaged", true},
      {"the roll's marker damaged", bytes, 0, 0, roll, false, wfc::id_ok, "Replay Damaged", true},
      {"a byte put into the roll", bytes, 0, 0, roll + 3, true, wfc::id_ok, "Replay Damaged", true},
  };
  for (const Open& o : opens) {
    SCOPED_TRACE(o.what);
    std::vector<std::uint8_t> file = o.from;
    if (o.erase_at)
      file.erase(file.begin() + static_cast<long>(o.erase_at),
                 o.erase_size ? file.begin() + static_cast<long>(o.erase_at + o.erase_size) : file.end());
    if (o.change_at && o.put) file.insert(file.begin() + static_cast<long>(o.change_at), 0);
    if (o.change_at && !o.put) file[o.change_at] = 0;
    const std::string path = whole.folder + "RECEIVED.OPS";
    close_game_to_nothing();
    ASSERT_TRUE(wfc::write_file_safely(path, file));
    wfc::testing::Script s;
    s.answer_box(o.answer, o.box);
    EXPECT_EQ(open_recent(path), o.opens);
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(file_bytes(path), file);
    EXPECT_EQ(game_changed, 0);
    if (o.opens && o.answer == wfc::id_yes && o.erase_at == ends[19] + 1) {
      EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].owner, owner_all_players);
    }
  }
}

// A damaged replay keeps only whole actions. The demo played on, read once and written again (as this
// program writes it), is damaged one place at a time: each action's entry in the record of who made it (the
// replay untouched: only the makers are unknown), the start position's count (nothing can be placed, with
// the makers or without them), a byte lost at every place of every action, and a byte changed in place at
// every place of every action; the last two again in a file whose record of the actions' sizes is lost.
// Read, the actions kept are the first ones written, each byte for byte (the one holding a byte changed in
// place, when nothing tells it from the one written, may hold that byte), as many as the box says; without
// the sizes, a byte lost behind a name may be told only as missing from the actions found. The game then
// saved reads back as it was read, with no box.
TEST_F(OpenGameTest, ADamagedReplayKeepsOnlyWholeActionsAndItsSaveReadsBackAsRead) {
  kvr_demo::DemoFiles whole;
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "recv/", whole));
  close_game_to_nothing();
  ASSERT_TRUE(open_recent(whole.game_path));
  record_every_kind();
  if (HasFatalFailure()) return;
  install_services(nullptr);
  auto decode = [](const std::vector<std::uint8_t>& file) {
    wfc::ByteReader in(file);
    return decode_game_file(in);
  };
  {
    wfc::testing::Script s;
    ASSERT_TRUE(decode(encode_game_file()));
    EXPECT_TRUE(s.boxes().empty());
  }
  std::vector<std::size_t> ends;
  const std::vector<std::uint8_t> bytes = encode_game_file(&ends);
  ASSERT_EQ(ends.size(), 31u);
  const std::size_t stream_at = ends[6] + 4;   // behind the REPLAY section's length
  const std::size_t makers_at = ends[27] + 4;  // behind the makers' count
  const std::size_t sizes_at = ends[28], sizes_end = ends[29];
  {
    wfc::testing::Script s;
    ASSERT_TRUE(decode(bytes));
    EXPECT_TRUE(s.boxes().empty());
  }
  const std::vector<int> openers = replay_action_openers();
  ASSERT_GE(openers.size(), 28u);
  const int length = replay_stream_length();
  const std::vector<std::uint8_t> stream(replay_array.get(), replay_array.get() + length);
  ASSERT_TRUE(std::equal(stream.begin(), stream.end(), bytes.begin() + static_cast<long>(stream_at)));
  std::vector<replay_standing> makers;
  for (int o : openers) makers.push_back(replay_action_maker(o).standing);
  auto end_of = [&](std::size_t i) { return i + 1 < openers.size() ? openers[i + 1] : length; };

  // The actions a box says were kept.
  const std::regex kept_told("(?:The|all) (\\d+) actions? (?:before it |found in it )?(?:is|are) kept");
  auto told_kept = [&](const std::string& text) {
    std::smatch m;
    if (std::regex_search(text, m, kept_told)) return std::stoi(m[1]);
    return text.find("No action before it is kept") != std::string::npos ||
                   text.find("start position of the replay is damaged") != std::string::npos
               ? 0
               : -1;
  };
  // Reads `file`, whose byte at `changed` (a place in the stream, -1 for none) was changed in place.
  std::string caption;
  auto expect_whole = [&](const std::vector<std::uint8_t>& file, int changed, bool sizes_known) {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok);
    caption.clear();
    ASSERT_TRUE(decode(file));
    ASSERT_LE(s.boxes().size(), 1u);
    caption = s.boxes().empty() ? "" : s.boxes()[0].caption;
    const std::string text = s.boxes().empty() ? "" : s.boxes()[0].text;
    const std::vector<int> kept = replay_action_openers();
    const int kept_length = replay_stream_length();
    ASSERT_LE(kept.size(), openers.size()) << text;
    if (caption == "Replay Damaged") {
      EXPECT_EQ(told_kept(text), static_cast<int>(kept.size())) << text;
    } else {
      EXPECT_TRUE(caption.empty() || caption == "Replay Makers Unknown") << caption;
      EXPECT_EQ(kept.size(), openers.size()) << text;
    }
    // Without the sizes nothing tells which action took in a byte lost behind a name: the box says so.
    const bool unknown_which = text.find("cannot be told") != std::string::npos;
    EXPECT_TRUE(!unknown_which || (!sizes_known && changed < 0)) << text;
    if (!unknown_which) {
      ASSERT_TRUE(kept.empty() || kept[0] == openers[0]) << text;
      for (std::size_t k = 0; k < kept.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<std::uint8_t> written(stream.begin() + openers[k], stream.begin() + end_of(k));
        if (changed >= openers[k] && changed < end_of(k))
          written[static_cast<std::size_t>(changed - openers[k])] =
              file[stream_at + static_cast<std::size_t>(changed)];
        const int end = k + 1 < kept.size() ? kept[k + 1] : kept_length;
        EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get() + kept[k], replay_array.get() + end), written)
            << text;
      }
      if (text.find("with who made each") != std::string::npos) {
        for (std::size_t k = 0; k < kept.size(); ++k)
          EXPECT_EQ(replay_action_maker(kept[k]).standing, makers[k]);
      }
    }
    // Saved, it reads back as it was read.
    const std::vector<std::uint8_t> read(replay_array.get(), replay_array.get() + kept_length);
    const std::vector<std::uint8_t> saved = encode_game_file();
    wfc::testing::Script again;
    ASSERT_TRUE(decode(saved));
    EXPECT_TRUE(again.boxes().empty()) << again.boxes()[0].text;
    EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_stream_length()),
              read);
  };

  for (std::size_t i = 0; i < openers.size(); ++i) {
    SCOPED_TRACE("the maker of action " + std::to_string(i + 1));
    std::vector<std::uint8_t> file = bytes;
    file[makers_at + 3 * i] = 251;
    expect_whole(file, -1, true);
    EXPECT_EQ(caption, "Replay Makers Unknown");
  }
  // The start position's count too large for the stream, the REPLAY section's length holding: nothing of
  // the history can be placed, with the makers or without them (a file cut before them, taken).
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "without the makers" : "with the makers");
    std::vector<std::uint8_t> file = bytes;
    file[stream_at] = 252;
    if (cut) file.resize(ends[27]);
    wfc::testing::Script s;
    if (cut) s.answer_box(wfc::id_yes, "Game File Cut Short");
    s.answer_box(wfc::id_ok, "Replay Damaged");
    ASSERT_TRUE(decode(file));
    EXPECT_TRUE(s.all_answers_used());
    ASSERT_FALSE(s.boxes().empty());
    EXPECT_NE(s.boxes().back().text.find("start position of the replay is damaged"), std::string::npos);
    EXPECT_TRUE(replay_action_openers().empty());
    const std::vector<std::uint8_t> read(replay_array.get(), replay_array.get() + replay_stream_length());
    // The cut took only the makers, and no action of an unknown maker is left to tell of it.
    wfc::testing::Script again;
    ASSERT_TRUE(decode(encode_game_file()));
    EXPECT_TRUE(again.boxes().empty());
    EXPECT_EQ(std::vector<std::uint8_t>(replay_array.get(), replay_array.get() + replay_stream_length()),
              read);
  }
  for (const bool sizes_known : {true, false}) {
    SCOPED_TRACE(sizes_known ? "with the sizes" : "without the sizes");
    std::vector<std::uint8_t> file = bytes;
    if (!sizes_known)
      file.erase(file.begin() + static_cast<long>(sizes_at), file.begin() + static_cast<long>(sizes_end));
    for (int at = openers[0]; at < length; ++at) {
      SCOPED_TRACE(at);
      std::vector<std::uint8_t> lost = file;
      lost.erase(lost.begin() + static_cast<long>(stream_at) + at);
      expect_whole(lost, -1, sizes_known);
      for (const std::uint8_t to : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{253}}) {
        if (file[stream_at + static_cast<std::size_t>(at)] == to || (!sizes_known && to != 253)) continue;
        SCOPED_TRACE(int{to});
        std::vector<std::uint8_t> changed = file;
        changed[stream_at + static_cast<std::size_t>(at)] = to;
        expect_whole(changed, at, sizes_known);
      }
    }
  }
}

// A game taken from a file cut short keeps what the cut took: saved and sent on, it tells whoever opens it
// (the sender finds his hand open to all, and who made the earlier actions unknown), save after save, until
// the gamemaster, logged on with the password he had when he opened it, saves it. A gamemaster without a
// password does not end it; a game without a gamemaster says it tells every time. A cut that took only the
// makers is told until no action of an unknown maker is left in the replay.
TEST_F(OpenGameTest, ATakenCutFileIsToldToItsNextOpener) {
  kvr_demo::DemoFiles whole;
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "sent/", whole));
  const std::vector<std::uint8_t> demo = file_bytes(whole.game_path);
  close_game_to_nothing();
  ASSERT_TRUE(open_recent(whole.game_path));
  std::vector<std::size_t> ends;
  ASSERT_EQ(encode_game_file(&ends).size(), demo.size());
  ASSERT_EQ(hand_pools().size(), 1u);
  const int hand = hand_pools()[0];
  ASSERT_EQ(pool_array[static_cast<std::size_t>(hand)].owner, 1);  // Blue's
  constexpr int gamemaster = 0, blue = 1, red = 2;
  const std::string received = whole.folder + "RECEIVED.OPS";

  // Red takes the game cut inside its pool owners, plays and saves it.
  close_game_to_nothing();
  ASSERT_TRUE(wfc::write_file_safely(
      received, std::vector<std::uint8_t>(demo.begin(), demo.begin() + static_cast<long>(ends[19] + 1))));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    ASSERT_TRUE(open_recent(received));
    EXPECT_TRUE(s.all_answers_used());
  }
  EXPECT_EQ(taken_from_cut_file.part, 21);
  EXPECT_TRUE(taken_from_cut_file.inside);
  EXPECT_EQ(cut_place(taken_from_cut_file), "inside its part \"POOL PLAYER DEFS\"");
  logged_on_player = red;
  ASSERT_TRUE(write_game_file());

  // Whoever opens it is told, and Blue's hand is still open to all; a player's save keeps it told.
  const auto open_told = [&](const std::string& why) {
    SCOPED_TRACE(why);
    close_game_to_nothing();
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Game Taken From a Cut File");
    const bool opened = open_recent(received);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_EQ(s.boxes().size(), 1u);
    return s.boxes().empty() ? std::string() : s.boxes()[0].text;
  };
  for (int saver : {blue, red}) {
    const std::string text = open_told(saver == blue ? "saved by Red, who took it" : "saved by Blue");
    for (const char* told :
         {"cut short inside its part \"POOL PLAYER DEFS\"",
          "every force pool, card deck and hand it held was opened to all players", "its alliances were lost",
          "who made the replay actions recorded before it was taken is unknown",
          "until its gamemaster has set its pools, decks and hands again and saves the game, logged on with "
          "the password he had when he opened it."})
      EXPECT_NE(text.find(told), std::string::npos) << told << "\n" << text;
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].owner, owner_all_players);
    EXPECT_EQ(replay_action_maker(replay_action_openers().at(0)).standing, replay_standing::unknown);
    EXPECT_EQ(game_changed, 0);
    logged_on_player = saver;
    ASSERT_TRUE(write_game_file());
  }

  // A gamemaster without the password he had when he opened the game proves nothing: still told.
  open_told("saved by a gamemaster who gave up his password");
  player_array[gamemaster].password[0] = 0;
  logged_on_player = gamemaster;
  EXPECT_FALSE(save_vouches_for_cut_file());
  ASSERT_TRUE(write_game_file());
  // A game without a gamemaster tells it every time.
  open_told("saved without a gamemaster");
  player_array[gamemaster].flags = 0;
  logged_on_player = red;
  ASSERT_TRUE(write_game_file());
  const std::string without = open_told("a game without a gamemaster");
  EXPECT_NE(without.find("this game has no gamemaster, so it is told every time."), std::string::npos)
      << without;

  // The gamemaster's save, logged on with the password he had when he opened the game, ends it.
  close_game_to_nothing();
  ASSERT_TRUE(wfc::write_file_safely(
      received, std::vector<std::uint8_t>(demo.begin(), demo.begin() + static_cast<long>(ends[19] + 1))));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    ASSERT_TRUE(open_recent(received));
  }
  logged_on_player = blue;
  ASSERT_TRUE(write_game_file());
  open_told("saved by Blue");
  logged_on_player = gamemaster;
  EXPECT_TRUE(save_vouches_for_cut_file());
  {
    // His save that fails writes nothing: the record stays for the next save.
    const wfc::WFilePath kept_path = game_file_path;
    game_file_path = wfc::WFilePath(whole.folder + "missing folder/RECEIVED.OPS");
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Game File Error");
    EXPECT_FALSE(write_game_file());
    EXPECT_TRUE(s.all_answers_used());
    game_file_path = kept_path;
    EXPECT_EQ(taken_from_cut_file.part, 21);
  }
  ASSERT_TRUE(write_game_file());
  EXPECT_EQ(taken_from_cut_file.part, 0);
  close_game_to_nothing();
  {
    wfc::testing::Script s;
    ASSERT_TRUE(open_recent(received));
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_EQ(taken_from_cut_file.part, 0);
  }

  // The demo cut behind its status dots: only the makers went. Told while the replay holds actions of an
  // unknown maker; once the replay starts again, nothing is left to tell.
  close_game_to_nothing();
  ASSERT_TRUE(wfc::write_file_safely(
      received, std::vector<std::uint8_t>(demo.begin(), demo.begin() + static_cast<long>(ends[27]))));
  {
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    ASSERT_TRUE(open_recent(received));
    EXPECT_NE(s.boxes().at(0).text.find("cut short before its part \"REPLAY MAKERS\""), std::string::npos)
        << s.boxes()[0].text;
  }
  EXPECT_EQ(taken_from_cut_file.part, 29);
  logged_on_player = red;
  ASSERT_TRUE(write_game_file());
  const std::string makers_only = open_told("cut behind its status dots");
  EXPECT_NE(makers_only.find("cut short before its part \"REPLAY MAKERS\""), std::string::npos)
      << makers_only;
  EXPECT_NE(makers_only.find("who made the replay actions recorded before it was taken is unknown"),
            std::string::npos)
      << makers_only;
  EXPECT_EQ(makers_only.find("open to all"), std::string::npos) << makers_only;
  ASSERT_TRUE(replay_start_new());
  logged_on_player = red;
  ASSERT_TRUE(write_game_file());
  close_game_to_nothing();
  {
    wfc::testing::Script s;
    ASSERT_TRUE(open_recent(received));
    EXPECT_TRUE(s.boxes().empty());
    EXPECT_EQ(taken_from_cut_file.part, 0);
  }
}

TEST_F(OpenGameTest, ABoardMovedIntoTheGamesFolderOpensWithoutAQuestion) {
  std::string game = rewrite_demo("MOVED.OPS", [] { map_file_path = wfc::WFilePath("C:\\Games\\Old\\demo.map"); });
  close_game_to_nothing();
  wfc::testing::Script s;
  ASSERT_TRUE(open_recent(game));
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_TRUE(s.file_dialogs().empty());
  EXPECT_EQ(map_cols, 30);
}

// The board picked for a game whose board is gone goes into the game with its next save: the open writes
// nothing over the file (it may be one received from another player), and the game counts as changed.
TEST_F(OpenGameTest, AMissingBoardIsAskedForAndItsLinkSavedWithTheGame) {
  std::string game = rewrite_demo("LOST.OPS", [] { map_file_path = wfc::WFilePath("/nowhere/GONE.MAP"); });
  close_game_to_nothing();
  fs::remove(program_->path() + "LASTGAME.LST");
  const std::vector<std::uint8_t> received = file_bytes(game);
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Could Not Find Map File");
  s.answer_file(demo_.board_path);
  s.answer_box(wfc::id_ok, "Updating New Links",
               "The game file will be saved with the correct links when you save the game.");
  ASSERT_TRUE(open_recent(game));
  EXPECT_TRUE(s.all_answers_used());
  ASSERT_EQ(s.file_dialogs().size(), 1u);
  EXPECT_EQ(file_bytes(game), received);
  EXPECT_EQ(game_changed, 1);
  // The recent list names the game first.
  auto list = file_bytes(program_->path() + "LASTGAME.LST");
  std::string first(list.begin(), std::find(list.begin(), list.end(), 0));
  EXPECT_EQ(first, game);
  ASSERT_TRUE(write_game_file());
  EXPECT_EQ(linked_board_path(file_bytes(game), wfc::WFilePath(game)), demo_.board_path);
}

TEST_F(OpenGameTest, CancellingTheBoardChoiceLeavesThePreviousGame) {
  std::string game = rewrite_demo("LOST.OPS", [] { map_file_path = wfc::WFilePath("/nowhere/GONE.MAP"); });
  ASSERT_TRUE(open_recent(demo_.game_path));
  game_changed = 0;
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Could Not Find Map File");
  s.cancel_file();
  s.answer_box(wfc::id_yes, "Confirmation", "Really want to cancel file conversion?");
  EXPECT_FALSE(open_recent(game));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
  EXPECT_EQ(map_cols, 30);
  EXPECT_EQ(unit_count, 29);
}

TEST_F(OpenGameTest, PiecesOfAClassThatDoesNotExistGoToClassZeroInOneList) {
  std::string game = rewrite_demo("BADCLASS.OPS", [] {
    for (int i : {0, 5, 7}) unit_info[i].class_index = 50;
  });
  close_game_to_nothing();
  wfc::testing::Script s;
  std::string heading;
  int lines_shown = -1;
  s.on_open("ID_generic_list_display_form", [&](wfc::testing::Form& f) {
    heading = f.text("label_1");
    lines_shown = f.count("lb_1");
    f.click("cb_1");
  });
  ASSERT_TRUE(open_recent(game));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_EQ(heading.rfind("3  pieces were linked to nonexistent classes.", 0), 0u);
  EXPECT_EQ(lines_shown, 3);
  EXPECT_EQ(generic_list_lines.size(), 3u);
  for (int i : {0, 5, 7}) EXPECT_EQ(unit_info[i].class_index, 0);
}

// Nobody has logged on to the game yet when it is read: the list names only the pieces the visitor may see
// and counts the hidden ones, whose names and number would tell the opponent what they are.
TEST_F(OpenGameTest, HiddenPiecesOfAClassThatDoesNotExistAreCountedNotNamed) {
  std::string game = rewrite_demo("BADHIDDEN.OPS", [] {
    std::memset(unit_info[5].name, 0, sizeof unit_info[5].name);
    std::memcpy(unit_info[5].name, "Sixth Secret Guards", 19);
    for (int i : {0, 5, 7}) unit_info[i].class_index = 50;
    unit_info[5].hidden = 2;
    unit_info[7].hidden = 1;
  });
  close_game_to_nothing();
  wfc::testing::Script s;
  std::string heading;
  std::vector<std::string> lines;
  s.on_open("ID_generic_list_display_form", [&](wfc::testing::Form& f) {
    heading = f.text("label_1");
    for (int i = 0; i < f.count("lb_1"); ++i) lines.push_back(f.item("lb_1", i));
    f.click("cb_1");
  });
  ASSERT_TRUE(open_recent(game));
  EXPECT_TRUE(s.all_answers_used());
  // The two the player does not see are mended without a word: a count would tell him they are there.
  EXPECT_EQ(heading.rfind("1  piece was linked to a nonexistent class.", 0), 0u) << heading;
  EXPECT_EQ(lines, (std::vector<std::string>{"Blue 1. Inf"}));
  for (int i : {0, 5, 7}) EXPECT_EQ(unit_info[i].class_index, 0);
}

TEST_F(OpenGameTest, AnAutoSavedCopyOpensUnderTheGamesOwnName) {
  std::string copy = dir_.path() + "DEMO-autosave.OPS";
  fs::copy_file(demo_.game_path, copy);
  ASSERT_TRUE(open_recent(copy));
  EXPECT_EQ(game_file_path.path(), dir_.path() + "DEMO.OPS");
}

TEST_F(OpenGameTest, ARecentGameThatWasDeletedFallsBackToTheFileDialog) {
  wfc::testing::Script s;
  s.answer_file(demo_.game_path);
  ASSERT_TRUE(open_recent(dir_.path() + "DELETED.OPS"));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
}

// Neither half a game nor none: the game that was open stays, whole, with its name.
TEST_F(OpenGameTest, ADamagedGameLeavesThePreviousGameWhole) {
  ASSERT_TRUE(open_recent(demo_.game_path));
  seed_random(3);
  const std::vector<std::uint8_t> game_before = encode_game_file();
  auto bytes = file_bytes(demo_.game_path);
  bytes.resize(bytes.size() / 3);
  std::string cut = dir_.path() + "CUT.OPS";
  ASSERT_TRUE(wfc::write_file_safely(cut, bytes));
  wfc::testing::Script s;
  for (int i = 0; i < 3; ++i) s.answer_box(wfc::id_ok);
  EXPECT_FALSE(open_recent(cut));
  EXPECT_EQ(s.boxes().at(0).caption, "Game File Error");
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
  EXPECT_EQ(hex_count, 600);
  EXPECT_EQ(unit_count, 29);
  EXPECT_EQ(terrain_sym_count, 5);
  seed_random(3);
  EXPECT_TRUE(encode_game_file() == game_before);
}

// The board and its set are read aside and replace the loaded ones only when both are whole, so the game
// that was open stays open, with its board.
TEST_F(OpenGameTest, ADamagedBoardLeavesThePreviousGameWithItsBoard) {
  ASSERT_TRUE(open_recent(demo_.game_path));
  std::string other = rewrite_demo("OTHER.OPS", [] { map_file_path = wfc::WFilePath("/nowhere/BROKEN.MAP"); });
  ASSERT_TRUE(open_recent(demo_.game_path));
  auto bytes = file_bytes(demo_.board_path);
  bytes.resize(40);
  ASSERT_TRUE(wfc::write_file_safely(dir_.path() + "BROKEN.MAP", bytes));
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "Map File Error");
  EXPECT_FALSE(open_recent(other));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
  EXPECT_EQ(unit_count, 29);
  EXPECT_EQ(hex_count, 600);
  EXPECT_EQ(terrain_sym_count, 5);
}

// Where the conversions are not installed, a version-1 board is refused with a box before its set is loaded,
// so the game that was open stays open with its board and set, as it does for a version-1 game.
TEST_F(OpenGameTest, AVersion1BoardIsRefusedWithABoxAndThePreviousGameStays) {
  struct WithoutConversions : MainServices {
    bool converts_v1_boards() override { return false; }
  } without;
  install_services(&without);
  std::string other = rewrite_demo("OTHER.OPS", [] { map_file_path = wfc::WFilePath("/nowhere/OLD.MAP"); });
  ASSERT_TRUE(open_recent(demo_.game_path));
  // A version-1 board names its set after its first 254: the demo's set, found beside it.
  const std::string v1 =
      "\x01old board\xFE"
      "DEMO.SYM:rest of the board";
  ASSERT_TRUE(
      wfc::write_file_safely(dir_.path() + "OLD.MAP", std::vector<std::uint8_t>(v1.begin(), v1.end())));
  const std::string set_before = sym_set_path.path();
  wfc::testing::Script s;
  s.answer_box(wfc::id_ok, "KVR Version 1 File Conversion",
               "This board was saved by version 1 of KVR and cannot be converted here.");
  EXPECT_FALSE(open_recent(other));
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
  EXPECT_EQ(map_file_path.path(), demo_.board_path);
  EXPECT_EQ(sym_set_path.path(), set_before);
  EXPECT_EQ(unit_count, 29);
  EXPECT_EQ(hex_count, 600);
  EXPECT_EQ(terrain_sym_count, 5);
  EXPECT_FALSE(hex_sym_dat.empty());
}

// A Save As into another folder carries the info pages along; a page that cannot be written there fails
// the Save As whole, saying so: nothing is written, and the game keeps its name, its pages and its flag.
TEST_F(OpenGameTest, SaveAsToAnotherFolderCarriesTheInfoPagesOrWritesNothing) {
  ASSERT_TRUE(open_recent(demo_.game_path));
  const wfc::WFilePath index = info_page_index_path;
  kvr_test::TempFolder other;
  const std::string copy = other.path() + "COPY.OPS";
  // Something in the way of the copied page: it cannot be written.
  fs::create_directory(other.path() + "COPY.T0");
  wfc::testing::Script s;
  s.answer_file(copy);
  s.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
  s.answer_box(wfc::id_ok, "File Copy Error",
               "This file could not be written:\n\r   COPY.T0\n\rA folder has that name.\n\rNo file was "
               "changed; the open game is as it was.\n\rThe game was not saved.");
  game_changed = 1;
  EXPECT_FALSE(save_game_as());
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_FALSE(fs::exists(other.path() + "COPY.OPS"));
  EXPECT_FALSE(fs::exists(other.path() + "COPY.IPX"));
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
  EXPECT_EQ(info_page_index_path, index);

  // Nothing in the way: the pages go along, and the game still names its board where it was.
  fs::remove(other.path() + "COPY.T0");
  s.answer_file(copy);
  s.answer_box(wfc::id_no, "Copy Map and Symbol Files?");
  EXPECT_TRUE(save_game_as());
  EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  EXPECT_EQ(file_bytes(other.path() + "COPY.T0"), file_bytes(demo_.folder + "DEMO.T0"));
  EXPECT_EQ(file_bytes(other.path() + "COPY.IPX"), file_bytes(demo_.info_index_path));
  EXPECT_EQ(info_page_index_path.path(), other.path() + "COPY.IPX");
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(linked_board_path(file_bytes(copy), wfc::WFilePath(copy)), demo_.board_path);
}

TEST_F(OpenGameTest, YesToTheSaveQuestionThenNoFileStopsTheCommand) {
  ASSERT_TRUE(open_recent(demo_.game_path));
  logged_on_player = 1;  // a player saves the game he changed
  game_changed = 1;
  wfc::testing::Script s;
  s.answer_box(wfc::id_yes, "Current Game Not Saved!");
  s.cancel_file();
  recent_game_to_open = -1;
  EXPECT_FALSE(open_game());
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(s.file_dialogs().size(), 1u);  // the save dialog only: the open dialog never came
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_file_path.path(), demo_.game_path);
}

// The demo game saved in a folder of its own, naming an info-page set that is not there (and no other set
// lies beside it).
class MissingInfoPages : public OpenGameTest {
 protected:
  void SetUp() override {
    OpenGameTest::SetUp();
    ASSERT_TRUE(open_recent(demo_.game_path));
    game_ = elsewhere_.path() + "PAGES.OPS";
    game_file_path = wfc::WFilePath(game_);
    info_page_index_path = wfc::WFilePath(elsewhere_.path() + "GONE.IPX");
    ASSERT_TRUE(write_game_file());
    close_game_to_nothing();
  }
  // Opens the game with the set's question answered: the path chosen, or "" for a cancel.
  void open_answering(const std::string& chosen) {
    wfc::testing::Script s;
    s.answer_box(wfc::id_ok, "Info-Pages Not Found",
                 "The Info-Page set for this game was not found.  You  \n\rwill now be able to select a set to "
                 "use (or cancel for none).  ");
    if (chosen.empty())
      s.cancel_file();
    else
      s.answer_file(chosen);
    ASSERT_TRUE(open_recent(game_));
    EXPECT_TRUE(s.all_answers_used());
    ASSERT_EQ(s.file_dialogs().size(), 1u);
    const wfc::testing::FileDialogRecord& d = s.file_dialogs()[0];
    EXPECT_FALSE(d.save);
    EXPECT_EQ(d.title, "Select Info-Page Set");
    EXPECT_EQ(d.filters, (std::vector<std::pair<std::string, std::string>>{
                             {"KVR Info-Page Index Files (*.IPX)", "*.IPX"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(d.folder, elsewhere_.path());
    EXPECT_EQ(d.name, game_);
  }

  kvr_test::TempFolder elsewhere_;
  std::string game_;
};

TEST_F(MissingInfoPages, TheSetChosenIsLoadedAndSavedWithTheGame) {
  open_answering(demo_.info_index_path);
  EXPECT_EQ(info_page_index_path.path(), demo_.info_index_path);
  EXPECT_EQ(ip_array[0].kind, 'T');
  EXPECT_EQ(ip_array[0].name, "Demo Rules");

  // Saved and opened again, the game names the chosen set (looked for beside the game, as a saved set is)...
  ASSERT_TRUE(write_game_file());
  close_game_to_nothing();
  open_answering("");
  EXPECT_EQ(info_page_index_path.path(), elsewhere_.path() + "DEMO.IPX");
  // ...and with the set beside it, its pages load without a question.
  close_game_to_nothing();
  for (const char* f : {"DEMO.IPX", "DEMO.T0"}) fs::copy_file(dir_.path() + f, elsewhere_.path() + f);
  wfc::testing::Script s;
  ASSERT_TRUE(open_recent(game_));
  EXPECT_TRUE(s.boxes().empty());
  EXPECT_TRUE(s.file_dialogs().empty());
  EXPECT_EQ(ip_array[0].name, "Demo Rules");
}

TEST_F(MissingInfoPages, ACancelledChoiceKeepsTheNameTheGameStores) {
  open_answering("");
  EXPECT_EQ(info_page_index_path.path(), elsewhere_.path() + "GONE.IPX");
  for (const auto& slot : ip_array) EXPECT_EQ(slot.kind, 0);

  // Saved and opened again, the game still names its set and asks for it again.
  ASSERT_TRUE(write_game_file());
  close_game_to_nothing();
  open_answering("");
  EXPECT_EQ(info_page_index_path.path(), elsewhere_.path() + "GONE.IPX");
}

}  // namespace

namespace {

using namespace kvrgame;

TEST_F(OpenGameTest, AGameSavedAtTheQuestionKeepsItsNewNameWhenTheOpenIsCancelled) {
  ASSERT_TRUE(open_recent(demo_.game_path));
  logged_on_player = 1;  // a player saves the game he changed
  game_changed = 1;
  const std::string renamed = dir_.path() + "RENAMED.OPS";
  wfc::testing::Script s;
  s.answer_box(wfc::id_yes, "Current Game Not Saved!");
  s.answer_file(renamed);
  s.cancel_file();
  recent_game_to_open = -1;
  EXPECT_FALSE(open_game());
  EXPECT_TRUE(s.all_answers_used());
  EXPECT_EQ(game_file_path.path(), renamed);
  EXPECT_TRUE(std::filesystem::exists(renamed));
  EXPECT_EQ(game_changed, 0);
}

}  // namespace

namespace {

using namespace kvrgame;

std::string as_text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A game taken from a file cut short takes nothing of the game that was open before it, from another folder:
// no card files, no info pages, no board size, no info boxes' sizes. Cut anywhere a game still opens, it
// names nothing of that folder when it is saved.
TEST_F(OpenGameTest, ACutGameTakenAfterAnotherHoldsNothingOfIt) {
  kvr_demo::DemoFiles before, sent;
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "before/", before));
  ASSERT_TRUE(kvr_demo::write_demo_game(dir_.path() + "sent/", sent));
  // Saved on its board, the game before knows the board's size.
  close_game_to_nothing();
  ASSERT_TRUE(open_recent(before.game_path));
  ASSERT_TRUE(write_game_file());
  close_game_to_nothing();
  ASSERT_TRUE(open_recent(sent.game_path));
  std::vector<std::size_t> ends;
  const std::vector<std::uint8_t> whole = encode_game_file(&ends);
  const std::string received = sent.folder + "RECEIVED.OPS";
  // Where the cut falls: inside the line of sight, before the card files, inside the info page's name,
  // before the alliances, before the makers, before the board size.
  const std::size_t cuts[] = {ends[17] + 3, ends[18], ends[22] + 2, ends[24], ends[27], ends[29]};
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    close_game_to_nothing();
    {
      wfc::testing::Script s;
      ASSERT_TRUE(open_recent(before.game_path));
      ASSERT_TRUE(s.boxes().empty());
    }
    ASSERT_EQ(card_set_path.folder(), before.folder);
    ASSERT_EQ(info_page_index_path.folder(), before.folder);
    info_box_height = 77;
    info_box_width = 99;
    ASSERT_GT(saved_board_cols, 0);
    ASSERT_TRUE(wfc::write_file_safely(
        received, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut))));
    wfc::testing::Script s;
    s.answer_box(wfc::id_yes, "Game File Cut Short");
    // A game that lost the name of its card files asks for them, as it does when they are gone.
    if (cut <= ends[18]) {
      s.answer_box(wfc::id_ok, "File Not Found!");
      s.cancel_file();
    }
    ASSERT_TRUE(open_recent(received));
    EXPECT_TRUE(s.all_answers_used());
    EXPECT_NE(card_set_path.folder(), before.folder);
    EXPECT_NE(info_page_index_path.folder(), before.folder);
    EXPECT_EQ(saved_board_cols, -1);
    EXPECT_EQ(saved_board_rows, -1);
    if (cut <= ends[23]) {
      EXPECT_EQ(info_box_height, -1);
      EXPECT_EQ(info_box_width, -1);
    }
    EXPECT_EQ(as_text(encode_game_file()).find(before.folder), std::string::npos);
    for (const auto& box : s.boxes()) EXPECT_EQ(box.text.find(before.folder), std::string::npos) << box.text;
  }
}

}  // namespace
