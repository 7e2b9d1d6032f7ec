// One dictionary line into one word entry: the word, its capitalization class and
// its affix flags.
#include <cstdio>
#include <cstring>

#include "lang/langtable.h"
#include "tabulon.h"
#include "wordentry.h"

namespace {

// The first byte of s equal to `marker`, or null. A NUL marker finds nothing, so
// the flag letters are never looked for behind the terminator.
char* findmarker(char* s, char marker) {
    for (; *s != 0; s++) {
        if (*s == marker)
            return s;
    }
    return nullptr;
}

// Stores the spelling in the pool: as written for mixed case, otherwise in capitals.
// Upcasing the ichars already at hand is what chupcase would do on the copy.
int storetext(wordentry* d, const char* word, std::size_t len, ichar* iword) {
    char* text = static_cast<char*>(mymalloc(static_cast<unsigned int>(len + 1)));
    if (text == nullptr) {
        std::fprintf(stderr, "\r\ncouldn't allocate space for word '%s'\r\n", word);
        return -1;
    }
    if ((d->entryflags & EF_CAPMASK) == CAP_MIXED) {
        std::memcpy(text, word, len + 1);
    } else {
        upcase(hashheader, iword);
        ichartostr(hashheader, text, iword);
    }
    d->text = text;
    return 0;
}

// One bit per flag letter; a marker right after a letter is skipped.
void readflags(wordentry* d, const char* p, char marker) {
    while (*p != 0 && *p != '\n') {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < MASKBITS)
            d->affixmask[c / 32] |= uint32_t{1} << (c % 32);
        p++;
        if (*p != 0 && *p == marker)
            p++;
    }
}

}  // namespace

int makedent(char* lbuf, wordentry* d) {
    std::size_t linelen = std::strlen(lbuf);
    if (linelen > 0 && lbuf[linelen - 1] == '\n')
        lbuf[--linelen] = 0;

    d->link = nullptr;
    d->text = nullptr;
    std::memset(d->affixmask, 0, sizeof d->affixmask);
    d->entryflags = EF_USED;

    char marker = hashheader.flagmarker;
    char* flags = findmarker(lbuf, marker);
    if (flags != nullptr)
        *flags++ = 0;
    std::size_t len = flags != nullptr ? static_cast<std::size_t>(flags - 1 - lbuf) : linelen;

    IcharWord word(hashheader, lbuf);
    ichar* iword = word.codes();
    d->entryflags |= static_cast<uint8_t>(whatcap(iword));
    if (len > static_cast<std::size_t>(INPUTWORDLEN - 1)) {
        std::fprintf(stderr, "\r\n%s: word too big\r\n", lbuf);
        return -1;
    }
    if (storetext(d, lbuf, len, iword) < 0)
        return -1;
    if (flags != nullptr)
        readflags(d, flags, marker);
    return 0;
}

int whatcap(const ichar* word) {
    const uint8_t* upper = hashheader.upperflags;
    const uint8_t* lower = hashheader.lowerflags;
    if (*word == 0)
        return CAP_ALL;
    const ichar* p = word;
    while (*p != 0 && !lower[*p])
        p++;
    if (*p == 0)
        return CAP_ALL;
    for (; *p != 0; p++) {
        if (upper[*p])
            return CAP_MIXED;
    }
    if (!upper[word[0]])
        return CAP_ANY;
    for (p = word + 1; *p != 0; p++) {
        if (upper[*p])
            return CAP_MIXED;
    }
    return CAP_INITIAL;
}
