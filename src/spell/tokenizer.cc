#include "spell/tokenizer.h"

#include <algorithm>

#include "base/utf8.h"

namespace tabulon {

namespace {

bool isapostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019' || c == U'\u02BC';
}

bool isdigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isspace(char32_t c) {
    if (c > U' ' && c < U'\u00A0')
        return false;
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\f' || c == U'\v' || c == U'\u00A0' ||
           (c >= U'\u2000' && c <= U'\u200B') || c == U'\u202F' || c == U'\u3000';
}

// Punctuation that opens or closes around a URL or path without being part of it.
// Arrays of known length: these run on every piece of text.
constexpr char32_t OPENING[] = {U'(', U'[', U'{', U'<', U'"', U'\'', U'\u00AB', U'\u2018', U'\u201C', U'\u201E'};
constexpr char32_t CLOSING[] = {U')',      U']', U'}', U'>', U'"', U'\'', U'\u00BB', U'\u2019',
                                U'\u201D', U'.', U',', U';', U':', U'!',  U'?'};
bool isopening(char32_t c) {
    return std::find(std::begin(OPENING), std::end(OPENING), c) != std::end(OPENING);
}
bool isclosing(char32_t c) {
    return std::find(std::begin(CLOSING), std::end(CLOSING), c) != std::end(CLOSING);
}

bool startswith(std::u32string_view s, std::u32string_view p) {
    if (s.size() < p.size())
        return false;
    for (std::size_t i = 0; i < p.size(); i++) {
        char32_t c = s[i] >= U'A' && s[i] <= U'Z' ? s[i] + 32 : s[i];
        if (c != p[i])
            return false;
    }
    return true;
}

// Whether a piece of text between spaces is a URL, an e-mail address or a path.
bool isaddress(std::u32string_view s) {
    if (s.find(U"://") != std::u32string_view::npos || startswith(s, U"www.") || startswith(s, U"mailto:"))
        return true;
    std::size_t at = s.find(U'@');
    if (at != std::u32string_view::npos && at > 0 && s.find(U'.', at) != std::u32string_view::npos &&
        s.find(U'.', at) + 1 < s.size())
        return true;
    // Windows paths: C:\... and \\server\...; a lone backslash is TeX's as often.
    if (s.size() > 3 && ((s[1] == U':' && s[2] == U'\\') || (s[0] == U'\\' && s[1] == U'\\')))
        return true;
    if (s.size() > 1 && (s[0] == U'/' || startswith(s, U"~/") || startswith(s, U"./") || startswith(s, U"../")))
        return true;
    std::size_t slashes = std::count(s.begin(), s.end(), U'/');
    if (slashes >= 2)
        return true;
    if (slashes == 1) {
        // One slash joins words ("and/or") unless a file name with an extension follows.
        std::u32string_view last = s.substr(s.find(U'/') + 1);
        std::size_t dot = last.rfind(U'.');
        return dot != std::u32string_view::npos && dot > 0 && dot + 1 < last.size() && isunicodeletter(last[dot + 1]);
    }
    return false;
}

// Whether a line can hold an address at all: isaddress() needs one of these
// bytes or a "www.", and UTF-8 spells them only as themselves.
bool mayholdaddress(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (c == ':' || c == '@' || c == '/' || c == '\\')
            return true;
        if (c == '.' && i >= 3 && (line[i - 1] | 32) == 'w' && (line[i - 2] | 32) == 'w' && (line[i - 3] | 32) == 'w')
            return true;
    }
    return false;
}

}  // namespace

std::string recordedencoding(const HashFile& f) {
    return recordedencoding(f.stringtypes());
}

std::string recordedencoding(const std::vector<StringType>& types) {
    if (types.empty())
        return "";
    const std::string& name = types[0].name;
    if (isutf8name(name))
        return "UTF-8";
    CodePage page;
    return page.open(name) ? name : "";
}

bool TextInput::open(const std::string& encoding) {
    utf8_ = encoding.empty() || isutf8name(encoding);
    return utf8_ || (recoder_.open(encoding, "UTF-8") && back_.open("UTF-8", encoding));
}

bool TextInput::read(const std::string& in, std::string* out) {
    if (utf8_) {
        *out = in;
        return true;
    }
    return recoder_.convert(in, out);
}

bool TextInput::read(std::string* line) {
    if (utf8_)
        return true;
    bool ok = recoder_.convert(*line, &converted_);
    line->swap(converted_);
    return ok;
}

