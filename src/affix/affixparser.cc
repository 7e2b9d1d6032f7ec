#include "affix/affixparser.h"

#include "affix/parsetables.h"
#include "config.h"

namespace tabulon {

AffixParser::AffixParser(AffixData* data, Diagnostics* diag)
    : out(data),
      alloc([this] {
          yyerror("Out of memory");
          fatalend(1);
      }),
      lexer(&data->lang, diag, &alloc) {}

namespace {

// Tokens shifted since the last syntax error, counted down from 3; while it is above 0
// no new error is reported.
constexpr int RECOVERING = 3;

int terminalof(int token) {
    return token >= 0 && token <= yymaxtoken ? yytranslate[token] : -1;
}

int shifttarget(int state, int terminal) {
    return terminal < 0 ? -1 : yyshift[state * yynterminals + terminal];
}

// The parser's working state for one parse. Whatever it still holds when the parse
// ends, normally or by a fatal end thrown from an action, is released.
class ParseStack {
public:
    explicit ParseStack(AffixParser* p) : p_(p) {}
    ParseStack(const ParseStack&) = delete;
    ParseStack& operator=(const ParseStack&) = delete;
    ~ParseStack() { abandon(); }

    int run();

private:
    int reduction(int state) const;
    void readlookahead(int state);
    bool push(int state, const YYSTYPE& value);
    void popentry();
    void discardlookahead();
    int abandon();
    int reduce(int rule, YYSTYPE* value);
    bool popuntilerror();

    AffixParser* p_;
    int yychar_ = -1;  // the lookahead token, -1 while none is held
    int yyerrflag_ = 0;
    int states_[YYMAXDEPTH];
    YYSTYPE values_[YYMAXDEPTH];
    int depth_ = 0;
};

// The reduction for the held lookahead, or the state's default.
int ParseStack::reduction(int state) const {
    int terminal = terminalof(yychar_);
    if (yychar_ >= 0 && terminal >= 0) {
        int rule = yyreduce[state * yynterminals + terminal];
        if (rule != 0)
            return rule;
    }
    return yydefred[state];
}

void ParseStack::readlookahead(int state) {
    if (yychar_ >= 0 || yyreadless[state])
        return;
    yychar_ = p_->lexer.yylex();
    if (yychar_ < 0)
        yychar_ = 0;
}

bool ParseStack::push(int state, const YYSTYPE& value) {
    if (depth_ >= YYMAXDEPTH)
        return false;
    states_[depth_] = state;
    values_[depth_] = value;
    depth_++;
    return true;
}

void ParseStack::popentry() {
    depth_--;
    int symbol = yyaccessing[states_[depth_]];
    if (symbol >= 0)
        yydestruct(symbol, values_[depth_]);
}

void ParseStack::discardlookahead() {
    int terminal = terminalof(yychar_);
    if (terminal >= 0)
        yydestruct(terminal, p_->lexer.yylval);
    yychar_ = -1;
}

// Drops everything the parser still holds when it gives up.
int ParseStack::abandon() {
    while (depth_ > 0)
        popentry();
    if (yychar_ >= 0)
        discardlookahead();
    return 1;
}

// The right-hand values leave the stack before the action runs, so an action that
// ends the run cannot leave values behind that it has already released.
int ParseStack::reduce(int rule, YYSTYPE* value) {
    int len = yyrlen[rule];
    depth_ -= len;
    YYSTYPE* rhs = &values_[depth_];
    YYSTYPE result = len > 0 ? rhs[0] : YYSTYPE{};
    yyreduceaction(rule, rhs, result, p_);
    *value = result;
    int uncovered = states_[depth_ - 1];
    return yygoto[uncovered * yynnonterminals + (yyrlhs[rule] - yynterminals)];
}

// Pops to the nearest state that can shift `error`; false when the stack runs empty.
bool ParseStack::popuntilerror() {
    while (depth_ > 0) {
        if (shifttarget(states_[depth_ - 1], YYERRORTERMINAL) >= 0)
            return true;
        popentry();
    }
    return false;
}

int ParseStack::run() {
    int state = 0;
    YYSTYPE value{};
    bool pushstate = true;
    for (;;) {
        if (pushstate && !push(state, value)) {
            p_->yyerror("yacc stack overflow");
            yydestruct(yyaccessing[state], value);
            return abandon();
        }
        pushstate = true;
        readlookahead(state);
        int next = shifttarget(state, terminalof(yychar_));
        if (yychar_ >= 0 && next >= 0) {
            value = p_->lexer.yylval;
            yychar_ = -1;
            if (yyerrflag_ > 0)
                yyerrflag_--;
            state = next;
            continue;
        }
        if (state == yyfinalstate && yychar_ == 0) {
            abandon();
            return 0;
        }
        int rule = reduction(state);
        if (rule != 0) {
            state = reduce(rule, &value);
            continue;
        }
        if (yyerrflag_ == 0)
            p_->yyerror("syntax error");
        if (yyerrflag_ < RECOVERING) {
            yyerrflag_ = RECOVERING;
            if (!popuntilerror())
                return abandon();
            state = shifttarget(states_[depth_ - 1], YYERRORTERMINAL);
            value = YYSTYPE{};
            continue;
        }
        // Nothing shifted since the last error: drop the token and try again in the
        // same state, without another message.
        if (yychar_ == 0)
            return abandon();
        discardlookahead();
        pushstate = false;
    }
}

}  // namespace

int yyparse(AffixParser* p) {
    ParseStack stack(p);
    return stack.run();
}

}  // namespace tabulon
