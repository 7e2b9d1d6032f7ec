/*
 * Gives at most two warnings a file: one for a byte order mark, then one at the first carriage
 * return, with the number of lines that hold any.
 */
#include "lint/lintbytes.h"

namespace tabulon {

void lintbytes(std::size_t file, const std::string& bytes, const LineMap& lines, const std::string& effect,
               LintLog* log) {
    if (startswithbom(bytes))
        log->warn(file, {1, 1}, "byte-order-mark",
                  "the file starts with a byte order mark, which tabulon skips but other tools may take as part of the "
                  "first word");
    std::size_t first = bytes.find('\r');
    if (first == std::string::npos)
        return;
    // One warning for the file: DOS line ends put one on every line.
    long count = 0;
    // No line has number 0, so the first carriage return is counted.
    long last = 0;
    for (std::size_t i = first; i < bytes.size(); i++) {
        long line = bytes[i] == '\r' ? lines.at(i).line : last;
        if (line != last)
            count++;
        last = line;
    }
    std::string where = count == 1 ? "on this line" : "on " + std::to_string(count) + " lines, the first here";
    log->warn(file, lines.at(first), "carriage-return", "carriage return " + where + " (DOS line ends?): " + effect);
}

}  // namespace tabulon
