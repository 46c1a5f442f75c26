// Every command, window and control the shipped help names is one the programs have, spelt as they show it:
// each bold name and each quoted text of the help index, the manual and the first-time tips, in the section
// of the program it tells of. A path ("Game > Map/Board Display Options > Grid Display") must run down that
// program's menus, its last step a caption of the window the item before it opens when that item opens
// one; a single name must be a menu item or a text of the program's sources (its windows' captions, labels
// and buttons are among them). Bold words that only stress a phrase are listed here.
#include "tests/support/build_paths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "boardeditor/forms/main_form.h"
#include "game/main/main_form.h"
#include "game/main/main_menus.h"
#include "game/main/program_state.h"
#include "game/replay/set_replay_delay_form.h"
#include "panel/form1.h"
#include "platform/vcl/menus.h"
#include "platform/wfc/menu.h"
#include "symbols/forms/main_form.h"

namespace kvrgame {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A caption as the help names it: without the menu key's "&" and a closing "...", its blanks and line
// breaks each one blank, trimmed.
std::string shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&')
        ++i;
      else
        continue;
    }
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (out.size() > 3 && out.ends_with("...")) out.resize(out.size() - 3);
  return out;
}

// Whether the help's `name` names `caption`: the same, or the caption with a qualifier or a state after it
// ("Hide All But Top Pieces (one time only)", "Map Elevation Display is:Off").
bool names(const std::string& name, const std::string& caption) {
  if (name.empty()) return false;
  if (name == caption) return true;
  if (!caption.starts_with(name)) return false;
  const std::string rest = caption.substr(name.size());
  return rest.starts_with(" (") || rest.starts_with(" is") || rest.starts_with(" are ");
}

struct MenuNode {
  std::string caption;
  std::vector<MenuNode> items;
};

std::vector<MenuNode> from_template(const std::vector<wfc::MenuItemTemplate>& items) {
  std::vector<MenuNode> out;
  for (const wfc::MenuItemTemplate& t : items)
    if (!t.text.empty()) out.push_back({shown(t.text), from_template(t.popup)});
  return out;
}

std::vector<MenuNode> from_rows(const std::vector<vcl::MenuRow>& rows) {
  std::vector<MenuNode> out;
  std::vector<std::vector<MenuNode>*> level{&out};
  for (const vcl::MenuRow& r : rows) {
    if (r.caption.empty() || r.caption == "-" || r.level < 0 ||
        static_cast<std::size_t>(r.level) >= level.size())
      continue;
    level.resize(static_cast<std::size_t>(r.level) + 1);
    level.back()->push_back({shown(r.caption), {}});
    level.push_back(&level.back()->back().items);
  }
  return out;
}

// The string literals of the sources below `folder`, adjacent ones joined as the compiler joins them.
void add_literals(const fs::path& folder, std::set<std::string>& out) {
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string src = read(e.path());
    std::string text;
    bool joining = false;
    for (std::size_t i = 0; i < src.size();) {
      if (src.compare(i, 2, "//") == 0) {
        i = src.find('\n', i);
        if (i == std::string::npos) break;
        continue;
      }
      if (src.compare(i, 2, "/*") == 0) {
        i = src.find("*/", i + 2);
        if (i == std::string::npos) break;
        i += 2;
        continue;
      }
      const char c = src[i];
      if (c == '\'') {
        for (++i; i < src.size() && src[i] != '\''; ++i)
          if (src[i] == '\\') ++i;
        ++i;
        continue;
      }
      if (c == '"') {
        if (!joining) text.clear();
        for (++i; i < src.size() && src[i] != '"'; ++i) {
          if (src[i] == '\\' && i + 1 < src.size()) {
            const char n = src[++i];
            text += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
          } else {
            text += src[i];
          }
        }
        ++i;
        joining = true;
        continue;
      }
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++i;
        continue;
      }
      if (joining) out.insert(shown(text));
      joining = false;
      ++i;
    }
  }
}

// What a program shows: its menus (the bar and its popups) and the texts of its sources.
struct Program {
  std::string name;
  std::vector<MenuNode> menus;
  std::set<std::string> texts;
};

