/*
 * Runs the program's entry with the command line and returns its status.
 */
#include "basemaps/application.h"

int main(int argc, char** argv) {
  return kvrbase::kvrbase_main(argc, argv);
}
