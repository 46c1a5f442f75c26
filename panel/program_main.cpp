/*
 * Entry point that passes the command line to kvr2_main and returns its exit status.
 */
#include "panel/form1.h"

int main(int argc, char** argv) {
  return kvr2::kvr2_main(argc, argv);
}
