// "Edit Piece Values" in its three uses (a new piece, a pooled piece, a placed piece): captions and Delete,
// what Cancel and the close box put back, what OK stores and records, and its questions answered both ways.
#include "game/pieces/edit_unit_data_form.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/symbol_tables.h"
#include "game/pieces/rules/unit_table.h"
#include "game/pieces/rules/value_slots.h"
#include "game/pieces/tables/value_texts.h"
#include "game/replay/record/replay_actions.h"
#include "game/replay/record/replay_stream.h"
#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/controls.h"
#include "tests/support/main_fixture.h"
#include "tests/support/test_output.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;
using wfc::testing::Script;

std::vector<int> kinds() {
  std::vector<int> out;
  for (int o : replay_action_openers()) out.push_back(replay_array[static_cast<std::size_t>(o) + 1]);
  return out;
}

const std::string warning = "Special Condition Warning";
const std::string again = "Show Previous Message Again?";

// Gamemaster (0), Blue (1: uses hidden pieces, hides what he places), Red (2). Tank (Blue's, symbol 1) and
// Jeep (all players', symbol 2); a placed Tank "Alpha" with Numeric 12 and Text "AB", a pooled Tank.
class PieceEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    make_small_game({"Gamemaster", "Blue", "Red"});
    player_array[0].flags = 8;
    player_array[1].flags = 1 | 2;
    unit_sym_dat.assign(4, symbol_struct{});
    for (int i = 0; i < 4; ++i) std::snprintf(unit_sym_dat[static_cast<std::size_t>(i)].name, 25, "S%d", i);
    unit_sym_count = 4;
    ASSERT_TRUE(replay_start_new());
    tank = add_test_class("Tank");
    class_array[static_cast<std::size_t>(tank)].symbol = 1;
    class_array[static_cast<std::size_t>(tank)].owner = 1;
    jeep = add_test_class("Jeep");
    class_array[static_cast<std::size_t>(jeep)].symbol = 2;
    class_array[static_cast<std::size_t>(jeep)].owner = owner_all_players;
    placed = add_test_piece(tank, 3);
    unit_info_struct& u = unit_info[static_cast<std::size_t>(placed)];
    std::strcpy(u.name, "Alpha");
    u.value_types[0] = numeric_type;
    u.values[0][3] = 12;
    u.value_types[1] = alpha_type;
    std::memcpy(u.values[1], "AB\0\0", 4);
    pooled = add_test_piece(tank, 0, false, true);
    std::strcpy(piece_value_names[0], "Strength");
    std::strcpy(piece_value_names[1], "Code");
    logged_on_player = 1;
    game_changed = 0;
  }
  void TearDown() override {
    unit_sym_dat.clear();
    unit_sym_count = 0;
    std::memset(piece_value_names, 0, sizeof piece_value_names);
    free_replay();
    clear_small_game();
  }
  void edit(int piece, std::function<void(Form&)> drive, int cls = 0) {
    dialog_param = piece;
    dialog_param2 = cls;
    s.on_open("ID_edit_unit_data_form", std::move(drive));
    run_edit_unit_data_form(nullptr);
    EXPECT_TRUE(s.all_answers_used()) << s.unused_answers();
  }
  static unit_info_struct& piece(int p) { return unit_info[static_cast<std::size_t>(p)]; }
  void shot(Form& f, const char* name) {
    EXPECT_TRUE(f.screenshot((kvr_test::output_dir() / name).string()));
  }
  Script s;
  int tank = 0, jeep = 0, placed = 0, pooled = 0;
};

