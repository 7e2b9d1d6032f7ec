// hunspellwords AFF DIC < WORDS: prints for each line of standard input 1 when Hunspell's library
// accepts it as one word and 0 when not. Unlike `hunspell -l`, `-L` or `-w`, no text splitting
// comes first: "D'zzzz" is not judged by "D", nor "'tis" by "tis". The words must be in the
// dictionary's encoding. scripts/hunspell-compare.sh builds it against libhunspell-1.7.
#include <cstdio>
#include <iostream>
#include <string>

// The library's C interface (hunspell.h, which Debian ships only in libhunspell-dev).
extern "C" {
struct Hunhandle;
Hunhandle* Hunspell_create(const char* affpath, const char* dpath);
int Hunspell_spell(Hunhandle* handle, const char* word);
void Hunspell_destroy(Hunhandle* handle);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hunspellwords AFF DIC < WORDS\n");
    return 2;
  }
  Hunhandle* handle = Hunspell_create(argv[1], argv[2]);
  if (!handle) {
    std::fprintf(stderr, "hunspellwords: cannot load %s and %s\n", argv[1], argv[2]);
    return 2;
  }
  std::ios::sync_with_stdio(false);
  std::string word;
  while (std::getline(std::cin, word)) std::cout << (Hunspell_spell(handle, word.c_str()) ? "1\n" : "0\n");
  Hunspell_destroy(handle);
  return 0;
}
