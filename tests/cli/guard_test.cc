// What reaches tabulon-util's main when a command fails in a way it does not
// report itself, and the affix compiler running out of memory under the commands
// that compile an affix file (expand, munch, lint): a failure with its message,
// never an exception.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "base/diag.h"
#include "cli/command.h"
#include "cli/messages.h"
#include "fixture.h"
#include "lint/affixsource.h"
#include "lint/lintcompiler.h"
#include "run.h"

using namespace tabulon;

namespace {

TEST(RunGuarded, EveryExceptionEndsAsTrouble) {
    struct Row {
        const char* what;
        std::function<int()> run;
        int status;
        std::string err;
    } rows[] = {
        {"a status", [] { return EXIT_FINDINGS; }, EXIT_FINDINGS, ""},
        // A fatal end has printed its message already.
        {"a fatal end", []() -> int { throw FatalEnd{1}; }, EXIT_TROUBLE, ""},
        {"no memory", []() -> int { throw std::bad_alloc(); }, EXIT_TROUBLE, "tabulon-util: lint: out of memory\n"},
        {"an error", []() -> int { throw std::runtime_error("lost"); }, EXIT_TROUBLE, "tabulon-util: lint: lost\n"},
        {"anything", []() -> int { throw 7; }, EXIT_TROUBLE, "tabulon-util: lint: an unexpected failure\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runguarded("lint", r.run), r.status);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), r.err);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(runguarded("", []() -> int { throw std::bad_alloc(); }), EXIT_TROUBLE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tabulon-util: out of memory\n");
}

// Every allocation of the affix compiler in turn fails: each ends as a false with
// "out of memory" and the compiler's message, until the file needs no more.
TEST(CompileAffix, OutOfMemoryAtEveryRequestIsAFailure) {
    // What an action holds when its memory runs out is lost, as in a run.
    NoLeakCheck noleakcheck;
    TempDir dir;
    dir.write("lang.aff",
              "stringchar ch CH\nwordchars [a-z] [A-Z]\nprefixes\nflag U: > UN\n"
              "suffixes\nflag S:\n[^y] . > S\n> -Y,IES\n");
    const std::string path = dir.file("lang.aff");
    int failures = 0;
    bool compiled = false;
    for (int n = 1; n < 400 && !compiled; n++) {
        SCOPED_TRACE("request " + std::to_string(n));
        FaultKnob faults;
        faults.failafter(n);
        Language l;
        std::string err;
        testing::internal::CaptureStderr();
        compiled = compileaffix(path, &l, &err, nullptr, faults);
        std::string messages = testing::internal::GetCapturedStderr();
        if (compiled) {
            EXPECT_EQ(messages, "");
            EXPECT_EQ(l.suffixes.size(), 2u);
            break;
        }
        failures++;
        EXPECT_EQ(err, "out of memory");
        EXPECT_NE(messages.find(path + " line "), std::string::npos) << messages;
        EXPECT_NE(messages.find(": Out of memory\n"), std::string::npos) << messages;
    }
    EXPECT_TRUE(compiled);
    EXPECT_GT(failures, 5);
}

// lint's own reader of an affix file (its tokens, conditions and rule records)
// running out of memory at each of its requests in turn: tabulon-util ends with
// "out of memory", not silently.
TEST(AffixReader, OutOfMemoryAtEveryRequestEndsWithAMessage) {
    NoLeakCheck noleakcheck;
    const std::string text = "wordchars [a-z] [A-Z]\nsuffixes\nflag S:\n[^y] . > -Y,IES\n";
    CompiledAffix compiled = compilewithmessages("lang.aff", text);
    ASSERT_TRUE(compiled.accepted);
    const std::string strip = "y", add = "ies";
    struct Row {
        const char* step;
        std::function<void(AffixReader&)> run;
    } rows[] = {
        {"tokens", [&](AffixReader& r) { EXPECT_EQ(r.tokens("lang.aff", text).size(), 14u); }},
        {"string condition", [](AffixReader& r) { EXPECT_EQ(r.stringcondition("y").members.size(), NCODES); }},
        {"dot condition", [](AffixReader& r) { EXPECT_EQ(r.dotcondition().members.size(), NCODES); }},
        {"rule",
         [&](AffixReader& r) {
             StoredRule rule;
             EXPECT_TRUE(r.rule({r.dotcondition(), r.stringcondition("y")}, &strip, &add, 'S', false, &rule));
             EXPECT_EQ(rule.add.size(), 3u);
         }},
    };
    for (const Row& row : rows) {
        int failures = 0;
        bool done = false;
        for (int n = 1; n < 100 && !done; n++) {
            SCOPED_TRACE(std::string(row.step) + ", request " + std::to_string(n));
            FaultKnob faults;
            faults.failafter(n);
            testing::internal::CaptureStderr();
            int status = runguarded("lint", [&] {
                AffixReader reader(compiled.lang.lang, faults);
                row.run(reader);
                done = true;
                return EXIT_GOOD;
            });
            std::string err = testing::internal::GetCapturedStderr();
            if (done) {
                EXPECT_EQ(status, EXIT_GOOD);
                EXPECT_EQ(err, "");
                break;
            }
            failures++;
            EXPECT_EQ(status, EXIT_TROUBLE);
            EXPECT_EQ(err, "tabulon-util: lint: out of memory\n");
        }
        EXPECT_TRUE(done) << row.step;
        EXPECT_GT(failures, 0) << row.step;
    }
}

}  // namespace
