#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "lalr.h"

namespace {

using lalrgen::Grammar;
using lalrgen::Tables;

Grammar parse(const std::string& text) {
    Grammar g;
    std::string err;
    EXPECT_TRUE(lalrgen::readgrammar(text, &g, &err)) << err;
    return g;
}

int symbol(const Grammar& g, const std::string& name) {
    for (std::size_t s = 0; s < g.symbols.size(); s++) {
        if (g.symbols[s].name == name)
            return static_cast<int>(s);
    }
    ADD_FAILURE() << "no symbol " << name;
    return -1;
}

// The state reached from the start state along `path`.
int walk(const Grammar& g, const Tables& t, std::initializer_list<const char*> path) {
    int state = 0;
    for (const char* name : path) {
        int sym = symbol(g, name);
        state = sym < g.nterminals ? t.shift[state][sym] : t.gotos[state][sym - g.nterminals];
        if (state < 0) {
            ADD_FAILURE() << "no transition on " << name;
            return 0;
        }
    }
    return state;
}

std::string grammarfile() {
    std::ifstream in(std::string(TABULON_SOURCE_DIR) + "/src/affix/grammar.y");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LalrgenTest, AffixGrammarHasNoConflicts) {
    Grammar g = parse(grammarfile());
    Tables t = lalrgen::buildtables(g);
    EXPECT_EQ(t.conflicts, std::vector<std::string>{});
    EXPECT_EQ(g.rules.size(), 60u);  // the accept rule and 59 rules
    EXPECT_EQ(g.symbols[g.rules[49].lhs].name, "flagdef");
    EXPECT_EQ(g.rules[49].rhs, std::vector<int>{lalrgen::ERRORSYMBOL});
    EXPECT_EQ(g.rules[55].rhs.size(), 0u);
}

// Recovery can only resume at the start of a flag definition.
TEST(LalrgenTest, OnlyFlagDefinitionStartsShiftError) {
    Grammar g = parse(grammarfile());
    Tables t = lalrgen::buildtables(g);
    std::set<std::string> entered;
    for (int s = 0; s < t.nstates; s++) {
        if (t.shift[s][lalrgen::ERRORSYMBOL] >= 0)
            entered.insert(g.symbols[t.accessing[s]].name);
    }
    EXPECT_EQ(entered, (std::set<std::string>{"PREFIXES", "SUFFIXES", "flagdefs"}));
}

TEST(LalrgenTest, AffixGrammarDefaultReductions) {
    Grammar g = parse(grammarfile());
    Tables t = lalrgen::buildtables(g);
    // After a complete rule: another condition may follow, "->" only after an empty
    // condition list, and anything else ends the flag definition (rule 47).
    int afterrule = walk(g, t, {"PREFIXES", "FLAG", "STRING", "':'", "affix_rules"});
    EXPECT_EQ(t.reduce[afterrule][symbol(g, "'>'")], 55);
    EXPECT_EQ(t.defred[afterrule], 47);
    EXPECT_FALSE(t.readless[afterrule]);
    EXPECT_GE(t.shift[afterrule][symbol(g, "STRING")], 0);
    // After ":" the only reduction is the empty condition list, default for all else.
    int aftercolon = walk(g, t, {"PREFIXES", "FLAG", "STRING", "':'"});
    EXPECT_EQ(t.defred[aftercolon], 55);
    EXPECT_EQ(t.reduce[aftercolon][symbol(g, "SUFFIXES")], 0);
    // A section can shift "flag" and error, yet still closes by default.
    int section = walk(g, t, {"PREFIXES", "flagdefs"});
    EXPECT_EQ(t.defred[section], 43);
    EXPECT_FALSE(t.readless[section]);
    // The error alternative reduces at once, without reading the next token.
    int error = walk(g, t, {"PREFIXES", "error"});
    EXPECT_EQ(t.defred[error], 49);
    EXPECT_TRUE(t.readless[error]);
    // Only the end of input is accepted after the tables.
    EXPECT_EQ(walk(g, t, {"file"}), t.finalstate);
    EXPECT_EQ(t.defred[t.finalstate], 0);
}

TEST(LalrgenTest, DefaultIsTheMostFrequentReductionLowerRuleOnTie) {
    Grammar g = parse(
        "%%\n"
        "s : a 'x' | a 'y' | b 'z' | c 'u' | c 'v' | 'q' 'w' ;\n"
        "a : 'p' ;\n"            // 7: lookaheads x, y
        "b : 'p' 'r' | 'p' ;\n"  // 8, 9: lookahead z
        "c : 'q' ;\n");          // 10: lookaheads u, v, next to a shift of w
    Tables t = lalrgen::buildtables(g);
    ASSERT_EQ(t.conflicts, std::vector<std::string>{});
    int afterp = walk(g, t, {"'p'"});
    EXPECT_EQ(t.reduce[afterp][symbol(g, "'x'")], 7);
    EXPECT_EQ(t.reduce[afterp][symbol(g, "'z'")], 9);
    EXPECT_EQ(t.defred[afterp], 7);
    EXPECT_FALSE(t.readless[afterp]);
    int afterq = walk(g, t, {"'q'"});
    EXPECT_EQ(t.defred[afterq], 10);
    EXPECT_FALSE(t.readless[afterq]);
    EXPECT_TRUE(t.readless[walk(g, t, {"'p'", "'r'"})]);

    Grammar tie = parse("%%\ns : a 'x' | b 'y' ;\nb : 'p' ;\na : 'p' ;\n");
    Tables tt = lalrgen::buildtables(tie);
    EXPECT_EQ(tt.defred[walk(tie, tt, {"'p'"})], 3);
}

// The textbook grammar that SLR(1) cannot handle: LALR lookaheads must keep "=" out of
// the reduction of R after L at the start.
TEST(LalrgenTest, LookaheadsAreLalrNotSlr) {
    Grammar g = parse("%%\nS : L '=' R | R ;\nL : '*' R | 'i' ;\nR : L ;\n");
    Tables t = lalrgen::buildtables(g);
    EXPECT_EQ(t.conflicts, std::vector<std::string>{});
    int afterl = walk(g, t, {"L"});
    EXPECT_GE(t.shift[afterl][symbol(g, "'='")], 0);
    EXPECT_EQ(t.reduce[afterl][symbol(g, "'='")], 0);
    EXPECT_EQ(t.reduce[afterl][lalrgen::ENDSYMBOL], 5);
}

TEST(LalrgenTest, ConflictsAreReported) {
    Tables sr = lalrgen::buildtables(parse("%%\ne : e '+' e | 'n' ;\n"));
    ASSERT_EQ(sr.conflicts.size(), 1u);
    EXPECT_NE(sr.conflicts[0].find("shift/reduce conflict on '+'"), std::string::npos);
    // Merging the LR(1) states of E and F gives a conflict that LR(1) would not have.
    Tables rr =
        lalrgen::buildtables(parse("%%\nS : 'a' E 'c' | 'a' F 'd' | 'b' F 'c' | 'b' E 'd' ;\nE : 'e' ;\nF : 'e' ;\n"));
    ASSERT_EQ(rr.conflicts.size(), 2u);
    EXPECT_NE(rr.conflicts[0].find("reduce/reduce conflict"), std::string::npos);
}

TEST(LalrgenTest, GrammarFileErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"%%\ns : t ;\n", "line 2: undefined symbol t"},
        {"%token T 300\n%%\ns : T { $2; } ;\n", "line 3: $2 outside the rule"},
        {"%token T 300\n%%\nT : 'x' ;\n", "token T used as a rule name"},
        {"%bogus\n%%\ns : 'x' ;\n", "line 1: unknown declaration %bogus"},
        {"%param ctx\n%%\ns : 'x' ;\n", "line 1: %param needs a declaration in braces"},
        {"%param { Ctx* }\n%%\ns : 'x' ;\n", "line 1: %param needs a declaration that ends in its name"},
        {"%%\ns : 'x' { f(); \n", "unterminated action"},
        {"%%\n", "no rules"},
    };
    for (const Case& c : cases) {
        Grammar g;
        std::string err;
        EXPECT_FALSE(lalrgen::readgrammar(c.text, &g, &err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(LalrgenTest, ActionsAndDestructorsAreTranslated) {
    Grammar g = parse(
        "%token T 300\n%destructor { drop($$.p); } T s\n%%\n"
        "s : T 'x' T { $$.p = join($1.p, $3.p, \"}\"); } | ;\n");
    EXPECT_EQ(g.rules[1].action, " yyval.p = join(yyrhs[0].p, yyrhs[2].p, \"}\"); ");
    EXPECT_EQ(g.rules[2].rhs.size(), 0u);
    EXPECT_EQ(g.symbols[symbol(g, "T")].token, 300);
    EXPECT_EQ(g.symbols[symbol(g, "'x'")].token, 'x');
    EXPECT_EQ(g.symbols[symbol(g, "s")].destructor, " drop(yyvalue.p); ");
    std::string out = lalrgen::writeparser(g, lalrgen::buildtables(g), "g.y");
    EXPECT_NE(out.find("case 1: {"), std::string::npos);
    EXPECT_EQ(out, lalrgen::writeparser(g, lalrgen::buildtables(g), "g.y"));
    EXPECT_NE(out.find("void yyreduceaction(int yyrule, YYSTYPE* yyrhs, YYSTYPE& yyval) {"), std::string::npos);
}

// The actions can be given what they work on; the destructors are not.
TEST(LalrgenTest, ActionsTakeTheDeclaredParameter) {
    Grammar g =
        parse("%param {  Parser* yyctx\n}\n%token T 300\n%destructor { drop($$.p); } T\n%%\ns : T { f(yyctx); } ;\n");
    EXPECT_EQ(g.param, "Parser* yyctx");
    std::string out = lalrgen::writeparser(g, lalrgen::buildtables(g), "g.y");
    EXPECT_NE(out.find("void yyreduceaction(int yyrule, YYSTYPE* yyrhs, YYSTYPE& yyval, Parser* yyctx) {\n"
                       "    (void)yyrhs;\n    (void)yyval;\n    (void)yyctx;\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("void yydestruct(int yysymbol, YYSTYPE& yyvalue) {"), std::string::npos);
}

// As in yacc, the code after a second %% closes the output (a namespace the
// prologue opened, say); a grammar without one ends with the functions.
TEST(LalrgenTest, CodeAfterTheRulesEndsTheOutput) {
    Grammar g = parse("%{\nnamespace n {\n%}\n%%\ns : 'x' ;\n%%\n}  // n\n");
    ASSERT_EQ(g.rules.size(), 2u);
    EXPECT_EQ(g.epilogue, "\n}  // n\n");
    std::string out = lalrgen::writeparser(g, lalrgen::buildtables(g), "g.y");
    EXPECT_LT(out.find("namespace n {"), out.find("const int yymaxtoken"));
    EXPECT_EQ(out.substr(out.size() - 8), "}  // n\n");
    EXPECT_EQ(parse("%%\ns : 'x' ;\n").epilogue, "");
}

}  // namespace
