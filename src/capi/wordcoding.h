// The one place where the library's UTF-8 words meet a dictionary's bytes.
// A dictionary whose letters beyond ASCII are string characters spelled in UTF-8
// takes UTF-8 as it is; any other dictionary is read as ISO-8859-1, byte for
// character.
#pragma once

#include <string>
#include <string_view>

#include "lang/langtable.h"

namespace tabulon {

enum class WordEncoding { Utf8, Latin1 };

// The encoding of the words of a dictionary with language table `lang`.
WordEncoding encodingof(const LangTable& lang);
// Its name, as iconv and Enchant know it.
const char* encodingname(WordEncoding e);
// `utf8` in the dictionary's bytes; false when it is not valid UTF-8 or holds a
// character that the encoding has no byte for.
bool todictionary(WordEncoding e, std::string_view utf8, std::string* out);
// The dictionary's bytes `bytes` as UTF-8.
std::string toutf8(WordEncoding e, std::string_view bytes);

}  // namespace tabulon
