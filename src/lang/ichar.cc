// Conversions between byte strings and internal character strings, case mapping
// and comparison, all driven by the language table.
#include "lang/ichar.h"

#include <cstring>

namespace tabulon {

// Binary search over the spellings, which must be sorted by bytes taken as signed char, so bytes
// from 0x80 up come before ASCII, and then by string type among equal spellings. With another
// order the search would miss entries. An empty table skips the loop and gives no match.
StringCharMatch stringcharlen(const LangTable& lang, const char* bufp, int stringtype) {
    int lowstc = 0;
    int highstc = lang.nstringchars - 1;
    while (lowstc <= highstc) {
        int stringno = (lowstc + highstc) >> 1;
        const signed char* sp = reinterpret_cast<const signed char*>(lang.strchartext[stringno]);
        const signed char* bp = reinterpret_cast<const signed char*>(bufp);
        while (*sp != 0 && *sp == *bp) {
            sp++;
            bp++;
        }
        // The whole entry matched, so only the string type is left to decide: if it differs, the
        // search moves on among the entries by type number.
        if (*sp == 0) {
            if (lang.strchardupno[stringno] == stringtype)
                return {static_cast<int>(sp - reinterpret_cast<const signed char*>(lang.strchartext[stringno])),
                        lang.strchardup[stringno]};
            if (stringtype < lang.strchardupno[stringno])
                highstc = stringno - 1;
            else
                lowstc = stringno + 1;
        } else if (*sp > *bp) {
            highstc = stringno - 1;
        } else {
            lowstc = stringno + 1;
        }
    }
    return {0, -1};
}

void strtoichar(const LangTable& lang, ichar* out, const char* in, int stringtype) {
    while (*in != 0) {
        unsigned char b = static_cast<unsigned char>(*in);
        // The start table spares most bytes the search. A byte that can start a string character
        // but does not do so here falls through and is stored as itself, unsigned, so 0xE9 becomes
        // 233 and not a negative value.
        if (lang.strcharstart[b]) {
            StringCharMatch m = stringcharlen(lang, in, stringtype);
            if (m.len > 0) {
                *out++ = static_cast<ichar>(SET_SIZE + m.index);
                in += m.len;
                continue;
            }
        }
        *out++ = b;
        in++;
    }
    *out = 0;
}

void strtoichar(const LangTable& lang, std::vector<ichar>* out, const char* in, int stringtype) {
    // One code per byte is the most a text can need; the second resize trims the surplus. Three
    // bytes of which two form one string character take 4 codes at first and 3 in the end, the
    // terminator included.
    out->resize(std::strlen(in) + 1);
    strtoichar(lang, out->data(), in, stringtype);
    out->resize(static_cast<std::size_t>(icharlen(out->data())) + 1);
}

namespace {
// Index of the spelling that ichartostr writes for string character n: the last
// one of the string type, or the canonical one.
int outputindex(const LangTable& lang, int n, int stringtype) {
    // Scanning from the end makes the last spelling of the type win; a type without its own
    // spelling of n falls back to the canonical one.
    if (stringtype != CANONICAL) {
        for (int i = lang.nstringchars - 1; i >= 0; i--) {
            if (lang.strchardupno[i] == stringtype && lang.strchardup[i] == n)
                return i;
        }
    }
    return n;
}
}  // namespace

std::size_t ichartostrlen(const LangTable& lang, const ichar* in, int stringtype) {
    std::size_t len = 0;
    // Must choose spellings through outputindex just as ichartostr does, or buffers sized from
    // this would not fit.
    for (; *in != 0; in++)
        len += *in < SET_SIZE ? 1 : std::strlen(lang.strchartext[outputindex(lang, *in - SET_SIZE, stringtype)]);
    return len;
}

void ichartostr(const LangTable& lang, char* out, const ichar* in, int stringtype) {
    for (; *in != 0; in++) {
        ichar c = *in;
        if (c < SET_SIZE) {
            *out++ = static_cast<char>(c);
        } else {
            const char* sp = lang.strchartext[outputindex(lang, c - SET_SIZE, stringtype)];
            while (*sp != 0)
                *out++ = *sp++;
        }
    }
    *out = 0;
}

void ichartostr(const LangTable& lang, std::string* out, const ichar* in, int stringtype) {
    out->resize(ichartostrlen(lang, in, stringtype));
    // The closing NUL lands on the string's own terminator, one past its size.
    ichartostr(lang, out->data(), in, stringtype);
}

IcharWord::IcharWord(const LangTable& lang, const char* text, int stringtype)
    : IcharWord(lang, text, std::strlen(text), stringtype) {}

IcharWord::IcharWord(const LangTable& lang, const char* text, std::size_t len, int stringtype) : codes_(local_) {
    // local_ has one code more than LINEPIECE, so a text of exactly that length still fits with
    // its terminator. The conversion itself runs to the NUL and not to len, so len must not be
    // less than strlen(text).
    if (len > static_cast<std::size_t>(LINEPIECE)) {
        heap_ = std::make_unique<ichar[]>(len + 1);
        codes_ = heap_.get();
    }
    strtoichar(lang, codes_, text, stringtype);
}

const char* ichartostr(const LangTable& lang, std::vector<char>* buf, const ichar* in, int stringtype) {
    std::size_t need = ichartostrlen(lang, in, stringtype) + 1;
    // The buffer may be longer than the text, so callers go by the NUL and not by its size; the
    // returned pointer holds until the buffer next reallocates.
    if (buf->size() < need)
        buf->resize(need);
    ichartostr(lang, buf->data(), in, stringtype);
    return buf->data();
}

void icharcpy(ichar* out, const ichar* in) {
    while ((*out++ = *in++) != 0) {
    }
}

int icharlen(const ichar* in) {
    int len = 0;
    while (*in++ != 0)
        len++;
    return len;
}

int icharcmp(const ichar* s1, const ichar* s2) {
    while (*s1 != 0) {
        // Both pointers have moved on by the time a difference is known, hence the step back. If
        // s2 ends first, its 0 differs from the code in s1, so neither string is read past its
        // end.
        if (*s1++ != *s2++)
            return static_cast<int>(*--s1) - static_cast<int>(*--s2);
    }
    return static_cast<int>(*s1) - static_cast<int>(*s2);
}

int icharncmp(const ichar* s1, const ichar* s2, int n) {
    while (--n >= 0 && *s1 != 0) {
        if (*s1++ != *s2++)
            return static_cast<int>(*--s1) - static_cast<int>(*--s2);
    }
    // n drops below 0 only when all n codes were equal; otherwise s1 ended early and the codes at
    // that point decide.
    if (n < 0)
        return 0;
    return static_cast<int>(*s1) - static_cast<int>(*s2);
}

void upcase(const LangTable& lang, ichar* s) {
    for (; *s != 0; s++)
        *s = lang.uppermap[*s];
}

void lowcase(const LangTable& lang, ichar* s) {
    for (; *s != 0; s++)
        *s = lang.lowermap[*s];
}

void chupcase(const LangTable& lang, char* s) {
    IcharWord word(lang, s);
    upcase(lang, word.codes());
    // Written back over s with no length check, so each upper case spelling must be no longer than
    // the one it replaces.
    ichartostr(lang, s, word.codes());
}

}  // namespace tabulon
