// The combat summary and its values dialog: the summary's cases in one table, what each player learns of a
// hidden defender, the list's height, and the masks dialog's boxes.
#include "game/replay/combat_summary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/game_settings.h"
#include "game/data/model/preferences.h"
#include "game/players/rules/visibility.h"
#include "game/replay/set_combat_sum_vals_form.h"
#include "tests/game/replay/replay_forms_fixture.h"

namespace kvrgame::test {
namespace {

void put_value(std::uint8_t (&bytes)[4], std::uint8_t& type, std::int32_t v, int t = 1) {
  const auto u = static_cast<std::uint32_t>(v);
  bytes[0] = static_cast<std::uint8_t>(u >> 24);
  bytes[1] = static_cast<std::uint8_t>(u >> 16);
  bytes[2] = static_cast<std::uint8_t>(u >> 8);
  bytes[3] = static_cast<std::uint8_t>(u);
  type = static_cast<std::uint8_t>(t);
}

void set_list(int* list, const std::vector<int>& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) list[i] = pieces[i];
  list[pieces.size()] = -1;
}

class CombatSummary : public ReplayForms {
 protected:
  void SetUp() override {
    ReplayForms::SetUp();
    std::memcpy(class_value_names[0], "Attack", 6);
    std::memcpy(piece_value_names[0], "Strength", 8);
    class_array[static_cast<std::size_t>(infantry)].owner = static_cast<std::uint8_t>(blue);
    class_array[static_cast<std::size_t>(armour)].owner = static_cast<std::uint8_t>(red);
    unit_info[static_cast<std::size_t>(b)].hidden = 0;
    for (int p = 0; p < unit_count; ++p)
      for (int i = 0; i < 8; ++i) unit_info[static_cast<std::size_t>(p)].value_types[i] = 0;
    for (int k : {infantry, armour})
      for (int i = 0; i < 8; ++i) class_array[static_cast<std::size_t>(k)].value_types[i] = 0;
  }
  void TearDown() override {
    attacker_list[0] = defender_list[0] = -1;
    ReplayForms::TearDown();
  }
  class_struct& cls(int k) { return class_array[static_cast<std::size_t>(k)]; }
  unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
};

using rows_t = std::vector<std::vector<std::string>>;

rows_t rows_of(const combat_summary_lines& s) {
  rows_t out;
  for (const combat_summary_row& r : s.rows) out.push_back({r.value, r.attacker, r.defender});
  return out;
}

TEST_F(CombatSummary, TheCasesAddUpAsTheTableSays) {
  const int d = place_piece(infantry, 47);
  const int e = place_piece(infantry, 47);
  const int f = place_piece(armour, 60);
  struct row {
    const char* name;
    std::function<void()> set_up;
    std::vector<int> attackers, defenders;
    int class_mask, piece_mask;
    const char* a_text;
    const char* d_text;
    rows_t rows;
  };
  const row rows[] = {
      {"one against one", [&] { put_value(cls(infantry).values[0], cls(infantry).value_types[0], 4); }, {a}, {f}, 1, 0,
       "1 Attacking Piece in 1 Hex", "1 Defending Piece in 1 Hex", {{"Attack (C)", "4", "-"}, {" ", "", ""}}},
      {"five in two hexes, no defenders, a class value added per piece",
       [&] { put_value(cls(infantry).values[0], cls(infantry).value_types[0], 4); }, {a, b, c, d, e}, {}, 1, 0,
       "5 Attacking Pieces in 2 Hexes", "0 Defending Piece in 0 Hex", {{"Attack (C)", "16", "-"}, {" ", "", ""}}},
      {"an Alpha value everywhere",
       [&] {
         put_value(cls(infantry).values[0], cls(infantry).value_types[0], 0x41424344, 2);
         put_value(cls(armour).values[0], cls(armour).value_types[0], 0x41424344, 2);
       },
       {a}, {f}, 1, 0, "1 Attacking Piece in 1 Hex", "1 Defending Piece in 1 Hex",
       {{"Attack (C)", "-", "-"}, {" ", "", ""}}},
      {"numeric in some pieces, Yes/No in others; only piece values: no separator",
       [&] {
         put_value(piece(a).values[0], piece(a).value_types[0], 7);
         put_value(piece(c).values[0], piece(c).value_types[0], 1, 3);
       },
       {a, c}, {}, 0, 1, "2 Attacking Pieces in 2 Hexes", "0 Defending Piece in 0 Hex",
       {{"Strength (U)", "7", "-"}}},
      {"negative values add exactly: -3 then 5 give 2, a single -3 gives -3",
       [&] {
         put_value(piece(a).values[0], piece(a).value_types[0], -3);
         put_value(piece(c).values[0], piece(c).value_types[0], 5);
         put_value(piece(f).values[0], piece(f).value_types[0], -3);
       },
       {a, c}, {f}, 0, 1, "2 Attacking Pieces in 2 Hexes", "1 Defending Piece in 1 Hex",
       {{"Strength (U)", "2", "-3"}}},
      {"sums past 32 bits", [&] {
         put_value(piece(a).values[0], piece(a).value_types[0], 2147483647);
         put_value(piece(c).values[0], piece(c).value_types[0], 2147483647);
       },
       {a, c}, {}, 0, 1, "2 Attacking Pieces in 2 Hexes", "0 Defending Piece in 0 Hex",
       {{"Strength (U)", "4294967294", "-"}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int k : {infantry, armour})
      for (int i = 0; i < 8; ++i) cls(k).value_types[i] = 0;
    for (int p = 0; p < unit_count; ++p) piece(p).value_types[0] = 0;
    r.set_up();
    set_list(attacker_list, r.attackers);
    set_list(defender_list, r.defenders);
    combat_class_value_mask = static_cast<std::uint8_t>(r.class_mask);
    combat_piece_value_mask = static_cast<std::uint8_t>(r.piece_mask);
    const combat_summary_lines s = combat_summary_text();
    EXPECT_EQ(s.a_text, r.a_text);
    EXPECT_EQ(s.d_text, r.d_text);
    EXPECT_EQ(rows_of(s), r.rows);
  }
}

// Every value chosen: 17 rows and a list 15 x 17 + 30 = 285 pixels high; Show Pieces lists each side.
TEST_F(CombatSummary, SeventeenRowsMakeA285PixelList) {
  combat_class_value_mask = 0xFF;
  combat_piece_value_mask = 0xFF;
  put_value(cls(infantry).values[0], cls(infantry).value_types[0], 4);
  set_list(attacker_list, {a, c});
  set_list(defender_list, {b});
  int rows = 0, height = 0;
  std::vector<std::string> attackers;
  script.on_open("ID_combat_summary_form", [&](wfc::testing::Form& f) {
    rows = f.count("list");
    height = static_cast<wfc::ListView*>(f.control("list"))->rect().height;
    f.screenshot(shot("combat_summary_form"));
    f.click("cb_2");
    f.click("cb_1");
  });
  script.on_open("ID_show_combat_units_form", [&](wfc::testing::Form& f) {
    attackers = {f.item("a_list", 0), f.item("a_list", 1)};
    EXPECT_EQ(f.count("d_list"), 1);
    f.screenshot(shot("show_combat_units_form"));
    f.click("cb_1");
  });
  show_combat_summary();
  EXPECT_EQ(rows, 17);
  EXPECT_EQ(height, 285);
  EXPECT_EQ(attackers, (std::vector<std::string>{"1st Bn", "3rd Bn"}));
  EXPECT_TRUE(script.all_answers_used());

  // With both masks 0 nothing opens.
  combat_class_value_mask = combat_piece_value_mask = 0;
  show_combat_summary();
  EXPECT_EQ(script.opened_forms().size(), 2u);
}

// A size change hides the summary's contents (only while dialogs may be resized) and the pieces'
// contents (always) until the size has stayed still; they come back with every row, and the buttons work.
TEST_F(CombatSummary, ASizeChangeHidesTheContentsUntilTheSizeStaysStill) {
  combat_class_value_mask = 1;
  set_list(attacker_list, {a, c});
  set_list(defender_list, {b});
  for (std::uint8_t resizable : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(resizable));
    resizable_forms = resizable;
    // Two steps of a drag, 100 ms apart, then stillness.
    auto drag = [&](wfc::testing::Form& f, bool hides) {
      wfc::Form& w = f.form();
      EXPECT_FALSE(w.contents_hidden());  // opening is no change of size
      const wfc::Rect r = w.rect();
      w.resize(r.width + 30, r.height + 20);
      EXPECT_EQ(w.contents_hidden(), hides);
      script.advance(100);
      w.resize(r.width + 60, r.height + 40);
      script.advance(200);
      EXPECT_EQ(w.contents_hidden(), hides);
      script.advance(100);
      EXPECT_FALSE(w.contents_hidden());
    };
    int rows = 0;
    std::string piece;
    script.on_open("ID_combat_summary_form", [&](wfc::testing::Form& f) {
      drag(f, resizable != 0);
      rows = f.count("list");
      f.click("cb_2");
      f.click("cb_1");
    });
    script.on_open("ID_show_combat_units_form", [&](wfc::testing::Form& f) {
      drag(f, true);
      piece = f.item("a_list", 1);
      f.click("cb_1");
    });
    show_combat_summary();
    EXPECT_TRUE(script.all_answers_used());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(piece, "3rd Bn");
  }
}

// A hidden enemy defender: its owner and the gamemaster see it in full; the attacker counts it but learns
// neither its name nor its values; a piece he may not see at all is neither counted nor listed.
TEST_F(CombatSummary, AHiddenDefenderIsSummarisedForEachPlayer) {
  const int gm = add_player("Umpire");
  player_array[static_cast<std::size_t>(gm)].flags |= 8;
  player_array[static_cast<std::size_t>(red)].flags |= 1;
  player_array[static_cast<std::size_t>(red)].default_hidden_symbol = 3;
  const int unseen = place_piece(armour, 12);
  piece(unseen).hidden = 2;
  cls(armour).hidden_symbol = 30001;  // no symbol: the enemy does not see Red's hidden pieces at all
  const int hidden_red = place_piece(armour, 60);
  piece(hidden_red).hidden = 2;
  put_value(piece(hidden_red).values[0], piece(hidden_red).value_types[0], 9);
  put_value(piece(a).values[0], piece(a).value_types[0], 2);
  combat_piece_value_mask = 1;
  set_list(attacker_list, {a});
  set_list(defender_list, {hidden_red, unseen});
  struct row {
    int viewer;
    const char* d_text;
    const char* defence;
    std::size_t listed;
  };
  const row rows[] = {{red, "2 Defending Pieces in 2 Hexes", "9", 2},
                      {gm, "2 Defending Pieces in 2 Hexes", "9", 2},
                      {blue, "0 Defending Piece in 0 Hex", "-", 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(player_name(r.viewer));
    logged_on_player = r.viewer;
    const combat_summary_lines s = combat_summary_text();
    EXPECT_EQ(s.d_text, r.d_text);
    EXPECT_EQ(s.rows[0].defender, r.defence);
    EXPECT_EQ(s.rows[0].attacker, "2");
    EXPECT_EQ(combat_unit_rows(defender_list).size(), r.listed);
  }
  // Seen only as its hidden symbol: counted, listed as Unknown with its owner, its value not added.
  cls(armour).hidden_symbol = 30000;
  logged_on_player = blue;
  ASSERT_EQ(unit_visibility(hidden_red), 1);
  const combat_summary_lines s = combat_summary_text();
  EXPECT_EQ(s.d_text, "2 Defending Pieces in 2 Hexes");
  EXPECT_EQ(s.rows[0].defender, "-");
  const auto listed = combat_unit_rows(defender_list);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0][0], "Unknown");
  EXPECT_EQ(listed[0][1], "Red");
}

