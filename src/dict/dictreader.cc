#include "dict/dictreader.h"

#include <cstdint>
#include <cstring>

#include "base/byteorder.h"

namespace tabulon {

namespace {

// The flag letters of a flags field, read byte by byte as makedent reads them:
// every byte is a letter, except a marker right after a letter, which is skipped.
struct FlagReader {
    unsigned char marker;
    bool afterletter = false;
    bool ended = false;  // a NUL ends the line's text, and so its flags
    uint32_t mask[MASKWORDS] = {};

    void add(unsigned char c) {
        if (ended)
            return;
        if (c == 0) {
            ended = true;
            return;
        }
        if (afterletter && c == marker) {
            afterletter = false;
            return;
        }
        if (c < MASKBITS)
            mask[c / 32] |= uint32_t{1} << (c % 32);
        afterletter = true;
    }

    bool has(unsigned c) const { return c < MASKBITS && (mask[c / 32] >> (c % 32)) & 1; }

    // Writes the letters once each, so that makedent reads the same mask from
    // them: the marker itself first, where it cannot be taken for a skipped one.
    char* write(char* p) const {
        if (has(marker))
            *p++ = static_cast<char>(marker);
        for (unsigned c = 1; c < MASKBITS; c++) {
            if (c != marker && has(c))
                *p++ = static_cast<char>(c);
        }
        *p = 0;
        return p;
    }
};

// The bytes before the next line feed of `avail` bytes at `start`, and whether
// there is one.
std::size_t tolinefeed(const char* start, std::size_t avail, bool* found) {
    const void* nl = std::memchr(start, '\n', avail);
    *found = nl != nullptr;
    return *found ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : avail;
}

}  // namespace

DictReader::DictReader(std::FILE* in, char marker) : in_(in), marker_(marker) {}

// Reads more of the file when the buffer is used up; false at the end.
bool DictReader::fill() {
    if (pos_ < end_)
        return true;
    pos_ = 0;
    end_ = std::fread(buf_, 1, sizeof buf_, in_);
    return end_ > 0;
}

void DictReader::skipbyteordermark() {
    atstart_ = false;
    std::size_t n = BYTEORDERMARK.size();
    if (end_ - pos_ >= n && std::memcmp(buf_ + pos_, BYTEORDERMARK.data(), n) == 0)
        pos_ += n;
}

// The rest of a line that did not fit, through its line feed or the end of the
// input. A carriage return is handed on only once a byte follows it, so that one
// at the end of the line is dropped with the line end.
template <typename Take>
void DictReader::readrest(bool pendingcr, Take take) {
    while (fill()) {
        const char* start = buf_ + pos_;
        bool linefeed;
        std::size_t n = tolinefeed(start, end_ - pos_, &linefeed);
        for (std::size_t i = 0; i < n; i++) {
            if (pendingcr)
                take('\r');
            pendingcr = start[i] == '\r';
            if (!pendingcr)
                take(start[i]);
        }
        pos_ += n;
        if (linefeed) {
            pos_++;
            return;
        }
    }
}

// A line longer than LINEPIECE bytes, of which `line` holds the first ones. Only a
// word that fits followed by the marker needs the rest: its flags are gathered
// and written back behind the marker. In every other case the kept bytes already
// say what the line gives (a word too long, or text cut short by a NUL).
void DictReader::finishlongline(char* line, std::size_t kept) {
    auto nothing = [](char) {};
    if (std::memchr(line, 0, kept) != nullptr) {
        readrest(false, nothing);
        return;
    }
    unsigned char marker = static_cast<unsigned char>(marker_);
    char* m = static_cast<char*>(std::memchr(line, marker, kept));
    if (m == nullptr || m - line > INPUTWORDLEN - 1) {
        readrest(false, nothing);
        return;
    }
    FlagReader flags{marker};
    char* end = line + kept;
    bool pendingcr = end[-1] == '\r' && end - 1 > m;
    for (char* p = m + 1; p < end - (pendingcr ? 1 : 0); p++)
        flags.add(static_cast<unsigned char>(*p));
    readrest(pendingcr, [&](char c) { flags.add(static_cast<unsigned char>(c)); });
    flags.write(m + 1);
}

bool DictReader::readdictline(char* line) {
    if (!fill())
        return false;
    if (atstart_) {
        skipbyteordermark();
        if (!fill())
            return false;
    }
    std::size_t kept = 0;
    while (fill()) {
        const char* start = buf_ + pos_;
        bool linefeed;
        std::size_t n = tolinefeed(start, end_ - pos_, &linefeed);
        std::size_t fit = n < LINEPIECE - kept ? n : LINEPIECE - kept;
        std::memcpy(line + kept, start, fit);
        kept += fit;
        pos_ += fit;
        if (fit < n) {
            // More of the line than the room holds: the byte at pos_ is still
            // part of it.
            line[kept] = 0;
            finishlongline(line, kept);
            return true;
        }
        if (linefeed) {
            pos_++;
            break;
        }
    }
    if (kept > 0 && line[kept - 1] == '\r')
        kept--;
    line[kept] = 0;
    return true;
}

}  // namespace tabulon
