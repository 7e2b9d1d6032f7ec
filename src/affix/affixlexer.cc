#include "affix/affixlexer.h"

#include <cerrno>
#include <cstring>

#include "affix/affixwords.h"
#include "base/byteorder.h"

namespace tabulon {

namespace {

// No previous character inside a range (after a span or a string character).
constexpr int NOPREV = -1;

bool isblankchar(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A vertical tab does not end a word, although it is skipped between tokens.
bool iswordend(int c) {
    return c == EOF || c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool iswordstop(int c) {
    return c == '#' || c == ',' || c == '-' || c == ':' || c == '>' || c == '[';
}

bool issingletoken(int c) {
    return c == '*' || c == ',' || c == '-' || c == '.' || c == ':' || c == '>';
}

bool isoctal(int c) {
    return c >= '0' && c <= '7';
}

int hexvalue(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void addmember(uint8_t* members, int code) {
    if (code >= 0 && code < NCODES)
        members[code] = 1;
}

// Codes above the last string character lie outside the set, so a span stops there.
void addspan(uint8_t* members, int from, int to) {
    if (to >= NCODES)
        to = NCODES - 1;
    for (int code = from; code <= to; code++)
        addmember(members, code);
}

}  // namespace

AffixLexer::AffixLexer(const LangTable* lang, Diagnostics* diag, Allocator* alloc)
    : lang_(lang), diag_(diag), alloc_(alloc) {}

bool AffixLexer::yyopen(const std::string& path) {
    name_ = path;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) {
        int openerror = errno;
        message("Can't open %s\r\n", path.c_str());
        errno = openerror;
        std::perror("");
        return false;
    }
    return start(f);
}

bool AffixLexer::yyopentext(const std::string& name, const std::string& text) {
    name_ = name;
    // fmemopen reads the bytes as they are, NUL bytes included.
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (f == nullptr) {
        message("Can't open %s\r\n", name.c_str());
        std::perror("");
        return false;
    }
    return start(f);
}

bool AffixLexer::start(std::FILE* f) {
    file_.reset(f);
    in_ = f;
    lineno_ = 1;
    offset_ = 0;
    linestart(lineno_) = 0;
    start_ = TokenStart{};
    skipbyteordermark();
    return true;
}

// A byte order mark at the very start of the affix file is no part of its text.
// Bytes read in looking for one that turn out not to be one go back onto the
// push-back stack, to be read (and their line feeds counted) as usual.
void AffixLexer::skipbyteordermark() {
    constexpr int marklen = static_cast<int>(BYTEORDERMARK.size());
    int got[marklen];
    int n = 0;
    for (; n < marklen; n++) {
        got[n] = std::getc(in_);
        if (got[n] != static_cast<unsigned char>(BYTEORDERMARK[n]))
            break;
    }
    if (n == marklen) {
        offset_ = marklen;
        return;
    }
    for (int i = n; i >= 0; i--) {
        if (got[i] != EOF && ungrablen_ < MAXUNGRAB)
            ungrab_[ungrablen_++] = static_cast<unsigned char>(got[i]);
    }
}

void AffixLexer::yyerror(const char* msg) {
    diag_->report(name_, lineno_, msg);
}

long& AffixLexer::linestart(int line) {
    return linestarts_[static_cast<unsigned>(line) % (MAXUNGRAB + 1)];
}

int AffixLexer::grabchar() {
    int c;
    if (ungrablen_ > 0)
        c = ungrab_[--ungrablen_];
    else
        c = std::getc(in_);
    if (c == EOF)
        return c;
    offset_++;
    if (c == '\n')
        linestart(++lineno_) = offset_;
    return c;
}

void AffixLexer::ungrabchar(int ch) {
    if (ch == '\n')
        lineno_--;
    if (ch == EOF)
        return;
    if (ungrablen_ == MAXUNGRAB) {
        yyerror("Internal error:  ungrab buffer overflow");
        return;
    }
    ungrab_[ungrablen_++] = static_cast<unsigned char>(ch);
    offset_--;
}

char* AffixLexer::heapcopy(const char* text) {
    std::size_t len = std::strlen(text);
    char* copy = static_cast<char*>(alloc_->allocate(len + 1));
    std::memcpy(copy, text, len + 1);
    return copy;
}

// Skips blanks and comments; returns the first character of the next token.
int AffixLexer::skipblanks() {
    for (;;) {
        int c = grabchar();
        if (c == '#') {
            while (c != '\n' && c != EOF)
                c = grabchar();
            continue;
        }
        if (!isblankchar(c))
            return c;
    }
}

int AffixLexer::yylex() {
    int c = skipblanks();
    long at = c == EOF ? offset_ : offset_ - 1;
    start_ = {at, lineno_, at - linestart(lineno_) + 1};
    if (c == EOF)
        return -1;
    if (c == '"') {
        getqstring();
        return STRING;
    }
    if (c == '[') {
        getrange();
        return RANGE;
    }
    if (issingletoken(c)) {
        yylval.ival = c;
        return c;
    }
    return getword(c);
}

// A word has no length limit of its own: it is kept whole, however long.
int AffixLexer::getword(int c) {
    std::string text;
    int backslashed = 0;
    for (;; c = grabchar()) {
        if (c == '\\') {
            backslashed = 1;
            text.push_back(static_cast<char>(backch()));
        } else if (iswordend(c)) {
            break;
        } else if (iswordstop(c)) {
            ungrabchar(c);
            break;
        } else {
            text.push_back(static_cast<char>(c));
        }
    }
    // An escaped zero byte ends the text there, as in a quoted string.
    return kwanalyze(backslashed, text.c_str());
}

int AffixLexer::kwanalyze(int backslashed, const char* str) {
    yylval.ival = 0;
    if (!backslashed) {
        if (const Keyword* kw = findkeyword(str)) {
            yylval.ival = kw->token;
            return kw->token;
        }
    }
    yylval.str = heapcopy(str);
    return STRING;
}

void AffixLexer::getqstring() {
    char text[MAXQSTRING + 1];
    int len = 0;
    int c;
    for (c = grabchar(); c != EOF && c != '"'; c = grabchar()) {
        if (len == MAXQSTRING)
            break;
        if (c == '\\')
            c = backch();
        text[len++] = static_cast<char>(c);
    }
    text[len] = '\0';
    if (c == EOF) {
        yyerror("Unexpected EOF in quoted string");
    } else if (c != '"') {
        yyerror("Quoted string too long, max 256 characters");
        skipqstring();
    }
    yylval.str = heapcopy(text);
}

// After "too long": the rest of the string up to its closing quote is dropped, and an
// escaped quote does not close it.
void AffixLexer::skipqstring() {
    for (int c = grabchar(); c != EOF && c != '"'; c = grabchar()) {
        if (c == '\\')
            backch();
    }
}

int AffixLexer::backch() {
    int c = grabchar();
    switch (c) {
    case EOF:
        return '\\';
    case 'x':
        return hexescape();
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return isoctal(c) ? octalescape(c) : c;
    }
}

int AffixLexer::octalescape(int c) {
    int value = c - '0';
    for (int digits = 1; digits < 3; digits++) {
        c = grabchar();
        if (!isoctal(c)) {
            ungrabchar(c);
            break;
        }
        value = value * 8 + (c - '0');
    }
    return value;
}

int AffixLexer::hexescape() {
    int c = grabchar();
    int high = hexvalue(c);
    if (high < 0) {
        ungrabchar(c);
        return 0;
    }
    c = grabchar();
    int low = hexvalue(c);
    if (low < 0) {
        ungrabchar(c);
        return high;
    }
    return high * 16 + low;
}

void AffixLexer::getrange() {
    uint8_t* members = static_cast<uint8_t*>(alloc_->allocate(NCODES));
    std::memset(members, 0, NCODES);
    yylval.members = members;
    yylval.complement = 0;
    int c = grabchar();
    if (c == '^') {
        yylval.complement = 1;
        c = grabchar();
    }
    // A "]" right after the opening (or after "^") is a member, not the end.
    int prev = NOPREV;
    if (c == ']') {
        addmember(members, ']');
        prev = ']';
    } else {
        ungrabchar(c);
    }
    readrangemembers(members, prev);
    if (yylval.complement) {
        for (int code = 0; code < NCODES; code++)
            members[code] = !members[code];
    }
}

void AffixLexer::readrangemembers(uint8_t* members, int prev) {
    for (;;) {
        int c = grabchar();
        if (c == EOF || c == ']')
            break;
        if (lang_->strcharstart[c] && rangestringchar(members, c)) {
            prev = NOPREV;
        } else if (c == '\\') {
            prev = backch();
            addmember(members, prev);
        } else if (c == '-') {
            prev = rangehyphen(members, prev);
        } else {
            addmember(members, c);
            prev = c;
        }
    }
}

// Tries to read a canonical string character that begins with c. On success it is a
// member and its bytes are consumed; otherwise every byte read after c is pushed back.
bool AffixLexer::rangestringchar(uint8_t* members, int c) {
    char bytes[MAXSTRINGCHARLEN + 1];
    int nbytes = 1;
    bytes[0] = static_cast<char>(c);
    for (;;) {
        bytes[nbytes] = '\0';
        StringCharMatch m = stringcharlen(*lang_, bytes);
        if (m.len > 0) {
            members[SET_SIZE + m.index] = 1;
            return true;
        }
        if (nbytes == MAXSTRINGCHARLEN)
            break;
        int next = grabchar();
        if (next == EOF)
            break;
        bytes[nbytes++] = static_cast<char>(next);
    }
    while (nbytes > 1)
        ungrabchar(static_cast<unsigned char>(bytes[--nbytes]));
    return false;
}

// A "-" after a member: a span up to the next character, unless the range ends there.
int AffixLexer::rangehyphen(uint8_t* members, int prev) {
    if (prev == NOPREV) {
        addmember(members, '-');
        return '-';
    }
    int end = grabchar();
    if (end == EOF || end == ']') {
        addmember(members, '-');
        ungrabchar(end);
        return '-';
    }
    if (end == '\\')
        end = backch();
    addspan(members, prev, end);
    return NOPREV;
}

}  // namespace tabulon
