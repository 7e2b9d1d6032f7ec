// For each indexed chain: its group heads by spelling and its last entry, by record
// id. Heads are the records that start a group, and loading never gives a record
// another id, so the ids stay valid (pointers would not: the records may move). A chain is left to the plain walk when an index
// could disagree with it: two heads spelled alike, or a head whose spelling
// changed (both only after the store ran out mid-merge).
#include "compile/chainindex.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tabulon {

namespace {

// The heads of one chain by spelling: open addressing over a table of a power of
// two places, the spellings kept one after the other in one string. A long chain
// gains a head with nearly every line, and a node and a string of its own for each
// (as a standard map would take) cost more than the lookups themselves.
class SpellingIndex {
public:
    // The head spelled `key`, or NOLINK.
    uint32_t find(std::string_view key) const {
        if (places_.empty())
            return NOLINK;
        std::size_t h = std::hash<std::string_view>{}(key);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const Place& p = places_[i];
            if (p.head == NOLINK)
                return NOLINK;
            if (p.hash == h && spelling(p) == key)
                return p.head;
        }
    }
    // Adds `head` under `key`; false when a head is spelled so already.
    bool insert(std::string_view key, uint32_t head) {
        if (2 * (used_ + 1) > places_.size())
            grow();
        std::size_t h = std::hash<std::string_view>{}(key);
        std::size_t i = h & mask();
        for (; places_[i].head != NOLINK; i = (i + 1) & mask()) {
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
        uint32_t head;  // NOLINK: a free place
    };
    std::size_t mask() const { return places_.size() - 1; }
    std::string_view spelling(const Place& p) const { return std::string_view(spellings_).substr(p.at, p.len); }
    void grow() {
        std::vector<Place> old(places_.empty() ? 32 : 2 * places_.size());
        old.swap(places_);
        for (const Place& p : old) {
            if (p.head == NOLINK)
                continue;
            std::size_t i = p.hash & mask();
            while (places_[i].head != NOLINK)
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
bool addhead(const EntryStore& store, Index* ix, uint32_t head) {
    const char* text = store.spelling(store.at(head));
    if (text == nullptr)
        return true;
    return ix->heads.insert(text, head);
}

}  // namespace

struct ChainIndex {
    SpellingIndex heads;
    uint32_t last = NOLINK;
};

struct ChainIndexes::Maps {
    std::unordered_map<int32_t, ChainIndex> indexes;
    // Chains the walk must serve: their index would not find what the walk finds.
    std::unordered_set<int32_t> unindexable;
};

namespace {
// Entries are only ever inserted, so the chain's end lies at or after the old one.
void advancelast(const EntryStore& store, ChainIndex* ix) {
    while (store.at(ix->last).link != NOLINK)
        ix->last = store.at(ix->last).link;
}
}  // namespace

ChainIndexes::ChainIndexes(const EntryStore& store, int limit)
    : store_(store), limit_(limit), maps_(std::make_unique<Maps>()) {}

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
    for (uint32_t p = EntryStore::slotid(slot); p != NOLINK; p = lastmember(store_, &store_.at(p))->link) {
        if (!addhead(store_, ix, p)) {
            giveup(slot);
            return nullptr;
        }
    }
    ix->last = EntryStore::slotid(slot);
    advancelast(store_, ix);
    made_++;
    return ix;
}

uint32_t ChainIndexes::head(ChainIndex* ix, const char* upper) {
    return ix->heads.find(std::string_view(upper));
}

uint32_t ChainIndexes::last(ChainIndex* ix) {
    return ix->last;
}

void ChainIndexes::update(ChainIndex* ix, int32_t slot, uint32_t head, bool appended) {
    if (appended) {
        if (!addhead(store_, ix, head)) {
            giveup(slot);
            return;
        }
    } else {
        const char* text = store_.spelling(store_.at(head));
        if (text == nullptr || ix->heads.find(std::string_view(text)) != head) {
            giveup(slot);
            return;
        }
    }
    advancelast(store_, ix);
}

}  // namespace tabulon
