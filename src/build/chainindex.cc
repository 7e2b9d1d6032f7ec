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
#include <vector>

namespace {

// The heads of one chain by spelling: open addressing over a table of a power of
// two places, the spellings kept one after the other in one string. A long chain
// gains a head with nearly every line, and a node and a string of its own for each
// (as a standard map would take) cost more than the lookups themselves.
class SpellingIndex {
public:
    // The head spelled `key`, or null.
    WordEntry* find(std::string_view key) const {
        if (places_.empty())
            return nullptr;
        std::size_t h = std::hash<std::string_view>{}(key);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const Place& p = places_[i];
            if (p.head == nullptr)
                return nullptr;
            if (p.hash == h && spelling(p) == key)
                return p.head;
        }
    }
    // Adds `head` under `key`; false when a head is spelled so already.
    bool insert(std::string_view key, WordEntry* head) {
        if (2 * (used_ + 1) > places_.size())
            grow();
        std::size_t h = std::hash<std::string_view>{}(key);
        std::size_t i = h & mask();
        for (; places_[i].head != nullptr; i = (i + 1) & mask()) {
            if (places_[i].hash == h && spelling(places_[i]) == key)
                return false;
        }
        places_[i] = {h, spellings_.size(), key.size(), head};
        spellings_.append(key);
        used_++;
        return true;
    }

private:
    struct Place {
        std::size_t hash;
        std::size_t at;  // where the spelling starts in spellings_
        std::size_t len;
        WordEntry* head;  // null: a free place
    };
    std::size_t mask() const { return places_.size() - 1; }
    std::string_view spelling(const Place& p) const { return std::string_view(spellings_).substr(p.at, p.len); }
    void grow() {
        std::vector<Place> old(places_.empty() ? 32 : 2 * places_.size());
        old.swap(places_);
        for (const Place& p : old) {
            if (p.head == nullptr)
                continue;
            std::size_t i = p.hash & mask();
            while (places_[i].head != nullptr)
                i = (i + 1) & mask();
            places_[i] = p;
        }
    }

    std::vector<Place> places_;
    std::string spellings_;
    std::size_t used_ = 0;
};

// Adds a head under its spelling. A head without one is never found by the walk
// either. False when another head has that spelling already.
template <typename Index>
bool addhead(Index* ix, WordEntry* head) {
    if (head->text == nullptr)
        return true;
    return ix->heads.insert(head->text, head);
}

}  // namespace

struct ChainIndex {
    SpellingIndex heads;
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
    return ix->heads.find(std::string_view(upper));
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
        if (head->text == nullptr || ix->heads.find(std::string_view(head->text)) != head) {
            giveup(slot);
            return;
        }
    }
    advancelast(ix);
}
