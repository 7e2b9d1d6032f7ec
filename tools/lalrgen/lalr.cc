// LALR(1) construction: LR(0) item sets, then lookaheads propagated to a fixed point
// through the LR(1) closure of every state's kernel, then the action tables.
#include "lalr.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lalrgen {

namespace {

// A rule with the position reached in its right side. The order, by rule and then by dot, makes
// items usable as map keys and gives a kernel one sorted form.
struct Item {
    int rule;
    int dot;
    bool operator<(const Item& o) const { return rule != o.rule ? rule < o.rule : dot < o.dot; }
    bool operator==(const Item& o) const { return rule == o.rule && dot == o.dot; }
};

using Lookahead = std::set<int>;
using Kernel = std::vector<Item>;
using ItemSet = std::map<Item, Lookahead>;

class Builder {
public:
    explicit Builder(const Grammar& grammar) : g(grammar) {}
    Tables build();

private:
    // Gives -1 when the dot is at the end, which no symbol index can be; callers read a negative
    // result as a complete item.
    int nextsymbol(const Item& it) const {
        const Rule& r = g.rules[it.rule];
        return it.dot < static_cast<int>(r.rhs.size()) ? r.rhs[it.dot] : -1;
    }
    bool isnonterminal(int sym) const { return sym >= g.nterminals; }

    void firstsets();
    Lookahead firstofrest(const Item& it, const Lookahead& follow) const;
    Kernel closure0(const Kernel& kernel) const;
    void lr0states();
    ItemSet closure1(int state) const;
    bool propagate();
    void actions(Tables* t);
    void addreduce(Tables* t, int state, int terminal, int rule);
    void defaults(Tables* t);

