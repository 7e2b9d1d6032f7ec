// The development program tabulon-import: runs the import-hunspell subcommand until
// tabulon-util takes it over.
#include "importhunspell.h"

int main(int argc, char** argv) { return importhunspellmain(argc, argv); }
