// A reader of hash files for tests: turns the binary file into text that a person
// can check line by line, and checks the invariants every hash file must keep.
#pragma once

#include <string>
#include <vector>

struct hashdump {
    std::string text;                   // the readable form, one item per line
    std::vector<std::string> problems;  // every broken invariant, empty for a sound file
};

// Decodes `bytes`, the whole contents of a hash file.
//
// The text holds the header fields (character tables only where they differ from
// the start values of a fresh language table), the string types, the suffix and
// prefix rules with their strings and conditions, and every used slot of the
// entry table with its text, class, flags and link.
//
// The checks: the file size agrees with the header's sizes; the padding of the
// header, of the records and of the string area is zero and the entry table starts
// at a multiple of 28; affix strings, string types and word texts fill their parts
// of the string area exactly and in order; every link is a used slot or -1 and
// every text offset lies inside the word texts; no slot is reached by two links
// and every chain ends; every word is reachable along its chain from the slot that
// the hash function gives it.
hashdump dumphashfile(const std::string& bytes);
