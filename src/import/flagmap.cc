/*
 * Turns a list of used flags into a byte for each, and ranks the flag groups to give up when the
 * bytes run out. flagbytes sets which bytes are candidates and in what order, and mapflags hands
 * them out in that order. chooseflatten works on groups alone and returns positions in the
 * caller's list, not flags.
 */
#include "import/flagmap.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "config.h"

namespace tabulon::hunspell {

std::vector<unsigned char> flagbytes(unsigned char marker) {
    std::vector<unsigned char> out;
    auto add = [&](int b) {
        // The MASKBITS bound also lets mapflags index its taken list by each byte that gets
        // through.
        if (b == marker || b == 0 || b == '\n' || b == '\r' || b == '\t' || b == ' ' || b >= MASKBITS)
            return;
        if (std::find(out.begin(), out.end(), static_cast<unsigned char>(b)) == out.end())
            out.push_back(static_cast<unsigned char>(b));
    };
    for (int b = 'A'; b <= 'Z'; ++b)
        add(b);
    for (int b = 'a'; b <= 'z'; ++b)
        add(b);
    for (int b = '0'; b <= '9'; ++b)
        add(b);
    // Adds the punctuation; the letters and digits met again are turned away by the search in add.
    for (int b = 33; b < 127; ++b)
        add(b);
    for (int b = 1; b < 32; ++b)
        add(b);
    add(127);
    return out;
}

bool mapflags(const std::vector<Flag>& used, FlagMode mode, unsigned char marker, std::map<Flag, unsigned char>& out) {
    out.clear();
    std::vector<unsigned char> bytes = flagbytes(marker);
    if (used.size() > bytes.size())
        return false;
    std::vector<bool> taken(MASKBITS, false);
    // A flag that is already a free byte keeps it.
    if (mode == FlagMode::single || mode == FlagMode::utf8) {
        // Runs over all flags before any substitute is handed out, so that no flag loses its own
        // byte to another. A flag and its prefix class have the same original, so the one earlier
        // in used gets the byte and the other a substitute.
        for (Flag f : used) {
            Flag o = original(f);
            if (o < MASKBITS && !taken[o] &&
                std::find(bytes.begin(), bytes.end(), static_cast<unsigned char>(o)) != bytes.end()) {
                out[f] = static_cast<unsigned char>(o);
                taken[o] = true;
            }
        }
    }
    size_t next = 0;
    for (Flag f : used) {
        if (out.count(f))
            continue;
        // Cannot run off the end: there are at least as many bytes as flags, and each mapped flag
        // takes one.
        while (taken[bytes[next]])
            ++next;
        out[f] = bytes[next];
        taken[bytes[next]] = true;
    }
    return true;
}

std::vector<size_t> chooseflatten(const std::vector<FlagGroup>& groups, size_t room) {
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Fewer entries mean fewer forms written out; the lowest flag settles ties the same way on
    // every run.
    auto key = [&](size_t i) {
        const FlagGroup& g = groups[i];
        Flag low = g.flags.empty() ? 0 : *std::min_element(g.flags.begin(), g.flags.end());
        return std::make_tuple(g.entries, g.lines, low);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    // With 10 groups and room for 7, the first 3 in the order remain; the test keeps the unsigned
    // difference from wrapping when all fit.
    order.resize(groups.size() > room ? groups.size() - room : 0);
    std::sort(order.begin(), order.end());
    return order;
}

std::string bytename(unsigned char b) {
    if (b > 32 && b < 127)
        return std::string(1, static_cast<char>(b));
    char buf[8];
    // Three octal digits, so a tab would show as \011 and byte 127 as \177.
    std::snprintf(buf, sizeof buf, "\\%03o", b);
    return buf;
}

}  // namespace tabulon::hunspell
