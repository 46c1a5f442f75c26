/*
 * Program entry: hands the arguments to the strip builder and returns its exit code.
 */
#include "strip/strip_builder.h"

int main(int argc, char** argv) {
  return kvrstrip::kvrstrip_main(argc, argv);
}
