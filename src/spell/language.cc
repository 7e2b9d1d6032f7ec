/*
 * Gathers a hash file's language tables into one value.
 */
#include "spell/language.h"

namespace tabulon {

Language languageof(const HashFile& file) {
    // Suffixes come before prefixes, as in the struct; both have the same type, so a swap would
    // still compile.
    return {file.lang(), file.stringtypes(), file.suffixes(), file.prefixes()};
}

}  // namespace tabulon
