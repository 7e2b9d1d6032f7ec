/*
 * Converts flags between their spelling in a Hunspell file and numbers, and keeps lists of them
 * searchable. The mode that parseflagmode reads decides how parseflags splits a field and how
 * flagname spells a flag back. parseflags leaves flags in file order with repeats, so a list has
 * to go through normalizeflags before hasflag may search it.
 */
#include "import/flags.h"

#include <algorithm>

#include "import/unicode.h"

namespace tabulon::hunspell {

// The match is exact, and on an unknown value mode keeps what it held.
bool parseflagmode(std::string_view value, FlagMode& mode) {
    if (value == "long") {
        mode = FlagMode::longpair;
    } else if (value == "num") {
        mode = FlagMode::number;
    } else if (value == "UTF-8" || value == "utf-8" || value == "UTF8") {
        mode = FlagMode::utf8;
    } else if (value == "char") {
        mode = FlagMode::single;
    } else {
        return false;
    }
    return true;
}

bool parseflags(std::string_view field, FlagMode mode, std::vector<Flag>& out) {
    out.clear();
    switch (mode) {
    case FlagMode::single:
        for (char c : field)
            out.push_back(static_cast<unsigned char>(c));
        return true;
    case FlagMode::longpair:
        // Takes two bytes at a time: "ab" is 0x61 << 8 | 0x62, or 24930. An odd last byte makes
        // the result false, though the pairs before it stay in out.
        for (size_t i = 0; i + 1 < field.size(); i += 2) {
            out.push_back(static_cast<Flag>(static_cast<unsigned char>(field[i])) << 8 |
                          static_cast<unsigned char>(field[i + 1]));
        }
        return field.size() % 2 == 0;
    case FlagMode::number: {
        size_t i = 0;
        while (i < field.size()) {
            size_t j = i;
            Flag value = 0;
            while (j < field.size() && field[j] >= '0' && field[j] <= '9') {
                value = value * 10 + static_cast<Flag>(field[j] - '0');
                // Tested after each digit, so value never passes 655359 and cannot overflow,
                // however long the number is.
                if (value > 65535)
                    return false;
                ++j;
            }
            // A place without a digit is malformed, as in ",5" or "5,,6". A comma at the very end
            // passes, because the loop stops before looking for another number.
            if (j == i)
                return false;
            out.push_back(value);
            // Like Hunspell, which reads each number as far as its digits go, "17X" is 17.
            while (j < field.size() && field[j] != ',')
                ++j;
            i = j + 1;
        }
        return true;
    }
    case FlagMode::utf8: {
        ustring text;
        if (!decodeutf8(field, text))
            return false;
        for (char32_t c : text)
            out.push_back(static_cast<Flag>(c));
        return true;
    }
    }
    return false;
}

std::string flagname(Flag flag, FlagMode mode) {
    // Without this, the prefix class of flag 17 would be spelled 2147483665 in number mode.
    flag = original(flag);
    std::string out;
    auto byte = [&out](unsigned b) {
        if (b > 32 && b < 127) {
            out.push_back(static_cast<char>(b));
        } else {
            // Bytes that do not print, the blank included, are shown in hexadecimal: 0xE9 becomes
            // \xE9.
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out.push_back(hex[(b >> 4) & 15]);
            out.push_back(hex[b & 15]);
        }
    };
    switch (mode) {
    case FlagMode::single:
        byte(flag & 0xFF);
        break;
    case FlagMode::longpair:
        byte((flag >> 8) & 0xFF);
        byte(flag & 0xFF);
        break;
    case FlagMode::number:
        out = std::to_string(flag);
        break;
    case FlagMode::utf8:
        appendutf8(out, static_cast<char32_t>(flag));
        break;
    }
    return out;
}

void normalizeflags(std::vector<Flag>& flags) {
    std::sort(flags.begin(), flags.end());
    // unique drops only neighbouring repeats, so it relies on the sort before it.
    flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
}

bool hasflag(const std::vector<Flag>& sorted, Flag flag) {
    return std::binary_search(sorted.begin(), sorted.end(), flag);
}

}  // namespace tabulon::hunspell
