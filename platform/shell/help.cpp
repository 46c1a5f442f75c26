/*
 * Shows HTML pages standing in for help files in one QTextBrowser, held in a QPointer and reused
 * across calls. help_page maps a help file's name to a page. open_help loads that page and picks
 * an anchor, then records page and anchor in two statics. The query functions report those only
 * while the window is visible. close_help deletes the window and clears both.
 */
#include "platform/shell/help.h"

#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/shell/internal/qt_path.h"
#include "platform/shell/program_folder.h"
#include "platform/wfc/message_box.h"

namespace shell {

namespace {

QPointer<QTextBrowser>& window() {
  static QPointer<QTextBrowser> w;
  return w;
}

std::string& shown() {
  static std::string s;
  return s;
}

std::string& anchor_shown() {
  static std::string s;
  return s;
}

using detail::qpath;

// A plain byte search for name="anchor" in the page's source; a page that cannot be read counts as
// lacking it.
bool has_anchor(const std::string& page, const std::string& anchor) {
  QFile f(qpath(page));
  return f.open(QIODevice::ReadOnly) &&
         f.readAll().contains(QByteArray("name=\"") + QByteArray::fromStdString(anchor) + "\"");
}

}  // namespace

std::string help_page(const std::string& help_file) {
  if (help_file.empty()) return {};
  std::string name = wfc::normalize_separators(help_file);
  // A bare name is looked for in the program folder.
  if (name.find('/') == std::string::npos) name = wfc::program_folder() + name;
  wfc::WFilePath path(name);
  // The extension replaces the help file's own, and .html is tried before .htm.
  for (const char* ext : {".html", ".htm"}) {
    path.set_extension(ext);
    const std::string found = path.resolved();
    if (!found.empty()) return found;
  }
  return {};
}

bool help_available(const std::string& help_file) {
  return !help_page(help_file).empty();
}

bool open_help(const std::string& help_file, HelpCommand command, const std::string& section) {
  const std::string page = help_page(help_file);
  if (page.empty()) {
    wfc::WFilePath p(wfc::normalize_separators(help_file));
    wfc::message_box("Help", "The help file " + wfc::shown_path(p.file_name()) + " could not be found.",
                     wfc::Icon::exclamation);
    return false;
  }
  QPointer<QTextBrowser>& w = window();
  // The window has no parent; after close_help deletes it, the pointer reads as null and a new one
  // is made here.
  if (!w) {
    // Closed by the user it only hides, and is shown again by the next call.
    w = new QTextBrowser();
    w->setOpenExternalLinks(false);
    w->setOpenLinks(true);
    w->resize(720, 540);
    // After a link is followed, the caption and the page shown follow the new source; the anchor
    // recorded stays as opened.
    QObject::connect(w, &QTextBrowser::sourceChanged, w, [](const QUrl& url) {
      if (window()) window()->setWindowTitle(window()->documentTitle().isEmpty() ? QStringLiteral("Help")
                                                                                  : window()->documentTitle());
      shown() = wfc::path_from_qt(url.toLocalFile());
    });
  }
  QUrl url = QUrl::fromLocalFile(qpath(page));
  // Only jump to an anchor the page has; a missing one would leave the view where it was.
  std::string anchor;
  // The caller's section wins; the finder falls back to "index", and contents opens at the top.
  if (!section.empty() && has_anchor(page, section))
    anchor = section;
  else if (command == HelpCommand::finder && has_anchor(page, "index"))
    anchor = "index";
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  w->setSource(url);
  // Makes the browser read the page again, even when the same source was already shown.
  w->reload();
  // Stored as resolved, overriding the value the sourceChanged handler derived from the URL.
  shown() = page;
  anchor_shown() = anchor;
  w->setWindowTitle(w->documentTitle().isEmpty() ? QStringLiteral("Help") : w->documentTitle());
  w->show();
  // The jump that setSource made came before the window had its size; made again now, it lands.
  if (!anchor.empty()) w->scrollToAnchor(QString::fromStdString(anchor));
  w->raise();
  w->activateWindow();
  return true;
}

void close_help() {
  // A null pointer makes this delete do nothing.
  delete window().data();
  shown().clear();
  anchor_shown().clear();
}

std::string help_page_shown() {
  return window() && window()->isVisible() ? shown() : std::string();
}

std::string help_anchor_shown() { return window() && window()->isVisible() ? anchor_shown() : std::string(); }

std::string help_window_caption() {
  return window() ? window()->windowTitle().toStdString() : std::string();
}

bool help_window_screenshot(const std::string& png_path) {
  if (!window() || !window()->isVisible()) return false;
  // Renders the window's current contents into the PNG file.
  return window()->grab().save(QString::fromStdString(png_path), "PNG");
}

void reset_state() { close_help(); }

}  // namespace shell
