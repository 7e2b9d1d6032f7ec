/*
 * Walks the affix text line by line to the first one that starts with PAIRCOMMENT, then compares
 * the 16 bytes after it with the digest of the dictionary's contents.
 */
#include "lint/lintpair.h"

#include "base/digest.h"

namespace tabulon {

void lintpair(std::size_t afffile, const std::string& affix, const std::string& dictionary, LintLog* log) {
    long number = 1;
    for (std::size_t from = 0; from < affix.size(); number++) {
        std::size_t end = affix.find('\n', from);
        if (end == std::string::npos)
            end = affix.size();
        std::string_view line(affix.data() + from, end - from);
        from = end + 1;
        if (line.substr(0, PAIRCOMMENT.size()) != PAIRCOMMENT)
            continue;
        // A line that ends early yields a shorter name, which is compared as it stands.
        std::string_view named = line.substr(PAIRCOMMENT.size(), 16);
        std::string digest = digesttext(dictionary);
        if (named != digest) {
            log->warn(afffile, {number, static_cast<long>(PAIRCOMMENT.size()) + 1}, "import-pair",
                      "the affix file was imported with a dictionary of digest " + std::string(named) +
                          ", and this one's is " + digest + ": the dictionary is of another import, or changed since");
        }
        // The first such line decides, matching or not.
        return;
    }
}

}  // namespace tabulon
