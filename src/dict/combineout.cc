#include "dict/combineout.h"

#include <bit>
#include <cstring>

namespace tabulon {

namespace {

// A line is put together here and written with one call: a call per byte costs
// more than the rest of the line's work. Room for a word of the longest line
// piece, the marker, every flag and the newline.
constexpr std::size_t LINEROOM = LINEPIECE + 1 + MASKBITS + 1;

// Buffered text is written in blocks of about this size.
constexpr std::size_t OUTBLOCK = 1 << 16;

bool ishead(const WordEntry* h, const WordEntry* p) {
    return p == h && (p->entryflags & EF_MOREVARIANTS);
}

// A group's spelling as codes, mapped in place from member to member.
class IcharSpelling {
public:
    IcharSpelling(const LangTable& lang, std::vector<char>* bytes, const char* text)
        : lang_(lang), head_(lang, text), bytes_(bytes) {}
    void lower() { lowcase(lang_, head_.codes()); }
    void upper() { upcase(lang_, head_.codes()); }
    void initial() {
        lowcase(lang_, head_.codes());
        ichar* w = head_.codes();
        if (w[0] != 0)
            w[0] = lang_.uppermap[w[0]];
    }
    const char* text() {
        const char* t = ichartostr(lang_, bytes_, head_.codes());
        len_ = std::strlen(t);
        return t;
    }
    // The length of the text last given.
    std::size_t length() const { return len_; }

private:
    const LangTable& lang_;
    IcharWord head_;
    std::vector<char>* bytes_;
    std::size_t len_ = 0;
};

// The same as bytes, for a spelling whose every byte is its own code and stays a
// byte under both case maps: the conversions to codes and back then change
// nothing, and mapping a byte is mapping its code.
class ByteSpelling {
public:
    explicit ByteSpelling(const LangTable& lang) : lang_(lang) {}
    // Takes `text` when it can be printed so: its bytes begin no string character,
    // and it fits (the longest line piece). False otherwise.
    bool take(const char* text) {
        std::size_t n = 0;
        for (; text[n] != 0; n++) {
            auto b = static_cast<uint8_t>(text[n]);
            if (n >= static_cast<std::size_t>(LINEPIECE) || lang_.strcharstart[b])
                return false;
            bytes_[n] = static_cast<char>(b);
        }
        bytes_[n] = 0;
        len_ = n;
        return true;
    }
    void lower() { map(lang_.lowermap); }
    void upper() { map(lang_.uppermap); }
    void initial() {
        map(lang_.lowermap);
        if (len_ > 0)
            bytes_[0] = static_cast<char>(lang_.uppermap[static_cast<uint8_t>(bytes_[0])]);
    }
    const char* text() const { return bytes_; }
    std::size_t length() const { return len_; }

private:
    void map(const uint16_t* table) {
        for (std::size_t i = 0; i < len_; i++)
            bytes_[i] = static_cast<char>(table[static_cast<uint8_t>(bytes_[i])]);
    }

    const LangTable& lang_;
    std::size_t len_ = 0;
    char bytes_[LINEPIECE + 1];
};

// Whether every byte keeps to bytes other than 0 under both case maps.
bool mapsbytestobytes(const LangTable& lang) {
    for (int b = 1; b < SET_SIZE; b++) {
        if (lang.lowermap[b] == 0 || lang.lowermap[b] >= SET_SIZE || lang.uppermap[b] == 0 ||
            lang.uppermap[b] >= SET_SIZE)
            return false;
    }
    return true;
}

}  // namespace

TextOut::TextOut(const LangTable& lang, const EntryStore& store, std::FILE* out, bool buffered)
    : lang_(lang), store_(store), out_(out), buffered_(buffered), bytemapped_(mapsbytestobytes(lang)) {
    for (int b = 0; b < SET_SIZE; b++) {
        bool plain = b != 0 && bytemapped_ && !lang.strcharstart[b];
        lower8_[b] = plain ? static_cast<uint8_t>(lang.lowermap[b]) : 0;
        upper8_[b] = plain ? static_cast<uint8_t>(lang.uppermap[b]) : 0;
    }
    if (buffered_)
        pending_.resize(OUTBLOCK + LINEROOM);
}

TextOut::~TextOut() {
    flush();
}

void TextOut::flush() {
    if (used_ > 0)
        std::fwrite(pending_.data(), 1, used_, out_);
    used_ = 0;
}

void TextOut::write(const void* p, std::size_t n) {
    if (!buffered_) {
        std::fwrite(p, 1, n, out_);
        return;
    }
    if (used_ + n > pending_.size())
        flush();
    if (n > pending_.size()) {
        std::fwrite(p, 1, n, out_);
        return;
    }
    std::memcpy(pending_.data() + used_, p, n);
    used_ += n;
    if (used_ >= OUTBLOCK)
        flush();
}

// Appends the marker (once per line) and the flag letters of `cent` at `p`.
char* TextOut::putflags(char* p, const WordEntry* cent) {
    // Kept in a local while the letters are written: the stores of the letters
    // could otherwise change the member as far as the compiler knows.
    bool marked = hasmarker_;
    for (int w = 0; w < MASKWORDS; w++) {
        // Skipping empty mask words keeps flagless entries cheap.
        for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1) {
            if (!marked)
                *p++ = lang_.flagmarker;
            marked = true;
            *p++ = static_cast<char>(32 * w + std::countr_zero(bits));
        }
    }
    hasmarker_ = marked;
    return p;
}

