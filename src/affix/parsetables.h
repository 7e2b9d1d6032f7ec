// Internal to the parse driver: the parser tables, the rule actions and the value
// destructors, generated from grammar.y by lalrgen at build time.
#pragma once

#include "affix/affixlexer.h"

namespace tabulon {

struct AffixParser;

// Terminal numbers of the two symbols every grammar has.
constexpr int YYENDTERMINAL = 0;
constexpr int YYERRORTERMINAL = 1;

// Token number (0 to yymaxtoken) to terminal, -1 for a number the grammar does not use.
extern const int yymaxtoken;
extern const short yytranslate[];

extern const int yynterminals;
extern const int yynnonterminals;
extern const int yynstates;
// The state in which the end of input is accepted.
extern const int yyfinalstate;

// By state: the symbol that leads into it (-1 for the start state).
extern const short yyaccessing[];
// By state * yynterminals + terminal: the state to shift to, or -1.
extern const short yyshift[];
// By state * yynterminals + terminal: the rule to reduce by for this lookahead, or 0.
extern const short yyreduce[];
// By state: the rule to reduce by for any other lookahead, or 0 (none).
extern const short yydefred[];
// By state: 1 when the state reduces by its default rule without reading a token.
extern const unsigned char yyreadless[];
// By state * yynnonterminals + (nonterminal - yynterminals): the state after it, or -1.
extern const short yygoto[];

// By rule: the nonterminal it defines (a symbol number) and its right-hand length.
extern const short yyrlhs[];
extern const short yyrlen[];

// Runs the action of a rule; yyrhs points at the value of its first right-hand symbol.
void yyreduceaction(int yyrule, YYSTYPE* yyrhs, YYSTYPE& yyval, AffixParser* yyctx);
// Releases what a value of this symbol owns; symbols without a destructor own nothing.
void yydestruct(int yysymbol, YYSTYPE& yyvalue);

}  // namespace tabulon
