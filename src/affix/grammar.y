// Grammar of the affix file, read by lalrgen at build time. The rules are numbered
// from 1 in the order they stand here; the numbers appear in the generated tables.
%{
#include <cstdlib>

#include "affix/affixparser.h"
#include "affix/affixtables.h"
#include "affix/parsetables.h"
#include "affix/statements.h"

namespace tabulon {
%}

// The actions work on the parser's context.
%param { AffixParser* yyctx }

%token ALLAFFIXES 257
%token ALTSTRINGCHAR 258
%token ALTSTRINGTYPE 259
%token BOUNDARYCHARS 260
%token COMPOUNDWORDS 261
%token DEFSTRINGTYPE 262
%token FLAG 263
%token FLAGMARKER 264
%token NROFFCHARS 265
%token OFF 266
%token ON 267
%token PREFIXES 268
%token RANGE 269
%token SUFFIXES 270
%token STRING 271
%token STRINGCHAR 272
%token TEXCHARS 273
%token WORDCHARS 274

// Values the parser drops while recovering from a syntax error, so nothing leaks.
%destructor { std::free($$.str); } STRING
%destructor { std::free($$.members); } RANGE charset
%destructor { deleterule($$.rule); } conditions condition_list affix_rule
%destructor { std::free($$.istr); } affix_string

%start file
%%

file
    : headers tables                                    /* 1 */
    | tables                                            /* 2 */
    ;

headers
    : option_statements char_statements                 /* 3 */
    | option_statements char_statements alttype_statements  /* 4 */
    | char_statements                                   /* 5 */
    | char_statements alttype_statements                /* 6 */
    ;

option_statements
    : option_statement                                  /* 7 */
    | option_statements option_statement                /* 8 */
    ;

char_statements
    : deftype_statement char_statement                  /* 9 */
    | char_statement                                    /* 10 */
    | char_statements char_statement                    /* 11 */
    ;

deftype_statement
    : DEFSTRINGTYPE stringtype_info                     /* 12 */
    ;

alttype_statements
    : alttype_statement                                 /* 13 */
    | alttype_statements alttype_statement              /* 14 */
    ;

char_statement
    : WORDCHARS charset charset          { charstatement(yyctx, 0, $2.members, $3.members); }   /* 15 */
    | WORDCHARS charset                  { charstatement(yyctx, 0, $2.members, nullptr); }      /* 16 */
    | BOUNDARYCHARS charset charset      { charstatement(yyctx, 1, $2.members, $3.members); }   /* 17 */
    | BOUNDARYCHARS charset              { charstatement(yyctx, 1, $2.members, nullptr); }      /* 18 */
    | STRINGCHAR STRING                  { stringcharstatement(yyctx, $2.str, nullptr); }       /* 19 */
    | STRINGCHAR STRING STRING           { stringcharstatement(yyctx, $2.str, $3.str); }        /* 20 */
    ;

alttype_statement
    : ALTSTRINGTYPE stringtype_info altchar_statements  /* 21 */
    ;

stringtype_info
    : STRING filesuffix_list             { stringtypename(yyctx, $1.str); }                     /* 22 */
    ;

filesuffix_list
    : filesuffix                         { firstfilesuffix(yyctx, $1.str); }                    /* 23 */
    | filesuffix_list filesuffix         { morefilesuffix(yyctx, $2.str); }                     /* 24 */
    ;

filesuffix
    : STRING                                            /* 25 */
    ;

altchar_statements
    : altchar_statement                                 /* 26 */
    | altchar_statements altchar_statement              /* 27 */
    ;

altchar_statement
    : ALTSTRINGCHAR STRING STRING        { altstringcharstatement(yyctx, $2.str, $3.str); }     /* 28 */
    ;

option_statement
    : NROFFCHARS STRING                  { nroffstatement(yyctx, $2.str); }                     /* 29 */
    | TEXCHARS STRING                    { texstatement(yyctx, $2.str); }                       /* 30 */
    | COMPOUNDWORDS on_or_off            { compoundstatement(yyctx, static_cast<int>($2.ival)); } /* 31 */
    | ALLAFFIXES on_or_off               { allaffixesstatement(yyctx, static_cast<int>($2.ival)); } /* 32 */
    | FLAGMARKER STRING                  { flagmarkerstatement(yyctx, $2.str); }                /* 33 */
    ;

charset
    : '.'                                { $$.members = dotset(yyctx); $$.complement = 0; }     /* 34 */
    | STRING                             { $$.members = stringset(yyctx, $1.str); $$.complement = 0; } /* 35 */
    | RANGE                                             /* 36 */
    ;

on_or_off
    : ON                                 { $$.ival = 1; }                                       /* 37 */
    | OFF                                { $$.ival = 0; }                                       /* 38 */
    ;

tables
    : prefix_table suffix_table                         /* 39 */
    | suffix_table prefix_table                         /* 40 */
    | prefix_table                                      /* 41 */
    | suffix_table                                      /* 42 */
    ;

prefix_table
    : PREFIXES flagdefs                  { endprefixes(yyctx); }                                /* 43 */
    ;

suffix_table
    : SUFFIXES flagdefs                  { endsuffixes(yyctx); }                                /* 44 */
    ;

flagdefs
    : flagdef                            { firstflagdef(yyctx); }                               /* 45 */
    | flagdefs flagdef                   { moreflagdef(yyctx); }                                /* 46 */
    ;

flagdef
    : FLAG STRING ':' affix_rules        { endflagdef(yyctx, $2.str, 0); }                      /* 47 */
    | FLAG '*' STRING ':' affix_rules    { endflagdef(yyctx, $3.str, 1); }                      /* 48 */
    | error                              { abandonflagdef(yyctx); $$.ival = 0; }                /* 49 */
    ;

// The list keeps no value: each rule is handed over as soon as it is complete.
affix_rules
    : affix_rule                         { firstaffixrule(yyctx, $1.rule); $$.ival = 0; }       /* 50 */
    | affix_rules affix_rule             { moreaffixrule(yyctx, $2.rule); }                     /* 51 */
    ;

affix_rule
    : conditions '>' affix_string        { $$.rule = finishrule(yyctx, $1.rule, nullptr, $3.istr); } /* 52 */
    | conditions '>' '-' affix_string ',' affix_string
                                         { $$.rule = finishrule(yyctx, $1.rule, $4.istr, $6.istr); } /* 53 */
    | conditions '>' '-' affix_string ',' '-'
                                         { $$.rule = finishrule(yyctx, $1.rule, $4.istr, nullptr); } /* 54 */
    ;

conditions
    : /* empty */                        { $$.rule = noconditions(yyctx); }                     /* 55 */
    | condition_list                                    /* 56 */
    ;

condition_list
    : charset                            { $$.rule = firstcondition(yyctx, $1.members, $1.complement); } /* 57 */
    | condition_list charset             { $$.rule = morecondition(yyctx, $1.rule, $2.members, $2.complement); } /* 58 */
    ;

affix_string
    : STRING                             { $$.istr = affixstring(yyctx, $1.str); }              /* 59 */
    ;

%%

}  // namespace tabulon
