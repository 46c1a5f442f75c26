#include "platform/wfc/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/base/codepage.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {
namespace {

QString box_text(std::string_view text) {
  QString t = from_cp1252(std::string(text));
  t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

}  // namespace

int message_box(std::string_view caption, std::string_view text, Icon icon, Buttons buttons, int default_button) {
  if (ScriptedMode* scripted = scripted_mode())
    return scripted->box_answer({std::string(caption), std::string(text), icon, buttons, 0});

  QMessageBox box;
  box.setWindowTitle(from_cp1252(std::string(caption)));
  box.setText(box_text(text));
  switch (icon) {
    case Icon::none: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::error: box.setIcon(QMessageBox::Critical); break;
    case Icon::information: box.setIcon(QMessageBox::Information); break;
    case Icon::exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::question: box.setIcon(QMessageBox::Question); break;
  }
  std::vector<std::pair<QPushButton*, int>> map;
  auto add = [&](QMessageBox::StandardButton sb, int id) { map.push_back({box.addButton(sb), id}); };
  switch (buttons) {
    case Buttons::ok: add(QMessageBox::Ok, id_ok); break;
    case Buttons::ok_cancel:
      add(QMessageBox::Ok, id_ok);
      add(QMessageBox::Cancel, id_cancel);
      break;
    case Buttons::yes_no:
      add(QMessageBox::Yes, id_yes);
      add(QMessageBox::No, id_no);
      break;
    case Buttons::yes_no_cancel:
      add(QMessageBox::Yes, id_yes);
      add(QMessageBox::No, id_no);
      add(QMessageBox::Cancel, id_cancel);
      break;
    case Buttons::retry_cancel:
      add(QMessageBox::Retry, id_retry);
      add(QMessageBox::Cancel, id_cancel);
      break;
  }
  if (default_button >= 0 && default_button < static_cast<int>(map.size()))
    box.setDefaultButton(map[static_cast<size_t>(default_button)].first);
  box.exec();
  for (auto& [button, id] : map)
    if (box.clickedButton() == button) return id;
  // Closed by the title bar or Escape.
  if (buttons == Buttons::ok) return id_ok;
  if (buttons == Buttons::yes_no) return id_no;
  return id_cancel;
}

}  // namespace wfc
