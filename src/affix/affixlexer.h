// The affix file lexer: characters with push-back and line counting, tokens with
// their values and where they start, and yyerror, the one way a message about the
// affix file is printed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/alloc.h"
#include "base/diag.h"
#include "base/file.h"
#include "config.h"
#include "lang/ichar.h"
#include "lang/langtable.h"

namespace tabulon {

struct AffixRule;

// Value of a grammar symbol: a pointer or an integer, and the complement flag of a
// character set. Pointers come from the compiler's Allocator and belong to the
// action that receives them.
struct YYSTYPE {
    union {
        intptr_t ival;
        char* str;         // STRING
        uint8_t* members;  // RANGE, charset: NCODES bytes, 1 = member
        AffixRule* rule;   // conditions, condition_list, affix_rule
        ichar* istr;       // affix_string
    };
    int complement;
};

// Tokens; the grammar declares the same numbers.
enum yytokentype {
    ALLAFFIXES = 257,
    ALTSTRINGCHAR = 258,
    ALTSTRINGTYPE = 259,
    BOUNDARYCHARS = 260,
    COMPOUNDWORDS = 261,
    DEFSTRINGTYPE = 262,
    FLAG = 263,
    FLAGMARKER = 264,
    NROFFCHARS = 265,
    OFF = 266,
    ON = 267,
    PREFIXES = 268,
    RANGE = 269,
    SUFFIXES = 270,
    STRING = 271,
    STRINGCHAR = 272,
    TEXCHARS = 273,
    WORDCHARS = 274,
};

// Where a token starts: the byte offset from the start of the input (a byte order
// mark skipped at its start included), and the line and the byte within the line,
// both counted from 1.
struct TokenStart {
    long offset = 0;
    int line = 1;
    long column = 1;
};

class AffixLexer {
public:
    // Reads standard input, named "(stdin)", until yyopen names a file. Ranges
    // recognise the string characters of `lang` as they stand when read.
    AffixLexer(const LangTable* lang, Diagnostics* diag, Allocator* alloc);
    AffixLexer(const AffixLexer&) = delete;
    AffixLexer& operator=(const AffixLexer&) = delete;

    // yyopen: makes `path` the input, read from its first line on (a byte order
    // mark at its start skipped).
    // False when it cannot be opened, reported with the system's reason; the
    // messages then carry its name all the same.
    bool yyopen(const std::string& path);
    // The same for a file already read into `text` (which must outlive the
    // lexer), named `name` in the messages.
    bool yyopentext(const std::string& name, const std::string& text);
    // yylex: the next token, its value in yylval; -1 at the end of the input.
    int yylex();
    // yyerror: reports a message about the line being read.
    void yyerror(const char* msg);

    // grabchar: the next character, counting lines; ungrabchar: gives one back
    // (up to MAXUNGRAB of them).
    int grabchar();
    void ungrabchar(int ch);

    // tokenstart: where the token yylex returned last starts (after the last token:
    // where the input ends); offset: the offset of the next byte that will be read,
    // what is pushed back included.
    const TokenStart& tokenstart() const { return start_; }
    long offset() const { return offset_; }

    const std::string& name() const { return name_; }
    int lineno() const { return lineno_; }
    std::FILE* input() const { return in_; }

    YYSTYPE yylval{};

private:
    // Makes the open `f` the input, from its first line on.
    bool start(std::FILE* f);
    void skipbyteordermark();
    int skipblanks();
    int getword(int c);
    int kwanalyze(int backslashed, const char* str);
    void getqstring();
    void skipqstring();
    int backch();
    int octalescape(int c);
    int hexescape();
    void getrange();
    void readrangemembers(uint8_t* members, int prev);
    bool rangestringchar(uint8_t* members, int c);
    int rangehyphen(uint8_t* members, int prev);
    char* heapcopy(const char* text);
    long& linestart(int line);

    const LangTable* lang_;
    Diagnostics* diag_;
    Allocator* alloc_;
    FilePtr file_;
    std::FILE* in_ = stdin;
    std::string name_ = "(stdin)";
    int lineno_ = 1;
    unsigned char ungrab_[MAXUNGRAB];
    int ungrablen_ = 0;
    long offset_ = 0;
    // The offsets where the latest lines start, by line number: at most MAXUNGRAB
    // line feeds can be pushed back, so the lines before them are remembered too.
    long linestarts_[MAXUNGRAB + 1] = {};
    TokenStart start_;
};

}  // namespace tabulon
