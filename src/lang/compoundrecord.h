// Which flag letters control compound words, kept in the hash file as one of string
// type 0's file suffixes: the file format has no field for it, and a suffix that no
// file name ends in selects nothing. A file that records none compounds freely.
#pragma once

#include <string>
#include <vector>

#include "lang/records.h"

namespace tabulon {

struct CompoundRecord {
    // The flag letters (0 for none) that let an entry begin, stand inside or end
    // a compound word, and the one that makes an entry a compound part only.
    unsigned char begin = 0, middle = 0, end = 0, only = 0;
    // A letter that means nothing by itself: it keeps a word's line from joining a
    // compound-only line of the same word into one entry.
    unsigned char keep = 0;
    int minpart = 2;  // the fewest codes a part may have
};

// The suffix text that records `r`: "compound begin=B middle=M end=E only=O keep=K min=N",
// a key left out when it has no letter. Flag letters are never blanks.
std::string compoundrecordtext(const CompoundRecord& r);

// The record among string type 0's suffixes; false when there is none.
bool findcompoundrecord(const std::vector<StringType>& types, CompoundRecord* r);

// Whether `flag` is one of the record's letters, which have no rules.
bool compoundletter(const CompoundRecord& r, int flag);

}  // namespace tabulon
