/*
 * Builds small entry tables from literal descriptions and turns entries, slots and chains back
 * into text that tests can compare. buildtable stores each member's text, fills its entry and then
 * links it behind the previous one. The describe functions read the same fields back, so setflags
 * and flagsof must agree on the bit layout.
 */
#include "tablebuilder.h"

#include <cstring>

#include "compile/loader.h"

namespace tabulon {

namespace {

uint32_t storetext(EntryStore* store, const char* text) {
    if (text == nullptr)
        return NOTEXT;
    return store->newspelling(text, std::strlen(text) + 1);
}

void fillentry(EntryStore* store, uint32_t id, const member& m, bool more) {
    uint32_t text = storetext(store, m.text);
    WordEntry* e = &store->at(id);
    e->link = NOLINK;
    e->text = text;
    setflags(e, m.flags);
    e->entryflags = static_cast<uint8_t>(EF_USED | m.capclass | (more ? EF_MOREVARIANTS : 0) | (m.keep ? EF_KEEP : 0));
}

}  // namespace

// Replaces the whole mask. Byte b sets bit b % 32 of word b / 32: A, which is 65, sets bit 1 of
// word 2. The unsigned char keeps bytes above 127 from giving a negative index.
void setflags(WordEntry* e, const std::string& flags) {
    std::memset(e->affixmask, 0, sizeof e->affixmask);
    for (unsigned char c : flags)
        e->affixmask[c / 32] |= 1u << (c % 32);
}

std::string flagsof(const WordEntry& e) {
    std::string s;
    for (int c = 0; c < MASKBITS; c++) {
        if (e.affixmask[c / 32] & (uint32_t{1} << (c % 32)))
            s += static_cast<char>(c);
    }
    return s;
}

std::string describeentry(const EntryStore& store, const WordEntry& e) {
    static const char* caps[] = {"ANY", "ALL", "INITIAL", "MIXED"};
    std::string s = e.text != NOTEXT ? store.spelling(e) : "-";
    // The class bits sit inside entryflags; masking and shifting them down by 2 gives the index
    // into the four names.
    s += std::string(" ") + caps[(e.entryflags & EF_CAPMASK) >> 2] + " /" + flagsof(e);
    if (e.entryflags & EF_MOREVARIANTS)
        s += " +";
    return s;
}

group lone(const char* text, uint8_t capclass, const std::string& flags) {
    return {member{text, capclass, flags}};
}

std::unique_ptr<EntryStore> buildtable(int size, const std::vector<chaindef>& chains) {
    auto table = maketable(size);
    EntryStore* store = table.get();
    for (const auto& chain : chains) {
        // last runs on across the groups of a chain, so groups of two and one members become three
        // linked entries, of which only the first has EF_MOREVARIANTS. Chains need distinct slots,
        // since the first entry of each is written into its slot.
        uint32_t last = NOLINK;
        for (const auto& g : chain.groups) {
            for (std::size_t i = 0; i < g.size(); i++) {
                uint32_t e = last == NOLINK ? EntryStore::slotid(chain.slot) : store->newrecord();
                fillentry(store, e, g[i], i + 1 < g.size());
                if (last != NOLINK)
                    store->at(last).link = e;
                last = e;
            }
        }
    }
    return table;
}

std::vector<std::string> describetable(const EntryStore& table) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < table.size(); i++) {
        const WordEntry& e = table.slots()[i];
        if (!(e.entryflags & EF_USED)) {
            out.push_back(".");
            continue;
        }
        std::string s = e.text != NOTEXT ? table.spelling(e) : "-";
        if (e.link != NOLINK)
            s += table.intable(e.link) ? ">" + std::to_string(EntryStore::slotof(e.link)) : ">pool";
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> describechain(const EntryStore& table, int32_t slot) {
    std::vector<std::string> out;
    // The walk ends only at a null link, so the chain must not loop.
    for (const WordEntry* p = &table.slots()[slot]; p != nullptr; p = table.linked(*p))
        out.push_back(describeentry(table, *p));
    return out;
}

}  // namespace tabulon
