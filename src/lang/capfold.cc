/*
 * Folds the lines of one word, in order, into a group of members and finds which lines leave that
 * group unchanged. foldlines seeds the group with the first line and hands later ones to
 * combinecaps, which merges a line into a member or adds it as a new one. idlelines folds the list
 * again without a candidate line and compares the two groups through samefold.
 */
#include "lang/capfold.h"

#include <algorithm>
#include <tuple>

namespace tabulon {

namespace {

// acoversb: whether member a stands for all that line b does.
bool covers(const FoldLine& a, const FoldLine& b) {
    bool sub = (b.flags & ~a.flags).none();
    // With different keep marks, a covers b only if a is the marked one and already has every flag
    // of b.
    if (a.keep != b.keep && (!sub || !a.keep))
        return false;
    // Within one class the flags may differ, since combinetwo unites them: CAP_ANY with {1} and
    // CAP_ANY with {2} become CAP_ANY with {1,2}.
    if (a.cap == b.cap)
        return a.cap != CAP_MIXED || a.text == b.text;
    if (!sub)
        return false;
    return b.cap == CAP_ALL || (a.cap == CAP_ANY && b.cap == CAP_INITIAL);
}

// combinetwoentries: folds the line into the member when one covers the other.
bool combinetwo(FoldGroup& g, FoldLine& member, const FoldLine& line) {
    if (covers(member, line)) {
        member.flags |= line.flags;
        if (line.keep) {
            member.keep = true;
            g.headkeep = true;
        }
        return true;
    }
    if (covers(line, member)) {
        FoldLine taken = line;
        taken.flags |= member.flags;
        taken.keep = taken.keep || member.keep;
        if (taken.keep)
            g.headkeep = true;
        member = taken;
        return true;
    }
    return false;
}

// addvheader: the lone member gets a head in capitals.
void makehead(FoldGroup& g) {
    g.head = true;
    g.headflags = g.members.front().flags;
    g.headkeep = g.members.front().keep;
}

void combinecaps(FoldGroup& g, const FoldLine& line) {
    if (g.head) {
        for (FoldLine& m : g.members) {
            if (combinetwo(g, m, line))
                return;
        }
    } else {
        if (combinetwo(g, g.members.front(), line)) {
            // The member turns mixed-case when a mixed-case line replaces a CAP_ALL member whose
            // flags it includes.
            if (g.members.front().cap == CAP_MIXED)
                makehead(g);
            return;
        }
        const FoldLine& lone = g.members.front();
        if (lone.cap == CAP_ALL && lone.keep == line.keep) {
            // The line in capitals serves as the head itself.
            makehead(g);
            g.ownline = true;
            // makehead reads the front member, so it has to run before this.
            g.members.clear();
        } else {
            makehead(g);
        }
    }
    g.members.insert(g.members.begin(), line);
    // A line merged into a group that had a head returned earlier, leaving headflags as they were.
    g.headflags |= line.flags;
    g.headkeep = g.headkeep || line.keep;
}

auto key(const FoldLine& m) {
    // The flags go in as text because std::bitset has no ordering to sort by.
    return std::make_tuple(m.cap, m.cap == CAP_MIXED ? m.text : std::string(), m.flags.to_string(), m.keep);
}

}  // namespace

FoldGroup foldlines(const std::vector<FoldLine>& lines) {
    FoldGroup g;
    for (const FoldLine& line : lines) {
        if (g.members.empty() && !g.head) {
            g.members.push_back(line);
            if (line.cap == CAP_MIXED)
                makehead(g);  // a mixed-case word never stands alone
        } else {
            combinecaps(g, line);
        }
    }
    return g;
}

bool samefold(const FoldGroup& a, const FoldGroup& b) {
    if (a.head != b.head || a.members.size() != b.members.size())
        return false;
    if (a.head && (a.ownline != b.ownline || a.headflags != b.headflags || a.headkeep != b.headkeep))
        return false;
    std::vector<decltype(key(FoldLine{}))> ka, kb;
    for (const FoldLine& m : a.members)
        ka.push_back(key(m));
    for (const FoldLine& m : b.members)
        kb.push_back(key(m));
    std::sort(ka.begin(), ka.end());
    std::sort(kb.begin(), kb.end());
    return ka == kb;
}

std::vector<bool> idlelines(const std::vector<FoldLine>& lines, std::size_t most) {
    std::vector<bool> idle(lines.size(), false);
    if (lines.size() < 2 || lines.size() > most)
        return idle;
    const FoldGroup whole = foldlines(lines);
    std::vector<FoldLine> rest;
    for (std::size_t k = lines.size(); k-- > 0;) {
        rest.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != k && !idle[i])
                rest.push_back(lines[i]);
        }
        idle[k] = samefold(foldlines(rest), whole);
    }
    return idle;
}

}  // namespace tabulon
