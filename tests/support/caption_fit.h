#pragma once
// The check that every window of a program shows its captions whole. A program's test walks its menus
// with a script whose drivers measure every form that opens (then close it), and opens the windows no
// menu reaches from a table of openers: a new window joins with one row of that table, or with nothing
// when a menu item opens it. Each window measured is also left as a screenshot in
// test-output/captions/, for people to look at.

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/caption_fit.h"
#include "platform/testing/form_driver.h"
#include "platform/testing/script.h"
#include "platform/testing/vcl_driver.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/form.h"
#include "platform/wfc/menu.h"
#include "tests/support/test_output.h"

namespace kvr_test {

// A window no menu reaches: its name (for messages) and what opens it as a user does. The opener gets a
// script whose unanswered forms are measured and closed; it measures the forms it opens itself with the
// check it is given.
struct WindowOpener {
  std::string name;
  std::function<void(class CaptionCheck&)> open;
};

class CaptionCheck {
 public:
  // `program` names the screenshots' files: captions/<program>-<form>.png.
  explicit CaptionCheck(std::string program) : program_(std::move(program)) {}
  // Measures `form` as it shows now; the first time a form of that name is measured, its screenshot is
  // written.
  void measure(const wfc::Form& form) {
    const std::string name = form_name(form);
    ++measured_[name];
    for (const std::string& cut : wfc::testing::cut_captions(form)) cuts_.insert(cut);
    if (measured_[name] == 1) {
      const auto folder = output_dir() / "captions";
      std::filesystem::create_directories(folder);
      form.screenshot((folder / (program_ + "-" + name + ".png")).string());
    }
  }
  // Measures only the status fields of `form`: a window at a size narrower than the test's fonts need
  // for its menu bar still shows its status line whole. Its screenshot is captions/<program>-<form>-
  // <label>.png.
  void measure_status_fields(const wfc::Form& form, const std::string& label) {
    const std::string name = form_name(form);
    ++measured_[name];
    for (const std::string& cut : wfc::testing::cut_captions(form))
      if (cut.find("(status field)") != std::string::npos) cuts_.insert(cut);
    const auto folder = output_dir() / "captions";
    std::filesystem::create_directories(folder);
    form.screenshot((folder / (program_ + "-" + name + "-" + label + ".png")).string());
  }
  // Has the walks press these buttons of the form `resource` (a form's resource or vcl name), in order,
  // each time it opens with no driver of its own: the windows the buttons open are measured and closed as
  // the menus' are. A button the form hides or disables then, or one that closes the form, ends the list.
  void press_in(std::string resource, std::vector<std::string> buttons) {
    presses_[std::move(resource)] = std::move(buttons);
  }
  // Makes `script` measure and then close every form that opens with no driver of its own.
  void measure_and_close_whatever_opens(wfc::testing::Script& script) {
    script.on_any_open([this](wfc::testing::Form& f) {
      measure(f.form());
      const auto buttons = presses_.find(form_name(f.form()));
      if (buttons != presses_.end() && !pressing_.count(buttons->first)) {
        // A button that opens its own form again (an "edit another") is not pressed in the inner one.
        pressing_.insert(buttons->first);
        for (const std::string& b : buttons->second) {
          if (!f.is_open() || !f.visible(b) || !f.enabled(b)) break;
          f.click(b);
        }
        pressing_.erase(buttons->first);
      }
      if (f.is_open()) f.press_escape();
      if (f.is_open()) f.close();
      if (f.is_open()) f.form().destroy(2);
    });
  }
  // Measures every message box `script` has shown that was not measured before: a box must show the lines
  // its text breaks as they are broken. The first box of each caption is left as a screenshot,
  // captions/<program>-box-<caption>.png.
  void measure_boxes(const wfc::testing::Script& script) {
    for (const wfc::BoxRecord& b : script.boxes()) {
      if (!boxes_.insert(b.caption + "\n" + b.text).second) continue;
      ++measured_["box " + b.caption];
      std::string png;
      if (box_captions_.insert(b.caption).second) {
        std::string file;
        for (char c : b.caption) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        const auto folder = output_dir() / "captions";
        std::filesystem::create_directories(folder);
        png = (folder / (program_ + "-box-" + file + ".png")).string();
      }
      for (const std::string& fault : wfc::testing::rebroken_box_lines(b, png)) cuts_.insert(fault);
    }
  }
  // Measures every window open now.
  void measure_open_windows() {
    for (wfc::Form* f : wfc::open_forms())
      if (f->visible()) measure(*f);
  }
  // Picks every item of a vcl main window's menu that can be picked now, but those named in `skip` (the
  // items that end the program or start another), measuring what opens; windows an item leaves open beside
  // the main window are measured and closed.
  void walk_menu(wfc::testing::VclForm& main, const std::set<std::string>& skip) {
    vcl::TMainMenu* menu = main.vcl_form() ? main.vcl_form()->Menu() : nullptr;
    ASSERT_NE(menu, nullptr);
    const auto& rows = menu->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const vcl::MenuRow& row = rows[i];
      const bool has_items = i + 1 < rows.size() && rows[i + 1].level > row.level;
      if (row.level == 0 || has_items || row.caption == "-" || skip.count(row.name)) continue;
      const int id = menu->id_of(row.name);
      wfc::Menu& bar = menu->wfc_menu();
      bar.raise(wfc::ev::menu_init);
      wfc::MenuItem* item = bar.find(id);
      if (!item || !item->enabled() || !item->visible()) continue;
      SCOPED_TRACE(row.name);
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      measure_and_close_whatever_opens(s);
      main.pick(row.name);
      s.deliver_posted();
      for (wfc::Form* f : wfc::open_forms()) {
        if (f == &main.form() || !f->visible()) continue;
        measure(*f);
        if (vcl::TForm* v = vcl::form_of(*f)) v->Close();
      }
      measure_boxes(s);
    }
  }
  // Opens each window of the table and measures what opened.
  void open_each(const std::vector<WindowOpener>& openers) {
    for (const WindowOpener& w : openers) {
      SCOPED_TRACE(w.name);
      wfc::testing::Script s;
      s.answer_unqueued([](const wfc::BoxRecord&) { return 0; });
      measure_and_close_whatever_opens(s);
      const std::size_t before = measured_count();
      w.open(*this);
      measure_boxes(s);
      EXPECT_GT(measured_count(), before) << w.name << " opened no window that could be measured";
    }
  }
  std::size_t measured_count() const {
    std::size_t n = 0;
    for (const auto& [name, count] : measured_) n += static_cast<std::size_t>(count);
    return n;
  }
  // The names of the windows measured.
  std::set<std::string> measured() const {
    std::set<std::string> names;
    for (const auto& [name, count] : measured_) names.insert(name);
    return names;
  }
  // Every caption found cut, one a line.
  std::vector<std::string> cuts() const { return {cuts_.begin(), cuts_.end()}; }

