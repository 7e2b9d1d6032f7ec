#include "import/dictwriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lang/capfold.h"

namespace tabulon::hunspell {

unsigned char chooseflagmarker(const std::vector<OutLine>& lines, const Alphabet& abc) {
    std::vector<bool> seen(256, false);
    for (const OutLine& line : lines) {
        for (char c : abc.spell(line.word))
            seen[static_cast<unsigned char>(c)] = true;
    }
    for (unsigned char b : std::string("/|+=_~^&%@!;")) {
        if (!seen[b])
            return b;
    }
    for (int b = 1; b < 32; ++b) {
        if (!seen[b] && b != '\n' && b != '\r' && b != '\t')
            return static_cast<unsigned char>(b);
    }
    return '/';
}

bool writable(const OutLine& line, const Alphabet& abc) {
    if (!std::all_of(line.word.begin(), line.word.end(), [&](char32_t c) { return abc.holds(c); }))
        return false;
    return abc.spell(line.word).size() <= maxwordbytes;
}

namespace {

// The rows of the dictionary, each as one byte string whose plain byte order is the order the
// lines are written in: its spelling in capitals, then as written, then its flag bytes with
// more first. Sorting 16-byte items that carry the first bytes, with one memcmp past them when
// those are alike, costs a fraction of sorting three strings a row.
class RowSort {
public:
    // Adds a row: key and text in output bytes, flags sorted without repeats (bytes 1 to 127).
    void add(std::string_view key, std::string_view text, std::string_view flags, CapClass cap) {
        size_t start = bytes_.size();
        escape(key);
        escape(text);
        for (char f : flags)
            bytes_.push_back(static_cast<char>(255 - static_cast<unsigned char>(f)));
        bytes_.push_back('\xFF');  // past every flag byte: a row whose flags continue comes first
        items_.push_back({head(start), start, bytes_.size() - start, cap});
    }
    // Sorts the rows.
    void sort() {
        std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            if (a.head != b.head)
                return a.head < b.head;
            size_t la = a.size > 8 ? a.size - 8 : 0, lb = b.size > 8 ? b.size - 8 : 0;
            int c = std::memcmp(bytes_.data() + a.start + 8, bytes_.data() + b.start + 8, std::min(la, lb));
            return c != 0 ? c < 0 : la < lb;
        });
    }
    // The number of rows.
    size_t size() const { return items_.size(); }
    // The text and the flag bytes of the row at position i of the order, the text unescaped
    // into text; key and same are the parts that stand for the key and the text, to compare
    // with another row's.
    void row(size_t i, std::string& text, std::string& flags, std::string_view& key, std::string_view& same) const {
        const char* p = bytes_.data() + items_[i].start;
        size_t k = 0;
        while (p[k] != '\0')
            k += p[k] == '\x01' ? 2 : 1;  // the key
        key = std::string_view(p, k);
        size_t t = ++k;
        text.clear();
        while (p[k] != '\0') {
            if (p[k] == '\x01') {
                text.push_back(static_cast<char>(p[k + 1] - 1));
                k += 2;
            } else {
                text.push_back(p[k++]);
            }
        }
        same = std::string_view(p + t, k - t);
        flags.clear();
        for (++k; static_cast<unsigned char>(p[k]) != 0xFF; ++k)
            flags.push_back(static_cast<char>(255 - static_cast<unsigned char>(p[k])));
    }
    // The capitalization class of the row at position i of the order.
    CapClass cap(size_t i) const { return items_[i].cap; }

private:
    struct Item {
        std::uint64_t head;  // the first 8 bytes, big-endian, zeros past the end
        size_t start, size;
        CapClass cap;
    };
    // Appends text with the bytes 0 and 1 written as 1 1 and 1 2, then a 0 that ends it: the
    // order of such texts is their bytes' order, a text before its longer continuations.
    void escape(std::string_view text) {
        for (char c : text) {
            if (c == '\0' || c == '\x01') {
                bytes_.push_back('\x01');
                bytes_.push_back(static_cast<char>(c + 1));
            } else {
                bytes_.push_back(c);
            }
        }
        bytes_.push_back('\0');
    }
    std::uint64_t head(size_t start) const {
        std::uint64_t h = 0;
        for (size_t k = 0; k < 8; ++k) {
            h <<= 8;
            if (start + k < bytes_.size())
                h |= static_cast<unsigned char>(bytes_[start + k]);
        }
        return h;
    }

    std::string bytes_;
    std::vector<Item> items_;
};

// One row of a word, waiting to be written.
struct WordRow {
    std::string text, flags;  // flags sorted without repeats
    CapClass cap;
};

