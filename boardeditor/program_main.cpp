// kvrmap, the board editor.
#include "boardeditor/forms/program_start.h"

int main(int argc, char** argv) { return kvrmap::kvrmap_main(argc, argv); }