 private:
  static std::string form_name(const wfc::Form& form) {
    std::string name = !form.resource().empty() ? form.resource() : form.name();
    if (name.empty()) name = form.caption().bytes();
    if (name.empty()) name = "unnamed";
    return name;
  }

  std::map<std::string, std::vector<std::string>> presses_;
  std::set<std::string> pressing_;
  std::string program_;
  std::map<std::string, int> measured_;
  std::set<std::string> cuts_;
  std::set<std::string> boxes_, box_captions_;
};

// What is wrong with the picture buttons of a vcl form, one line each: a button without a picture, one
// whose picture is empty or the same as another's, one without a tip saying what it does.
inline std::vector<std::string> picture_button_faults(vcl::TForm& form) {
  std::vector<std::string> faults;
  std::map<std::string, std::string> seen;  // picture bytes -> button
  for (const vcl::Item& it : form.layout().items) {
    if (it.cls != vcl::Class::TSpeedButton) continue;
    // Found by its name: attaching a control object to the button would take its clicks from the form.
    auto* window = static_cast<QWidget*>(form.wfc_form().native());
    auto* b = window ? window->findChild<QPushButton*>(QString::fromStdString(it.name)) : nullptr;
    if (!b) {
      faults.push_back(it.name + ": no button");
      continue;
    }
    if (b->toolTip().isEmpty()) faults.push_back(it.name + ": no tip");
    const QImage img = b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    if (b->icon().isNull() || drawn < img.width() * img.height() / 10) {
      faults.push_back(it.name + ": no picture");
      continue;
    }
    const std::string bytes(reinterpret_cast<const char*>(img.constBits()),
                            static_cast<std::size_t>(img.sizeInBytes()));
    if (seen.count(bytes)) faults.push_back(it.name + ": the same picture as " + seen[bytes]);
    seen[bytes] = it.name;
  }
  return faults;
}

}  // namespace kvr_test
