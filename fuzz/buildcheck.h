// One whole build in the scratch directory, and the checks every build must pass.
#pragma once

#include <string>

// Runs the program as `tabulon -s words.txt lang.aff out.hash` on the two texts.
// A build that succeeds must leave a hash file with every invariant kept; one that
// ends early must leave no hash file and no temporary file beside it.
void buildandcheck(const std::string& affix, const std::string& dict);
