/*
 * Converts the entries in order into one shared list of lines. The lines of entry i run from
 * starts[i] up to, not including, starts[i + 1].
 */
#include "conversion.h"

namespace tabulonimport {

bool convertall(const AffixModel& model, const std::vector<DicEntry>& entries, size_t maxlines, Conversion& out,
                ConversionFault& fault) {
  Converter converter(model);
  out.lines.clear();
  out.lines.reserve(entries.size() + entries.size() / 4);
  out.starts.assign(1, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    converter.convert(entries[i], out.lines);
    out.starts.push_back(out.lines.size());
    if (converter.stats().toomanyforms) {
      fault = {"an entry derives more than " + std::to_string(maxforms) + " words (" + encodeutf8(entries[i].word) + ")", true, i};
      return false;
    }
    // Tested after the entry's lines are in, so a failed run leaves out partly filled and past the
    // limit, without its stats.
    if (out.lines.size() > maxlines) {
      fault = {"the forms that need lines of their own (continuation classes, rules tabulon cannot hold) pass " +
                   std::to_string(maxlines) + " lines",
               false, i};
      return false;
    }
  }
  out.stats = converter.stats();
  return true;
}

}  // namespace tabulonimport
