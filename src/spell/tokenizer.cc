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
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\f' || c == U'\v' || c == U'\u00A0' ||
           (c >= U'\u2000' && c <= U'\u200B') || c == U'\u202F' || c == U'\u3000';
}

// Punctuation that opens or closes around a URL or path without being part of it.
bool isopening(char32_t c) {
    return std::u32string_view(U"([{<\"'\u00AB\u2018\u201C\u201E").find(c) != std::u32string_view::npos;
}
bool isclosing(char32_t c) {
    return std::u32string_view(U")]}>\"'\u00BB\u2019\u201D.,;:!?").find(c) != std::u32string_view::npos;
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

}  // namespace

std::string recordedencoding(const HashFile& f) {
    if (f.stringtypes().empty())
        return "";
    const std::string& name = f.stringtypes()[0].name;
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

std::size_t TextInput::column(const std::string& line, std::size_t offset) {
    std::string before;
    if (utf8_ || !back_.convert(line.substr(0, offset), &before))
        return offset + 1;
    return before.size() + 1;
}

bool TextChecker::open(int type, const std::string& encoding, std::string* why) {
    return coding_.open(lang_, type, encoding, why);
}

void TextChecker::markskipped() {
    std::size_t n = cps_.size();
    skipped_.assign(n, 0);
    for (std::size_t i = 0; i < n;) {
        if (isspace(cps_[i])) {
            i++;
            continue;
        }
        std::size_t end = i;
        while (end < n && !isspace(cps_[end]))
            end++;
        std::size_t a = i, b = end;
        while (a < b && isopening(cps_[a]))
            a++;
        while (b > a && isclosing(cps_[b - 1]))
            b--;
        if (b > a && isaddress(std::u32string_view(cps_).substr(a, b - a)))
            std::fill(skipped_.begin() + static_cast<long>(a), skipped_.begin() + static_cast<long>(b), 1);
        i = end;
    }
}

void TextChecker::read(std::string_view line) {
    decodeutf8lenient(line, cps_, &offsets_);
    markskipped();
    std::size_t n = cps_.size();
    bytes_.clear();
    bytecp_.clear();
    std::vector<char>& foreign = foreign_;
    foreign.assign(n, 0);
    for (std::size_t i = 0; i < n; i++) {
        cps_[i] = coding_.apostrophe(cps_[i]);
        if (skipped_[i]) {
            bytes_.push_back(' ');
        } else if (!coding_.spell(cps_[i], &bytes_)) {
            // No spelling in the file's encoding: a letter of no word it holds.
            bytes_.push_back('\1');
            foreign[i] = 1;
        }
        bytecp_.resize(bytes_.size(), i);
    }
    codes_.clear();
    codecp_.clear();
    codeend_.clear();
    kinds_.clear();
    const char* s = bytes_.c_str();
    for (std::size_t i = 0; i < bytes_.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        StringCharMatch m{0, -1};
        if (lang_.strcharstart[b] && !foreign[bytecp_[i]])
            m = stringcharlen(lang_, s + i, coding_.type());
        std::size_t len = m.len > 0 ? static_cast<std::size_t>(m.len) : 1;
        ichar code = m.len > 0 ? static_cast<ichar>(SET_SIZE + m.index) : b;
        std::size_t cp = bytecp_[i];
        char32_t c = cps_[cp];
        Kind kind = SEPARATOR;
        if (foreign[cp] || skipped_[cp])
            kind = foreign[cp] && isunicodeletter(c) ? FOREIGN : SEPARATOR;
        else if (lang_.wordchars[code])
            kind = WORDCHAR;
        else if (isunicodeletter(c))
            kind = FOREIGN;
        else if (lang_.boundarychars[code])
            kind = JOINER;
        else if (c == U'-' || c == U'\u2010')
            kind = HYPHEN;
        codes_.push_back(code);
        codecp_.push_back(cp);
        codeend_.push_back(bytecp_[i + len - 1] + 1);
        kinds_.push_back(kind);
        i += len;
    }
}

void TextChecker::tokens(const std::function<void(const Token&)>& each) const {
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
            else if (end + 1 < n && (kinds_[end] == JOINER || kinds_[end] == HYPHEN) && inword(end + 1))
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
    while (r.first < r.end && ishyphen(r.first))
        r.first++;
    while (r.end > r.first && ishyphen(r.end - 1))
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

bool TextChecker::accepts(std::size_t first, std::size_t end) {
    if (whole(first, end))
        return true;
    std::size_t stop = end;
    while (stop > first && isstop(stop - 1))
        stop--;
    if (stop != end && whole(first, stop))
        return true;
    Token t = trimmed({first, end});
    if (t.first >= t.end)
        return true;
    if ((t.first != first || t.end != end) && whole(t.first, t.end))
        return true;
    // Hunspell's break points: the word is accepted when it splits at hyphens into
    // accepted pieces (a piece may hold a hyphen itself, E-Mail-Adresse). Whether
    // the text up to each hyphen splits so is found once, left to right.
    std::vector<std::size_t> cuts;  // the hyphens, then the end
    for (std::size_t k = t.first + 1; k + 1 < t.end; k++) {
        if (ishyphen(k))
            cuts.push_back(k);
    }
    if (cuts.empty())
        return false;
    cuts.push_back(t.end);
    // Beyond a few hyphens only the single pieces count, so no text costs more
    // than a few hundred lookups.
    const std::size_t widest = cuts.size() > 16 ? 1 : cuts.size();
    std::vector<char> reached(cuts.size(), 0);
    for (std::size_t j = 0; j < cuts.size(); j++) {
        for (std::size_t i = j + 1; i-- > 0 && j - i < widest;) {
            std::size_t from = i == 0 ? t.first : cuts[i - 1] + 1;
            // An empty piece is a dash written as two hyphens.
            if ((i == 0 || reached[i - 1]) && (from == cuts[j] || whole(from, cuts[j]))) {
                reached[j] = 1;
                break;
            }
        }
    }
    return reached.back() != 0;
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

bool TextChecker::wordcodes(std::string_view word, Codes* out) const {
    return coding_.wordcodes(word, out);
}

std::string TextChecker::readable(std::string_view bytes) const {
    return coding_.readable(bytes);
}

}  // namespace tabulon