std::size_t TextInput::column(const std::string& line, std::size_t offset) {
    std::string before;
    if (utf8_ || !back_.convert(line.substr(0, offset), &before))
        return offset + 1;
    return before.size() + 1;
}

bool TextReader::open(int type, const std::string& encoding, std::string* why) {
    return coding_.open(lang_, type, encoding, why);
}

void TextReader::markskipped() {
    std::size_t n = cps_.size();
    // Each mark is written as the line is read, not cleared first: a byte read
    // right after a wide clear waits for it.
    if (skipped_.size() < n)
        skipped_.resize(n);
    char* skipped = skipped_.data();
    for (std::size_t i = 0; i < n;) {
        if (isspace(cps_[i])) {
            skipped[i++] = 0;
            continue;
        }
        // An address holds one of these or starts with "www."; most pieces hold
        // none and need no closer look.
        bool marked = false;
        std::size_t end = i;
        for (; end < n && !isspace(cps_[end]); end++) {
            char32_t c = cps_[end];
            skipped[end] = 0;
            marked = marked || c == U':' || c == U'@' || c == U'/' || c == U'\\';
        }
        std::size_t a = i, b = end;
        while (a < b && isopening(cps_[a]))
            a++;
        while (b > a && isclosing(cps_[b - 1]))
            b--;
        if (!marked && !(b - a >= 4 && (cps_[a] | 32) == U'w')) {
            i = end;
            continue;
        }
        if (b > a && isaddress(std::u32string_view(cps_).substr(a, b - a)))
            std::fill(skipped + a, skipped + b, 1);
        i = end;
    }
}

void TextReader::read(std::string_view line, bool text) {
    decodeutf8lenient(line, cps_, &offsets_);
    std::size_t n = cps_.size();
    if (mayholdaddress(line)) {
        markskipped();
    } else {
        if (skipped_.size() < n)
            skipped_.resize(n);
        std::fill_n(skipped_.data(), n, 0);
    }
    if (foreign_.size() < n)
        foreign_.resize(n);
    char* foreign = foreign_.data();
    // At most four bytes a code point, and a null after them; the buffers only
    // grow, as filling them anew for every line would cost more than the line.
    if (bytecp_.size() < 4 * n + 1) {
        bytes_.resize(4 * n + 1);
        bytecp_.resize(4 * n + 1);
    }
    char* out = bytes_.data();
    std::size_t* outcp = bytecp_.data();
    std::size_t at = 0;
    std::string wide;
    for (std::size_t i = 0; i < n; i++) {
        foreign[i] = 0;
        const char32_t was = cps_[i];
        if (text)
            cps_[i] = coding_.apostrophe(was);
        char32_t c = cps_[i];
        if (skipped_[i]) {
            out[at] = ' ';
            outcp[at++] = i;
            continue;
        }
        if (c == was && !coding_.codepage()) {
            // UTF-8 spells a code point as the line has it (a byte that is no
            // UTF-8 stays as it is).
            for (std::size_t b = offsets_[i]; b < offsets_[i + 1]; b++) {
                out[at] = line[b];
                outcp[at++] = i;
            }
            continue;
        }
        wide.clear();
        if (!coding_.spell(c, &wide)) {
            // No spelling in the file's encoding: a letter of no word it holds.
            wide.assign(1, '\1');
            foreign[i] = 1;
        }
        for (char b : wide) {
            out[at] = b;
            outcp[at++] = i;
        }
    }
    out[at] = '\0';
    // At most a code a byte; written through pointers, which stores of bytes
    // (the kinds) would otherwise make the compiler read again and again.
    std::size_t most = at;
    codes_.resize(most);
    codecp_.resize(most);
    codeend_.resize(most);
    kinds_.resize(most);
    ichar* codes = codes_.data();
    std::size_t* codecp = codecp_.data();
    std::size_t* codeend = codeend_.data();
    Kind* kinds = kinds_.data();
    const char* skipped = skipped_.data();  // as markskipped() left it
    const std::size_t* bytecp = bytecp_.data();
    const char32_t* cps = cps_.data();
    const char* s = bytes_.data();
    std::size_t k = 0;
    for (std::size_t i = 0; i < most; k++) {
        auto b = static_cast<unsigned char>(s[i]);
        StringCharMatch m{0, -1};
        if (lang_.strcharstart[b] && !foreign[bytecp[i]])
            m = stringcharlen(lang_, s + i, coding_.type());
        std::size_t len = m.len > 0 ? static_cast<std::size_t>(m.len) : 1;
        ichar code = m.len > 0 ? static_cast<ichar>(SET_SIZE + m.index) : b;
        std::size_t cp = bytecp[i];
        char32_t c = cps[cp];
        Kind kind = SEPARATOR;
        if (foreign[cp] || skipped[cp])
            kind = foreign[cp] && isunicodeletter(c) ? FOREIGN : SEPARATOR;
        else if (lang_.wordchars[code])
            kind = WORDCHAR;
        else if (isunicodeletter(c))
            kind = FOREIGN;
        else if (lang_.boundarychars[code])
            kind = JOINER;
        else if (c == U'-' || c == U'\u2010')
            kind = HYPHEN;
        codes[k] = code;
        codecp[k] = cp;
        codeend[k] = bytecp[i + len - 1] + 1;
        kinds[k] = kind;
        i += len;
    }
    codes_.resize(k);
    codecp_.resize(k);
    codeend_.resize(k);
    kinds_.resize(k);
}

