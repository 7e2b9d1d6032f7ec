// The pieces of tabulon's affix file compiler and dictionary entries that lint
// drives: the whole compile with the messages it gives, the tokens its lexer
// reads, the record its actions build for one rule line, and whether merging
// folds one entry into another. Lint re-codes none of them; this file is where
// it reaches them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "dict/wordentry.h"
#include "spell/language.h"

namespace tabulon {

// A message of the compiler about the affix file, at the line it names.
struct CompilerMessage {
    int line;
    std::string text;
};

struct CompiledAffix {
    bool accepted = false;     // false: the compiler gave up, and tabulon exits 1
    Language lang;             // what it compiled, when accepted
    int totalaffixlength = 0;  // when accepted: what the hash file writer warns about above MAXAFFIXLEN
    std::vector<CompilerMessage> messages;
};

// Compiles the affix file `name`, read into `text`, keeping the compiler's
// messages instead of printing them.
CompiledAffix compilewithmessages(const std::string& name, const std::string& text);

// One token as the compiler's lexer reads it, and where it stands in the file.
struct AffixToken {
    int kind;                      // the lexer's token number (STRING, RANGE, ':', ...)
    std::string text;              // STRING: its text
    std::vector<uint8_t> members;  // RANGE: NCODES bytes, 1 = member
    bool complement = false;       // RANGE: written as [^...]
    std::size_t start = 0;         // offset of its first byte
    std::size_t end = 0;           // offset after its last byte (a word's ending blank included)
};

// A condition of a rule line: a character set as the grammar passes it on.
struct ConditionSet {
    std::vector<uint8_t> members;
    bool complement = false;
};

struct AffixParser;

// The compiler's lexer and actions over an affix file whose header the compiler
// has already read into `lang` (ranges and strings then recognize its string
// characters). Their messages, which the whole compile gave already, are dropped.
// Running out of memory throws std::bad_alloc, as any other allocation of lint
// does. `faults` is the allocator's fault knob, for tests.
class AffixReader {
public:
    explicit AffixReader(const LangTable& lang, FaultKnob faults = {});
    ~AffixReader();
    AffixReader(const AffixReader&) = delete;
    AffixReader& operator=(const AffixReader&) = delete;

    // Every token of the file `name`, read into `text` (which outlives the reader).
    std::vector<AffixToken> tokens(const std::string& name, const std::string& text);
    // A condition written as a string (its one character) or as ".".
    ConditionSet stringcondition(const std::string& text);
    ConditionSet dotcondition();
    // The record of a rule line with these conditions, strip string and add
    // string (null: the line has none), flag and "*" mark; false when the
    // compiler leaves the line out.
    bool rule(const std::vector<ConditionSet>& conditions, const std::string* strip, const std::string* add, int flag,
              bool cross, StoredRule* out);

private:
    struct state;
    std::unique_ptr<state> state_;
};

// Whether merging folds entry `b` into entry `a` with nothing of b's added: a
// covers b, and b's flags are all a's (spellings are those of `store`).
bool coversentirely(const EntryStore& store, const WordEntry& a, const WordEntry& b);

}  // namespace tabulon
