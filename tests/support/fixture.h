// Base for unit tests: every test starts from the program's start state, with the
// language table at its defaults, and a fatal end becomes a FatalExit exception.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "lang/ichar.h"
#include "run.h"
#include "tabulon.h"

struct FatalExit {
    int status;
};

class TabulonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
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
    // Makes the file `name` in the scratch directory the dictionary.
    void usedictionary(const std::string& name);
    // Writes `content` as the dictionary and loads it into a table of `size` slots.
    void load(const std::string& content, int32_t size);

    TempDir dir;
    std::string dictname;
};

// A test that reads affix files: each text is written as lang.aff in a scratch
// directory and opened as the lexer's input.
class AffixTest : public TabulonTest {
protected:
    // Writes `text` as the affix file and opens it; false when it cannot be opened.
    bool openaffix(const std::string& text);
    // Opens `text` and parses it, its messages captured in `messages`; the parser's
    // result, or -1 when the file cannot be opened.
    int parseaffix(const std::string& text, std::string* messages);

    TempDir affixdir;
    std::string path;  // the affix file's name, as the messages print it
};

// Runs `stage`; the status of the fatal end it came to, or -1 when it returned.
int fatalstatus(const std::function<void()>& stage);

// How a stage ended, and what it wrote to standard error on the way.
struct StageEnd {
    int status;       // as fatalstatus gives it
    std::string err;
};
StageEnd runcapturingstderr(const std::function<void()>& stage);

// Runs the whole program in this process on `args` (without the program's name);
// its exit status, or the status of its fatal end.
int runmain(std::vector<std::string> args);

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
void declarepairs(const std::string& lower, const std::string& upper);
// Registers a canonical string character directly in the language table, appended
// at the end of the table (the caller keeps the spellings in sorted order).
int appendstringchar(const std::string& spelling, int lowerflag, int upperflag);

std::vector<ichar> tovec(const ichar* s);
// `text` as codes (without the terminating 0) and codes as bytes, through the
// run's language table.
std::vector<ichar> icharsof(const std::string& text, int stringtype = CANONICAL);
std::string bytesof(const ichar* s, int stringtype = CANONICAL);
std::vector<ichar> codes(std::initializer_list<int> list);