// Show Pieces lists the pieces the player sees fully in the order they joined the combat, then those he is
// shown less of: where an "Unknown" row stood among his would tell which hidden piece is which. Their owner
// sees them all, in the list's order.
TEST_F(CombatSummary, ShowPiecesListsThePiecesSeenFullyFirst) {
  player_array[static_cast<std::size_t>(red)].flags |= 1;
  player_array[static_cast<std::size_t>(red)].default_hidden_symbol = 3;
  const int hidden_red = place_piece(armour, 60);
  piece(hidden_red).hidden = 2;
  std::memcpy(piece(hidden_red).name, "Hidden", 6);
  const int open_red = place_piece(armour, 60);
  std::memcpy(piece(open_red).name, "Open", 4);
  set_list(defender_list, {hidden_red, open_red});
  struct Case {
    int viewer;
    std::vector<std::string> pieces;
  } cases[] = {{blue, {"Open", "Unknown"}}, {red, {"Hidden", "Open"}}};
  for (const Case& c : cases) {
    logged_on_player = c.viewer;
    std::vector<std::string> listed;
    for (const auto& row : combat_unit_rows(defender_list)) listed.push_back(row[0]);
    EXPECT_EQ(listed, c.pieces) << player_name(c.viewer);
  }
}

// The values dialog: boxes only for values numeric somewhere, a bit of a value that no longer is kept
// ticked and disabled, the game changed only when a mask changes, Cancel changing nothing.
TEST_F(CombatSummary, TheValuesDialogEnablesNumericValuesAndKeepsADisabledBit) {
  put_value(cls(infantry).values[0], cls(infantry).value_types[0], 4);
  combat_class_value_mask = 0x04;  // value 2 is numeric nowhere
  combat_piece_value_mask = 0;
  script.on_open("ID_set_combat_sum_vals_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("c1"), "Attack");
    EXPECT_EQ(f.text("c2"), "(Not Named)");
    EXPECT_TRUE(f.enabled("c1"));
    EXPECT_FALSE(f.enabled("c2"));
    EXPECT_FALSE(f.enabled("c3"));
    EXPECT_TRUE(f.checked("c3"));
    EXPECT_FALSE(f.enabled("u1"));
    f.screenshot(shot("set_combat_sum_vals_form"));
    f.check("c1").click("ok_button");
  });
  {
    set_combat_sum_vals_form dialog;
    dialog.create(nullptr);
  }
  EXPECT_EQ(combat_class_value_mask, 0x05);
  EXPECT_EQ(game_changed, 1);

  game_changed = 0;
  script.on_open("ID_set_combat_sum_vals_form", [](wfc::testing::Form& f) { f.click("ok_button"); });
  {
    set_combat_sum_vals_form dialog;
    dialog.create(nullptr);
  }
  EXPECT_EQ(game_changed, 0);

  script.on_open("ID_set_combat_sum_vals_form", [](wfc::testing::Form& f) {
    f.check("c1", false).click("cancel_button");
  });
  {
    set_combat_sum_vals_form dialog;
    dialog.create(nullptr);
  }
  EXPECT_EQ(combat_class_value_mask, 0x05);
  EXPECT_TRUE(script.all_answers_used());
}

}  // namespace
}  // namespace kvrgame::test