const std::vector<Program>& programs() {
  static const std::vector<Program> all = [] {
    const fs::path root = KVR_SOURCE_DIR;
    std::vector<Program> p(5);
    p[0].name = "play";
    for (const wfc::MenuTemplate* t : {&ID_main_form_Mainmenu, &ID_main_form_hammer_menu,
                                       &ID_main_form_rmb_options, &ID_main_form_card_menu}) {
      auto m = from_template(t->items);
      p[0].menus.insert(p[0].menus.end(), m.begin(), m.end());
    }
    add_literals(root / "game", p[0].texts);
    p[1].name = "mapedit";
    p[1].menus = from_rows(kvrmap::MainForm_menu);
    add_literals(root / "boardeditor", p[1].texts);
    p[2].name = "symedit";
    p[2].menus = from_rows(kvrsym::Form1_menu);
    add_literals(root / "symbols", p[2].texts);
    p[3].name = "basemaps";
    add_literals(root / "basemaps", p[3].texts);
    add_literals(root / "strip", p[3].texts);
    p[4].name = "panel";
    p[4].menus = from_template(kvr2::ID_Form1_mainmenu.items);
    add_literals(root / "panel", p[4].texts);
    return p;
  }();
  return all;
}

bool is_text_of(const Program& p, const std::string& name) {
  return std::any_of(p.texts.begin(), p.texts.end(), [&](const std::string& t) { return names(name, t); });
}

// Whether the steps from `step` on run down from one of `nodes`.
bool runs_down(const Program& p, const std::vector<MenuNode>& nodes, const std::vector<std::string>& steps,
               std::size_t step) {
  for (const MenuNode& n : nodes) {
    if (!names(steps[step], n.caption)) continue;
    if (step + 1 == steps.size()) return true;
    if (!n.items.empty() ? runs_down(p, n.items, steps, step + 1)
                         // An item that opens a window: its last step is a caption there.
                         : step + 2 == steps.size() && is_text_of(p, steps[step + 1]))
      return true;
  }
  return false;
}

bool path_from_anywhere(const Program& p, const std::vector<MenuNode>& nodes,
                        const std::vector<std::string>& steps) {
  if (runs_down(p, nodes, steps, 0)) return true;
  for (const MenuNode& n : nodes)
    if (path_from_anywhere(p, n.items, steps)) return true;
  return false;
}

// Whether `name` (a path with " > " between its steps, or a single name) is something the program shows.
bool program_has(const Program& p, const std::string& name) {
  std::vector<std::string> steps;
  for (std::size_t at = 0;;) {
    const std::size_t next = name.find(" > ", at);
    steps.push_back(name.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + 3;
  }
  if (steps.size() == 1 && is_text_of(p, name)) return true;
  return path_from_anywhere(p, p.menus, steps);
}

// The programs a section of the help tells of: its own, or every program for the introductions and the
// scanned maps, whose way to a grid goes through the three editors and the play program.
std::vector<const Program*> programs_of(const std::string& section) {
  std::vector<const Program*> out;
  for (const Program& p : programs())
    if (section == p.name || section == "index" || section == "basemaps") out.push_back(&p);
  return out;
}

bool shown_by(const std::string& section, const std::string& name) {
  for (const Program* p : programs_of(section))
    if (program_has(*p, name)) return true;
  return false;
}

// One name the help gives: where it stands and how it is marked.
struct HelpName {
  std::string page, section, kind, name;
};

std::string entities(std::string s) {
  const std::pair<const char*, const char*> codes[] = {
      {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [code, c] : codes)
    for (std::size_t at; (at = s.find(code)) != std::string::npos;)
      s.replace(at, std::string(code).size(), c);
  return s;
}

std::vector<HelpName> html_names(const std::string& page, std::string text) {
  // Bold steps joined by "&gt;" name one path.
  text = std::regex_replace(text, std::regex(R"(</b>\s*&gt;\s*<b>)"), " &gt; ");
  std::vector<HelpName> out;
  const std::regex section(R"re(<a name="(index|play|mapedit|symedit|basemaps|panel)">)re");
  std::vector<std::pair<std::string, std::string>> parts;
  std::string name = "index";
  std::size_t from = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), section); it != std::sregex_iterator();
       ++it) {
    parts.push_back({name, text.substr(from, static_cast<std::size_t>(it->position()) - from)});
    name = (*it)[1];
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  parts.push_back({name, text.substr(from)});
  const std::regex bold(R"(<b>([\s\S]*?)</b>)"), tag(R"(<[^>]*>)"), quoted("\"([^\"]+)\"");
  for (const auto& [sec, body] : parts) {
    for (auto it = std::sregex_iterator(body.begin(), body.end(), bold); it != std::sregex_iterator(); ++it)
      out.push_back({page, sec, "bold", shown(entities((*it)[1]))});
    const std::string plain = entities(std::regex_replace(body, tag, ""));
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), quoted); it != std::sregex_iterator();
         ++it)
      out.push_back({page, sec, "quoted", shown((*it)[1])});
  }
  return out;
}

