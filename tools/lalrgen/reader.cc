// Reading the grammar file into symbols and numbered rules.
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "lalr.h"

namespace lalrgen {

namespace {

// A rule as written, before the names are resolved to symbol numbers.
struct RawRule {
    // Several raw rules can share one lhs: each alternative split off by '|' is stored on its own.
    std::string lhs;
    std::vector<std::string> rhs;
    std::string action;
    // Where the alternative starts. resolve() runs once the whole input has been read, so it
    // copies this back into Reader::line to make its messages point at the rule.
    int line = 0;
};

struct RawDestructor {
    std::string code;
    std::vector<std::string> symbols;
    int line = 0;
};

// A single forward pass over the text: declarations() and rules() only collect names and code,
// then resolve() turns them into numbered symbols and rules. Names therefore need no particular
// order in the file, and a rule can use one that is defined further down.
class Reader {
public:
    explicit Reader(const std::string& text) : src(text) {}

    bool read(Grammar* g, std::string* err);

private:
    // Keeps the first message only, so a caller may add its own general failure after a more
    // precise one from a nested call. Returning false lets callers write `return fail(...)`.
    bool fail(const std::string& msg) {
        if (error.empty())
            error = "line " + std::to_string(line) + ": " + msg;
        return false;
    }

    // The cast keeps bytes above 127 positive, so they differ from the -1 for end of input and are
    // valid arguments for std::isspace and std::isalnum.
    int peek() const { return pos < src.size() ? static_cast<unsigned char>(src[pos]) : -1; }
    // The reading functions advance through here so that `line` stays right. At the end of input
    // it returns -1 without moving, so extra calls there do no harm.
    int get() {
        int c = peek();
        if (c >= 0) {
            pos++;
            if (c == '\n')
                line++;
        }
        return c;
    }
    bool startswith(const char* s) const { return src.compare(pos, std::char_traits<char>::length(s), s) == 0; }

    void skipspace();
    std::string word();
    bool charliteral(std::string* name);
    bool braced(std::string* code);
    bool copyquoted(int quote, std::string* code);
    bool declarations();
    bool tokendecl();
    bool destructordecl();
    bool paramdecl();
    bool prologue();
    bool rules();
    bool onerule(const std::string& lhs);
    bool symbolname(std::string* name);
    bool resolve(Grammar* g);
    bool translate(const std::string& code, int rhslen, std::string* out);

    // A reference, not a copy: the text must outlive the Reader.
    const std::string& src;
    std::size_t pos = 0;
    int line = 1;
    std::string error;

