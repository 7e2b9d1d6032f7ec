#include "spell/language.h"

namespace tabulon {

language languageof(const hashfile& file) {
    return {file.lang(), file.stringtypes(), file.suffixes(), file.prefixes()};
}

}  // namespace tabulon
