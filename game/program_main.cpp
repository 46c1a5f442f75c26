/*
 * Hands the command line to kvrgame_main and returns its result as the exit status.
 */
#include "game/main/application.h"

int main(int argc, char** argv) { return kvrgame::kvrgame_main(argc, argv); }
