// The index of long hash chains: for each indexed chain, its group heads by
// spelling and its last entry. Heads are the records that start a group, and
// loading never moves a record, so pointers to them stay valid. A chain is left to
// the plain walk when an index could disagree with it: two heads spelled alike, or
// a head whose spelling changed (both only after the pool ran out mid-merge).
#include "chainindex.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tabulon.h"

int chainindexlimit = CHAININDEXLIMIT;
int chainindexesmade = 0;

namespace {

struct spellinghash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

struct chainindex {
    std::unordered_map<std::string, wordentry*, spellinghash, std::equal_to<>> heads;
    wordentry* last = nullptr;
};

namespace {

std::unordered_map<int32_t, chainindex> indexes;
// Chains the walk must serve: their index would not find what the walk finds.
std::unordered_set<int32_t> unindexable;

void giveup(int32_t slot) {
    indexes.erase(slot);
    unindexable.insert(slot);
}

// Adds a head under its spelling. A head without one is never found by the walk
// either. False when another head has that spelling already.
bool addhead(chainindex* ix, wordentry* head) {
    if (head->text == nullptr)
        return true;
    return ix->heads.emplace(head->text, head).second;
}

// The entry after the last member of the group that `p` starts.
wordentry* nextgroup(wordentry* p) {
    while (p->entryflags & EF_MOREVARIANTS)
        p = p->link;
    return p->link;
}

// Entries are only ever inserted, so the chain's end lies at or after the old one.
void advancelast(chainindex* ix) {
    while (ix->last->link != nullptr)
        ix->last = ix->last->link;
}

}  // namespace

chainindex* findchainindex(int32_t slot) {
    if (indexes.empty())
        return nullptr;
    auto it = indexes.find(slot);
    return it != indexes.end() ? &it->second : nullptr;
}

chainindex* makechainindex(int32_t slot) {
    if (unindexable.count(slot) != 0)
        return nullptr;
    if (chainindex* made = findchainindex(slot))
        return made;
    chainindex* ix = &indexes[slot];
    for (wordentry* p = &hashtbl[slot]; p != nullptr; p = nextgroup(p)) {
        if (!addhead(ix, p)) {
            giveup(slot);
            return nullptr;
        }
    }
    ix->last = &hashtbl[slot];
    advancelast(ix);
    chainindexesmade++;
    return ix;
}

wordentry* indexedhead(chainindex* ix, const char* upper) {
    auto it = ix->heads.find(std::string_view(upper));
    return it != ix->heads.end() ? it->second : nullptr;
}

wordentry* indexedlast(chainindex* ix) {
    return ix->last;
}

void indexupdate(chainindex* ix, int32_t slot, wordentry* head, bool appended) {
    if (appended) {
        if (!addhead(ix, head)) {
            giveup(slot);
            return;
        }
    } else {
        auto it = ix->heads.find(std::string_view(head->text != nullptr ? head->text : ""));
        if (head->text == nullptr || it == ix->heads.end() || it->second != head) {
            giveup(slot);
            return;
        }
    }
    advancelast(ix);
}

void freechainindexes() {
    std::unordered_map<int32_t, chainindex>().swap(indexes);
    std::unordered_set<int32_t>().swap(unindexable);
}