void TextOut::flagout(int flag) {
    char text[2];
    std::size_t n = 0;
    if (!hasmarker_)
        text[n++] = lang_.flagmarker;
    hasmarker_ = true;
    text[n++] = static_cast<char>(flag);
    write(text, n);
}

void TextOut::toutword(const char* word, const WordEntry* cent) {
    putline(word, std::strlen(word), cent);
}

void TextOut::putline(const char* word, std::size_t len, const WordEntry* cent) {
    hasmarker_ = false;
    if (len > static_cast<std::size_t>(LINEPIECE)) {
        // Longer than any dictionary line: written in pieces.
        write(word, len);
        for (int w = 0; w < MASKWORDS; w++) {
            for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1)
                flagout(32 * w + std::countr_zero(bits));
        }
        write("\n", 1);
        return;
    }
    // The line is put together where it is to go: at the end of the buffered text,
    // or in a line of its own that is written at once.
    char local[LINEROOM];
    char* line = buffered_ ? pending_.data() + used_ : local;
    std::memcpy(line, word, len);
    char* end = putflags(line + len, cent);
    *end++ = '\n';
    auto n = static_cast<std::size_t>(end - line);
    if (!buffered_) {
        write(line, n);
        return;
    }
    used_ += n;
    if (used_ >= OUTBLOCK)
        flush();
}

// Prints member p of the group whose spelling w holds. w is mapped in place, so
// each member starts from the form that the member before it left.
template <typename Spelling>
void TextOut::toutmember(const WordEntry* h, const WordEntry* p, Spelling* w) {
    switch (p->entryflags & EF_CAPMASK) {
    case CAP_ANY:
        w->lower();
        break;
    case CAP_ALL:
        // A head made for its group stands for no line; one that was a line
        // prints as one, with the flags the head holds.
        if (ishead(h, p) && !(p->entryflags & EF_OWNLINE))
            return;
        w->upper();
        break;
    case CAP_INITIAL:
        w->initial();
        break;
    default:  // CAP_MIXED
        toutword(p->text != NOTEXT ? store_.textat(p->text) : "", p);
        return;
    }
    const char* text = w->text();
    putline(text, w->length(), p);
}

template <typename Spelling>
void TextOut::toutmembers(const WordEntry* hent, bool onlykeep, Spelling* w) {
    for (const WordEntry* p = hent; p != nullptr; p = store_.linked(*p)) {
        if (!onlykeep || (p->entryflags & EF_KEEP))
            toutmember(hent, p, w);
        if (!(p->entryflags & EF_MOREVARIANTS))
            break;
    }
}

bool TextOut::putlone(const WordEntry* e) {
    const uint8_t* map;
    switch (e->entryflags & EF_CAPMASK) {
    case CAP_ANY:
    case CAP_INITIAL:
        map = lower8_;
        break;
    case CAP_ALL:
        map = upper8_;
        break;
    default:
        return false;
    }
    if (!buffered_ || !bytemapped_ || e->text == NOTEXT)
        return false;
    char* line = pending_.data() + used_;
    const char* text = store_.textat(e->text);
    std::size_t n = 0;
    // The maps hold 0 for the end of the text and for bytes that may begin a
    // string character.
    for (; n <= static_cast<std::size_t>(LINEPIECE); n++) {
        uint8_t c = map[static_cast<uint8_t>(text[n])];
        if (c == 0)
            break;
        line[n] = static_cast<char>(c);
    }
    if (text[n] != 0 || n > static_cast<std::size_t>(LINEPIECE))
        return false;
    if ((e->entryflags & EF_CAPMASK) == CAP_INITIAL && n > 0)
        line[0] = static_cast<char>(lang_.uppermap[static_cast<uint8_t>(line[0])]);
    hasmarker_ = false;
    char* end = putflags(line + n, e);
    *end++ = '\n';
    used_ += static_cast<std::size_t>(end - line);
    if (used_ >= OUTBLOCK)
        flush();
    return true;
}

void TextOut::toutent(const WordEntry* hent, bool onlykeep) {
    // A lone member is a group's head only when it has more members.
    if (!onlykeep && !(hent->entryflags & EF_MOREVARIANTS) && putlone(hent))
        return;
    const char* text = hent->text != NOTEXT ? store_.textat(hent->text) : "";
    ByteSpelling bytes(lang_);
    if (bytemapped_ && bytes.take(text)) {
        toutmembers(hent, onlykeep, &bytes);
    } else {
        IcharSpelling codes(lang_, &spelling_, text);
        toutmembers(hent, onlykeep, &codes);
    }
}

void combineout(const LangTable& lang, const EntryStore& store, std::FILE* out) {
    TextOut text(lang, store, out, true);
    const WordEntry* slots = store.slots();
    for (int32_t i = 0; i < store.size(); i++) {
        prefetchahead(store, i, Ahead::text);
        // Chains lead on to records and spellings of their own: each fetched ahead.
        prefetchahead(store, i, Ahead::link);
        prefetchahead(store, i, Ahead::linktext);
        if (!(slots[i].entryflags & EF_USED))
            continue;
        for (const WordEntry* e = &slots[i]; e != nullptr; e = store.linked(*lastmember(store, e)))
            text.toutent(e, false);
    }
}

}  // namespace tabulon
