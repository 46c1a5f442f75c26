// kvrassets: writes the files the programs read that the build makes with our own code. Run by the build.
//   kvrassets FOLDER    writes the sound effects of play into FOLDER (the program folder's "game-sounds")
//   kvrassets --palette FILE   writes the palette picture "QTLPAL.BMP" as FILE
#include <cstdio>
#include <string>

#include "assets/palette.h"
#include "assets/sounds.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--palette") {
    std::string error;
    if (!assets::write_palette_picture(argv[2], error)) {
      std::fprintf(stderr, "kvrassets: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvrassets FOLDER | kvrassets --palette FILE\n");
    return 2;
  }
  std::string error;
  if (!assets::write_game_sounds(argv[1], error)) {
    std::fprintf(stderr, "kvrassets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
