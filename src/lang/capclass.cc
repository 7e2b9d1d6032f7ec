/*
 * Classifies a zero-ended word by capclassof with the language table's cases.
 */
#include "lang/capclass.h"

namespace tabulon {

CapClass whatcap(const LangTable& lang, const ichar* word) {
    return capclassof(word, ZeroEnd{}, TableCases{lang});
}

}  // namespace tabulon
