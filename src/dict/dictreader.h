// Reading the dictionary a line at a time, for counting and for loading alike.
#pragma once

#include <cstddef>
#include <cstdio>

#include "config.h"

namespace tabulon {

// Room for a line as readdictline hands it on.
constexpr int DICTLINEROOM = LINEPIECE + 1;

// A dictionary being read, with a buffer of its own: a line is found with one
// search of the buffer, and its bytes are known exactly, NULs included.
class DictReader {
public:
    // Reads `in` from where it stands; `marker` is the flag marker, which tells
    // where the flags of a long line begin.
    DictReader(std::FILE* in, char marker);
    DictReader(const DictReader&) = delete;
    DictReader& operator=(const DictReader&) = delete;

    // readdictline: reads the next line into `line` (DICTLINEROOM bytes),
    // NUL-terminated, without its line end: the line feed and a carriage return
    // right before it or at the end of the last line. A byte order mark at the
    // start of the input is skipped.
    //
    // A line is read whole however long it is, and stays one line. At most
    // LINEPIECE bytes of it are kept: when a line is longer, its word is either too
    // long to be taken (its first LINEPIECE bytes are kept, enough to refuse it and
    // show it), or it is followed by the flag marker and a long flags field, whose
    // letters are read as they come and kept once each, so that the entry made from
    // the line is the one the whole line gives. Returns false at the end of the
    // input (or a read error, which the file's error indicator then shows).
    bool readdictline(char* line);

private:
    bool fill();
    void skipbyteordermark();
    template <typename Take>
    void readrest(bool pendingcr, Take take);
    void finishlongline(char* line, std::size_t kept);

    std::FILE* in_;
    char marker_;
    bool atstart_ = true;  // the first line, which may begin with a byte order mark
    std::size_t pos_ = 0;  // the next unread byte of buf_
    std::size_t end_ = 0;  // the bytes of buf_ read from the file
    char buf_[1 << 16];
};

}  // namespace tabulon
