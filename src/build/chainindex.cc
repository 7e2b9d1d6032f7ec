// For each indexed chain: its group heads by spelling and its last entry. Heads
// are the records that start a group, and loading never moves a record, so
// pointers to them stay valid. A chain is left to the plain walk when an index
// could disagree with it: two heads spelled alike, or a head whose spelling
// changed (both only after the pool ran out mid-merge).
#include "build/chainindex.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

struct SpellingHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Adds a head under its spelling. A head without one is never found by the walk
// either. False when another head has that spelling already.
template <typename Index>
bool addhead(Index* ix, WordEntry* head) {
    if (head->text == nullptr)
        return true;
    return ix->heads.emplace(head->text, head).second;
}

}  // namespace

struct ChainIndex {
    std::unordered_map<std::string, WordEntry*, SpellingHash, std::equal_to<>> heads;
    WordEntry* last = nullptr;
};

struct ChainIndexes::Maps {
    std::unordered_map<int32_t, ChainIndex> indexes;
    // Chains the walk must serve: their index would not find what the walk finds.
    std::unordered_set<int32_t> unindexable;
};

namespace {
// Entries are only ever inserted, so the chain's end lies at or after the old one.
void advancelast(ChainIndex* ix) {
    while (ix->last->link != nullptr)
        ix->last = ix->last->link;
}
}  // namespace

ChainIndexes::ChainIndexes(WordEntry* slots, int limit)
    : slots_(slots), limit_(limit), maps_(std::make_unique<Maps>()) {}

ChainIndexes::~ChainIndexes() = default;

void ChainIndexes::giveup(int32_t slot) {
    maps_->indexes.erase(slot);
    maps_->unindexable.insert(slot);
}

ChainIndex* ChainIndexes::find(int32_t slot) {
    if (maps_->indexes.empty())
        return nullptr;
    auto it = maps_->indexes.find(slot);
    return it != maps_->indexes.end() ? &it->second : nullptr;
}

ChainIndex* ChainIndexes::make(int32_t slot) {
    if (maps_->unindexable.count(slot) != 0)
        return nullptr;
    if (ChainIndex* made = find(slot))
        return made;
    ChainIndex* ix = &maps_->indexes[slot];
    for (WordEntry* p = &slots_[slot]; p != nullptr; p = lastmember(p)->link) {
        if (!addhead(ix, p)) {
            giveup(slot);
            return nullptr;
        }
    }
    ix->last = &slots_[slot];
    advancelast(ix);
    made_++;
    return ix;
}

WordEntry* ChainIndexes::head(ChainIndex* ix, const char* upper) {
    auto it = ix->heads.find(std::string_view(upper));
    return it != ix->heads.end() ? it->second : nullptr;
}

WordEntry* ChainIndexes::last(ChainIndex* ix) {
    return ix->last;
}

void ChainIndexes::update(ChainIndex* ix, int32_t slot, WordEntry* head, bool appended) {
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
