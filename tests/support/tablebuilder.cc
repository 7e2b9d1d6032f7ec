#include "tablebuilder.h"

#include <cstring>

namespace {

char* pooltext(Pool* pool, const char* text) {
    if (text == nullptr)
        return nullptr;
    auto n = static_cast<unsigned int>(std::strlen(text) + 1);
    char* p = static_cast<char*>(pool->mymalloc(n));
    std::memcpy(p, text, n);
    return p;
}

void fillentry(Pool* pool, WordEntry* e, const member& m, bool more) {
    e->link = nullptr;
    e->text = pooltext(pool, m.text);
    setflags(e, m.flags);
    e->entryflags = static_cast<uint8_t>(EF_USED | m.capclass | (more ? EF_MOREVARIANTS : 0) |
                                         (m.keep ? EF_KEEP : 0));
}

WordEntry* poolentry(Pool* pool) {
    auto* e = static_cast<WordEntry*>(pool->mymalloc(sizeof(WordEntry)));
    std::memset(e, 0, sizeof *e);
    return e;
}

}  // namespace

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

std::string describeentry(const WordEntry& e) {
    static const char* caps[] = {"ANY", "ALL", "INITIAL", "MIXED"};
    std::string s = e.text != nullptr ? e.text : "-";
    s += std::string(" ") + caps[(e.entryflags & EF_CAPMASK) >> 2] + " /" + flagsof(e);
    if (e.entryflags & EF_MOREVARIANTS)
        s += " +";
    return s;
}

group lone(const char* text, uint8_t capclass, const std::string& flags) {
    return {member{text, capclass, flags}};
}

std::unique_ptr<WordTable> buildtable(int size, const std::vector<chaindef>& chains) {
    auto table = std::make_unique<WordTable>(size);
    Pool* pool = &table->pool();
    for (const auto& chain : chains) {
        WordEntry* last = nullptr;
        for (const auto& g : chain.groups) {
            for (std::size_t i = 0; i < g.size(); i++) {
                WordEntry* e = last == nullptr ? &table->slots()[chain.slot] : poolentry(pool);
                if (last != nullptr)
                    last->link = e;
                fillentry(pool, e, g[i], i + 1 < g.size());
                last = e;
            }
        }
    }
    return table;
}

std::vector<std::string> describetable(const WordTable& table) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < table.size(); i++) {
        const WordEntry& e = table.slots()[i];
        if (!(e.entryflags & EF_USED)) {
            out.push_back(".");
            continue;
        }
        std::string s = e.text != nullptr ? e.text : "-";
        if (e.link != nullptr)
            s += table.intable(e.link) ? ">" + std::to_string(e.link - table.slots()) : ">pool";
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> describechain(const WordTable& table, int32_t slot) {
    std::vector<std::string> out;
    for (const WordEntry* p = &table.slots()[slot]; p != nullptr; p = p->link)
        out.push_back(describeentry(*p));
    return out;
}
