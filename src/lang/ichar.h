// Internal characters: every letter of a word, single byte or string character,
// is one 16-bit code, so classification, case mapping and hashing work per letter.
// Every operation here reads the language table it is given and nothing else.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "config.h"
#include "lang/langtable.h"

namespace tabulon {

// 0 ends a string; 1..255 are bytes; 256 + n is string character n.
typedef uint16_t ichar;

// The string type whose spellings of string characters a conversion reads and
// writes. Type 0's spellings are the canonical ones; type t > 0 reads and writes
// the alternate spellings that the affix file gave for it.
constexpr int CANONICAL = 0;

// A string character found at the start of a text: its length in bytes and its
// canonical index; {0, -1} when none starts there.
struct StringCharMatch {
    int len;
    int index;
};
// stringcharlen: the string character that `bufp` starts with, in the spellings of `stringtype`.
StringCharMatch stringcharlen(const LangTable& lang, const char* bufp, int stringtype = CANONICAL);

// Converts `in` into `out`, which has room for strlen(in) + 1 codes.
void strtoichar(const LangTable& lang, ichar* out, const char* in, int stringtype = CANONICAL);
// The same into `out`, resized to the codes and their terminating 0.
void strtoichar(const LangTable& lang, std::vector<ichar>* out, const char* in, int stringtype = CANONICAL);
// Bytes that ichartostr writes for `in`, without the terminating NUL.
std::size_t ichartostrlen(const LangTable& lang, const ichar* in, int stringtype = CANONICAL);
// Converts `in` into `out`, which has room for ichartostrlen(...) + 1 bytes.
void ichartostr(const LangTable& lang, char* out, const ichar* in, int stringtype = CANONICAL);
// The same into `out`, replacing what it held.
void ichartostr(const LangTable& lang, std::string* out, const ichar* in, int stringtype = CANONICAL);
// The same into `buf`, which only ever grows, so a loop converting word after word
// neither allocates nor clears storage; returns the NUL-terminated bytes.
const char* ichartostr(const LangTable& lang, std::vector<char>* buf, const ichar* in, int stringtype = CANONICAL);

// The codes of a text, converted on construction: on the stack for any word a
// dictionary line can hold, on the heap beyond, so the usual word costs no allocation.
class IcharWord {
public:
    IcharWord(const LangTable& lang, const char* text, int stringtype = CANONICAL);
    // The same for a text whose length, `len`, is known.
    IcharWord(const LangTable& lang, const char* text, std::size_t len, int stringtype = CANONICAL);
    IcharWord(const IcharWord&) = delete;
    IcharWord& operator=(const IcharWord&) = delete;
    ichar* codes() { return codes_; }

private:
    ichar local_[LINEPIECE + 1];
    std::unique_ptr<ichar[]> heap_;
    ichar* codes_;
};

void icharcpy(ichar* out, const ichar* in);
int icharlen(const ichar* in);
// Plain code order, as strcmp orders bytes; the sort ranks are not consulted.
int icharcmp(const ichar* s1, const ichar* s2);
int icharncmp(const ichar* s1, const ichar* s2, int n);
// Map each code through the table's upper or lower case map, in place.
void upcase(const LangTable& lang, ichar* s);
void lowcase(const LangTable& lang, ichar* s);
// Upcases a byte string in place; an upper case spelling is as long as its lower one.
void chupcase(const LangTable& lang, char* s);

}  // namespace tabulon
