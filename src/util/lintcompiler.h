// The pieces of tabulon's affix file compiler and dictionary entries that lint
// drives: the whole compile with the messages it prints, the tokens its lexer
// reads, the record its actions build for one rule line, and the entry it makes
// of one dictionary line. Lint re-codes none of them; this file is the one place
// that reaches them through the compiler's interface of global tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "language.h"
#include "wordentry.h"

// A message of the compiler about the affix file, at the line it names.
struct compilermessage {
    int line;
    std::string text;
};

struct compiledaffix {
    bool accepted = false;  // false: the compiler gave up, and tabulon exits 1
    language lang;          // what it compiled, when accepted
    std::vector<compilermessage> messages;
};

// Compiles the readable affix file at `path`, keeping the compiler's messages
// instead of printing them, and the warning its writer gives for affixes too
// long for the checker's buffers.
compiledaffix compilewithmessages(const std::string& path);

// The total affix length the writer warns about: the largest difference between
// add and strip lengths of a suffix rule, plus that of a prefix rule, plus 1.
int totalaffixlength(const language& l);

// One token as the compiler's lexer reads it, and where it stands in the file.
struct affixtoken {
    int kind;                       // the lexer's token number (STRING, RANGE, ':', ...)
    std::string text;               // STRING: its text
    std::vector<uint8_t> members;   // RANGE: NCODES bytes, 1 = member
    bool complement = false;        // RANGE: written as [^...]
    std::size_t start = 0;          // offset of its first byte
    std::size_t end = 0;            // offset after its last byte (a word's ending blank included)
};

// A condition of a rule line: a character set as the grammar passes it on.
struct conditionset {
    std::vector<uint8_t> members;
    bool complement = false;
};

// Reads the compiler's lexer and actions over an affix file whose header the
// compiler has already read into `lang` (ranges and strings then recognize its
// string characters). The compiler's messages, which the whole compile has
// given already, are dropped while it lives.
class affixreader {
public:
    explicit affixreader(const LangTable& lang);
    ~affixreader();
    affixreader(const affixreader&) = delete;
    affixreader& operator=(const affixreader&) = delete;

    // Every token of the file at `path`, whose contents are `bytes`.
    std::vector<affixtoken> tokens(const std::string& path, const std::string& bytes);
    // A condition written as a string (its one character) or as ".".
    conditionset stringcondition(const std::string& text);
    conditionset dotcondition();
    // The record of a rule line with these conditions, strip string and add
    // string (null: the line has none), flag and "*" mark; false when the
    // compiler leaves the line out.
    bool rule(const std::vector<conditionset>& conditions, const std::string* strip, const std::string* add,
              int flag, bool cross, storedrule* out);

private:
    struct quiet;
    std::unique_ptr<quiet> quiet_;
};

// Dictionary lines made into the compiler's entries, to ask its merging whether
// one line stands for all another does.
class entrymaker {
public:
    explicit entrymaker(const LangTable& lang);
    ~entrymaker();
    entrymaker(const entrymaker&) = delete;
    entrymaker& operator=(const entrymaker&) = delete;

    // The entry of `line` (no line end); false when the compiler refuses it.
    bool make(const std::string& line, wordentry* out);
};

// Whether merging folds entry `b` into entry `a` with nothing of b's added: a
// covers b, and b's flags are all a's.
bool coversentirely(const wordentry& a, const wordentry& b);