std::vector<HelpName> rtf_names(const std::string& page, const std::string& text) {
  std::vector<HelpName> out;
  const std::regex bold(R"(\{\\b ([^{}]*)\})"), quoted("\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), bold); it != std::sregex_iterator(); ++it)
    out.push_back({page, "play", "bold", shown((*it)[1])});
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it)
    out.push_back({page, "play", "quoted", shown((*it)[1])});
  return out;
}

std::vector<HelpName> shipped_help_names() {
  const fs::path help = fs::path(KVR_SOURCE_DIR) / "assets" / "help";
  std::vector<HelpName> all = html_names("KVR2.html", read(help / "KVR2.html"));
  for (auto& n : html_names("KVR2MAN.html", read(help / "KVR2MAN.html"))) all.push_back(n);
  for (auto& n : rtf_names("first time help.rtf", read(help / "first time help.rtf"))) all.push_back(n);
  return all;
}

// Bold that stresses a phrase of the help's own, and quoted texts that are what a player sees on the board
// or in a file name: no caption of a program.
const std::set<std::string> not_captions{"symbol set",
                                         "board",
                                         "game",
                                         "Open the game",
                                         "Watch the opponent's turn.",
                                         "Clear it and move the turn on.",
                                         "Move and fight.",
                                         "Save and send.",
                                         "Three or more players.",
                                         "What a saved game cannot promise.",
                                         "What an honest player does.",
                                         "Build",
                                         "Right button on the board",
                                         "Terrain.",
                                         "Hex lines",
                                         "Hexsides",
                                         "Place names",
                                         "Map sheets",
                                         "A 0309",
                                         "(BACKUP)",
                                         "(BACKUP 2)"};

TEST(HelpNames, EveryNameTheHelpGivesIsAProgramsCaption) {
  const std::vector<HelpName> all = shipped_help_names();
  ASSERT_GT(all.size(), 200u);
  std::vector<std::string> unknown;
  std::set<std::string> listed_and_used;
  for (const HelpName& n : all) {
    if (not_captions.count(n.name)) {
      listed_and_used.insert(n.name);
      continue;
    }
    if (!shown_by(n.section, n.name))
      unknown.push_back(n.page + " (" + n.section + ", " + n.kind + "): " + n.name);
  }
  EXPECT_EQ(unknown, std::vector<std::string>{});
  // The list holds only what the help still says.
  EXPECT_EQ(listed_and_used, not_captions);
}

