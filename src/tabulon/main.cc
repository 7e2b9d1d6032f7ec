/*
 * Runs tabulonmain on the command line and returns its result.
 */
#include "build/driver.h"

int main(int argc, char** argv) {
    return tabulonmain(argc, argv);
}
