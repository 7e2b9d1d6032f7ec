/*
 * Loads a file's raw bytes into the caller's string, then cuts text into lines and a line into
 * fields. The cutters copy no characters: their views point into the text passed in, which must
 * outlive them unchanged.
 */
#include "import/textfile.h"

#include <cerrno>
#include <cstdio>

#include "base/byteorder.h"

namespace tabulon::hunspell {

bool readwholefile(const std::string& path, std::string& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool ok = !std::ferror(f);
    // fclose may overwrite errno, so the read's error is saved first; EIO stands in when that is
    // 0, because a false return promises a set errno.
    int saved = errno;
    std::fclose(f);
    if (!ok)
        errno = saved ? saved : EIO;
    return ok;
}

std::vector<std::string_view> splitlines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (startswithbom(text))
        text.remove_prefix(BYTEORDERMARK.size());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A line feed at the very end starts no further line: "a\n\nb\n" gives "a", "" and "b".
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::vector<std::string_view> splitfields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == line.size())
            break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        fields.push_back(line.substr(i, j - i));
        i = j;
    }
    return fields;
}

}  // namespace tabulon::hunspell