// The check tells a caption from a name a program does not have, in the section's program only.
TEST(HelpNames, ANameNoProgramHasFailsTheCheck) {
  const struct {
    const char* section;
    const char* name;
    bool known;
  } cases[] = {
      {"play", "File > Open", true},
      {"play", "File > Open Game", false},
      {"play", "Game > Map/Board Display Options > Grid Display", true},
      {"play", "Game > Grid Display", false},
      {"play", "Run Auto-Reveal Now", false},
      {"play", "Run (LOS) Auto-Reveal Now", true},
      {"play", "Hide All But Top Pieces", true},
      {"play", "Replay Settings", true},
      {"play", "Replay Setting", false},
      {"mapedit", "Preferences > Select Map/Board OverLay Symbol", true},
      {"mapedit", "Preferences > Select Overlay Symbol", false},
      {"mapedit", "Map Elevation Display", true},
      {"mapedit", "Replay > Show All", false},  // the play program's, not the board editor's
      {"symedit", "Symbols > Map/Board Symbols", true},
      {"symedit", "X-Image", true},
      {"symedit", "Create New", true},
      {"panel", "Preferences > Suppress Warning Messages", true},
      {"basemaps", "File > Create New Map/Board > Use Scanned Map", true},
      {"basemaps", "File > Create New Map/Board > Use A Scan", false},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_by(c.section, c.name), c.known) << c.section << ": " << c.name;
}

// The turn's routine says where "Replay Settings " opens, and the scanned maps' section and the tip of the
// greyed Grid Display give the way to a grid, each step a caption of its program.
TEST(HelpNames, TheHelpTellsWhereReplaySettingsOpensAndTheWayToAGrid) {
  const fs::path help = fs::path(KVR_SOURCE_DIR) / "assets" / "help";
  auto one_line = [](std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  };
  const std::string manual = one_line(read(help / "KVR2MAN.html")),
                    index = one_line(read(help / "KVR2.html"));
  const std::string tips = read(help / "first time help.rtf");
  const std::string settings = shown(ID_set_replay_delay_form.caption);
  EXPECT_EQ(settings, "Replay Settings");
  EXPECT_NE(manual.find("<b>Replay &gt; Show All</b> plays every action recorded since the replay was last "
                        "cleared. It opens the window \"" +
                        settings +
                        "\" first (no menu item opens that window on "
                        "its own)"),
            std::string::npos);
  EXPECT_NE(index.find("It opens \"" + settings + "\" first, the one way to that window"), std::string::npos);
  EXPECT_NE(tips.find("in {\\b " + settings + "}, the window Show All opens before it plays"),
            std::string::npos);

  // The way to a grid stands in the scanned maps' section, in its order.
  const std::size_t scans = manual.find("<a name=\"basemaps\">");
  ASSERT_NE(scans, std::string::npos);
  std::size_t at = scans;
  for (const char* step :
       {"<b>Game &gt; Map/Board Display Options &gt; Grid Display</b> stays greyed",
        "<b>File &gt; Open Symbol Set</b>", "<b>Map/Board Symbols</b>", "<b>Create New</b>", "<b>Hex</b>",
        "\"X-Image\"", "<b>Save</b>", "<b>Preferences &gt; Select Map/Board OverLay Symbol</b>",
        "<b>File &gt; Save Map/Board</b>",
        "<b>Game &gt; Map/Board Display Options &gt; Grid Display</b> is no longer greyed"}) {
    at = manual.find(step, at);
    EXPECT_NE(at, std::string::npos) << step;
    if (at == std::string::npos) break;
  }

  // The greyed item's tip: each step it names is its program's.
  reset_program_state();
  main_form* form = create_main_form();
  ASSERT_NE(form, nullptr);
  insert_game_menus(*form);
  const std::string tip = form->Mainmenu.item(1056).help_text().bytes();
  reset_program_state();
  const std::pair<const char*, const char*> tip_steps[] = {
      {"mapedit", "Preferences > Select Map/Board OverLay Symbol"},
      {"symedit", "Symbols > Map/Board Symbols"},
      {"symedit", "Create New"},
      {"symedit", "Hex"},
      {"symedit", "X-Image"},
      {"symedit", "Save"}};
  for (const auto& [section, step] : tip_steps) {
    EXPECT_NE(tip.find(step), std::string::npos) << step;
    EXPECT_TRUE(shown_by(section, step)) << step;
  }
}