TEST_F(PieceEditor, EachModeHasItsCaptionAndOnlyAPlacedPieceOffersDelete) {
  edit(placed, [this](Form& f) {
    EXPECT_EQ(f.caption(), "Edit Existing Piece Values and Information");
    EXPECT_TRUE(f.enabled("delete_button"));
    EXPECT_EQ(f.text("label_7"), "Piece Name:");
    EXPECT_EQ(f.text("namebox"), "Alpha");
    EXPECT_EQ(f.text("text1"), "12");
    EXPECT_EQ(f.text("text2"), "AB");
    EXPECT_TRUE(f.checked("b1"));
    EXPECT_TRUE(f.checked("b6"));
    EXPECT_TRUE(f.checked("b12"));
    EXPECT_EQ(f.item("classbox", f.selected("classbox")), "Tank");
    shot(f, "edit_unit_data_form_placed.png");
    f.click("cancel_button");
  });
  edit(pooled, [this](Form& f) {
    EXPECT_EQ(f.caption(), "Edit Values for this Piece (currently in a Pool)");
    EXPECT_FALSE(f.enabled("delete_button"));
    EXPECT_EQ(f.text("label_9"), "This Piece IS Hidden");  // Blue hides what he places
    shot(f, "edit_unit_data_form_pooled.png");
    f.click("cancel_button");
  });
  // A cancelled pooled piece keeps the hidden state it had.
  EXPECT_EQ(piece(pooled).hidden, 0);
  const int before = unit_count;
  edit(
      -1,
      [this](Form& f) {
        EXPECT_EQ(f.caption(), "Enter Values and Properties for a New Piece");
        EXPECT_FALSE(f.enabled("delete_button"));
        shot(f, "edit_unit_data_form_new.png");
        f.click("cancel_button");
      },
      jeep);
  EXPECT_EQ(dialog_param, -1);
  ASSERT_EQ(unit_count, before + 1);
  EXPECT_EQ(piece(before).location, unit_free_location);
  EXPECT_TRUE(kinds().empty());
}

// The editor's design: bold and larger fonts for the slots, buttons and steps, blue steps, a red hidden
// line, navy name and class boxes, purple slot captions on silver but for the fifth slot.
TEST_F(PieceEditor, TheControlsCarryTheirFontsAndColours) {
  struct Want {
    const char* name;
    int points;
    bool bold, italic;
    QColor text;
  };
  const QColor blue(0, 0, 255), navy(0, 0, 128), purple(128, 0, 128);
  const std::vector<Want> wants{{"groupb_1", 10, true, false, purple},
                                {"label_3", 10, true, true, QColor()},
                                {"ok_button", 12, true, false, QColor()},
                                {"delete_button", 12, true, false, QColor()},
                                {"label_7", 10, true, false, blue},
                                {"on_top", 10, true, false, blue},
                                {"label_9", 8, true, false, QColor(255, 0, 0)},
                                {"namebox", 8, false, false, navy},
                                {"classbox", 8, false, false, navy}};
  edit(
      -1,
      [&](Form& f) {
        const auto widget = [&f](const char* name) {
          wfc::Control* c = f.form().attached_control(f.form().control_id(name));
          return c ? static_cast<QWidget*>(c->native()) : nullptr;
        };
        for (const Want& w : wants) {
          SCOPED_TRACE(w.name);
          QWidget* q = widget(w.name);
          ASSERT_NE(q, nullptr);
          EXPECT_EQ(q->font().pixelSize(), (w.points * 96 + 36) / 72);  // points on a 96-dot screen
          EXPECT_EQ(q->font().bold(), w.bold);
          EXPECT_EQ(q->font().italic(), w.italic);
          if (w.text.isValid()) {
            EXPECT_EQ(q->palette().color(QPalette::WindowText), w.text);
          }
        }
        EXPECT_EQ(widget("groupb_1")->palette().color(QPalette::Window), QColor(192, 192, 192));
        const wfc::Color menu = wfc::system_color(wfc::SystemColor::menu);
        EXPECT_EQ(widget("groupb_4")->palette().color(QPalette::Window), QColor(menu.r, menu.g, menu.b));
        EXPECT_EQ(widget("namebox")->palette().color(QPalette::Text), navy);
        // The larger fonts still show every caption whole ("on top" wraps onto its second line).
        EXPECT_EQ(wfc::testing::cut_captions(f.form()), std::vector<std::string>{});
        shot(f, "edit_unit_data_form_design.png");
        f.click("cancel_button");
      },
      jeep);
}

