// Lines and columns of the bytes of a text, both counted from 1, for messages
// that point into a file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tabulon {

struct TextPosition {
    long line;
    long column;  // in bytes
};

class LineMap {
public:
    explicit LineMap(const std::string& text);
    // The position of byte `offset` (the text's length: just past its end).
    TextPosition at(std::size_t offset) const;
    // The offset where line `line` starts (a line past the last: the text's end).
    std::size_t linestart(long line) const;

private:
    std::vector<std::size_t> starts_;
    std::size_t size_;
};

}  // namespace tabulon
