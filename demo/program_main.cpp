// kvrdemo: writes the demo game into a folder (the build runs it), or makes a game the most recent one of
// the program folder's list (tools/run-demo runs it before it starts the play program).
//   kvrdemo FOLDER
//   kvrdemo --make-recent GAME
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo/demo_game.h"
#include "game/data/model/hand_over.h"
#include "game/data/files/program_lists.h"
#include "platform/wfc/application.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--make-recent") {
    // A list that cannot be written is reported in a message box, which needs the widget application.
    wfc::ensure_gui_application(argc, argv);
    kvrgame::read_last_games();
    kvrgame::game_file_path = wfc::WFilePath(argv[2]);
    kvrgame::write_last_games();
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvrdemo FOLDER | kvrdemo --make-recent GAME\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  kvr_demo::DemoFiles files;
  if (!kvr_demo::write_demo_game(argv[1], files)) {
    std::fprintf(stderr, "kvrdemo: could not write the demo game into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
