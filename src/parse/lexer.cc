// The affix file lexer: characters with push-back and line counting, tokens, and
// yyerror, the one way a message about the affix file is printed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lang/langtable.h"
#include "parse.h"
#include "tabulon.h"

namespace {

const char stdinname[] = "(stdin)";

// Set when yyopen opened aff_file and copied fname, so a reset knows what to release.
bool openedfile = false;
bool ownname = false;

unsigned char lexungrab[MAXUNGRAB];
int ungrablen = 0;

struct keyword {
    const char* name;
    int token;
};

// Searched in this order; the entry without a name ends the table.
const keyword keywords[] = {
    {"allaffixes", ALLAFFIXES},
    {"altstringchar", ALTSTRINGCHAR},
    {"altstringtype", ALTSTRINGTYPE},
    {"boundarychars", BOUNDARYCHARS},
    {"compoundwords", COMPOUNDWORDS},
    {"defstringtype", DEFSTRINGTYPE},
    {"flag", FLAG},
    {"flagmarker", FLAGMARKER},
    {"nroffchars", NROFFCHARS},
    {"troffchars", NROFFCHARS},
    {"on", ON},
    {"off", OFF},
    {"prefixes", PREFIXES},
    {"stringchar", STRINGCHAR},
    {"suffixes", SUFFIXES},
    {"TeXchars", TEXCHARS},
    {"texchars", TEXCHARS},
    {"wordchars", WORDCHARS},
    {nullptr, 0},
};

// No previous character inside a range (after a span or a string character).
constexpr int NOPREV = -1;

[[noreturn]] void outofmemory() {
    yyerror("Out of memory");
    fatalexit(1);
}

void* lexalloc(std::size_t size) {
    void* p = std::malloc(size);
    if (p == nullptr)
        outofmemory();
    return p;
}

char* heapcopy(const char* text) {
    std::size_t len = std::strlen(text);
    char* copy = static_cast<char*>(lexalloc(len + 1));
    std::memcpy(copy, text, len + 1);
    return copy;
}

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

// Skips blanks and comments; returns the first character of the next token.
int skipblanks() {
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

// A word has no length limit of its own: it is kept whole, however long.
int getword(int c) {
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

int octalescape(int c) {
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

int hexescape() {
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

// After "too long": the rest of the string up to its closing quote is dropped, and an
// escaped quote does not close it.
void skipqstring() {
    for (int c = grabchar(); c != EOF && c != '"'; c = grabchar()) {
        if (c == '\\')
            backch();
    }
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

// Tries to read a canonical string character that begins with c. On success it is a
// member and its bytes are consumed; otherwise every byte read after c is pushed back.
bool rangestringchar(uint8_t* members, int c) {
    char bytes[MAXSTRINGCHARLEN + 1];
    int nbytes = 1;
    bytes[0] = static_cast<char>(c);
    for (;;) {
        bytes[nbytes] = '\0';
        StringCharMatch m = stringcharlen(hashheader, bytes);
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
int rangehyphen(uint8_t* members, int prev) {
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

void readrangemembers(uint8_t* members, int prev) {
    for (;;) {
        int c = grabchar();
        if (c == EOF || c == ']')
            break;
        if (hashheader.strcharstart[c] && rangestringchar(members, c)) {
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

}  // namespace

FILE* aff_file = stdin;
const char* fname = stdinname;
int lineno = 1;
YYSTYPE yylval;

void resetlexer() {
    if (openedfile && aff_file != nullptr)
        std::fclose(aff_file);
    if (ownname)
        std::free(const_cast<char*>(fname));
    openedfile = false;
    ownname = false;
    aff_file = stdin;
    fname = stdinname;
    lineno = 1;
    ungrablen = 0;
    yylval = YYSTYPE{};
}

int yyopen(const char* file) {
    std::size_t len = std::strlen(file);
    char* copy = static_cast<char*>(std::malloc(len + 1));
    if (copy == nullptr) {
        std::fputs("yyopen:  trouble allocating memory\n", stderr);
        fatalexit(1);
    }
    std::memcpy(copy, file, len + 1);
    if (ownname)
        std::free(const_cast<char*>(fname));
    fname = copy;
    ownname = true;
    FILE* f = std::fopen(file, "r");
    if (f == nullptr) {
        int openerror = errno;
        std::fprintf(stderr, "Can't open %s\r\n", file);
        errno = openerror;
        std::perror("");
        return 1;
    }
    if (openedfile)
        std::fclose(aff_file);
    aff_file = f;
    openedfile = true;
    lineno = 1;
    return 0;
}

void yyerror(const char* msg) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s line %d: %s\n", fname, lineno, msg);
    std::fflush(stderr);
}

int grabchar() {
    int c;
    if (ungrablen > 0)
        c = lexungrab[--ungrablen];
    else
        c = std::getc(aff_file);
    if (c == '\n')
        lineno++;
    return c;
}

void ungrabchar(int ch) {
    if (ch == '\n')
        lineno--;
    if (ch == EOF)
        return;
    if (ungrablen == MAXUNGRAB) {
        yyerror("Internal error:  ungrab buffer overflow");
        return;
    }
    lexungrab[ungrablen++] = static_cast<unsigned char>(ch);
}

int yylex() {
    int c = skipblanks();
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

int kwanalyze(int backslashed, const char* str) {
    yylval.ival = 0;
    if (!backslashed) {
        for (const keyword* kw = keywords; kw->name != nullptr; kw++) {
            if (std::strcmp(str, kw->name) == 0) {
                yylval.ival = kw->token;
                return kw->token;
            }
        }
    }
    yylval.str = heapcopy(str);
    return STRING;
}

void getqstring() {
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

int backch() {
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

void getrange() {
    uint8_t* members = static_cast<uint8_t*>(lexalloc(NCODES));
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