template <class Each>
void TextReader::tokens(const Each& each) const {
    auto inword = [&](std::size_t k) { return kinds_[k] == WORDCHAR || kinds_[k] == FOREIGN; };
    std::size_t n = codes_.size();
    for (std::size_t i = 0; i < n;) {
        if (!inword(i)) {
            i++;
            continue;
        }
        std::size_t end = i + 1;
        for (;;) {
            if (end < n && inword(end))
                end++;
            else if (end + 1 < n && (kinds_[end] == JOINER || (kinds_[end] == HYPHEN && hyphenjoins_)) &&
                     inword(end + 1))
                end += 2;
            else
                break;
        }
        each({i, end});
        i = end;
    }
}

bool TextChecker::ishyphen(std::size_t k) const {
    char32_t c = cpof(k);
    return c == U'-' || c == U'\u2010';
}

bool TextChecker::hasletter(const Token& t) const {
    for (std::size_t k = t.first; k < t.end; k++) {
        char32_t c = cpof(k);
        if (kinds_[k] == FOREIGN || isunicodeletter(c) || (kinds_[k] == WORDCHAR && (codes_[k] >= 128 || israwbyte(c))))
            return true;
    }
    return false;
}

TextChecker::Token TextChecker::trimmed(const Token& t) const {
    Token r = t;
    while (r.end > r.first && isstop(r.end - 1))
        r.end--;
    while (trimstart_ && r.first < r.end && ishyphen(r.first))
        r.first++;
    while (trimend_ && r.end > r.first && ishyphen(r.end - 1))
        r.end--;
    return r;
}

TextSpan TextChecker::span(const Token& t) const {
    std::size_t from = offsets_[codecp_[t.first]];
    std::size_t to = offsets_[codeend_[t.end - 1]];
    return {from, to - from};
}

bool TextChecker::known(const ichar* w, std::size_t n) {
    if (also_ && also_(w, n))
        return true;
    bool accepted = false;
    if (!cache_.find(w, n, &accepted)) {
        // Compound words need the whole verdict; most words never get there.
        Derivation how;
        accepted = checker_.accepts(w, n, &how) || (!lang_.nocompound && checker_.check(Codes(w, w + n)).accepted);
        cache_.store(w, n, accepted);
    }
    return accepted;
}

bool TextChecker::whole(std::size_t first, std::size_t end) {
    if (first >= end)
        return false;
    bool apostrophes = false;
    for (std::size_t k = first; k < end; k++) {
        if (kinds_[k] == FOREIGN || kinds_[k] == HYPHEN)
            return false;
        apostrophes = apostrophes || isapostrophe(cpof(k));
    }
    if (known(codes_.data() + first, end - first))
        return true;
    const ichar straight = coding_.apostrophecode(0), curly = coding_.apostrophecode(1);
    if (!apostrophes || !straight || !curly)
        return false;
    // The file has both apostrophes: its words may be written with the other one.
    Codes w(codes_.begin() + static_cast<long>(first), codes_.begin() + static_cast<long>(end));
    for (ichar& c : w) {
        if (c == straight || c == curly)
            c = c == straight ? curly : straight;
    }
    return known(w.data(), w.size());
}

bool TextChecker::matches(const BreakPattern& p, std::size_t at, std::size_t end) const {
    if (at + p.text.size() > end)
        return false;
    for (std::size_t i = 0; i < p.text.size(); i++) {
        // A break pattern is punctuation: one code point a code.
        std::size_t k = at + i;
        char32_t c = cpof(k) == U'\u2010' ? U'-' : cpof(k);
        if (codeend_[k] != codecp_[k] + 1 || c != p.text[i])
            return false;
    }
    return true;
}

