// Hash tables built by hand for the tests of compaction, the writer and combine
// output: groups and chains exactly as loading and merging leave them; and
// entries and tables read back as text for checking.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dict/wordentry.h"

namespace tabulon {

// One member of a group. `text` is stored as given (null for a variant that takes
// its spelling from its head); flags are the flag letters of the affix mask.
struct member {
    const char* text;
    uint8_t capclass;
    std::string flags;
    bool keep = false;
};
using group = std::vector<member>;

// A chain: the groups that start at one slot, the first stored in the slot and the
// rest in records the table's store adds, linked as loading links them.
struct chaindef {
    int slot;
    std::vector<group> groups;
};

// A table of `size` slots holding the chains. Every member but a group's last
// gets EF_MOREVARIANTS.
std::unique_ptr<EntryStore> buildtable(int size, const std::vector<chaindef>& chains);
// A lone entry of one group of one member.
group lone(const char* text, uint8_t capclass, const std::string& flags = "");

void setflags(WordEntry* e, const std::string& flags);
// The flag letters set in an entry's mask, in ascending byte order.
std::string flagsof(const WordEntry& e);
// One entry as text: spelling (or "-", spellings being those of `store`), class,
// "/" and flags, and "+" when more members of its group follow.
std::string describeentry(const EntryStore& store, const WordEntry& e);
// Each slot as TEXT, "." when free, "-" for a used entry without text, followed by
// ">N" for a link into the table or ">pool" for one to a record after the slots.
std::vector<std::string> describetable(const EntryStore& table);
// The whole chain that starts at `slot`, one describeentry per entry.
std::vector<std::string> describechain(const EntryStore& table, int32_t slot);

}  // namespace tabulon
