// import-hunspell: a Hunspell dictionary (XX.aff and XX.dic) as an affix file and a
// dictionary that tabulon compiles. The work is the import library's.
#include "import/importhunspell.h"

#include "cli/command.h"

namespace tabulon {

extern const Command command_importhunspell = {
    "import-hunspell", "turn a Hunspell .aff and .dic into an affix file and a dictionary", importhunspellmain};

}  // namespace tabulon
