// lalrgen: LALR(1) tables for a small yacc-like grammar file, written out as C++.
//
// Grammar file:
//   %{ code %}                  copied to the top of the output
//   %token NAME NUMBER          a terminal and its token number ('c' literals need none)
//   %destructor { code } SYMS   frees the value $$ of these symbols when the parser
//                               throws it away during error recovery
//   %start NAME
//   %param { DECLARATION }      one more parameter of the actions, e.g. the
//                               context they work on: { Parser* yyctx }
//   %%
//   lhs : SYM 'c' ... { action } | ... ;
//   %%                          optional: the code after it is copied to the end
// Comments are /* */ and //. In actions $$ is the new value and $N the N-th
// right-hand value. Rules are numbered from 1 in file order; rule 0 is the accept rule.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lalrgen {

struct Symbol {
    std::string name;
    bool terminal = false;
    int token = -1;          // terminals: the number the lexer returns
    std::string destructor;  // code with $$ already translated; empty: none
};

struct Rule {
    int lhs = 0;
    std::vector<int> rhs;
    std::string action;  // code with $$ and $N already translated
};

// Terminals come first: 0 is the end of input (token 0), 1 is `error` (token 256).
struct Grammar {
    std::vector<Symbol> symbols;
    int nterminals = 0;
    std::vector<Rule> rules;  // rules[0] is $accept : start
    std::string prologue;
    std::string epilogue;  // the code after a second %%, copied to the end
    std::string param;     // declaration of the actions' extra parameter; empty: none
};

constexpr int ENDSYMBOL = 0;
constexpr int ERRORSYMBOL = 1;

// Reads a grammar file; on failure returns false with a message in *err.
bool readgrammar(const std::string& text, Grammar* g, std::string* err);

struct Tables {
    int nstates = 0;
    std::vector<int> accessing;            // symbol that enters each state (-1: start)
    std::vector<std::vector<int>> shift;   // [state][terminal]: next state or -1
    std::vector<std::vector<int>> reduce;  // [state][terminal]: rule for this lookahead, or 0
    std::vector<int> defred;               // default rule of a state, or 0
    std::vector<char> readless;            // 1: the state reduces defred without a lookahead
    std::vector<std::vector<int>> gotos;   // [state][nonterminal - nterminals]: state or -1
    int finalstate = -1;                   // accepts at the end of input
    std::vector<std::string> conflicts;    // empty for a usable grammar
};

Tables buildtables(const Grammar& g);

// The C++ source of the parser tables, the actions and the destructors. The output
// depends on the grammar alone, so repeated builds give identical files.
std::string writeparser(const Grammar& g, const Tables& t, const std::string& source);

}  // namespace lalrgen
