#include "tablebuilder.h"

#include <cstring>
#include <functional>

#include "tabulon.h"

namespace {

char* pooltext(const char* text) {
    if (text == nullptr)
        return nullptr;
    auto n = static_cast<unsigned int>(std::strlen(text) + 1);
    char* p = static_cast<char*>(mymalloc(n));
    std::memcpy(p, text, n);
    return p;
}

void fillentry(wordentry* e, const member& m, bool more) {
    e->link = nullptr;
    e->text = pooltext(m.text);
    setflags(e, m.flags);
    e->entryflags = static_cast<uint8_t>(EF_USED | m.capclass | (more ? EF_MOREVARIANTS : 0) |
                                         (m.keep ? EF_KEEP : 0));
}

wordentry* poolentry() {
    auto* e = static_cast<wordentry*>(mymalloc(sizeof(wordentry)));
    std::memset(e, 0, sizeof *e);
    return e;
}

}  // namespace

void setflags(wordentry* e, const std::string& flags) {
    std::memset(e->affixmask, 0, sizeof e->affixmask);
    for (unsigned char c : flags)
        e->affixmask[c / 32] |= 1u << (c % 32);
}

std::string flagsof(const wordentry& e) {
    std::string s;
    for (int c = 0; c < MASKBITS; c++) {
        if (e.affixmask[c / 32] & (uint32_t{1} << (c % 32)))
            s += static_cast<char>(c);
    }
    return s;
}

std::string describeentry(const wordentry& e) {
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

void buildtable(std::vector<wordentry>& storage, int size, const std::vector<chaindef>& chains) {
    storage.assign(static_cast<std::size_t>(size), wordentry{});
    hashtbl = storage.data();
    hashsize = size;
    for (const auto& chain : chains) {
        wordentry* last = nullptr;
        for (const auto& g : chain.groups) {
            for (std::size_t i = 0; i < g.size(); i++) {
                wordentry* e = last == nullptr ? &hashtbl[chain.slot] : poolentry();
                if (last != nullptr)
                    last->link = e;
                fillentry(e, g[i], i + 1 < g.size());
                last = e;
            }
        }
    }
}

std::vector<std::string> describetable() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < hashsize; i++) {
        const wordentry& e = hashtbl[i];
        if (!(e.entryflags & EF_USED)) {
            out.push_back(".");
            continue;
        }
        std::string s = e.text != nullptr ? e.text : "-";
        if (e.link != nullptr) {
            std::less<const wordentry*> before;
            bool inside = !before(e.link, hashtbl) && before(e.link, hashtbl + hashsize);
            s += inside ? ">" + std::to_string(e.link - hashtbl) : ">pool";
        }
        out.push_back(s);
    }
    return out;
}
