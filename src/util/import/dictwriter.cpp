/*
 * Turns imported words and their flags into dictionary text, one word a line, with a marker byte
 * between the word and its flag bytes. Words that the alphabet cannot spell or that run too long
 * are dropped and counted. The rest are sorted, which puts repeats next to each other so that one
 * pass over neighbours can skip them.
 */
#include "dictwriter.h"

#include <algorithm>

namespace tabulonimport {

unsigned char chooseflagmarker(const std::vector<OutLine>& lines, const Alphabet& abc) {
  std::vector<bool> seen(256, false);
  for (const OutLine& line : lines) {
    for (char c : abc.spell(line.word)) seen[static_cast<unsigned char>(c)] = true;
  }
  // Printable candidates go first, in this order: if some word contains "/" but none "|", the
  // marker is "|".
  for (unsigned char b : std::string("/|+=_~^&%@!;")) {
    if (!seen[b]) return b;
  }
  for (int b = 1; b < 32; ++b) {
    if (!seen[b] && b != '\n' && b != '\r' && b != '\t') return static_cast<unsigned char>(b);
  }
  return '/';
}

bool writable(const OutLine& line, const Alphabet& abc) {
  if (!std::all_of(line.word.begin(), line.word.end(), [&](char32_t c) { return abc.holds(c); })) return false;
  return abc.spell(line.word).size() <= maxwordbytes;
}

std::string writedictionary(std::vector<OutLine>& lines, const Alphabet& abc, const std::map<Flag, unsigned char>& flagbytes,
                            unsigned char marker, DictStats& stats) {
  struct Row {
    std::string key;    // the spelling in capitals, in output bytes
    std::string text;   // the word as written
    std::string flags;  // the flag bytes, sorted
  };
  std::vector<Row> rows;
  rows.reserve(lines.size());
  for (const OutLine& line : lines) {
    if (!std::all_of(line.word.begin(), line.word.end(), [&](char32_t c) { return abc.holds(c); })) {
      ++stats.unspellable;
      continue;
    }
    Row row{abc.spell(abc.upper(line.word)), abc.spell(line.word), {}};
    if (abc.spellingof(abc.classof(line.word), abc.upper(line.word), line.word) != line.word) {
      if (stats.respelled++ < 3) stats.respelledexamples += (stats.respelledexamples.empty() ? "" : ", ") + row.text;
    }
    if (row.text.size() > maxwordbytes) {
      ++stats.toolong;
      if (stats.toolongexamples.size() < 3) stats.toolongexamples.push_back(row.text);
      continue;
    }
    for (Flag f : line.flags) {
      auto it = flagbytes.find(f);
      // A flag without a byte is left out, so a line can end up bare.
      if (it != flagbytes.end()) row.flags.push_back(static_cast<char>(it->second));
    }
    // Sorted and without repeats, equal flag sets become equal strings, which the duplicate test
    // below compares.
    std::sort(row.flags.begin(), row.flags.end());
    row.flags.erase(std::unique(row.flags.begin(), row.flags.end()), row.flags.end());
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.text != b.text) return a.text < b.text;
    return a.flags > b.flags;  // lines with flags before the bare line of the same word
  });
  std::string out;
  out.reserve(rows.size() * 12);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // Rows "walk" with S, with DS and bare sort in that order: the first two are both written, as
    // their flags differ, and the bare one is skipped.
    if (i > 0 && rows[i - 1].text == row.text && (row.flags.empty() || rows[i - 1].flags == row.flags)) {
      // A repeat, or a bare word that the line before already gives.
      ++stats.duplicates;
      continue;
    }
    out += row.text;
    if (!row.flags.empty()) {
      out.push_back(static_cast<char>(marker));
      out += row.flags;
    }
    out.push_back('\n');
    ++stats.lines;
  }
  return out;
}

}  // namespace tabulonimport
