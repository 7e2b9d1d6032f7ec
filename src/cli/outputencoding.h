// What expand and dump print, in the encoding --encoding names: the file's words
// converted from the encoding the file records, or taken to be in that one
// already when it records none (and then only checked).
#pragma once

#include <string>

#include "base/codepage.h"

namespace tabulon {

class OutputEncoding {
public:
    // `name` empty: bytes as they stand. False, with *err, when iconv knows no
    // conversion from `recorded` to `name`.
    bool open(const std::string& name, const std::string& recorded, std::string* err);
    // Converts `text`, whole lines of the file's; false, with *err, naming the
    // first line that is not valid in the file's encoding or has a character that
    // `name` cannot hold.
    bool convert(const std::string& text, std::string* out, std::string* err);

private:
    bool on_ = false;
    std::string name_, from_;
    Recoder recoder_;
};

}  // namespace tabulon
