// What a player sees of the card and pool dialogs: their tool tips, the pictures beside the deck and hand
// lists, the deck window's texts, the hands list's colour, the board repainted under a moved hand window,
// the windows brought up to date when a tip shows, and the hand order's new list kept in view.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <set>
#include <map>

#include "game/pools/card_pictures.h"
#include "game/pools/tables/pool_pick_list.h"
#include "tests/game/pools/card_demo_fixture.h"

namespace kvrgame::test {
namespace {

using wfc::testing::Form;

class CardLooks : public CardDemo {
 protected:
  using Tips = std::map<std::string, std::string>;
  static Tips tips_of(Form& f, const Tips& expected) {
    Tips shown;
    for (const auto& [name, tip] : expected) shown[name] = f.tool_tip(name);
    return shown;
  }
  // The number of colours of a screenshot's area: a picture has many, an empty box or a text few.
  static int colours_in(const std::string& png, const wfc::Rect& r) {
    QImage image(QString::fromStdString(png));
    std::set<QRgb> seen;
    for (int y = r.y; y < r.y + r.height && y < image.height(); ++y)
      for (int x = r.x; x < r.x + r.width && x < image.width(); ++x) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
  }
  static std::string out(const std::string& name) { return (kvr_test::output_dir() / name).string(); }
};

TEST_F(CardLooks, ThePoolDialogsCarryTheirToolTips) {
  const Tips picker{{"place_now_button", "Place listed pieces on the board."},
                    {"remove_last_button", "Removes last piece selected from list."},
                    {"clear_all_button", "Clears all pieces from list."},
                    {"cancel_button", "Do not place any pieces and return."},
                    {"random_button", "Selects a piece randomly from pool"}};
  const Tips placing{{"add_to_list_button", "Add current selection to the list."},
                     {"ok_button", "Place listed pieces on the board."},
                     {"cancel_button", "Do not place any pieces and return."},
                     {"remove_last_button", "Removes last piece selected from list."},
                     {"clear_all_button", "Clears all pieces from list."}};
  Tips picker_shown, placing_shown;
  // The right button's placement on an empty location, from the pools (the picker), then from scratch.
  const int here = empty_location();
  ASSERT_GE(here, 0);
  window().pick_menu(1085);  // the right button places pieces
  auto_place_from_pool = 1;
  script.on_open("ID_get_units_from_pool_form", [&](Form& f) {
    picker_shown = tips_of(f, picker);
    f.select("pool_list", 0);
    shot(f, "get_units_from_pool_form_tips.png");
    f.click("cancel_button");
  });
  right_click(here);
  auto_place_from_pool = 0;
  script.on_open("ID_get_units_to_place_form", [&](Form& f) {
    placing_shown = tips_of(f, placing);
    f.click("cancel_button");
  });
  right_click(here);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
  EXPECT_EQ(picker_shown, picker);
  EXPECT_EQ(placing_shown, placing);
}

// The deck list, the hands list, the list picker and the deck window show their pictures (never a text
// standing in for one); the hands list has the tool-tip colour; the deck window's texts are whole.
TEST_F(CardLooks, PicturesColoursAndWholeTexts) {
  ASSERT_GE(make_deck(4), 0);
  make_hand("North", 0);
  make_hand("South", 0);
  script.on_open("ID_card_deck_form", [](Form& f) {
    auto* p = static_cast<wfc::PictureBox*>(f.control("pictb_1"));
    EXPECT_TRUE(p->has_picture());
    shot(f, "card_deck_form_picture.png");
    EXPECT_GT(colours_in(out("card_deck_form_picture.png"), p->rect()), 4);
    f.click("cb_1");
  });
  window().pick_menu(1131);
  script.on_open("ID_hands_form", [](Form& f) {
    auto* p = static_cast<wfc::PictureBox*>(f.control("pictb_1"));
    EXPECT_TRUE(p->has_picture());
    shot(f, "hands_form_list.png");
    EXPECT_GT(colours_in(out("hands_form_list.png"), p->rect()), 4);
    // The list's empty part below its lines shows the list's background.
    const wfc::Rect list = f.control("handlist")->rect();
    QImage image(QString::fromStdString(out("hands_form_list.png")));
    const wfc::Color tip = wfc::system_color(wfc::SystemColor::info_background);
    EXPECT_EQ(image.pixel(list.x + list.width / 2, list.y + list.height - 8) & 0xFFFFFF,
              static_cast<QRgb>(tip.r << 16 | tip.g << 8 | tip.b));
    f.click("cb_1");
  });
  window().pick_menu(1132);

  // The list picker of the hand window's TO HAND: the hand picture, no "[H]".
  transfer_card(cards_of_pool(deck_pools().at(0)).front(), deck_pools().at(0), hand_pools().at(0));
  open_hand_window(hand_pools().at(0), 0);
  ASSERT_NE(hand_forms[0], nullptr);
  script.on_open("ID_generic_list_form", [](Form& f) {
    auto* p = static_cast<wfc::PictureBox*>(f.control("pictb_1"));
    EXPECT_TRUE(p->has_picture());
    EXPECT_EQ(f.text("pictb_1"), "");
    shot(f, "generic_list_form_hands.png");
    f.click("cancel");
  });
  Form hand(*hand_forms[0]);
  hand.click("give_card_to_other_hand");

  open_deck_window(0);
  ASSERT_NE(deck_forms[0], nullptr);
  Form deck(*deck_forms[0]);
  EXPECT_TRUE(static_cast<wfc::PictureBox*>(deck.control("pictb_1"))->has_picture());
  shot(deck, "deck_form_window.png");
  // The count line fits its label as the label's own font lays it out, and ADD NEW CARDS fits its picture,
  // the picture its button.
  const std::string count = "This deck currently contains 39 cards.";
  EXPECT_EQ(deck.text("label_1"), count);
  auto* line = static_cast<QWidget*>(deck.control("label_1")->native());
  const QRect needed = line->fontMetrics().boundingRect(line->contentsRect(), Qt::TextWordWrap | Qt::AlignHCenter,
                                                         QString::fromStdString(count));
  EXPECT_LE(needed.height(), line->contentsRect().height());
  EXPECT_LE(needed.width(), line->contentsRect().width());
  for (const char* name : {"add_new_cards", "delete_cards", "rename_this_deck", "pick_up_all"}) {
    auto* button = static_cast<QPushButton*>(deck.control(name)->native());
    EXPECT_LE(button->iconSize().width(), button->width()) << name;
    EXPECT_LE(button->iconSize().height(), button->height()) << name;
  }
  const int width = static_cast<QPushButton*>(deck.control("add_new_cards")->native())->iconSize().width();
  EXPECT_LE(gdi::text_extent(gdi::Font::parse(card_label_font("ADD NEW CARDS", width)), "ADD NEW CARDS").cx, width);
  EXPECT_TRUE(script.all_answers_used()) << script.unused_answers();
}

// A tip about to show on the deck window recounts the deck; on a hand window it refills the list and the
// caption. Moving a hand window repaints the board under it.
TEST_F(CardLooks, TipsRefreshTheWindowsAndAMovedHandRepaintsTheBoard) {
  const int deck = make_deck(2);
  const int north = make_hand("North", 0);
  open_deck_window(0);
  open_hand_window(north, 0);
  Form d(*deck_forms[0]), h(*hand_forms[0]);
  EXPECT_EQ(d.tool_tip("deal"), "Deal cards to one or more hands.");
  EXPECT_EQ(h.tool_tip("pick_up_all"), "Pick up all cards on the table/board.");
  // Cards move without the windows being told.
  for (int i = 0; i < 3; ++i) transfer_card(cards_of_pool(deck).front(), deck, north);
  EXPECT_EQ(d.text("label_1"), "This deck currently contains 20 cards.");
  EXPECT_EQ(h.count("cardlist"), 0);
  d.hover("shuffle");
  EXPECT_EQ(d.text("label_1"), "This deck currently contains 17 cards.");
  h.hover("rename_hand");
  EXPECT_EQ(h.count("cardlist"), 3);
  EXPECT_NE(h.caption().find("3 Cards"), std::string::npos) << h.caption();
  // A count of one reads in the singular, in the deck's count line and in the hand's caption.
  while (cards_of_pool(deck).size() > 1) transfer_card(cards_of_pool(deck).front(), deck, north);
  d.hover("shuffle");
  EXPECT_EQ(d.text("label_1"), "This deck currently contains 1 card.");
  while (cards_of_pool(north).size() > 1) transfer_card(cards_of_pool(north).front(), north, deck);
  h.hover("rename_hand");
  EXPECT_TRUE(h.caption().ends_with(") 1 Card")) << h.caption();

  int repaints = 0;
  window().form().bind(wfc::ev::user_message, [&repaints](wfc::Event& e) {
    if (e.param1 == 3) ++repaints;
    return false;
  });
  const wfc::Rect r = hand_forms[0]->rect();
  hand_forms[0]->move(r.x + 40, r.y + 30);
  wfc::process_pending();
  script.deliver_posted();
  EXPECT_GE(repaints, 1);
}

// The hand order dialog keeps the card just placed in view: the new list scrolls to six lines above it once
// it is past the eighth slot.
TEST_F(CardLooks, TheHandOrderScrollsToTheCardJustPlaced) {
  const int north = make_hand("North", 0);
  const int deck = make_deck(3);
  for (int i = 0; i < 24; ++i) transfer_card(cards_of_pool(deck).front(), deck, north);
  open_hand_window(north, 0);
  Form hw(*hand_forms[0]);
  std::vector<int> tops;
  script.on_open("ID_set_card_order_in_hand_form", [&tops](Form& f) {
    auto* newlist = static_cast<wfc::ListBox*>(f.control("newlist"));
    for (int i = 0; i < 12; ++i) {
      f.double_click("oldlist", 0);
      tops.push_back(newlist->top_index());
    }
    f.click("cancel");
  });
  hw.click("sort_cards_in_hand");
  EXPECT_EQ(tops, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace kvrgame::test
