// Base for unit tests: every test gets fresh objects: a language table at its start
// values, no string types and no rules. A fatal end arrives as a FatalEnd.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "affix/affixfile.h"
#include "affix/affixparser.h"
#include "base/diag.h"
#include "compile/loader.h"
#include "compile/options.h"
#include "dict/wordentry.h"
#include "lang/ichar.h"
#include "lang/langtable.h"
#include "run.h"

namespace tabulon {

class TabulonTest : public ::testing::Test {
protected:
    AffixData affix;
    LangTable& lang = affix.lang;
};

// A test with the letters a to z and A to Z declared as case pairs and word
// characters.
class LettersTest : public TabulonTest {
protected:
    void SetUp() override;
};

// A test on a dictionary file in a scratch directory.
class DictionaryTest : public LettersTest {
protected:
    // Makes the file `name` in the scratch directory the dictionary of `opts`,
    // with its side file names.
    void usedictionary(const std::string& name);
    // Writes `content` as the dictionary and loads it into a fresh table of `size`
    // slots, with `settings`.
    void load(const std::string& content, int32_t size);

    TempDir dir;
    std::string dictname;
    Options opts;
    LoadSettings settings;
    std::unique_ptr<EntryStore> table;
};

// A test of the affix file compiler: `p` is the context the grammar's actions run
// in, filling `affix`. Before an affix file is opened its messages name "(stdin)"
// and line 1; openaffix writes a text as lang.aff in a scratch directory and opens it.
class AffixTest : public TabulonTest {
protected:
    // Writes `text` as the affix file and opens it; false when it cannot be opened.
    bool openaffix(const std::string& text);
    // Opens `text` and parses it, its messages captured in `messages`; the parser's
    // result, or -1 when the file cannot be opened.
    int parseaffix(const std::string& text, std::string* messages);
    // Starts over with a fresh language and parser, as for another affix file.
    void freshparser();
    // A fresh parser and lexer on the language as it stands.
    void freshlexer();

    Diagnostics diag;
    std::unique_ptr<AffixParser> parser = std::make_unique<AffixParser>(&affix, &diag);
    AffixParser* p = parser.get();
    TempDir affixdir;
    std::string path;  // the affix file's name, as the messages print it
};

// What an action already holds is lost when memory runs out inside it, as it is in
// the run itself; a test of those ends switches the leak check off while it lives.
class NoLeakCheck {
public:
    NoLeakCheck();
    ~NoLeakCheck();
    NoLeakCheck(const NoLeakCheck&) = delete;
    NoLeakCheck& operator=(const NoLeakCheck&) = delete;
};

// Runs `stage`; the status of the fatal end it came to, or -1 when it returned.
int fatalstatus(const std::function<void()>& stage);

// How a stage ended, and what it wrote to standard error on the way.
struct StageEnd {
    int status;  // as fatalstatus gives it
    std::string err;
};
StageEnd runcapturingstderr(const std::function<void()>& stage);

// Runs the whole program in this process on `args` (without the program's name);
// its exit status.
int runmain(std::vector<std::string> args);
// The same with the chain index limit of loading set (negative: the plain walk
// only); `stats` receives what loading counted.
int runwithlimit(std::vector<std::string> args, int chainindexlimit, LoadStats* stats = nullptr);
// The same with the limits of the table's store lowered.
int runwithstorelimits(std::vector<std::string> args, const StoreLimits& limits);

// Standard input read from a file for as long as the object lives.
class StdinFrom {
public:
    explicit StdinFrom(const std::string& path);
    ~StdinFrom();
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

private:
    int saved_;
};

// Declares the letters of `lower` and `upper` (same length) as case pairs and word
// characters, the way a two-set wordchars statement would, without the parser.
void declarepairs(LangTable* lang, const std::string& lower, const std::string& upper);
// Registers a canonical string character directly in the language table, appended
// at the end of the table (the caller keeps the spellings in sorted order).
int appendstringchar(LangTable* lang, const std::string& spelling, int lowerflag, int upperflag);

std::vector<ichar> tovec(const ichar* s);
std::vector<ichar> codes(std::initializer_list<int> list);
// `text` as codes (without the terminating 0), and codes as bytes.
std::vector<ichar> icharsof(const LangTable& lang, const std::string& text, int stringtype = CANONICAL);
std::string bytesof(const LangTable& lang, const ichar* s, int stringtype = CANONICAL);

}  // namespace tabulon