// Where a new user had to guess, the help says what he must do or names what he sees: the reopening that
// shows a symbol drawn since, a new board's first save, the board's size in hexes for map sheets with its
// arithmetic, the paused show's window by its title, the turn the box after Show All opens on and the
// number to enter there, the ticks it keeps, the folder sent to the next player, the count the three-player
// routine notes after the save, and beside the warning what an honest player does. Each phrase stands in the
// section of the program it tells of.
TEST(HelpNames, TheHelpSaysWhatTheUserMustDoWhereHeGuessed) {
  const fs::path help = fs::path(KVR_SOURCE_DIR) / "assets" / "help";
  auto one_line = [](std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  };
  const std::string manual = one_line(read(help / "KVR2MAN.html")),
                    index = one_line(read(help / "KVR2.html")),
                    tips = one_line(read(help / "first time help.rtf"));
  auto section = [&](const std::string& page, const std::string& name) {
    const std::size_t from = page.find("<a name=\"" + name + "\">");
    const std::size_t to = page.find("<h1>", from == std::string::npos ? 0 : from);
    return from == std::string::npos ? std::string()
                                     : page.substr(from, to == std::string::npos ? to : to - from);
  };
  const struct {
    const std::string* page;
    const char* section;
    const char* phrase;
  } said[] = {
      {&manual, "play",
       "a symbol drawn in the symbol editor since is offered once you save the game and open it "
       "again (<b>File &gt; Open</b>)"},
      {&index, "play", "for a symbol drawn in the symbol editor since, save the game and open it again"},
      {&tips, "", "for a symbol drawn in the symbol editor since, save the game and open it again"},
      {&manual, "basemaps",
       "if the board was open while you drew the symbol, open it again (<b>File &gt; Open "
       "Map/Board</b>) first"},
      {&index, "mapedit", "open the board again for one drawn since"},
      {&manual, "mapedit",
       "is saved the first time with <b>File &gt; Save Map/Board As</b>, whose dialog starts "
       "in its symbol set's folder"},
      {&index, "mapedit",
       "A new board is saved the first time with <b>Save Map/Board As</b>, which starts in "
       "its symbol set's folder"},
      {&manual, "basemaps", "divided by the X of its Actual Hex/Grid Dimensions, its whole part plus one"},
      {&manual, "basemaps", "6,000 &divide; 35 = 171.4, so a Width of 172"},
      {&manual, "basemaps", "4,000 &divide; 35 = 114.3, so a Height of 115"},
      {&manual, "play", "titled \"Action:\" and the action's number"},
      {&manual, "play", "opens on the turn you watched: its \"New Turn:\" is its \"Current Turn:\""},
      {&manual, "play", "the box keeps the ticks you last left in it while the program runs"},
      {&tips, "",
       "the window opens on the turn you watched, so click the up arrow beside {\\b New Turn:} once, so that "
       "it reads one more than {\\b Current Turn:}"},
      {&manual, "play", "send the next player the game and the files it needs"},
      {&manual, "play", "Send no auto-save copy (a name ending in \"-AUTOSAVE\")"},
      {&manual, "play", "He plays it with the same programs."},
      {&manual, "play",
       "after you save your turn with <b>File &gt; Save</b>, open <b>Replay &gt; Show All</b>, "
       "note how many actions its settings count (the \"Game Saved\" of your save among them)"},
      {&manual, "play", "It stores who recorded each action of the replay"},
      {&manual, "play", "so a clear in a game you opened again after your own save keeps your turn"},
      {&manual, "play", "<b>What an honest player does.</b>"},
  };
  for (const auto& s : said) {
    const std::string text = *s.section ? section(*s.page, s.section) : *s.page;
    EXPECT_NE(text.find(s.phrase), std::string::npos) << s.section << ": " << s.phrase;
  }
  // What the help no longer says: the box's title it does not have, the click that gives a refused turn,
  // and the maker lost at the save or at the opening.
  for (const std::string* page : {&manual, &index, &tips})
    for (const char* wrong : {"\"Replay Info\"", "up arrow once", "Once the game is saved, its replay",
                              "its replay no longer knows who made"})
      EXPECT_EQ(page->find(wrong), std::string::npos) << wrong;
  // The window the show pauses in is titled so (the utility's test holds the arithmetic's example).
  EXPECT_TRUE(shown_by("play", "Action:"));
}

}  // namespace
}  // namespace kvrgame
