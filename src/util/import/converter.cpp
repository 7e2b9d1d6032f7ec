/*
 * Turns a dictionary entry into lines whose flags derive the entry's words. convert gets the full
 * word list from the model, proposes a line for the root and for affixed forms that need one, has
 * prune take off flags that derive too much, and adds the words still missing as bare lines. The
 * member buffers are refilled for each entry, and hforms_ must be sorted because contains searches
 * it by halves.
 */
#include "converter.h"

#include <algorithm>

namespace tabulonimport {

namespace {

bool has(const std::optional<Flag>& special, const std::vector<Flag>& flags) {
  return special && hasflag(flags, *special);
}

bool contains(const std::vector<ustring>& sorted, const ustring& w) {
  return std::binary_search(sorted.begin(), sorted.end(), w);
}

}  // namespace

// Runs before convert drops anything, so forbidden and compound-only entries are tallied too. An
// entry adds at most one to each of these counters, however many of its flags match.
void Converter::count(const DicEntry& e) {
  const SpecialFlags& sp = model_.affixes().special;
  stats_.keepcase += has(sp.keepcase, e.flags);
  stats_.nosuggest += has(sp.nosuggest, e.flags);
  stats_.substandard += has(sp.substandard, e.flags);
  stats_.warn += has(sp.warn, e.flags);
  stats_.forceucase += has(sp.forceucase, e.flags);
  bool compound = false, rule = false, unknown = false;
  for (Flag f : e.flags) {
    compound |= hasflag(sp.compound, f);
    rule |= hasflag(sp.compoundrule, f);
  }
  for (Flag f : e.flags) {
    if (model_.isaffix(f) || hasflag(sp.compound, f) || hasflag(sp.compoundrule, f)) continue;
    const std::optional<Flag>* roles[] = {&sp.needaffix, &sp.circumfix, &sp.forbidden, &sp.keepcase, &sp.onlyincompound,
                                           &sp.nosuggest, &sp.substandard, &sp.warn, &sp.forceucase, &sp.lemmapresent};
    bool known = false;
    for (auto* role : roles) known |= (*role && **role == f);
    if (!known) unknown = true;
  }
  stats_.compound += compound;
  stats_.compoundrule += rule;
  stats_.unknownflags += unknown;
}

void Converter::prune(OutLine& line, const std::vector<ustring>& words) {
  // Flags whose own forms are not all words of the entry come off.
  auto& flags = line.flags;
  // i moves on only when a flag stays, since erasing shifts the next flag into its place: with B
  // dropped from A B C at i = 1, C is tested at 1.
  for (size_t i = 0; i < flags.size();) {
    scratch_.clear();
    model_.tabulonflagforms(line.word, flags[i], scratch_);
    bool ok = std::all_of(scratch_.begin(), scratch_.end(), [&](const ustring& w) { return contains(words, w); });
    if (ok) {
      ++i;
    } else {
      ++stats_.flagsexpanded[flags[i]];
      flags.erase(flags.begin() + static_cast<long>(i));
    }
  }
  // Then cross products: take off combining prefixes, then combining suffixes, until the line
  // derives no word that the entry does not.
  for (;;) {
    // Flags that pass alone can still derive a wrong word together. Each round takes off one flag,
    // so the loop ends.
    model_.tabulonforms(line.word, flags, tforms_);
    bool ok = std::all_of(tforms_.begin(), tforms_.end(), [&](const ustring& w) { return contains(words, w); });
    if (ok) return;
    auto victim = std::find_if(flags.begin(), flags.end(), [&](Flag f) { return model_.prefix(f) && model_.cross(f); });
    if (victim == flags.end()) {
      victim = std::find_if(flags.begin(), flags.end(), [&](Flag f) { return model_.cross(f); });
    }
    if (victim == flags.end()) {
      // No combining flag is left to blame, so the line goes bare; these flags are not added to
      // flagsexpanded.
      flags.clear();
      return;
    }
    ++stats_.flagsexpanded[*victim];
    flags.erase(victim);
  }
}

void Converter::convert(const DicEntry& e, std::vector<OutLine>& out) {
  ++stats_.entries;
  count(e);
  const SpecialFlags& sp = model_.affixes().special;
  if (has(sp.forbidden, e.flags)) {
    ++stats_.forbidden;
    return;
  }
  if (has(sp.onlyincompound, e.flags)) {
    ++stats_.onlyincompound;
    return;
  }
  model_.hunspellforms(e, hforms_);
  if (hforms_.empty()) {
    ++stats_.nowords;
    return;
  }
  size_t first = out.size();
  // False when the root is not a word by itself; it then gets no line, and its affixed forms must
  // stand in for it.
  bool rootok = contains(hforms_, e.word);
  std::vector<Flag> carried;
  for (Flag f : e.flags) {
    if (model_.hascarried(f)) carried.push_back(f);
  }
  if (rootok) out.push_back({e.word, carried});
  // An affixed form that continues (or stands for a root that needs an affix) gets a line.
  for (Flag f : e.flags) {
    if (!model_.isaffix(f)) continue;
    bool pre = model_.prefix(f);
    model_.candidates(f, e.word, [&](size_t r) {
      const RuleInfo& ri = model_.info()[r];
      if (!ri.standalone || !model_.happlies(r, e.word)) return;
      // Without continuation flags, a form needs no line if the root's line can carry the flag.
      // Prefixed forms are skipped here in any case; the last step adds those still missing.
      if (ri.affixcont.empty() && (rootok || pre)) return;
      OutLine line{model_.happly(r, e.word), {}};
      for (Flag c : ri.affixcont) {
        if (model_.hascarried(c)) line.flags.push_back(c);
      }
      // A suffixed form takes over the entry's combining prefixes, so that words with both affixes
      // can come from its line.
      if (!pre && model_.cross(f)) {
        for (Flag p : e.flags) {
          if (model_.prefix(p) && model_.cross(p) && model_.hascarried(p)) line.flags.push_back(p);
        }
      }
      // A flag can come from both loops above, so the list is put in order only after them.
      normalizeflags(line.flags);
      if (contains(hforms_, line.word)) out.push_back(std::move(line));
    });
  }
  std::vector<ustring> derived;
  // Starts at first because out also holds the lines of earlier entries. Pruning comes before the
  // forms are taken, so derived lists only what the final flags give.
  for (size_t i = first; i < out.size(); ++i) {
    prune(out[i], hforms_);
    model_.tabulonforms(out[i].word, out[i].flags, tforms_);
    derived.insert(derived.end(), tforms_.begin(), tforms_.end());
    if (i == first && rootok) {
      ++stats_.rootlines;
    } else {
      ++stats_.derivedlines;
    }
  }
  std::sort(derived.begin(), derived.end());
  derived.erase(std::unique(derived.begin(), derived.end()), derived.end());
  long before = static_cast<long>(out.size());
  // With five words in hforms_ and three of them derived, two bare lines are added: expandedlines
  // grows by 2 and expandedentries by 1.
  for (const ustring& w : hforms_) {
    if (!contains(derived, w)) out.push_back({w, {}});
  }
  long added = static_cast<long>(out.size()) - before;
  stats_.expandedlines += added;
  stats_.expandedentries += added > 0;
}

}  // namespace tabulonimport