TEST_F(PieceEditor, ANewPieceAcceptedStandsAtLocationZeroForItsOpener) {
  edit(
      -1,
      [](Form& f) {
        f.type("namebox", "Bravo");
        f.click("ok_button");
      },
      tank);
  ASSERT_GE(dialog_param, 0);
  EXPECT_EQ(piece(dialog_param).location, 0);
  EXPECT_EQ(piece(dialog_param).class_index, tank);
  EXPECT_STREQ(piece(dialog_param).name, "Bravo");
  EXPECT_TRUE(kinds().empty());  // the opener records the placement
}

TEST_F(PieceEditor, ThePieceKeepsItsClassWhenNoneIsSelectedAndNameOrClassAloneRecordNothing) {
  // A class of his own: a piece given a class of all players' would become the game's.
  class_array[static_cast<std::size_t>(jeep)].owner = 1;
  edit(placed, [](Form& f) {
    f.type("namebox", "Renamed");
    f.select_text("classbox", "Jeep");
    f.click("ok_button");
  });
  EXPECT_STREQ(piece(placed).name, "Renamed");
  EXPECT_EQ(piece(placed).class_index, jeep);
  EXPECT_TRUE(kinds().empty());
  EXPECT_EQ(game_changed, 1);
  edit(placed, [](Form& f) {
    f.type("classbox", "No Such Class");
    f.click("ok_button");
  });
  EXPECT_EQ(piece(placed).class_index, jeep);
}

TEST_F(PieceEditor, BadInputGetsOksQuestionsAndCancelKeepsTheFormOpen) {
  // The value names are the game's: the gamemaster edits them.
  logged_on_player = 0;
  s.answer_box(wfc::id_cancel, "Duplicate Value Name Found!");
  s.answer_box(wfc::id_ok, "Duplicate Value Name Found!");
  s.answer_box(wfc::id_ok, "Existing Value will be Lost!");
  edit(placed, [](Form& f) {
    f.type("name2", "Strength");
    f.click("ok_button");
    ASSERT_TRUE(f.is_open());
    f.type("text1", "-5x");
    f.click("ok_button");
  });
  // "-5x" with its fault made 0 reads -50.
  const std::int32_t v = static_cast<std::int32_t>(
      (static_cast<std::uint32_t>(piece(placed).values[0][0]) << 24) | (piece(placed).values[0][1] << 16) |
      (piece(placed).values[0][2] << 8) | piece(placed).values[0][3]);
  EXPECT_EQ(v, -50);
  // The stored negative value comes back unchanged through another OK.
  const std::vector<int> before = kinds();
  s.answer_box(wfc::id_ok, "Duplicate Value Name Found!");
  edit(placed, [](Form& f) { f.click("ok_button"); });
  EXPECT_EQ(unit_value_text(placed, 0), "-50");
  EXPECT_EQ(kinds(), before);
}

TEST_F(PieceEditor, AConfirmedHiddenChangeIsRecordedAndACancelledOneIsPutBack) {
  s.answer_box(wfc::id_cancel, warning).answer_box(wfc::id_yes, again);
  edit(placed, [](Form& f) {
    f.click("label_9");
    EXPECT_EQ(f.text("label_9"), "This piece's INFO hidden.");
    f.click("ok_button");
  });
  EXPECT_EQ(piece(placed).hidden, 0);
  EXPECT_TRUE(kinds().empty());
  s.answer_box(wfc::id_ok, warning);
  edit(placed, [](Form& f) {
    f.click("label_9").click("label_9");
    f.click("ok_button");
  });
  EXPECT_EQ(piece(placed).hidden, 2);
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_hidden_change});
  // Red may not change Blue's piece: the label does not step, and he is told whose piece it is.
  logged_on_player = 2;
  s.answer_box(wfc::id_ok, "Edit Piece Values");
  edit(placed, [](Form& f) {
    f.click("label_9");
    EXPECT_EQ(f.text("label_9"), "This Piece IS Hidden");
    f.click("ok_button");
  });
  EXPECT_EQ(piece(placed).hidden, 2);
}

TEST_F(PieceEditor, TheCloseBoxActsAsCancel) {
  edit(placed, [](Form& f) {
    f.click("label_9");
    f.close();
  });
  EXPECT_EQ(piece(placed).hidden, 0);
  const int before = unit_count;
  edit(
      -1, [](Form& f) { f.close(); }, jeep);
  EXPECT_EQ(piece(before).location, unit_free_location);
  EXPECT_EQ(dialog_param, -1);
  EXPECT_TRUE(kinds().empty());
}

