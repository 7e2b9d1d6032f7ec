// The affix file compiler: lexer, parser and the actions the grammar runs.
#pragma once

#include <cstdint>
#include <cstdio>

#include "affixrule.h"
#include "lang/ichar.h"

// Value of a grammar symbol: a pointer or an integer, and the complement flag of a
// character set.
struct YYSTYPE {
    union {
        intptr_t ival;
        char* str;              // STRING
        uint8_t* members;       // RANGE, charset: NCODES bytes, 1 = member
        affixrule* rule;        // conditions, condition_list, affix_rule
        ichar* istr;            // affix_string
    };
    int complement;
};

// Tokens.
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

// Lexer (lexer.cc).
extern FILE* aff_file;
extern const char* fname;
extern int lineno;
extern YYSTYPE yylval;
int yyopen(const char* file);
int yylex();
void yyerror(const char* msg);
int grabchar();
void ungrabchar(int ch);
int kwanalyze(int backslashed, const char* str);
void getqstring();
void getrange();
int backch();

// Parser (yyparse.cc with the generated tables).
int yyparse();

// Statement actions of the header (statements.cc).
uint8_t* dotset();                              // "."
uint8_t* stringset(char* str);                  // a STRING as a set; frees str
void charstatement(int boundary, uint8_t* set1, uint8_t* set2);  // set2 null: one-set form
void stringcharstatement(char* lower, char* upper);               // upper null: one-string form
void firstfilesuffix(char* suffix);
void morefilesuffix(char* suffix);
void stringtypename(char* name);
void altstringcharstatement(char* alt, char* canon);
void nroffstatement(char* str);
void texstatement(char* str);
void compoundstatement(int on);
void allaffixesstatement(int on);
void flagmarkerstatement(char* str);

// String character registry (registry.cc).
int addstringchar(const char* str, int lowerflag, int upperflag);
int stringcharcmp(const char* a, const char* b);

// Affix table actions (affixtables.cc).
affixrule* noconditions();
affixrule* firstcondition(uint8_t* members, int complement);
affixrule* morecondition(affixrule* r, uint8_t* members, int complement);
ichar* affixstring(char* str);
// strip null: no strip string (rule form "> add"); add null: no add string.
// Null result: a string too long to store, reported; the rule is left out, and
// firstaffixrule and moreaffixrule take the null and add nothing.
affixrule* finishrule(affixrule* r, ichar* strip, ichar* add);
void firstaffixrule(affixrule* r);
void moreaffixrule(affixrule* r);
void endflagdef(char* name, int crossproduct);
void abandonflagdef();                          // the error alternative of a flag definition
void firstflagdef();
void moreflagdef();
void endprefixes();
void endsuffixes();