    const Grammar& g;
    std::vector<char> nullable;             // by symbol
    std::vector<Lookahead> first;           // by symbol
    std::vector<Kernel> kernels;            // by state
    // The symbol on which the state is entered, -1 for state 0. One value is enough, as all items
    // of a kernel have just moved over the same symbol.
    std::vector<int> accessing;             // by state
    std::vector<std::map<int, int>> trans;  // by state: symbol -> state
    std::vector<ItemSet> kernella;          // by state: kernel item -> lookaheads
};

// Repeats over all rules until nothing grows, since a rule may use a symbol whose set is completed
// later. With A -> B c listed before an empty B, the first pass stops at B; B then becomes
// nullable, and the second pass adds c to A.
void Builder::firstsets() {
    std::size_t n = g.symbols.size();
    nullable.assign(n, 0);
    first.assign(n, Lookahead{});
    for (int t = 0; t < g.nterminals; t++)
        first[t].insert(t);
    bool changed = true;
    while (changed) {
        changed = false;
        for (const Rule& r : g.rules) {
            bool allnullable = true;
            for (int sym : r.rhs) {
                std::size_t before = first[r.lhs].size();
                first[r.lhs].insert(first[sym].begin(), first[sym].end());
                changed = changed || first[r.lhs].size() != before;
                if (!nullable[sym]) {
                    allnullable = false;
                    break;
                }
            }
            // An empty right side skips the loop above and arrives here with allnullable still
            // true, which is how the first nullable symbols are found.
            if (allnullable && !nullable[r.lhs]) {
                nullable[r.lhs] = 1;
                changed = true;
            }
        }
    }
}

// FIRST of what follows the symbol after the dot, with `follow` when all of it can vanish.
Lookahead Builder::firstofrest(const Item& it, const Lookahead& follow) const {
    const std::vector<int>& rhs = g.rules[it.rule].rhs;
    Lookahead la;
    // Needs a symbol after the dot, which it skips. For A -> x . B C d with C nullable, the result
    // is FIRST(C) and d; `follow` is left out because d cannot vanish.
    for (std::size_t i = it.dot + 1; i < rhs.size(); i++) {
        la.insert(first[rhs[i]].begin(), first[rhs[i]].end());
        if (!nullable[rhs[i]])
            return la;
    }
    la.insert(follow.begin(), follow.end());
    return la;
}

// An item is queued again only if the set did not hold it yet, so left-recursive rules come to an
// end. The set also returns the items sorted.
Kernel Builder::closure0(const Kernel& kernel) const {
    std::set<Item> items(kernel.begin(), kernel.end());
    std::vector<Item> work(kernel.begin(), kernel.end());
    while (!work.empty()) {
        int sym = nextsymbol(work.back());
        work.pop_back();
        if (sym < 0 || !isnonterminal(sym))
            continue;
        for (int r = 0; r < static_cast<int>(g.rules.size()); r++) {
            if (g.rules[r].lhs == sym && items.insert(Item{r, 0}).second)
                work.push_back(Item{r, 0});
        }
    }
    return Kernel(items.begin(), items.end());
}

// States are numbered in the order they are found, symbols tried in symbol order, so
// the numbering depends on the grammar alone.
void Builder::lr0states() {
    std::map<Kernel, int> known;
    // Rule 0 must be the start rule: state 0 is its item with the dot in front.
    kernels.push_back(Kernel{Item{0, 0}});
    accessing.push_back(-1);
    known[kernels[0]] = 0;
    // The loop appends to kernels while running over it, hence the index and the size read anew
    // each time. It ends when no state yields an unknown kernel.
    for (std::size_t s = 0; s < kernels.size(); s++) {
        Kernel items = closure0(kernels[s]);
        std::map<int, Kernel> next;
        for (const Item& it : items) {
            int sym = nextsymbol(it);
            if (sym >= 0)
                next[sym].push_back(Item{it.rule, it.dot + 1});
        }
        trans.emplace_back();
        for (auto& [sym, kernel] : next) {
            // Kernels are compared item by item as vectors, so equal sets must be in equal order
            // to be found as the same state.
            std::sort(kernel.begin(), kernel.end());
            auto found = known.find(kernel);
            int target;
            if (found != known.end()) {
                target = found->second;
            } else {
                target = static_cast<int>(kernels.size());
                known[kernel] = target;
                kernels.push_back(kernel);
                accessing.push_back(sym);
            }
            trans[s][sym] = target;
        }
    }
}

// Works on a copy of the kernel's lookaheads and queues an item again whenever its set grows. Take
// S -> . L with the end symbol, and L -> L x or x. Both L items first get the end symbol; then L
// -> . L x adds x to both, itself included, and they are queued once more. The next round adds
// nothing and the work runs out.
ItemSet Builder::closure1(int state) const {
    ItemSet items = kernella[state];
    std::vector<Item> work;
    for (const auto& entry : items)
        work.push_back(entry.first);
    while (!work.empty()) {
        Item it = work.back();
        work.pop_back();
        int sym = nextsymbol(it);
        if (sym < 0 || !isnonterminal(sym))
            continue;
        Lookahead la = firstofrest(it, items[it]);
        for (int r = 0; r < static_cast<int>(g.rules.size()); r++) {
            if (g.rules[r].lhs != sym)
                continue;
            auto [entry, added] = items.try_emplace(Item{r, 0});
            std::size_t before = entry->second.size();
            entry->second.insert(la.begin(), la.end());
            // A new item is queued even when la is empty. In an early pass a kernel may have no
            // lookaheads yet, but A -> . B x still gives the rules of B the lookahead x.
            if (added || entry->second.size() != before)
                work.push_back(Item{r, 0});
        }
    }
    return items;
}

// One pass that carries every state's lookaheads along its transitions; true when
// some kernel item gained a lookahead.
bool Builder::propagate() {
    bool changed = false;
    for (int s = 0; s < static_cast<int>(kernels.size()); s++) {
        // The closure is a separate copy, so a transition from s back to itself can add to
        // kernella[s] without disturbing this loop. Gains are already seen by higher-numbered
        // states in the same pass.
        for (const auto& [it, la] : closure1(s)) {
            int sym = nextsymbol(it);
            if (sym < 0)
                continue;
            Lookahead& target = kernella[trans[s].at(sym)][Item{it.rule, it.dot + 1}];
            std::size_t before = target.size();
            target.insert(la.begin(), la.end());
            changed = changed || target.size() != before;
        }
    }
    return changed;
}

// Relies on the shift row of the state being filled already. A shift wins over a reduction, and of
// two reductions the one entered first stays; actions visits items in rule order, so that is the
// lower rule. Either way the loser is only recorded in conflicts.
void Builder::addreduce(Tables* t, int state, int terminal, int rule) {
    int& slot = t->reduce[state][terminal];
    const std::string& name = g.symbols[terminal].name;
    if (t->shift[state][terminal] >= 0) {
        t->conflicts.push_back("state " + std::to_string(state) + ": shift/reduce conflict on " + name + " (rule " +
                               std::to_string(rule) + ")");
    } else if (slot != 0 && slot != rule) {
        t->conflicts.push_back("state " + std::to_string(state) + ": reduce/reduce conflict on " + name + " (rules " +
                               std::to_string(slot) + " and " + std::to_string(rule) + ")");
    } else {
        slot = rule;
    }
}

void Builder::actions(Tables* t) {
    int nstates = static_cast<int>(kernels.size());
    int nnonterminals = static_cast<int>(g.symbols.size()) - g.nterminals;
    t->nstates = nstates;
    t->accessing = accessing;
    // No shift is -1, because 0 is a valid state number. No reduction can be 0, because rule 0 is
    // handled apart and does not reach addreduce.
    t->shift.assign(nstates, std::vector<int>(g.nterminals, -1));
    t->reduce.assign(nstates, std::vector<int>(g.nterminals, 0));
    t->gotos.assign(nstates, std::vector<int>(nnonterminals, -1));
    for (int s = 0; s < nstates; s++) {
        for (const auto& [sym, target] : trans[s]) {
            if (isnonterminal(sym))
                t->gotos[s][sym - g.nterminals] = target;
            else
                t->shift[s][sym] = target;
        }
    }
    for (int s = 0; s < nstates; s++) {
        for (const auto& [it, la] : closure1(s)) {
            if (nextsymbol(it) >= 0)
                continue;
            // Completing the start rule means acceptance, recorded as the final state and not as a
            // reduction.
            if (it.rule == 0) {
                t->finalstate = s;
                continue;
            }
            for (int terminal : la)
                addreduce(t, s, terminal, it.rule);
        }
    }
}

// The most frequent reduction of a state (the lower rule on a tie) stands for every
// lookahead that has no action of its own. A state without shifts and with a single
// reduction needs no lookahead at all.
void Builder::defaults(Tables* t) {
    t->defred.assign(t->nstates, 0);
    t->readless.assign(t->nstates, 0);
    for (int s = 0; s < t->nstates; s++) {
        std::map<int, int> count;
        bool shifts = false;
        for (int term = 0; term < g.nterminals; term++) {
            if (t->reduce[s][term] != 0)
                count[t->reduce[s][term]]++;
            shifts = shifts || t->shift[s][term] >= 0;
        }
        int best = 0;
        for (const auto& [rule, n] : count) {
            // Rules come in ascending order and only a strictly larger count replaces the best. If
            // rules 4 and 7 each stand for three terminals, 4 stays; with four for rule 7, 7 takes
            // over.
            if (best == 0 || n > count[best])
                best = rule;
        }
        t->defred[s] = best;
        // The final state is excluded by name, since its acceptance is not in the reduce row and
        // so does not show in count.
        t->readless[s] = !shifts && count.size() == 1 && s != t->finalstate;
    }
}

Tables Builder::build() {
    firstsets();
    lr0states();
    kernella.assign(kernels.size(), ItemSet{});
    // Each kernel item gets an entry with an empty set, because closure1 starts from the items in
    // kernella and would find none in a state that propagation has not reached.
    for (std::size_t s = 0; s < kernels.size(); s++) {
        for (const Item& it : kernels[s])
            kernella[s][it];
    }
    // The one lookahead that does not come from the rules: the end symbol follows the start rule.
    // All others spread from here and from FIRST sets.
    kernella[0][Item{0, 0}].insert(ENDSYMBOL);
    // This ends because the sets only grow and hold no more than the grammar's terminals.
    while (propagate()) {
    }
    Tables t;
    actions(&t);
    defaults(&t);
    return t;
}

}  // namespace

Tables buildtables(const Grammar& g) {
    // A Builder serves for one build: lr0states appends to its vectors without clearing them.
    Builder b(g);
    return b.build();
}

}  // namespace lalrgen
