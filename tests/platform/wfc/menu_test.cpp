// Menu bars, popups and accelerators: items by id, init events before a choice, insertions and removals.
#include "platform/wfc/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <QWidget>

#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/wfc/form.h"

namespace wfc {
namespace {

using testing::Script;

// Two top-level popups. File holds 101 to 104 with a separator before 103. View holds 201 and a
// nested Zoom popup with 211 and 212. The first test confirms that 103 starts greyed and 201
// starts checked.
const MenuTemplate ID_main_menu{
    "ID_main_menu",
    {{0, "&File",
      {{101, "&New", {}}, {102, "&Open...", {}}, separator(), {103, "&Save", {}, false, true},
       {104, "E&xit", {}}}},
     {0, "&View", {{201, "&Grid", {}, true}, {0, "&Zoom", {{211, "Zoom &1", {}}, {212, "Zoom &2", {}}}}}}}};

// The template has no controls; the constructor gives the form its menu bar.
const DialogTemplate ID_menu_form{"ID_menu_form", "Menus", {0, 0, 200, 100}, overlapped_window, "8.MS Sans Serif", {}};

// The bar is loaded before set_menu so the form gets the full menu. The accelerator table maps
// Ctrl+N, Ctrl+S and Ctrl+Q to 101, 103 and 104.
struct MenuForm : Form {
  MenuForm() : Form(ID_menu_form, FormKind::plain) {
    bar.load(ID_main_menu);
    set_menu(&bar);
    set_accelerators({"ID_accel", {{'N', mod_ctrl, 101}, {'S', mod_ctrl, 103}, {'Q', mod_ctrl, 104}}});
    bar.bind(ev::menu_init, [this](Event&) {
      log.push_back("bar init");
      return true;
    });
    // Each command item logs "click id/param1", which shows that param1 carries the id of the
    // chosen item.
    for (int id : {101, 102, 103, 104, 201, 211, 212})
      bar.item(id).bind(ev::click, [this, id](Event& e) {
        log.push_back("click " + std::to_string(id) + "/" + std::to_string(e.param1));
        return true;
      });
  }
  Menu bar;
  std::vector<std::string> log;
};

TEST(Menu, ItemsByIdCanBeEnabledCheckedAndRetitled) {
  Menu m;
  m.load(ID_main_menu);
  // count counts only top-level entries: File and View make 2.
  EXPECT_EQ(m.count(), 2);
  // find searches nested popups, so 212 inside View's Zoom is found.
  ASSERT_NE(m.find(212), nullptr);
  EXPECT_EQ(m.text(212), "Zoom &2");
  EXPECT_TRUE(m.checked(201));
  EXPECT_FALSE(m.enabled(103));
  m.enable(103, true);
  m.check(201, false);
  m.set_text(104, "&Quit");
  m.set_help_text(104, "Ends the program");
  EXPECT_TRUE(m.enabled(103));
  EXPECT_FALSE(m.checked(201));
  EXPECT_EQ(m.text(104), "&Quit");
  EXPECT_EQ(m.item(104).help_text(), "Ends the program");
  EXPECT_EQ(m.find(999), nullptr);
  // item on an unknown id returns a stand-alone item that takes a binding without error; find(999)
  // still returns null.
  m.item(999).bind(ev::click, [](Event&) { return true; });  // a dummy, harmless
}

TEST(Menu, PickingAnItemRaisesTheBarInitThenTheClick) {
  Script s;
  MenuForm f;
  f.create();
  // The driver wraps a form that was created outside a script callback.
  testing::Form d(f);
  d.pick_menu(212).pick_menu(101);
  // Every pick raises the bar's init before the item's click.
  EXPECT_EQ(f.log, (std::vector<std::string>{"bar init", "click 212/212", "bar init", "click 101/101"}));
  f.close();
}

// Failures go into this vector instead of gtest, so the one expected failure, picking the greyed
// 103 through the driver, can be counted.
TEST(Menu, DisabledItemIsNotChosen) {
  std::vector<std::string> failures;
  testing::set_failure_reporter([&](const std::string& w) { failures.push_back(w); });
  {
    Script s;
    MenuForm f;
    f.create();
    testing::Form d(f);
    d.pick_menu(103);
    // choose refuses a greyed item and returns false.
    EXPECT_FALSE(f.bar.choose(103));
    // A handler of the bar's init may enable an item just before the choice.
    f.bar.bind(ev::menu_init, [&](Event&) {
      f.bar.enable(103, true);
      return false;
    });
    EXPECT_TRUE(f.bar.choose(103));
    f.close();
    EXPECT_EQ(f.log.back(), "click 103/103");
  }
  // The reporter is restored before the count, so later failures reach gtest again.
  testing::set_failure_reporter([](const std::string& w) { ADD_FAILURE() << w; });
  EXPECT_EQ(failures.size(), 1u);
}

// An item's help shows as its tip where the pointer rests, on a greyed item too; an item without help shows
// none.
TEST(Menu, AnItemsHelpShowsAsItsTipGreyedOrNot) {
  Script s;
  MenuForm f;
  f.bar.set_help_text(103, "Saving needs a file");
  f.create();
  // native gives the form's Qt window, in which the menu bar is searched.
  auto* window = static_cast<QWidget*>(f.native());
  ASSERT_NE(window, nullptr);
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // The first action of the bar is File. value(0) gives null when the bar has no actions, which
  // the next assert catches.
  QMenu* file = bar->actions().value(0) ? bar->actions().value(0)->menu() : nullptr;
  ASSERT_NE(file, nullptr);
  // The popup must be shown and events processed before the item geometry used by tip_over is laid
  // out.
  file->popup(window->mapToGlobal(QPoint(10, 30)));
  QApplication::processEvents();
  // Sends a tooltip help event at the centre of the item whose text matches. It returns the
  // visible tip, "(none)" when no tip is shown, or "(no item …)" when no item has that text.
  auto tip_over = [file](const char* text) {
    for (QAction* a : file->actions())
      if (a->text() == text) {
        const QPoint c = file->actionGeometry(a).center();
        QHelpEvent e(QEvent::ToolTip, c, file->mapToGlobal(c));
        QApplication::sendEvent(file, &e);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("(none)");
      }
    return std::string("(no item ") + text + ")";
  };
  // The item without help first: a tip shown lingers a moment after it is hidden.
  EXPECT_EQ(tip_over("&Open..."), "(none)");
  // Save is still greyed here, yet its tip shows.
  EXPECT_FALSE(f.bar.enabled(103));
  EXPECT_EQ(tip_over("&Save"), "Saving needs a file");
  // Hiding the popup and the tip keeps them from lingering after the form closes.
  file->hide();
  QToolTip::hideText();
  f.close();
}

TEST(Menu, AcceleratorKeysPickTheirItems) {
  Script s;
  MenuForm f;
  f.create();
  // 103 starts greyed, so it is enabled before Ctrl+S can pick it.
  f.bar.enable(103, true);
  testing::Form d(f);
  // Only the two Ctrl keys match entries in the table, so the log holds two picks.
  d.key('N', mod_ctrl).key('S', mod_ctrl).key('N');  // plain N is no accelerator
  EXPECT_EQ(f.log, (std::vector<std::string>{"bar init", "click 101/101", "bar init", "click 103/103"}));
  f.close();
}

TEST(Menu, ItemsAndPopupsInsertedAndRemovedAtRunTime) {
  Menu m;
  m.load(ID_main_menu);
  Menu cards;
  // Index -1 appends. The separator inserted at 0 then moves "Draw" to position 1.
  cards.insert_item(-1, 301, "Draw");
  cards.insert_separator(0);
  EXPECT_TRUE(cards.at(0)->is_separator());
  // Placed at 1, between File and View, which gives 3 top-level entries.
  m.insert_popup(1, cards, "&Cards");
  EXPECT_EQ(m.count(), 3);
  EXPECT_EQ(m.position_of(cards), 1);
  // find reaches 301 through the inserted popup.
  EXPECT_NE(m.find(301), nullptr);
  // Removal cuts the popup off from m: position_of gives -1 and 301 can no longer be found.
  m.remove_at(m.position_of(cards));
  EXPECT_EQ(m.position_of(cards), -1);
  EXPECT_EQ(m.find(301), nullptr);
  EXPECT_EQ(cards.count(), 2);  // a removed popup stays usable
  Menu* file = m.popup_at(0);
  ASSERT_NE(file, nullptr);
  // File holds New, Open, separator, Save, Exit. Recent goes in at 2, before the separator, which
  // makes 6 entries.
  file->insert_item(2, 105, "&Recent");
  EXPECT_EQ(file->at(2)->id(), 105);
  // remove_item searches nested popups. A second removal finds nothing and returns false, and File
  // is back to 5 entries.
  EXPECT_TRUE(m.remove_item(105));
  EXPECT_FALSE(m.remove_item(105));
  EXPECT_EQ(file->count(), 5);
}

TEST(Menu, PopupShowsItsItemsRaisesInitAndRunsTheChoice) {
  Script s;
  // The script answers the two popups in turn: 212 first, then 0, which chooses nothing.
  s.answer_popup(212).answer_popup(0);
  Menu m;
  m.load(ID_main_menu);
  // Zoom is the second entry of View, the second top-level popup.
  Menu& zoom = *m.popup_at(1)->popup_at(1);
  std::vector<std::string> log;
  zoom.bind(ev::popup_init, [&](Event&) {
    log.push_back("init");
    zoom.enable(211, false);
    return true;
  });
  zoom.item(212).bind(ev::click, [&](Event&) {
    log.push_back("212");
    return true;
  });
  // show_at_pointer returns the chosen id and runs its click handler; the second showing returns 0
  // and runs no handler.
  EXPECT_EQ(zoom.show_at_pointer(), 212);
  EXPECT_EQ(zoom.show_at(10, 10), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"init", "212", "init"}));
  ASSERT_EQ(s.popups().size(), 2u);
  ASSERT_EQ(s.popups()[0].items.size(), 2u);
  // The script records item 211 as disabled, which shows that popup_init ran before the menu's
  // items were read.
  EXPECT_FALSE(s.popups()[0].items[0].enabled);  // init ran before the menu was read
  EXPECT_EQ(s.popups()[0].items[1].text, "Zoom &2");
}

}  // namespace
}  // namespace wfc