    std::string start;
    std::string prologuecode;
    std::string epiloguecode;
    std::string param;
    std::vector<std::pair<std::string, int>> tokens;  // in declaration order
    std::vector<std::string> literals;                // 'c' terminals in order of use
    std::vector<RawRule> raw;
    std::vector<RawDestructor> destructors;
};

void Reader::skipspace() {
    for (;;) {
        while (peek() >= 0 && std::isspace(peek()))
            get();
        if (startswith("//")) {
            while (peek() >= 0 && peek() != '\n')
                get();
        } else if (startswith("/*")) {
            get();
            get();
            while (peek() >= 0 && !startswith("*/"))
                get();
            get();
            get();
        } else {
            return;
        }
    }
}

// Returns an empty string, consuming nothing, when the next character cannot be part of a name;
// callers test for that. Digits are accepted in first place too, which is how tokendecl() reads
// the number.
std::string Reader::word() {
    std::string w;
    while (peek() >= 0 && (std::isalnum(peek()) || peek() == '_'))
        w.push_back(static_cast<char>(get()));
    return w;
}

// Expects the opening quote to be next. The name keeps both quotes, as in '+', so a literal can
// never equal a name read by word().
bool Reader::charliteral(std::string* name) {
    std::string lit(1, static_cast<char>(get()));
    while (peek() >= 0 && peek() != '\'' && peek() != '\n')
        lit.push_back(static_cast<char>(get()));
    // At this point lit holds the opening quote and the content, so size 2 means exactly one
    // character.
    if (get() != '\'' || lit.size() != 2)
        return fail("a character literal holds one character");
    lit.push_back('\'');
    *name = lit;
    return true;
}

// Copies a string or character literal inside code, so braces in it do not count.
bool Reader::copyquoted(int quote, std::string* code) {
    code->push_back(static_cast<char>(get()));
    for (;;) {
        int c = get();
        if (c < 0 || c == '\n')
            return fail("unterminated literal in code");
        code->push_back(static_cast<char>(c));
        // The character after a backslash is copied unexamined, so an escaped quote does not end
        // the literal.
        if (c == '\\')
            code->push_back(static_cast<char>(get()));
        else if (c == quote)
            return true;
    }
}

// Expects '{' to be next and stores the code without the outer braces.
bool Reader::braced(std::string* code) {
    int depth = 0;
    get();
    for (;;) {
        int c = peek();
        if (c < 0)
            return fail("unterminated action");
        if (c == '"' || c == '\'') {
            if (!copyquoted(c, code))
                return false;
            continue;
        }
        get();
        if (c == '{')
            depth++;
        // The test uses the depth before the decrement. For { if (a) { b; } } the inner '}' sees 1
        // and is copied, the last one sees 0 and ends the code.
        if (c == '}' && depth-- == 0)
            return true;
        code->push_back(static_cast<char>(c));
    }
}

bool Reader::symbolname(std::string* name) {
    if (peek() == '\'')
        return charliteral(name);
    *name = word();
    return !name->empty() || fail("symbol name expected");
}

bool Reader::tokendecl() {
    skipspace();
    std::string name = word();
    skipspace();
    std::string number = word();
    if (name.empty() || number.empty() || !std::isdigit(static_cast<unsigned char>(number[0])))
        return fail("%token needs a name and a number");
    tokens.emplace_back(name, std::atoi(number.c_str()));
    return true;
}

bool Reader::destructordecl() {
    RawDestructor d;
    d.line = line;
    skipspace();
    // If braced() itself failed, its message is already recorded and this one is dropped.
    if (peek() != '{' || !braced(&d.code))
        return fail("%destructor needs code in braces");
    for (;;) {
        // Only blanks and tabs are skipped because the end of the line ends the symbol list;
        // skipspace() would run on into the next declaration.
        while (peek() == ' ' || peek() == '\t')
            get();
        if (peek() < 0 || peek() == '\n' || peek() == '%')
            break;
        std::string name;
        if (!symbolname(&name))
            return false;
        d.symbols.push_back(name);
    }
    if (d.symbols.empty())
        return fail("%destructor names no symbol");
    destructors.push_back(d);
    return true;
}

bool Reader::paramdecl() {
    skipspace();
    std::string code;
    if (peek() != '{' || !braced(&code))
        return fail("%param needs a declaration in braces");
    std::size_t first = code.find_first_not_of(" \t\n");
    std::size_t last = code.find_last_not_of(" \t\n");
    // Blank code is caught first, so code[last] is only read when a last character exists. The
    // trimmed text must end in a letter, digit or underscore: `Parser* yyctx` passes, `int a[3]`
    // does not.
    if (first == std::string::npos || !(std::isalnum(static_cast<unsigned char>(code[last])) || code[last] == '_'))
        return fail("%param needs a declaration that ends in its name");
    param = code.substr(first, last - first + 1);
    return true;
}

bool Reader::prologue() {
    std::size_t end = src.find("%}", pos);
    if (end == std::string::npos)
        return fail("%{ without %}");
    // Copied through get() rather than substr() to keep the line count going. The two calls after
    // the loop drop the closing %}.
    while (pos < end)
        prologuecode.push_back(static_cast<char>(get()));
    get();
    get();
    return true;
}

bool Reader::declarations() {
    for (;;) {
        skipspace();
        // Must be tested before the '%' below is consumed, or the separator would be taken for a
        // declaration without a keyword.
        if (startswith("%%")) {
            get();
            get();
            return true;
        }
        if (get() != '%')
            return fail("declaration or %% expected");
        if (peek() == '{') {
            get();
            if (!prologue())
                return false;
            continue;
        }
        std::string keyword = word();
        bool ok;
        if (keyword == "token") {
            ok = tokendecl();
        } else if (keyword == "destructor") {
            ok = destructordecl();
        } else if (keyword == "param") {
            skipspace();
            ok = paramdecl();
        } else if (keyword == "start") {
            skipspace();
            start = word();
            ok = !start.empty() || fail("%start needs a name");
        } else {
            ok = fail("unknown declaration %" + keyword);
        }
        if (!ok)
            return false;
    }
}

// Reads one alternative and leaves the '|' or ';' after it for rules() to consume. An alternative
// with no symbols is valid and gives an empty rhs.
bool Reader::onerule(const std::string& lhs) {
    RawRule r;
    r.lhs = lhs;
    r.line = line;
    for (;;) {
        skipspace();
        int c = peek();
        if (c == '|' || c == ';' || c < 0)
            break;
        if (c == '{') {
            if (!r.action.empty())
                return fail("one action per rule, at its end");
            if (!braced(&r.action))
                return false;
            continue;
        }
        if (!r.action.empty())
            return fail("action must end the rule");
        std::string name;
        if (!symbolname(&name))
            return false;
        // Literals need no declaration, so their use in a rule registers them, once each. Those
        // named in %destructor are not registered there and must also occur in a rule.
        if (name[0] == '\'') {
            bool known = false;
            for (const std::string& l : literals)
                known = known || l == name;
            if (!known)
                literals.push_back(name);
        }
        r.rhs.push_back(name);
    }
    // The order of `raw` fixes the rule numbers: raw[0] becomes rule 1, since resolve() puts the
    // accept rule first.
    raw.push_back(r);
    return true;
}

bool Reader::rules() {
    for (;;) {
        skipspace();
        if (peek() < 0)
            return !raw.empty() || fail("no rules");
        // A second %% starts the code copied after the tables, as in yacc.
        if (startswith("%%")) {
            get();
            get();
            while (peek() >= 0)
                epiloguecode.push_back(static_cast<char>(get()));
            return !raw.empty() || fail("no rules");
        }
        std::string lhs = word();
        skipspace();
        if (lhs.empty() || get() != ':')
            return fail("rule name and ':' expected");
        for (;;) {
            if (!onerule(lhs))
                return false;
            int c = get();
            if (c == ';')
                break;
            // Also reached at the end of input, where get() returns -1, so a last rule without ';'
            // is an error.
            if (c != '|')
                return fail("'|' or ';' expected");
        }
    }
}

// Replaces $$ by yyval and $N by yyrhs[N-1], refusing N beyond the rule's length.
bool Reader::translate(const std::string& code, int rhslen, std::string* out) {
    for (std::size_t i = 0; i < code.size(); i++) {
        if (code[i] != '$') {
            out->push_back(code[i]);
        } else if (i + 1 < code.size() && code[i + 1] == '$') {
            *out += "yyval";
            i++;
        } else {
            std::size_t j = i + 1;
            while (j < code.size() && std::isdigit(static_cast<unsigned char>(code[j])))
                j++;
            // A '$' with no digits after it gives 0 and is refused like any other number out of
            // range. In a rule of two symbols $2 becomes yyrhs[1] and $3 fails.
            int n = std::atoi(code.substr(i + 1, j - i - 1).c_str());
            if (n < 1 || n > rhslen)
                return fail("$" + std::to_string(n) + " outside the rule");
            *out += "yyrhs[" + std::to_string(n - 1) + "]";
            // The loop's i++ then moves on to the first character after the digits.
            i = j - 1;
        }
    }
    return true;
}

// Numbers the symbols, terminals before nonterminals, then translates rules and destructors. With
// one literal '+' and one token NUMBER the numbers are $end 0, error 1, '+' 2, NUMBER 3, so
// nterminals is 4, $accept is 4 and the first rule name is 5.
bool Reader::resolve(Grammar* g) {
    std::map<std::string, int> index;
    auto addsymbol = [&](const std::string& name, bool terminal, int token) {
        index[name] = static_cast<int>(g->symbols.size());
        Symbol s;
        s.name = name;
        s.terminal = terminal;
        s.token = token;
        g->symbols.push_back(s);
    };
    // These two must be added first, to match ENDSYMBOL and ERRORSYMBOL.
    addsymbol("$end", true, 0);
    addsymbol("error", true, 256);
    // A literal's token number is its character code, so '+' gets 43; l[1] is the character
    // between the quotes.
    for (const std::string& l : literals)
        addsymbol(l, true, static_cast<unsigned char>(l[1]));
    for (const auto& [name, number] : tokens) {
        if (index.count(name))
            return fail("token " + name + " declared twice");
        addsymbol(name, true, number);
    }
    g->nterminals = static_cast<int>(g->symbols.size());
    addsymbol("$accept", false, -1);
    // All left-hand names are added before any right-hand side is looked up, so rules may refer to
    // later ones and to themselves.
    for (const RawRule& r : raw) {
        if (!index.count(r.lhs))
            addsymbol(r.lhs, false, -1);
        else if (g->symbols[index[r.lhs]].terminal)
            return fail("token " + r.lhs + " used as a rule name");
    }
    if (start.empty())
        start = raw[0].lhs;
    if (!index.count(start) || g->symbols[index[start]].terminal)
        return fail("start symbol " + start + " has no rules");

    Rule accept;
    accept.lhs = index["$accept"];
    accept.rhs.push_back(index[start]);
    g->rules.push_back(accept);
    for (const RawRule& r : raw) {
        Rule rule;
        rule.lhs = index[r.lhs];
        for (const std::string& name : r.rhs) {
            // Checked with count() because index[name] would insert a missing name as symbol 0,
            // the end of input.
            if (!index.count(name)) {
                line = r.line;
                return fail("undefined symbol " + name);
            }
            rule.rhs.push_back(index[name]);
        }
        line = r.line;
        if (!translate(r.action, static_cast<int>(r.rhs.size()), &rule.action))
            return false;
        g->rules.push_back(rule);
    }
    for (const RawDestructor& d : destructors) {
        for (const std::string& name : d.symbols) {
            line = d.line;
            if (!index.count(name))
                return fail("undefined symbol " + name);
            std::string code;
            std::size_t at;
            code = d.code;
            // Ends because each replacement removes two '$' and adds none.
            while ((at = code.find("$$")) != std::string::npos)
                code.replace(at, 2, "yyvalue");
            // When several %destructor lines name the same symbol, the last one wins.
            g->symbols[index[name]].destructor = code;
        }
    }
    return true;
}

bool Reader::read(Grammar* g, std::string* err) {
    // The order matters: each step uses what the previous one collected, and the first failure
    // stops the rest.
    bool ok = declarations() && rules() && resolve(g);
    g->prologue = prologuecode;
    g->epilogue = epiloguecode;
    g->param = param;
    if (!ok)
        *err = error;
    // On failure *g may be partly filled; only on success is it a complete grammar. *err is left
    // untouched on success.
    return ok;
}

}  // namespace

bool readgrammar(const std::string& text, Grammar* g, std::string* err) {
    *g = Grammar{};
    Reader reader(text);
    return reader.read(g, err);
}

}  // namespace lalrgen
