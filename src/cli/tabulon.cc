/*
 * Hands the command line to tabulonmain and returns its status.
 */
#include "compile/driver.h"

int main(int argc, char** argv) {
    return tabulon::tabulonmain(argc, argv);
}
