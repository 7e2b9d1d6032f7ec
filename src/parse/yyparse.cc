// The parse driver over the generated LALR(1) tables, with yacc's classic error
// recovery: after an error the parser resumes at the start of a flag definition.
#include "config.h"
#include "parse.h"
#include "parsetables.h"
#include "tabulon.h"

namespace {

// Tokens shifted since the last syntax error, counted down from 3; while it is above 0
// no new error is reported.
constexpr int RECOVERING = 3;

int yychar = -1;     // the lookahead token, -1 while none is held
int yyerrflag = 0;

int yystates[YYMAXDEPTH];
YYSTYPE yyvalues[YYMAXDEPTH];
int yydepth = 0;

int terminalof(int token) {
    return token >= 0 && token <= yymaxtoken ? yytranslate[token] : -1;
}

int shifttarget(int state, int terminal) {
    return terminal < 0 ? -1 : yyshift[state * yynterminals + terminal];
}

// The reduction for the held lookahead, or the state's default.
int reduction(int state) {
    int terminal = terminalof(yychar);
    if (yychar >= 0 && terminal >= 0) {
        int rule = yyreduce[state * yynterminals + terminal];
        if (rule != 0)
            return rule;
    }
    return yydefred[state];
}

void readlookahead(int state) {
    if (yychar >= 0 || yyreadless[state])
        return;
    yychar = yylex();
    if (yychar < 0)
        yychar = 0;
}

bool push(int state, const YYSTYPE& value) {
    if (yydepth >= YYMAXDEPTH)
        return false;
    yystates[yydepth] = state;
    yyvalues[yydepth] = value;
    yydepth++;
    return true;
}

void popentry() {
    yydepth--;
    int symbol = yyaccessing[yystates[yydepth]];
    if (symbol >= 0)
        yydestruct(symbol, yyvalues[yydepth]);
}

void discardlookahead() {
    int terminal = terminalof(yychar);
    if (terminal >= 0)
        yydestruct(terminal, yylval);
    yychar = -1;
}

// Drops everything the parser still holds when it gives up.
int abandon() {
    while (yydepth > 0)
        popentry();
    if (yychar >= 0)
        discardlookahead();
    return 1;
}

// The right-hand values leave the stack before the action runs, so an action that
// ends the run cannot leave values behind that it has already released.
int reduce(int rule, YYSTYPE* value) {
    int len = yyrlen[rule];
    yydepth -= len;
    YYSTYPE* rhs = &yyvalues[yydepth];
    YYSTYPE result = len > 0 ? rhs[0] : YYSTYPE{};
    yyreduceaction(rule, rhs, result);
    *value = result;
    int uncovered = yystates[yydepth - 1];
    return yygoto[uncovered * yynnonterminals + (yyrlhs[rule] - yynterminals)];
}

// Pops to the nearest state that can shift `error`; false when the stack runs empty.
bool popuntilerror() {
    while (yydepth > 0) {
        if (shifttarget(yystates[yydepth - 1], YYERRORTERMINAL) >= 0)
            return true;
        popentry();
    }
    return false;
}

}  // namespace

void resetparser() {
    abandon();
    yychar = -1;
    yyerrflag = 0;
}

int yyparse() {
    int state = 0;
    YYSTYPE value{};
    bool pushstate = true;
    yychar = -1;
    yyerrflag = 0;
    yydepth = 0;
    for (;;) {
        if (pushstate && !push(state, value)) {
            yyerror("yacc stack overflow");
            yydestruct(yyaccessing[state], value);
            return abandon();
        }
        pushstate = true;
        readlookahead(state);
        int next = shifttarget(state, terminalof(yychar));
        if (yychar >= 0 && next >= 0) {
            value = yylval;
            yychar = -1;
            if (yyerrflag > 0)
                yyerrflag--;
            state = next;
            continue;
        }
        if (state == yyfinalstate && yychar == 0) {
            abandon();
            return 0;
        }
        int rule = reduction(state);
        if (rule != 0) {
            state = reduce(rule, &value);
            continue;
        }
        if (yyerrflag == 0)
            yyerror("syntax error");
        if (yyerrflag < RECOVERING) {
            yyerrflag = RECOVERING;
            if (!popuntilerror())
                return abandon();
            state = shifttarget(yystates[yydepth - 1], YYERRORTERMINAL);
            value = YYSTYPE{};
            continue;
        }
        // Nothing shifted since the last error: drop the token and try again in the
        // same state, without another message.
        if (yychar == 0)
            return abandon();
        discardlookahead();
        pushstate = false;
    }
}
