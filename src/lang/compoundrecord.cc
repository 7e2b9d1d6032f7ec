/*
 * Writes the compound-word letters as one line of key=value fields and reads them back from the
 * suffixes of string type 0. The reader is strict: an unknown key, an empty value or a letter
 * longer than one byte rejects the whole text.
 */
#include "lang/compoundrecord.h"

#include <cstdlib>

namespace tabulon {

namespace {

constexpr const char* HEAD = "compound";

bool readrecord(const std::string& text, CompoundRecord* r) {
    std::string head = std::string(HEAD) + " ";
    if (text.compare(0, head.size(), head) != 0)
        return false;
    // Parsed into a local copy, so a rejected text leaves *r untouched; keys that are absent keep
    // their defaults.
    CompoundRecord out;
    std::size_t at = head.size();
    while (at < text.size()) {
        std::size_t blank = text.find(' ', at);
        std::string field = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        // The first "=" splits the field, so "begin==" gives the letter "=". Two blanks in a row
        // make an empty field, which is rejected.
        std::size_t eq = field.find('=');
        if (eq == std::string::npos || eq + 1 >= field.size())
            return false;
        std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        if (key == "min") {
            // atoi gives 0 for text that is not a number, which the range check then rejects.
            int n = std::atoi(value.c_str());
            if (n < 1)
                return false;
            out.minpart = n;
            continue;
        }
        if (value.size() != 1)
            return false;
        unsigned char b = static_cast<unsigned char>(value[0]);
        if (key == "begin")
            out.begin = b;
        else if (key == "middle")
            out.middle = b;
        else if (key == "end")
            out.end = b;
        else if (key == "only")
            out.only = b;
        else if (key == "keep")
            out.keep = b;
        else
            return false;
    }
    *r = out;
    return true;
}

}  // namespace

std::string compoundrecordtext(const CompoundRecord& r) {
    std::string out = HEAD;
    auto letter = [&](const char* key, unsigned char b) {
        if (b != 0)
            out += std::string(" ") + key + "=" + static_cast<char>(b);
    };
    letter("begin", r.begin);
    letter("middle", r.middle);
    letter("end", r.end);
    letter("only", r.only);
    letter("keep", r.keep);
    // Written even when no letter is set, so the text has the blank after the head that readrecord
    // requires.
    out += " min=" + std::to_string(r.minpart);
    return out;
}

bool findcompoundrecord(const std::vector<StringType>& types, CompoundRecord* r) {
    if (types.empty())
        return false;
    for (const std::string& s : types[0].suffixes) {
        if (readrecord(s, r))
            return true;
    }
    return false;
}

bool compoundletter(const CompoundRecord& r, int flag) {
    for (unsigned char b : {r.begin, r.middle, r.end, r.only, r.keep}) {
        // Unset letters are 0, so without the first test a flag of 0 would match them.
        if (b != 0 && b == flag)
            return true;
    }
    return false;
}

}  // namespace tabulon