// Writes the rows of one word but those whose leaving out changes nothing that the compiler
// makes of the word: lint notes each such line, and the hash file is the same without them.
void writeword(const std::vector<WordRow>& word, unsigned char marker, std::string& out, DictStats& stats) {
    std::vector<bool> idle;
    if (word.size() > 1) {
        std::vector<FoldLine> fold(word.size());
        for (size_t k = 0; k < word.size(); ++k) {
            fold[k].cap = word[k].cap;
            fold[k].text = word[k].text;
            for (char f : word[k].flags)
                fold[k].flags.set(static_cast<unsigned char>(f));
        }
        idle = idlelines(fold);
    }
    for (size_t k = 0; k < word.size(); ++k) {
        if (!idle.empty() && idle[k]) {
            ++stats.covered;
            continue;
        }
        out += word[k].text;
        if (!word[k].flags.empty()) {
            out.push_back(static_cast<char>(marker));
            out += word[k].flags;
        }
        out.push_back('\n');
        ++stats.lines;
    }
}

}  // namespace

std::string writedictionary(std::vector<OutLine>& lines, const Alphabet& abc,
                            const std::map<Flag, unsigned char>& flagbytes, unsigned char marker, DictStats& stats,
                            size_t unordered, const Progress& progress) {
    RowSort rows;
    std::string key, text, flags;
    ustring caps;
    // The unordered lines' examples wait to be taken in word order.
    std::vector<ustring> respelled, toolong;
    long respelledbefore = 0;
    // The count runs over the lines read, then as far again over the rows written.
    const size_t total = 2 * lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (progress && i % 4096 == 0)
            progress(i, total);
        const OutLine& line = lines[i];
        const bool inorder = i < unordered;
        if (!std::all_of(line.word.begin(), line.word.end(), [&](char32_t c) { return abc.holds(c); })) {
            ++stats.unspellable;
            continue;
        }
        caps.assign(line.word);
        for (char32_t& c : caps)
            c = abc.upper(c);
        key.clear();
        abc.spell(caps, key);
        text.clear();
        abc.spell(line.word, text);
        if (!spelledbyclass(line.word, abc)) {
            if (!inorder) {
                respelled.push_back(line.word);
            } else if (stats.respelled < 3) {
                stats.respelledexamples += (stats.respelledexamples.empty() ? "" : ", ") + text;
            }
            ++stats.respelled;
            respelledbefore += inorder;
        }
        if (text.size() > maxwordbytes) {
            ++stats.toolong;
            if (!inorder) {
                toolong.push_back(line.word);
            } else if (stats.toolongexamples.size() < 3) {
                stats.toolongexamples.push_back(text);
            }
            continue;
        }
        flags.clear();
        for (Flag f : line.flags) {
            auto it = flagbytes.find(f);
            if (it != flagbytes.end())
                flags.push_back(static_cast<char>(it->second));
        }
        std::sort(flags.begin(), flags.end());
        flags.erase(std::unique(flags.begin(), flags.end()), flags.end());
        rows.add(key, text, flags, capclassof(line.word, abc));
    }
    std::sort(respelled.begin(), respelled.end());
    for (size_t k = 0; k < respelled.size() && respelledbefore + static_cast<long>(k) < 3; ++k) {
        stats.respelledexamples += (stats.respelledexamples.empty() ? "" : ", ") + abc.spell(respelled[k]);
    }
    std::sort(toolong.begin(), toolong.end());
    for (size_t k = 0; k < toolong.size() && stats.toolongexamples.size() < 3; ++k)
        stats.toolongexamples.push_back(abc.spell(toolong[k]));
    rows.sort();
    std::string out;
    out.reserve(rows.size() * 12);
    // The rows of one word wait until the word's last, so that those another covers are left out.
    std::vector<WordRow> word;
    std::string_view rowkey, lastkey, same, lastsame;
    std::string lastflags;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (progress && i % 4096 == 0)
            progress(lines.size() + i * lines.size() / rows.size(), total);
        rows.row(i, text, flags, rowkey, same);
        if (i > 0 && rowkey != lastkey) {
            writeword(word, marker, out, stats);
            word.clear();
        }
        if (i > 0 && lastsame == same && (flags.empty() || lastflags == flags)) {
            // A repeat, or a bare word that the line before already gives.
            ++stats.duplicates;
        } else {
            word.push_back({text, flags, rows.cap(i)});
        }
        lastkey = rowkey;
        lastsame = same;
        lastflags = flags;
    }
    writeword(word, marker, out, stats);
    return out;
}

}  // namespace tabulon::hunspell
