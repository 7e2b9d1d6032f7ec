// import-forms AFF DIC MODE: prints the words of an import as the import models them, one per
// line, in the output's encoding: MODE "tabulon" for what the imported lines derive, "hunspell"
// for what the original entries derive. For scripts/hunspell-compare.sh, until tabulon-util
// expand exists to give the real words.
#include <cstdio>
#include <string>

#include "importer.h"
#include "textfile.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: import-forms AFF DIC tabulon|hunspell\n");
    return 2;
  }
  std::string aff, dic;
  if (!tabulonimport::readwholefile(argv[1], aff) || !tabulonimport::readwholefile(argv[2], dic)) {
    std::perror("import-forms");
    return 2;
  }
  tabulonimport::ImportForms forms;
  auto r = tabulonimport::importhunspell(aff, dic, {argv[1], argv[2], "", ""}, &forms);
  if (!r.ok) {
    std::fprintf(stderr, "import-forms: %s\n", r.error.c_str());
    return 2;
  }
  const auto& words = std::string(argv[3]) == "hunspell" ? forms.hunspell : forms.tabulon;
  for (const std::string& w : words) {
    std::fwrite(w.data(), 1, w.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
