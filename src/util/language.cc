/*
 * Gathers a hash file's tables into one language value, filled by member order.
 */
#include "language.h"

language languageof(const hashfile& file) {
    return {file.lang(), file.stringtypes(), file.suffixes(), file.prefixes()};
}
