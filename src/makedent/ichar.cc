// Conversions between byte strings and internal character strings, case mapping
// and comparison, all driven by the language table.
#include "ichar.h"

#include <cstring>
#include <vector>

#include "hashheader.h"

// Second result of stringcharlen: the canonical index of its last match, or -1 after a miss. Each
// call overwrites it, so it must be read before the next one.
int laststringch = -1;
// The string type that conversions use when their `canonical` argument is 0; at 0 it selects the
// canonical spellings as well.
int defdupchar = 0;

namespace {
// Result storage of strtosichar and ichartosstr. They grow to the longest input
// seen, so a long affix string or line is converted whole.
std::vector<ichar> sicharbuf(184);
std::vector<char> ssbuf(184);
char printbuf[MAXSTRINGCHARLEN + 1];
}  // namespace

// Resets the two search variables only; the result buffers keep their size and contents.
void resetichar() {
    laststringch = -1;
    defdupchar = 0;
}

// Returns the length in bytes, 0 for no match, and leaves the index in laststringch. The halving
// relies on spellings sorted by signed bytes and, where equal, by string type.
int stringcharlen(const char* bufp, int canonical) {
    int dupwanted = canonical ? 0 : defdupchar;
    int lowstc = 0;
    int highstc = hashheader.nstringchars - 1;
    while (lowstc <= highstc) {
        int stringno = (lowstc + highstc) >> 1;
        const signed char* sp = reinterpret_cast<const signed char*>(hashheader.strchartext[stringno]);
        const signed char* bp = reinterpret_cast<const signed char*>(bufp);
        // The text's NUL differs from any byte left in the spelling, so this does not read past
        // the end of `bufp`.
        while (*sp != 0 && *sp == *bp) {
            sp++;
            bp++;
        }
        if (*sp == 0) {
            if (hashheader.strchardupno[stringno] == dupwanted) {
                laststringch = hashheader.strchardup[stringno];
                return static_cast<int>(sp - reinterpret_cast<const signed char*>(hashheader.strchartext[stringno]));
            }
            if (dupwanted < hashheader.strchardupno[stringno])
                highstc = stringno - 1;
            else
                lowstc = stringno + 1;
        } else if (*sp > *bp) {
            highstc = stringno - 1;
        } else {
            lowstc = stringno + 1;
        }
    }
    laststringch = -1;
    return 0;
}

void strtoichar(ichar* out, const char* in, int canonical) {
    while (*in != 0) {
        unsigned char b = static_cast<unsigned char>(*in);
        int len;
        // The test of the first byte spares most plain letters the search. laststringch is used
        // only after a call that returned a length above 0, when it holds a valid index.
        if (hashheader.strcharstart[b] && (len = stringcharlen(in, canonical)) > 0) {
            *out++ = static_cast<ichar>(SET_SIZE + laststringch);
            in += len;
        } else {
            *out++ = b;
            in++;
        }
    }
    *out = 0;
}

// Index of the spelling that ichartostr writes for string character n.
static int outputindex(int n, int canonical) {
    if (!canonical) {
        // Runs backwards so that the last of several spellings of one type is the one written.
        for (int i = hashheader.nstringchars - 1; i >= 0; i--) {
            if (hashheader.strchardupno[i] == defdupchar && hashheader.strchardup[i] == n)
                return i;
        }
    }
    return n;
}

void ichartostr(char* out, const ichar* in, int canonical) {
    for (; *in != 0; in++) {
        ichar c = *in;
        if (c < SET_SIZE) {
            *out++ = static_cast<char>(c);
        } else {
            const char* sp = hashheader.strchartext[outputindex(c - SET_SIZE, canonical)];
            while (*sp != 0)
                *out++ = *sp++;
        }
    }
    *out = 0;
}

// The result lies in a shared buffer: the next call overwrites it, and may move it when it grows.
// A caller that needs two results at once must copy the first.
ichar* strtosichar(const char* in, int canonical) {
    std::size_t need = std::strlen(in) + 1;
    if (sicharbuf.size() < need)
        sicharbuf.resize(need);
    strtoichar(sicharbuf.data(), in, canonical);
    return sicharbuf.data();
}

char* ichartosstr(const ichar* in, int canonical) {
    // Starts at 1 for the NUL, then adds the bytes that ichartostr will write, spelling by
    // spelling.
    std::size_t need = 1;
    for (const ichar* p = in; *p != 0; p++) {
        if (*p < SET_SIZE)
            need++;
        else
            need += std::strlen(hashheader.strchartext[outputindex(*p - SET_SIZE, canonical)]);
    }
    if (ssbuf.size() < need)
        ssbuf.resize(need);
    ichartostr(ssbuf.data(), in, canonical);
    return ssbuf.data();
}

char* printichar(int in) {
    if (in < SET_SIZE) {
        printbuf[0] = static_cast<char>(in);
        printbuf[1] = 0;
    } else {
        // Copies the full slot whatever the spelling's length, then ends it by force, so even a
        // spelling that fills the slot is terminated. The result lasts until the next call.
        std::memcpy(printbuf, hashheader.strchartext[in - SET_SIZE], MAXSTRINGCHARLEN + 1);
        printbuf[MAXSTRINGCHARLEN] = 0;
    }
    return printbuf;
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
    // n falls below 0 only after n equal codes, or at once for n = 0. If s1 ended earlier, the
    // codes at that point decide.
    if (n < 0)
        return 0;
    return static_cast<int>(*s1) - static_cast<int>(*s2);
}

void upcase(ichar* s) {
    for (; *s != 0; s++)
        *s = hashheader.uppermap[*s];
}

void lowcase(ichar* s) {
    for (; *s != 0; s++)
        *s = hashheader.lowermap[*s];
}

void chupcase(char* s) {
    // Goes through strtosichar's buffer, so a result that a caller still holds from there is lost.
    // Writing back over `s` needs upper case spellings no longer than the lower case ones.
    ichar* is = strtosichar(s, 1);
    upcase(is);
    ichartostr(s, is, 1);
}
