/*
 * Passes the process arguments to kvrsym_main and returns its result.
 */
#include "symbols/forms/program_start.h"

int main(int argc, char** argv) { return kvrsym::kvrsym_main(argc, argv); }
