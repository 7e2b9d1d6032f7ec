#include "lint/affixlayout.h"

#include "affix/affixlexer.h"

namespace tabulon {

namespace {

enum class section { none, prefixes, suffixes };

// Whether a token of this kind is a character set (a condition).
bool ischarset(int kind) {
    return kind == STRING || kind == '.' || kind == RANGE;
}

// The walk over the tokens: the section and flag definition being read.
struct Walker {
    AffixReader* reader;
    const std::vector<AffixToken>& tokens;
    AffixLayout out;
    section in = section::none;
    bool inflag = false;
    int flag = 0;
    bool cross = false;

    bool is(std::size_t i, int kind) const { return i < tokens.size() && tokens[i].kind == kind; }
    // Reads "flag", an optional "*", the name and ":" at i; returns the next token.
    std::size_t flagheader(std::size_t i);
    // Reads a rule line at i; returns the next token.
    std::size_t ruleline(std::size_t i);
    // The condition of the set at token i, and the characters it names.
    ConditionSet condition(std::size_t i, std::vector<NamedChar>* named);
};

std::size_t Walker::flagheader(std::size_t i) {
    std::size_t at = tokens[i].start;
    inflag = false;
    cross = is(++i, '*');
    if (cross)
        i++;
    if (in == section::none || !is(i, STRING) || !is(i + 1, ':'))
        return i;
    const std::string& name = tokens[i].text;
    // The compiler takes the name's first byte (0 for an empty name) as the flag.
    flag = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
    inflag = true;
    out.flags.push_back({in == section::prefixes, flag, at});
    return i + 2;
}

ConditionSet Walker::condition(std::size_t i, std::vector<NamedChar>* named) {
    const AffixToken& t = tokens[i];
    if (t.kind == '.')
        return reader->dotcondition();
    ConditionSet c;
    if (t.kind == STRING) {
        c = reader->stringcondition(t.text);
    } else {
        c.members = t.members;
        c.complement = t.complement;
    }
    // The characters a set accepts; those a complemented set leaves out can be
    // anything, since to leave out a character no word holds changes nothing.
    if (!c.complement) {
        for (int code = 1; code < NCODES; code++) {
            if (c.members[static_cast<std::size_t>(code)] != 0)
                named->push_back({static_cast<ichar>(code), t.start});
        }
    }
    return c;
}

std::size_t Walker::ruleline(std::size_t i) {
    tabulon::RuleLine line{in == section::prefixes, out.flags.size() - 1, tokens[i].start, 0, {}, {}};
    std::vector<ConditionSet> conditions;
    for (; i < tokens.size() && ischarset(tokens[i].kind); i++)
        conditions.push_back(condition(i, &line.named));
    const std::string* strip = nullptr;
    const std::string* add = nullptr;
    std::size_t addat = 0;
    if (!is(i, '>')) {
        inflag = false;
        return i;
    }
    i++;
    if (is(i, STRING)) {
        add = &tokens[i].text;
        addat = tokens[i++].start;
    } else if (is(i, '-') && is(i + 1, STRING) && is(i + 2, ',') && (is(i + 3, STRING) || is(i + 3, '-'))) {
        strip = &tokens[i + 1].text;
        line.stripat = tokens[i + 1].start;
        if (is(i + 3, STRING)) {
            add = &tokens[i + 3].text;
            addat = tokens[i + 3].start;
        }
        i += 4;
    } else {
        inflag = false;
        return i;
    }
    if (!reader->rule(conditions, strip, add, flag, cross, &line.rule))
        return i;
    for (ichar c : line.rule.strip)
        line.named.push_back({c, line.stripat});
    for (ichar c : line.rule.add)
        line.named.push_back({c, addat});
    out.rules.push_back(std::move(line));
    return i;
}

}  // namespace

AffixLayout layoutof(AffixReader* reader, const std::vector<AffixToken>& tokens) {
    Walker w{reader, tokens, {}};
    for (std::size_t i = 0; i < tokens.size();) {
        int kind = tokens[i].kind;
        if (kind == PREFIXES || kind == SUFFIXES) {
            w.in = kind == PREFIXES ? section::prefixes : section::suffixes;
            w.inflag = false;
            i++;
        } else if (kind == FLAG) {
            i = w.flagheader(i);
        } else if (w.inflag) {
            std::size_t next = w.ruleline(i);
            i = next > i ? next : i + 1;
        } else {
            i++;
        }
    }
    return std::move(w.out);
}

}  // namespace tabulon
