#pragma once
// The programs' help: HTML pages in the program folder standing in for the help files the programs name
// ("KVR2.HLP" is shown from "KVR2.html" or "KVR2.htm" beside it), shown in one help window.

#include <string>

namespace shell {

// How the programs ask for their help: at its contents, or at its topics finder (the page's "index"
// anchor when it has one, else its top).
enum class HelpCommand { contents = 3, finder = 11 };

// The page that stands for a help file: the file's name with ".html" or ".htm" in the file's folder (a
// name without a folder: in the program folder), found ignoring letter case. "" when there is none.
std::string help_page(const std::string& help_file);
// True when the help file's page exists, which is what a menu checks before it offers the help.
bool help_available(const std::string& help_file);

// Shows the help file's page in the help window (opened on first use, modeless, brought to the front),
// at the place the command asks for. The programs share one help for the whole suite: `section` names the
// anchor of the asking program's own section, where the page opens when it has one. A missing page is
// reported in a box captioned "Help"; false then.
bool open_help(const std::string& help_file, HelpCommand command = HelpCommand::contents,
               const std::string& section = {});
void close_help();

// The page the help window shows, "" when it is closed; the anchor it was opened at ("" for its top); and
// its caption.
std::string help_page_shown();
std::string help_anchor_shown();
std::string help_window_caption();
// The help window's picture as a PNG file, for tests and screenshots; false when it is closed.
bool help_window_screenshot(const std::string& png_path);

// Puts the layer back as start-up leaves it: no help window.
void reset_state();

}  // namespace shell
