#include "dict/combineout.h"

#include <bit>
#include <cstring>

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
    IcharSpelling(const LangTable& lang, std::vector<ichar>* codes, std::string* bytes, const char* text)
        : lang_(lang), codes_(codes), bytes_(bytes) {
        strtoichar(lang, codes, text);
    }
    void lower() { lowcase(lang_, codes_->data()); }
    void upper() { upcase(lang_, codes_->data()); }
    void initial() {
        lowcase(lang_, codes_->data());
        ichar* w = codes_->data();
        if (w[0] != 0)
            w[0] = lang_.uppermap[w[0]];
    }
    const char* text() {
        ichartostr(lang_, bytes_, codes_->data());
        return bytes_->c_str();
    }

private:
    const LangTable& lang_;
    std::vector<ichar>* codes_;
    std::string* bytes_;
};

// The same as bytes, for a spelling whose every byte is its own code and stays a
// byte under both case maps: the conversions to codes and back then change
// nothing, and mapping a byte is mapping its code.
class ByteSpelling {
public:
    ByteSpelling(const LangTable& lang, const char* text, std::size_t len) : lang_(lang), len_(len) {
        std::memcpy(bytes_, text, len + 1);
    }
    void lower() { map(lang_.lowermap, 0); }
    void upper() { map(lang_.uppermap, 0); }
    void initial() {
        map(lang_.lowermap, 0);
        if (len_ > 0)
            bytes_[0] = static_cast<char>(lang_.uppermap[static_cast<uint8_t>(bytes_[0])]);
    }
    const char* text() const { return bytes_; }

    // Whether `text` can be printed so: its bytes begin no string character, and
    // it fits (the longest line piece).
    static bool fits(const LangTable& lang, const char* text, std::size_t* len) {
        std::size_t n = 0;
        for (; text[n] != 0; n++) {
            if (n >= static_cast<std::size_t>(LINEPIECE) || lang.strcharstart[static_cast<uint8_t>(text[n])])
                return false;
        }
        *len = n;
        return true;
    }

private:
    void map(const uint16_t* table, std::size_t from) {
        for (std::size_t i = from; i < len_; i++)
            bytes_[i] = static_cast<char>(table[static_cast<uint8_t>(bytes_[i])]);
    }

    const LangTable& lang_;
    std::size_t len_;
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

TextOut::TextOut(const LangTable& lang, std::FILE* out, bool buffered)
    : lang_(lang), out_(out), buffered_(buffered), bytemapped_(mapsbytestobytes(lang)) {
    if (buffered_)
        pending_.reserve(OUTBLOCK + LINEROOM);
}

TextOut::~TextOut() {
    flush();
}

void TextOut::flush() {
    if (!pending_.empty())
        std::fwrite(pending_.data(), 1, pending_.size(), out_);
    pending_.clear();
}

void TextOut::write(const void* p, std::size_t n) {
    if (!buffered_) {
        std::fwrite(p, 1, n, out_);
        return;
    }
    const char* c = static_cast<const char*>(p);
    pending_.insert(pending_.end(), c, c + n);
    if (pending_.size() >= OUTBLOCK)
        flush();
}

// Appends the marker (once per line) and the flag letters of `cent` at `p`.
char* TextOut::putflags(char* p, const WordEntry* cent) {
    for (int w = 0; w < MASKWORDS; w++) {
        // Skipping empty mask words keeps flagless entries cheap.
        for (uint32_t bits = cent->affixmask[w]; bits != 0; bits &= bits - 1) {
            if (!hasmarker_)
                *p++ = lang_.flagmarker;
            hasmarker_ = true;
            *p++ = static_cast<char>(32 * w + std::countr_zero(bits));
        }
    }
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
    hasmarker_ = false;
    std::size_t len = std::strlen(word);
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
    char line[LINEROOM];
    std::memcpy(line, word, len);
    char* end = putflags(line + len, cent);
    *end++ = '\n';
    write(line, static_cast<std::size_t>(end - line));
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
        if (ishead(h, p))
            return;
        w->upper();
        break;
    case CAP_INITIAL:
        w->initial();
        break;
    default:  // CAP_MIXED
        toutword(p->text != nullptr ? p->text : "", p);
        return;
    }
    toutword(w->text(), p);
}

template <typename Spelling>
void TextOut::toutmembers(const WordEntry* hent, bool onlykeep, Spelling* w) {
    for (const WordEntry* p = hent; p != nullptr; p = p->link) {
        if (!onlykeep || (p->entryflags & EF_KEEP))
            toutmember(hent, p, w);
        if (!(p->entryflags & EF_MOREVARIANTS))
            break;
    }
}

void TextOut::toutent(const WordEntry* hent, bool onlykeep) {
    const char* text = hent->text != nullptr ? hent->text : "";
    std::size_t len;
    if (bytemapped_ && ByteSpelling::fits(lang_, text, &len)) {
        ByteSpelling w(lang_, text, len);
        toutmembers(hent, onlykeep, &w);
    } else {
        IcharSpelling w(lang_, &headcodes_, &spelling_, text);
        toutmembers(hent, onlykeep, &w);
    }
}

void combineout(const LangTable& lang, std::span<const WordEntry> slots, std::FILE* out) {
    TextOut text(lang, out, true);
    for (std::size_t i = 0; i < slots.size(); i++) {
        prefetchahead(slots, static_cast<int32_t>(i), Ahead::text);
        if (!(slots[i].entryflags & EF_USED))
            continue;
        for (const WordEntry* e = &slots[i]; e != nullptr; e = lastmember(e)->link)
            text.toutent(e, false);
    }
}