TEST_F(PieceEditor, ACardKeepsItsMarkerAndAFailedSlotClosesTheFormWritingNothing) {
  piece(placed).value_types[0] = card_value_type;
  piece(placed).value_types[1] = 201;
  edit(placed, [](Form& f) {
    EXPECT_TRUE(f.checked("b4"));
    f.type("namebox", "Card");
    f.click("ok_button");
  });
  EXPECT_EQ(piece(placed).value_types[0], card_value_type);
  EXPECT_EQ(piece(placed).value_types[1], 201);
  EXPECT_STREQ(piece(placed).name, "Card");
  // No slot for a new piece: add_unit's own box, then no form.
  while (unit_count < max_units) add_test_piece(jeep, 1);
  s.answer_box(wfc::id_ok);
  dialog_param = -1;
  dialog_param2 = jeep;
  run_edit_unit_data_form(nullptr);
  EXPECT_EQ(dialog_param, -1);
  EXPECT_TRUE(s.all_answers_used());
}

TEST_F(PieceEditor, AStaleIndexOpensNothingAndWritesNothing) {
  const int before = unit_count;
  for (int stale : {unit_count, unit_count + 40, -7}) {
    dialog_param = stale;
    run_edit_unit_data_form(nullptr);
  }
  EXPECT_EQ(unit_count, before);
  EXPECT_TRUE(kinds().empty());
  EXPECT_TRUE(s.boxes().empty());
}

TEST_F(PieceEditor, OnTopAsksOnceAndYesClearsTheOthersOfTheLocation) {
  const int other = add_test_piece(tank, 3);
  piece(other).flags |= unit_on_top;
  const int in_pool = add_test_piece(tank, 3, false, true);
  piece(in_pool).flags |= unit_on_top;
  s.answer_box(wfc::id_yes, "Multiple 'On-Top' Pieces At Location");
  edit(placed, [](Form& f) {
    f.check("on_top");
    f.click("ok_button");
  });
  EXPECT_TRUE(piece(placed).flags & unit_on_top);
  EXPECT_FALSE(piece(other).flags & unit_on_top);
  EXPECT_TRUE(piece(in_pool).flags & unit_on_top);
}

// A mark on a piece the player does not see fully is not his to know of: Blue's hidden tank, marked on top
// where Red puts his truck on top, asks Red nothing and keeps its mark.
TEST_F(PieceEditor, OnTopAsksNothingOfTheMarkOfAPieceNotSeenFully) {
  const int truck = add_test_class("Truck");
  class_array[static_cast<std::size_t>(truck)].owner = 2;
  add_test_piece(truck, 3);
  // A piece the replay does not hold yet joins its records when the editor first names it: found by class.
  const auto of_class = [](int cls) {
    for (int p = 0; p < unit_count; ++p)
      if (piece(p).class_index == cls && !(piece(p).flags & unit_in_pool)) return p;
    return -1;
  };
  piece(placed).flags |= unit_on_top;
  logged_on_player = 2;
  for (const std::uint8_t hidden : {1, 2}) {
    piece(of_class(tank)).hidden = hidden;
    piece(of_class(truck)).flags = 0;
    edit(of_class(truck), [](Form& f) {
      f.check("on_top");
      f.click("ok_button");
    });
    EXPECT_TRUE(piece(of_class(truck)).flags & unit_on_top) << int{hidden};
    EXPECT_TRUE(piece(of_class(tank)).flags & unit_on_top) << int{hidden};
    for (const wfc::BoxRecord& b : s.boxes()) EXPECT_NE(b.caption, "Multiple 'On-Top' Pieces At Location");
  }
}

TEST_F(PieceEditor, DeleteTakesAPlacedPieceOffTheBoard) {
  ask_remove_to_pool = auto_remove_to_pool = 0;
  edit(placed, [](Form& f) { f.click("delete_button"); });
  EXPECT_EQ(piece(placed).location, unit_free_location);
  EXPECT_EQ(kinds(), std::vector<int>{replay_kind_unit_removed});
}

}  // namespace
}  // namespace kvrgame::test