bool TextChecker::stripped(std::size_t first, std::size_t end) {
    if (first >= end)
        return false;
    if (whole(first, end))
        return true;
    // Where the word can start and end once patterns are cut off its ends, one
    // after another: cuts at one end do not change those at the other, so each
    // end is followed alone (trying the orders of the cuts would cost 2^n), up
    // to more cuts than a word of text has.
    constexpr std::size_t most = 64;
    std::vector<std::size_t> starts{first}, ends{end};
    for (std::size_t i = 0; i < starts.size() && starts.size() < most; i++) {
        for (const BreakPattern& p : breaks_) {
            if (p.start && starts[i] + p.text.size() < end && matches(p, starts[i], end))
                starts.push_back(starts[i] + p.text.size());
        }
    }
    for (std::size_t i = 0; i < ends.size() && ends.size() < most; i++) {
        for (const BreakPattern& p : breaks_) {
            if (p.end && ends[i] > first + p.text.size() && matches(p, ends[i] - p.text.size(), end))
                ends.push_back(ends[i] - p.text.size());
        }
    }
    for (std::size_t s : starts) {
        for (std::size_t e : ends) {
            if (s < e && (s != first || e != end) && whole(s, e))
                return true;
        }
    }
    return false;
}

bool TextChecker::accepts(std::size_t first, std::size_t end) {
    if (whole(first, end))
        return true;
    std::size_t stop = end;
    while (stop > first && isstop(stop - 1))
        stop--;
    if (stop != end && whole(first, stop))
        return true;
    // The break points, Hunspell's default ones (-, ^-, -$) or the file's own:
    // patterns at the ends are cut off, and the word is accepted when it splits at
    // the others into accepted pieces (a piece may hold a break itself,
    // E-Mail-Adresse). Whether the text up to each break splits so is found once,
    // left to right.
    if (stripped(first, stop))
        return true;
    struct Cut {
        std::size_t at, after;
    };
    std::vector<Cut> cuts;  // the breaks inside, then the end
    for (std::size_t k = first + 1; k + 1 < stop; k++) {
        for (const BreakPattern& p : breaks_) {
            if (!p.start && !p.end && k + p.text.size() < stop && matches(p, k, stop)) {
                cuts.push_back({k, k + p.text.size()});
                break;
            }
        }
    }
    if (cuts.empty())
        return false;
    cuts.push_back({stop, stop});
    // Beyond a few breaks only the single pieces count, so no text costs more
    // than a few hundred lookups.
    const std::size_t widest = cuts.size() > 16 ? 1 : cuts.size();
    std::vector<char> reached(cuts.size(), 0);
    for (std::size_t j = 0; j < cuts.size(); j++) {
        for (std::size_t i = j + 1; i-- > 0 && j - i < widest;) {
            std::size_t from = i == 0 ? first : cuts[i - 1].after;
            if ((i == 0 || reached[i - 1]) && stripped(from, cuts[j].at)) {
                reached[j] = 1;
                break;
            }
        }
    }
    return reached.back() != 0;
}

bool TextChecker::open(int type, const std::string& encoding, std::string* why) {
    if (!TextReader::open(type, encoding, why))
        return false;
    breakpoints();
    return true;
}

void TextChecker::breakpoints() {
    breaks_.clear();
    bool own = false;
    const auto& types = checker_.file().stringtypes();
    for (const std::string& s : types.empty() ? std::vector<std::string>() : types[0].suffixes) {
        if (s.size() < BREAKMARK.size() + 1 || s.compare(0, BREAKMARK.size(), BREAKMARK) != 0 || s.back() != '/')
            continue;
        own = true;
        std::string text = s.substr(BREAKMARK.size(), s.size() - BREAKMARK.size() - 1);
        BreakPattern p;
        decodeutf8lenient(coding_.readable(text), p.text, nullptr);
        p.start = p.text.size() > 1 && p.text.front() == U'^';
        if (p.start)
            p.text.erase(0, 1);
        p.end = !p.start && p.text.size() > 1 && p.text.back() == U'$';
        if (p.end)
            p.text.pop_back();
        for (char32_t& c : p.text)
            c = coding_.apostrophe(c);
        if (!p.text.empty())
            breaks_.push_back(p);
    }
    if (!own)
        breaks_ = {{U"-", false, false}, {U"-", true, false}, {U"-", false, true}};
    // Without a break at a hyphen, a hyphen that is no word character separates
    // words, as in Hunspell's reading of text.
    trimstart_ = trimend_ = hyphenjoins_ = false;
    for (const BreakPattern& p : breaks_) {
        hyphenjoins_ = hyphenjoins_ || (!p.start && !p.end && p.text == U"-");
        trimstart_ = trimstart_ || (p.start && p.text == U"-");
        trimend_ = trimend_ || (p.end && p.text == U"-");
    }
}

