/*
 * Gives tests their ground to work on: language tables filled by hand, dictionary and affix files
 * written to scratch directories, and whole runs of the program inside the test process. A stage
 * that ends fatally throws FatalEnd, which fatalstatus turns into a plain status, so the test goes
 * on and can check it. The run helpers with limits take the program's own path, scanargs and then
 * runstages, with the limits set in between. The conversions between text and codes let tests
 * compare words as vectors or strings.
 */
#include "fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/file.h"
#include "compile/driver.h"

namespace tabulon {

void LettersTest::SetUp() {
    declarepairs(&lang, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

void DictionaryTest::usedictionary(const std::string& name) {
    dictname = dir.file(name);
    opts.dictionary = dictname;
    // Needs opts.dictionary already set, as the other names are derived from it.
    derivenames(&opts);
}

// Call usedictionary first, since dictname names the file written here. A failed ASSERT_NE returns
// from this function only, so the calling test goes on.
void DictionaryTest::load(const std::string& content, int32_t size) {
    writefile(dictname, content);
    FilePtr dict(std::fopen(dictname.c_str(), "r"));
    ASSERT_NE(dict, nullptr);
    // Freed before maketable runs; the assignment alone would keep the old table alive until the
    // new one is built.
    table.reset();
    table = maketable(size);
    readdict(dict.get(), lang, table.get(), settings);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature; the other branch serves compilers that define
// __SANITIZE_ADDRESS__ instead.
#define TABULON_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TABULON_LSAN 1
#endif
#ifdef TABULON_LSAN
#include <sanitizer/lsan_interface.h>
// What is allocated from here until the matching enable in the destructor is not reported as
// leaked.
NoLeakCheck::NoLeakCheck() {
    __lsan_disable();
}
NoLeakCheck::~NoLeakCheck() {
    __lsan_enable();
}
#else
NoLeakCheck::NoLeakCheck() = default;
NoLeakCheck::~NoLeakCheck() = default;
#endif

// Catches FatalEnd alone; another exception passes through to the test. Callers tell the two ends
// apart by sign, so -1 must stay outside the fatal statuses.
int fatalstatus(const std::function<void()>& stage) {
    try {
        stage();
    } catch (const FatalEnd& e) {
        return e.status;
    }
    return -1;
}

StageEnd runcapturingstderr(const std::function<void()>& stage) {
    testing::internal::CaptureStderr();
    int status = fatalstatus(stage);
    return {status, testing::internal::GetCapturedStderr()};
}

namespace {
// The pointers lead into the strings of `args`, which must outlive the result and stay unchanged.
// The program name goes in first because inserting it later could move the strings.
std::vector<char*> argvof(std::vector<std::string>* args) {
    args->insert(args->begin(), "tabulon");
    std::vector<char*> argv;
    for (auto& a : *args)
        argv.push_back(a.data());
    return argv;
}
}  // namespace

int runmain(std::vector<std::string> args) {
    std::vector<char*> argv = argvof(&args);
    return tabulonmain(static_cast<int>(argv.size()), argv.data());
}

int runwithlimit(std::vector<std::string> args, int chainindexlimit, LoadStats* stats) {
    std::vector<char*> argv = argvof(&args);
    Options opts;
    int status = scanargs(static_cast<int>(argv.size()), argv.data(), &opts);
    // A status of 0 or more means the arguments already settled the run; a negative one means go
    // on to the stages.
    if (status >= 0)
        return status;
    RunLimits limits;
    limits.chainindexlimit = chainindexlimit;
    // When runstages throws, `status` still holds the negative value from scanargs, so the fatal
    // status is returned instead.
    int fatal = fatalstatus([&] { status = runstages(opts, limits, stats); });
    return fatal >= 0 ? fatal : status;
}

int runwithstorelimits(std::vector<std::string> args, const StoreLimits& limits) {
    std::vector<char*> argv = argvof(&args);
    Options opts;
    int status = scanargs(static_cast<int>(argv.size()), argv.data(), &opts);
    if (status >= 0)
        return status;
    RunLimits run;
    run.store = limits;
    int fatal = fatalstatus([&] { status = runstages(opts, run); });
    return fatal >= 0 ? fatal : status;
}

// The duplicate keeps the former standard input open while descriptor 0 reads the file, so that
// the destructor can put it back.
StdinFrom::StdinFrom(const std::string& path) : saved_(dup(0)) {
    int fd = open(path.c_str(), O_RDONLY);
    dup2(fd, 0);
    close(fd);
    // An end of file met earlier would otherwise stay set on stdin and stop reads from the new
    // file.
    clearerr(stdin);
}

StdinFrom::~StdinFrom() {
    dup2(saved_, 0);
    close(saved_);
    clearerr(stdin);
}

void declarepairs(LangTable* lang, const std::string& lower, const std::string& upper) {
    for (std::size_t i = 0; i < lower.size() && i < upper.size(); i++) {
        // Through unsigned char, as a byte above 0x7f could give a negative index where char is
        // signed.
        unsigned char l = static_cast<unsigned char>(lower[i]);
        unsigned char u = static_cast<unsigned char>(upper[i]);
        lang->wordchars[l] = lang->wordchars[u] = 1;
        lang->lowerflags[l] = 1;
        lang->upperflags[u] = 1;
        lang->uppermap[l] = u;
        lang->lowermap[u] = l;
    }
}

// The new character gets the code SET_SIZE + k and is entered as its own canonical form, with
// duplicate number 0. The spelling must not be empty, as its first byte is marked in strcharstart.
// The case maps are not touched; the caller can set them with the returned code.
int appendstringchar(LangTable* lang, const std::string& spelling, int lowerflag, int upperflag) {
    int k = lang->nstringchars++;
    std::memset(lang->strchartext[k], 0, sizeof lang->strchartext[k]);
    std::memcpy(lang->strchartext[k], spelling.data(), spelling.size());
    int c = SET_SIZE + k;
    lang->wordchars[c] = 1;
    lang->lowerflags[c] = static_cast<uint8_t>(lowerflag);
    lang->upperflags[c] = static_cast<uint8_t>(upperflag);
    lang->strchardup[k] = static_cast<int8_t>(k);
    lang->strchardupno[k] = 0;
    lang->strcharstart[static_cast<unsigned char>(spelling[0])] = 1;
    return c;
}

std::vector<ichar> tovec(const ichar* s) {
    std::vector<ichar> v;
    while (*s != 0)
        v.push_back(*s++);
    return v;
}

std::vector<ichar> codes(std::initializer_list<int> list) {
    std::vector<ichar> v;
    for (int c : list)
        v.push_back(static_cast<ichar>(c));
    return v;
}

std::vector<ichar> icharsof(const LangTable& lang, const std::string& text, int stringtype) {
    std::vector<ichar> v;
    strtoichar(lang, &v, text.c_str(), stringtype);
    // Drops the terminating 0 that strtoichar leaves at the end.
    v.pop_back();
    return v;
}

std::string bytesof(const LangTable& lang, const ichar* s, int stringtype) {
    std::string out;
    ichartostr(lang, &out, s, stringtype);
    return out;
}

bool AffixTest::openaffix(const std::string& text) {
    path = affixdir.file("lang.aff");
    affixdir.write("lang.aff", text);
    return parser->lexer.yyopen(path);
}

int AffixTest::parseaffix(const std::string& text, std::string* messages) {
    if (!openaffix(text))
        return -1;
    // Capturing starts after the file is open, so `messages` holds what parsing wrote.
    testing::internal::CaptureStderr();
    int result = yyparse(parser.get());
    *messages = testing::internal::GetCapturedStderr();
    return result;
}

// The parser goes before the data it points to is reset. AffixData is assigned in place, so the
// fixture's `lang` reference stays valid.
void AffixTest::freshparser() {
    parser.reset();
    affix = AffixData{};
    freshlexer();
}

void AffixTest::freshlexer() {
    parser = std::make_unique<AffixParser>(&affix, &diag);
    // The assignment above destroyed the former parser, so `p` must be taken anew.
    p = parser.get();
}

}  // namespace tabulon
