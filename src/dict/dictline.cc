#include "dict/dictline.h"

#include <cstring>

#include "base/diag.h"
#include "dict/wordscan.h"

namespace tabulon {

namespace {

// Takes room for a spelling of `len` bytes from the store; reports a failure.
uint32_t textroom(EntryStore* store, const char* word, std::size_t len) {
    uint32_t text = store->newspelling(len + 1);
    if (text == NOTEXT)
        reportnospace(word);
    return text;
}

// Stores the spelling in the store: as written for mixed case, otherwise in capitals.
// Upcasing the ichars already at hand is what chupcase would do on the copy.
int storetext(const LangTable& lang, EntryStore* store, WordEntry* d, const char* word, std::size_t len, ichar* iword) {
    uint32_t text = textroom(store, word, len);
    if (text == NOTEXT)
        return -1;
    if ((d->entryflags & EF_CAPMASK) == CAP_MIXED) {
        std::memcpy(store->textat(text), word, len + 1);
    } else {
        upcase(lang, iword);
        ichartostr(lang, store->textat(text), iword);
    }
    d->text = text;
    return 0;
}

// The same for a scanned word, whose capitals are at hand as bytes.
int storescanned(EntryStore* store, WordEntry* d, const char* word, std::size_t len, const PreparedLine& p) {
    uint32_t text = textroom(store, word, len);
    if (text == NOTEXT)
        return -1;
    std::memcpy(store->textat(text), (d->entryflags & EF_CAPMASK) == CAP_MIXED ? word : p.upper, len + 1);
    d->text = text;
    return 0;
}

// One bit per flag letter; a marker right after a letter is skipped.
void readflags(WordEntry* d, const char* p, char marker) {
    while (*p != 0 && *p != '\n') {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < MASKBITS)
            d->affixmask[c / 32] |= uint32_t{1} << (c % 32);
        p++;
        if (*p != 0 && *p == marker)
            p++;
    }
}

// Where a line's word ends and what of the line is left, the same cuts as
// makedent's: the line feed at the end, then the flag marker.
void cutline(const LangTable& lang, const char* lbuf, PreparedLine* p) {
    std::size_t linelen = std::strlen(lbuf);
    if (linelen > 0 && lbuf[linelen - 1] == '\n')
        linelen--;
    char marker = lang.flagmarker;
    auto at = static_cast<std::size_t>(wordend(lbuf, marker) - lbuf);
    p->linelen = linelen;
    p->hasflags = at < linelen && lbuf[at] == marker;
    p->wordlen = p->hasflags ? at : linelen;
}

// The code road for a word that the byte scan did not take (dict/wordscan.h):
// converted once as makedent converts it, from a copy ended where makedent ends it.
bool scanwithcodes(const LangTable& lang, const ByteCase& bytes, const char* lbuf, PreparedLine* p, ScannedWord* s) {
    if (p->wordlen >= static_cast<std::size_t>(INPUTWORDLEN))
        return false;
    char word[INPUTWORDLEN];
    std::memcpy(word, lbuf, p->wordlen);
    word[p->wordlen] = 0;
    ichar codes[INPUTWORDLEN];
    strtoichar(lang, codes, word);
    return scancodes(lang, bytes, codes, p->wordlen, p->upper, sizeof p->upper, s);
}

}  // namespace

void prepareline(const LangTable& lang, const ByteCase& bytes, const char* lbuf, PreparedLine* p) {
    ScannedWord s;
    p->scanned = scanword(bytes, lbuf, p->upper, sizeof p->upper, &s);
    // The word ends where the scan stopped: at the end of the line, at a line feed
    // that ends the line, or at the flag marker. Any other line is cut as makedent
    // cuts it.
    const char* stop = lbuf + (p->scanned ? s.len : 0);
    char marker = lang.flagmarker;
    if (!p->scanned) {
        cutline(lang, lbuf, p);
        p->scanned = scanwithcodes(lang, bytes, lbuf, p, &s);
    } else if (marker == 0 || marker == '\n') {
        cutline(lang, lbuf, p);
        p->scanned = p->wordlen == s.len;
    } else if (*stop == 0 || (*stop == '\n' && stop[1] == 0)) {
        p->linelen = p->wordlen = s.len;
        p->hasflags = false;
    } else if (*stop == marker) {
        std::size_t linelen = s.len + std::strlen(stop);
        p->linelen = lbuf[linelen - 1] == '\n' ? linelen - 1 : linelen;
        p->wordlen = s.len;
        p->hasflags = true;
    } else {
        cutline(lang, lbuf, p);
        p->scanned = scanwithcodes(lang, bytes, lbuf, p, &s);
    }
    if (p->scanned) {
        p->capclass = s.capclass;
        p->hash = s.hash;
    }
}

int makedent(const LangTable& lang, EntryStore* store, char* lbuf, WordEntry* d, const PreparedLine* prepared) {
    std::size_t linelen = prepared != nullptr ? prepared->linelen : std::strlen(lbuf);
    if (prepared == nullptr && linelen > 0 && lbuf[linelen - 1] == '\n')
        linelen--;
    lbuf[linelen] = 0;

    d->link = NOLINK;
    d->text = NOTEXT;
    std::memset(d->affixmask, 0, sizeof d->affixmask);
    d->entryflags = EF_USED;

    char marker = lang.flagmarker;
    char* end = prepared != nullptr ? lbuf + prepared->wordlen : lbuf + (wordend(lbuf, marker) - lbuf);
    char* flags = nullptr;
    if (*end != 0 && *end == marker) {
        *end = 0;
        flags = end + 1;
    }
    std::size_t len = flags != nullptr ? static_cast<std::size_t>(end - lbuf) : linelen;

    if (prepared != nullptr && prepared->scanned) {
        d->entryflags |= prepared->capclass;
        if (storescanned(store, d, lbuf, len, *prepared) < 0)
            return -1;
    } else {
        IcharWord word(lang, lbuf, len);
        ichar* iword = word.codes();
        d->entryflags |= whatcap(lang, iword);
        if (len > static_cast<std::size_t>(INPUTWORDLEN - 1)) {
            message("\r\n%s: word too big\r\n", lbuf);
            return -1;
        }
        if (storetext(lang, store, d, lbuf, len, iword) < 0)
            return -1;
    }
    if (flags != nullptr)
        readflags(d, flags, marker);
    return 0;
}

}  // namespace tabulon
