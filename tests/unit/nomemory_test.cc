// Loading when the table's store runs dry at one chosen request: which failures skip
// a line, which end the run, and which leave merging to go on without a head.
#include <string>
#include <vector>

#include "base/file.h"
#include "compile/loader.h"
#include "fixture.h"
#include "run.h"
#include "tablebuilder.h"

using namespace tabulon;

namespace {

class NoMemoryTest : public DictionaryTest {
protected:
    void SetUp() override {
        DictionaryTest::SetUp();
        usedictionary("words");
        settings.silent = true;
    }

    // Loads `content` into a table of one slot, so every entry lands in one chain,
    // with the `failing`-th request to its store failing (0: none). Returns the
    // status of a fatal end, or -1.
    int load(const std::string& content, int failing = 0) {
        writefile(dictname, content);
        FilePtr dict = opendictionary(dictname);
        table = maketable(1);
        table->faults.failafter(failing);
        return fatalstatus([&] { readdict(dict.get(), lang, table.get(), settings); });
    }

    std::vector<std::string> chain() const {
        if (!(table->slots()[0].entryflags & EF_USED))
            return {};
        return describechain(*table, 0);
    }
};

using Chain = std::vector<std::string>;

std::string noword(const std::string& word) {
    return "\r\ncouldn't allocate space for word '" + word + "'\r\n";
}

}  // namespace

TEST_F(NoMemoryTest, FailureAtEachRequest) {
    // `failing` counts store requests from the start of loading: every line takes one
    // for its spelling, then one per overflow entry, variant record or spelling copy.
    struct Row {
        const char* dict;
        int failing;
        int status;  // -1: the run goes on
        std::string err;
        Chain chain;  // what loading left (checked only when the run goes on)
    } rows[] = {
        // A spelling: the line is skipped, the next one loads.
        {"cat/S\ndog\n", 1, -1, noword("cat"), {"DOG ANY /"}},
        {"cat\ndog\n", 2, -1, noword("dog"), {"CAT ANY /"}},
        {"cat\ndog\n", 3, 1, "\ncouldn't allocate space for collision\n", {}},
        // The record of a new variant (neither entry covers the other).
        {"NASA/A\nnasa/B\n", 3, 1, noword("NASA"), {}},
        // The head the loader makes for a mixed-case word: its record, then its spelling.
        {"McDonald\n", 2, 1, noword("McDonald"), {}},
        {"McDonald\n", 3, 1, noword("McDonald"), {}},
        {"cat\nMcDonald\n", 4, 1, noword("McDonald"), {}},  // for an overflow entry too
        // A fresh head before a new variant: the variant is added to the lone entry.
        {"Hello/A\nhello/B\nemu\n", 3, -1, noword("HELLO"), {"HELLO INITIAL /AB +", "- ANY /B", "EMU ANY /"}},
        // A mixed-case word that took the place of a lone entry stays without a head.
        {"MCDONALD/A\nMcDonald/A\nemu\n", 3, -1, noword("McDonald"), {"McDonald MIXED /A", "EMU ANY /"}},
        {"MCDONALD/A\nMcDonald/A\nemu\n", 4, -1, noword("McDonald"), {"McDonald MIXED /A", "EMU ANY /"}},
    };
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        int status = load(r.dict, r.failing);
        SCOPED_TRACE(std::string(r.dict) + " failing " + std::to_string(r.failing));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.err);
        EXPECT_EQ(status, r.status);
        if (r.status < 0) {
            EXPECT_EQ(chain(), r.chain);
        }
    }
}

TEST_F(NoMemoryTest, WithoutFailureTheSameLinesLoadWhole) {
    // The rows above fail one request; here none fails, so each failure shown there
    // really cost the entry it names.
    struct Row {
        const char* dict;
        Chain chain;
    } rows[] = {
        {"cat/S\ndog\n", {"CAT ANY /S", "DOG ANY /"}},
        {"NASA/A\nnasa/B\n", {"NASA ALL /AB +", "- ANY /B"}},
        {"Hello/A\nhello/B\nemu\n", {"HELLO ALL /AB +", "- ANY /B +", "- INITIAL /A", "EMU ANY /"}},
        {"MCDONALD/A\nMcDonald/A\nemu\n", {"MCDONALD ALL /A +", "McDonald MIXED /A", "EMU ANY /"}},
    };
    for (const Row& r : rows) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(load(r.dict), -1) << r.dict;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(chain(), r.chain) << r.dict;
    }
}
