// kvrassets: writes the files the programs read that the build makes with our own code. Run by the build.
//   kvrassets FOLDER                   writes the sound effects of play into FOLDER (the program folder's
//                                      "game-sounds")
//   kvrassets --pictures FOLDER        writes the palette and start pictures and the control panel's main
//                                      picture into FOLDER (the program folder), and the panel's
//                                      introduction slides into "First_Timer" beside it
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/panel_pictures.h"
#include "assets/program_pictures.h"
#include "assets/sounds.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--pictures") {
    // The pictures' texts are drawn with the layer's fonts, which need the GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::string error;
    if (!assets::write_program_pictures(argv[2], error) || !assets::write_panel_pictures(argv[2], error)) {
      std::fprintf(stderr, "kvrassets: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvrassets FOLDER | kvrassets --pictures FOLDER\n");
    return 2;
  }
  std::string error;
  if (!assets::write_game_sounds(argv[1], error)) {
    std::fprintf(stderr, "kvrassets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