bool TextChecker::isnumber(const Token& t) const {
    for (std::size_t k = t.first; k < t.end; k++) {
        char32_t c = cpof(k);
        if (!isdigit(c) && c != U'.' && c != U',' && !isapostrophe(c) && c != U'-')
            return false;
    }
    return true;
}

bool TextChecker::ordinal(const Token& t) {
    std::size_t digits = t.first;
    while (digits < t.end && isdigit(cpof(digits)))
        digits++;
    if (digits == t.first || digits == t.end)
        return false;
    for (std::size_t k = digits; k < t.end; k++) {
        if (kinds_[k] != WORDCHAR || isdigit(cpof(k)) || !isunicodeletter(cpof(k)))
            return false;
    }
    // The file gives the endings with the last one or two digits (1st, 11th).
    for (std::size_t from = digits - 1; from + 2 >= digits && from >= t.first; from--) {
        if (whole(from, t.end))
            return true;
        if (from == t.first)
            break;
    }
    return false;
}

bool TextChecker::isword(const Token& t, Token* r) const {
    *r = trimmed(t);
    return r->first < r->end && hasletter(*r) && !isnumber(*r);
}

void TextChecker::check(std::string_view line, const std::function<void(const TextSpan&)>& refused) {
    read(line);
    tokens([&](const Token& t) {
        Token r;
        if (!isword(t, &r) || accepts(t.first, t.end) || ordinal(r))
            return;
        refused(span(r));
    });
}

void TextChecker::words(std::string_view line, const std::function<void(const CheckedWord&)>& each) {
    read(line);
    tokens([&](const Token& t) {
        Token r;
        if (isword(t, &r))
            each({span(r), accepts(t.first, t.end) || ordinal(r), r.first, r.end});
    });
}

bool TextChecker::acceptsword(std::string_view word) {
    read(word);
    std::size_t n = 0;
    bool accepted = false;
    tokens([&](const Token& t) {
        // Text leaves a full stop after a word out of it; the rules that accept
        // the word without it decide here. A hyphen at either end is no part
        // of a word given alone (-word is no word).
        std::size_t end = t.end;
        while (end < codes_.size() && isstop(end))
            end++;
        Token r;
        accepted = ++n == 1 && t.first == 0 && end == codes_.size() && isword({t.first, end}, &r) &&
                   (accepts(t.first, end) || ordinal(r));
    });
    return n == 1 && accepted;
}

std::vector<TextSpan> TextChecker::hyphenparts(const CheckedWord& w) const {
    std::vector<TextSpan> out;
    std::size_t from = w.first;
    for (std::size_t k = w.first; k <= w.end; k++) {
        if (k < w.end && !ishyphen(k))
            continue;
        if (k > from)
            out.push_back(span({from, k}));
        from = k + 1;
    }
    return out;
}

bool TextReader::wordcodes(std::string_view word, Codes* out) const {
    return coding_.wordcodes(word, out);
}

std::string TextReader::readable(std::string_view bytes) const {
    return coding_.readable(bytes);
}

std::size_t TextReader::spelledword(std::string_view word, std::vector<SpelledChar>* out) {
    read(readable(word), false);
    std::vector<char> held(codes_.size(), 0);
    std::size_t words = 0;
    tokens([&](const Token& t) {
        bool any = false;
        for (std::size_t k = t.first; k < t.end; k++) {
            held[k] = kinds_[k] == WORDCHAR || kinds_[k] == JOINER;
            any = any || kinds_[k] == WORDCHAR;
        }
        words += any ? 1 : 0;
    });
    // The word came from the file's bytes: in a code page each code point is one
    // of them, in UTF-8 the offsets are the text's own.
    auto at = [&](std::size_t cp) { return coding_.codepage() ? cp : offsets_[cp]; };
    out->clear();
    for (std::size_t k = 0; k < codes_.size(); k++) {
        // The further bytes of one character that the file spells byte by byte.
        if (k > 0 && codecp_[k] == codecp_[k - 1])
            continue;
        std::size_t from = at(codecp_[k]);
        out->push_back({from, at(codeend_[k]) - from, held[k] != 0});
    }
    return words;
}

}  // namespace tabulon
