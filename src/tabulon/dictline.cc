// Dictionary lines: found in a buffer of the input, cut from their line ends,
// and kept within LINEPIECE bytes however long they are.
#include "dictline.h"

#include <cstdint>
#include <cstring>

#include "hashheader.h"

namespace {

const char BYTEORDERMARK[] = "\xEF\xBB\xBF";

// Reads more of the file when the buffer is used up; false at the end.
bool fill(dictinput* in) {
    if (in->pos < in->end)
        return true;
    in->pos = 0;
    in->end = std::fread(in->buf, 1, sizeof in->buf, in->file);
    return in->end > 0;
}

void skipbyteordermark(dictinput* in) {
    in->atstart = false;
    if (in->end - in->pos >= 3 && std::memcmp(in->buf + in->pos, BYTEORDERMARK, 3) == 0)
        in->pos += 3;
}

// The flag letters of a flags field, read byte by byte as makedent reads them:
// every byte is a letter, except a marker right after a letter, which is skipped.
struct flagreader {
    unsigned char marker;
    bool afterletter = false;
    bool ended = false;         // a NUL ends the line's text, and so its flags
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

// The rest of a line that did not fit, through its line feed or the end of the
// input. A carriage return is handed on only once a byte follows it, so that one
// at the end of the line is dropped with the line end.
template <typename Take>
void readrest(dictinput* in, bool pendingcr, Take take) {
    while (fill(in)) {
        const char* start = in->buf + in->pos;
        std::size_t avail = in->end - in->pos;
        const void* nl = std::memchr(start, '\n', avail);
        std::size_t n = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : avail;
        for (std::size_t i = 0; i < n; i++) {
            if (pendingcr)
                take('\r');
            pendingcr = start[i] == '\r';
            if (!pendingcr)
                take(start[i]);
        }
        in->pos += n;
        if (nl != nullptr) {
            in->pos++;
            return;
        }
    }
}

// A line longer than LINEPIECE bytes, of which `line` holds the first ones. Only a
// word that fits followed by the marker needs the rest: its flags are gathered
// and written back behind the marker. In every other case the kept bytes already
// say what the line gives (a word too long, or text cut short by a NUL).
void finishlongline(dictinput* in, char* line, std::size_t kept) {
    auto nothing = [](char) {};
    if (std::memchr(line, 0, kept) != nullptr) {
        readrest(in, false, nothing);
        return;
    }
    unsigned char marker = static_cast<unsigned char>(hashheader.flagmarker);
    char* m = static_cast<char*>(std::memchr(line, marker, kept));
    if (m == nullptr || m - line > INPUTWORDLEN - 1) {
        readrest(in, false, nothing);
        return;
    }
    flagreader flags{marker};
    char* end = line + kept;
    bool pendingcr = end[-1] == '\r' && end - 1 > m;
    for (char* p = m + 1; p < end - (pendingcr ? 1 : 0); p++)
        flags.add(static_cast<unsigned char>(*p));
    readrest(in, pendingcr, [&](char c) { flags.add(static_cast<unsigned char>(c)); });
    flags.write(m + 1);
}

}  // namespace

bool readdictline(dictinput* in, char* line) {
    if (!fill(in))
        return false;
    if (in->atstart) {
        skipbyteordermark(in);
        if (!fill(in))
            return false;
    }
    std::size_t kept = 0;
    while (fill(in)) {
        const char* start = in->buf + in->pos;
        std::size_t avail = in->end - in->pos;
        const void* nl = std::memchr(start, '\n', avail);
        std::size_t n = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : avail;
        std::size_t fit = n < LINEPIECE - kept ? n : LINEPIECE - kept;
        std::memcpy(line + kept, start, fit);
        kept += fit;
        in->pos += fit;
        if (fit < n) {
            // More of the line than the room holds: the byte at pos is still
            // part of it.
            line[kept] = 0;
            finishlongline(in, line, kept);
            return true;
        }
        if (nl != nullptr) {
            in->pos++;
            break;
        }
    }
    if (kept > 0 && line[kept - 1] == '\r')
        kept--;
    line[kept] = 0;
    return true;
}
