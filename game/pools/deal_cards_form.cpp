/*
 * Deals cards from one deck into hands the user checks. The caller puts the deck number in
 * dialog_param and its pool index in dialog_param2; on_create reads both and lists the hands as
 * check boxes. on_create also presets the per-hand count from the deck's back class and shrinks
 * the dialog to the rows in use. deal_now checks that the user may play the deck, works out the
 * count per hand and deals through deal_cards_to_hands. It then stores the count back as the
 * deck's default, closes and records the deal for the replay.
 */
#include "game/pools/deal_cards_form.h"

#include "game/data/model/game_model.h"
#include "game/data/model/hand_over.h"
#include "game/data/model/message_boxes.h"
#include "game/data/model/program_services.h"
#include "game/pieces/rules/keepers.h"
#include "game/pools/cards.h"
#include "game/pools/tables/pool_table.h"
#include "game/replay/record/replay_card_actions.h"
#include "platform/wfc/message_box.h"

namespace kvrgame {

namespace {
// The ids run on from 101, and id_check_1 comes last, so the twenty check-box ids id_check_1 to
// id_check_1 + 19 clash with no other control.
enum : int { id_deal_all = 101, id_deal_some, id_num_text, id_num_to_deal, id_ok, id_cancel, id_groupb_1, id_groupb_2,
             id_frame_1, id_check_1 };

std::vector<wfc::ControlTemplate> deal_controls() {
  std::vector<wfc::ControlTemplate> c{
      {id_deal_all, "deal_all", wfc::radio_button, {12, 14, 220, 12},
       "ALL: Deal entire deck evenly (extra cards kept in deck)", wfc::group},
      {id_deal_some, "deal_some", wfc::radio_button, {12, 30, 150, 12}, "Deal this number of cards to each hand:", {}},
      {id_num_text, "num_text", wfc::edit, {166, 29, 26, 12}, "", wfc::limit(2)},
      {id_num_to_deal, "num_to_deal", wfc::up_down, {192, 29, 10, 12}, "", {}},
      {id_ok, "ok", wfc::push_button, {40, 230, 60, 16}, "Deal Now", wfc::default_button},
      {id_cancel, "cancel", wfc::push_button, {140, 230, 60, 16}, "Cancel", wfc::cancel_button},
      {id_groupb_1, "groupb_1", wfc::group_box, {6, 2, 228, 46}, " Number To Deal ", {}},
      {id_groupb_2, "groupb_2", wfc::group_box, {6, 52, 228, 172}, " Hands to Receive Cards ", {}},
      {id_frame_1, "frame_1", wfc::etched_frame, {2, 0, 236, 226}, "", {}}};
  // Two columns 110 apart and rows 16 apart: box i = 5 sits at x 122, y 96.
  for (int i = 0; i < 20; ++i)
    c.push_back({id_check_1 + i, "check_" + std::to_string(i + 1), wfc::check_box,
                 {12 + (i % 2) * 110, 64 + (i / 2) * 16, 104, 12}, "", {}});
  return c;
}
}  // namespace

const wfc::DialogTemplate ID_deal_cards_form{"ID_deal_cards_form", "Deal Cards", {0, 0, 240, 252},
                                             wfc::modal_frame, "8.MS Sans Serif", deal_controls()};

deal_cards_form::deal_cards_form()
    : wfc::Form(ID_deal_cards_form, wfc::FormKind::modal),
      deal_all(*this, id_deal_all),
      deal_some(*this, id_deal_some),
      num_text(*this, id_num_text),
      num_to_deal(*this, id_num_to_deal),
      ok(*this, id_ok),
      cancel(*this, id_cancel),
      groupb_1(*this, id_groupb_1),
      groupb_2(*this, id_groupb_2),
      frame_1(*this, id_frame_1) {
  for (int i = 0; i < 20; ++i) checks[i].attach(*this, id_check_1 + i);
  bind(wfc::ev::create, [this](wfc::Event&) { return on_create(); });
  // Typing a number or turning the spinner selects "deal this number", so the count shown is the
  // one used.
  num_text.bind(wfc::ev::change, [this](wfc::Event&) {
    deal_some.set_checked(true);
    deal_all.set_checked(false);
    return false;
  });
  num_to_deal.bind(wfc::ev::delta_position, [this](wfc::Event&) {
    deal_some.set_checked(true);
    deal_all.set_checked(false);
    return false;
  });
  // Cancel ends with 2; a finished deal ends with 1.
  cancel.bind(wfc::ev::click, [this](wfc::Event&) {
    close(2);
    return true;
  });
  ok.bind(wfc::ev::click, [this](wfc::Event&) {
    deal_now();
    return true;
  });
}

bool deal_cards_form::on_create() {
  deck_ = dialog_param;
  pool_ = dialog_param2;
  for (auto& c : checks) c.hide();
  const std::vector<int> hands = hand_pools();
  for (int p : hands) {
    // Only twenty boxes exist; hand_pool_ maps box i back to its hand's pool index.
    if (hands_ >= 20) break;
    checks[hands_].set_text(wfc::WString(pool_name(p)));
    checks[hands_].show();
    checks[hands_].set_checked(true);
    hand_pool_[hands_++] = p;
  }
  // With no hand to deal into, the dialog closes at once with the cancel result.
  if (hands_ == 0) {
    info_box("No Card Hands Defined",
             "You must first create one or more card hands to receive cards dealt from a deck.");
    close(2);
    return false;
  }
  if (hands.size() > 20)
    info_box("Too Many Hands", "Cards can be dealt to the first 20 card hands only; the others are left out.");
  num_to_deal.set_range(0, 99);
  // The deck's back class keeps the last count dealt in value_types[3], where 0 stands for "deal
  // all"; a deck without a valid back starts at 0.
  const class_struct* back = deck_back_class(deck_);
  const int d = back ? back->value_types[3] : 0;
  num_to_deal.set_position(d);
  num_text.set_text(wfc::WString(std::to_string(d)));
  deal_some.set_checked(d != 0);
  deal_all.set_checked(d == 0);
  // The dialog ends below the rows of hands in use; the buttons follow its bottom.
  const int height = checks[0].rect().y + ((hands_ - 1) / 2) * 16 + 55;
  // The window's outer height less its client height is the border and caption, added so the
  // client area itself gets `height`; with 5 hands the client is 64 + 2 * 16 + 55 = 151 high.
  const int frame = rect().height - client_size().height;
  set_height(height + frame);
  wfc::Rect g = groupb_2.rect();
  groupb_2.resize(g.width, height - 30 - g.y);
  wfc::Rect f = frame_1.rect();
  frame_1.resize(f.width, height - 28 - f.y);
  for (wfc::PushButton* b : {&ok, &cancel}) b->move(b->rect().x, height - 27);
  return false;
}

void deal_cards_form::deal_now() {
  // The deck's keeper deals it; he may deal into any hand, as he may give a card to any hand.
  if (!may_change_or_refuse(Thing::pool_of(pool_), not_yours_caption(pool_), Change::play)) return;
  std::vector<int> hands;
  for (int i = 0; i < hands_; ++i)
    if (checks[i].checked()) hands.push_back(hand_pool_[i]);
  const int k = static_cast<int>(hands.size());
  if (k == 0) {
    info_box("No Hand Checked", "Check at least one hand to receive the cards.");
    return;
  }
  const int c = static_cast<int>(cards_of_pool(pool_).size());
  // The spinner's position is read as a signed 16-bit value.
  int p = static_cast<std::int16_t>(num_to_deal.position());
  int n = p * k;
  bool all = false;
  // Too few cards for the count asked: after confirmation each hand gets c / k, e.g. 52 cards, 3
  // hands and 20 asked gives 60 > 52, so 17 each and one card stays in the deck.
  if (n > c) {
    if (wfc::message_box("Not Enough Cards in Deck",
                         "The deck does not have enough cards to deal out the selected quantity to each hand.  \n\r"
                         "If you continue, KVR will evenly deal out as many cards as are in the deck,  \n\r(any "
                         "extra cards will be kept in the deck), \n\r\n\rDeal out cards now?",
                         wfc::Icon::question, wfc::Buttons::ok_cancel) != wfc::id_ok)
      return;
    p = c / k;
  } else if (deal_all.checked()) {
    all = true;
    if (c % k != 0 &&
        wfc::message_box("Widow Will Remain",
                         "After dealing out all of the cards, a widow of " + std::to_string(c % k) +
                             "will remain.  \n\r\n\rDo you want to continue?",
                         wfc::Icon::question, wfc::Buttons::ok_cancel) != wfc::id_ok)
      return;
    p = c / k;
  }
  // The number actually dealt goes into the record, since the deck may hold fewer cards than p *
  // k.
  const int dealt = deal_cards_to_hands(pool_, hands, p);
  // The default lives in the deck's own back; a deck without one (its card files did not load, or it was
  // never filled) remembers nothing rather than write into another class.
  if (deck_back_class(deck_))
    class_array[static_cast<std::size_t>(card_back_class[deck_])].value_types[3] =
        deal_all.checked() ? 0 : static_cast<std::uint8_t>(p);
  // The record carries the deck pool, the number dealt, whether all was asked and how many hands
  // took part.
  close(1);
  replay_record_cards_dealt(pool_, dealt, all ? 1 : 0, k);
}

// The dialog runs modally, owned by the main window; dialog_param and dialog_param2 must be set
// before the call.
void run_deal_cards_form() {
  deal_cards_form dialog;
  dialog.create(services().main_window());
}

}  // namespace kvrgame
