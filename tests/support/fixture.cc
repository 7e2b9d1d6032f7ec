#include "fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "lang/langtable.h"
#include "parse.h"
#include "tabulon.h"

namespace {
[[noreturn]] void throwfatal(int status) {
    throw FatalExit{status};
}
}  // namespace

void TabulonTest::SetUp() {
    resetstate();
    setfatalhook(throwfatal);
}

void TabulonTest::TearDown() {
    setfatalhook(nullptr);
    resetstate();
}

void LettersTest::SetUp() {
    TabulonTest::SetUp();
    declarepairs("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

void DictionaryTest::usedictionary(const std::string& name) {
    dictname = dir.file(name);
    Dfile = dictname.c_str();
}

void DictionaryTest::load(const std::string& content, int32_t size) {
    writefile(dictname, content);
    hashsize = size;
    readdict(0);
}

int fatalstatus(const std::function<void()>& stage) {
    try {
        stage();
    } catch (const FatalExit& e) {
        return e.status;
    }
    return -1;
}

StageEnd runcapturingstderr(const std::function<void()>& stage) {
    testing::internal::CaptureStderr();
    int status = fatalstatus(stage);
    return {status, testing::internal::GetCapturedStderr()};
}

int runmain(std::vector<std::string> args) {
    args.insert(args.begin(), "tabulon");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    int status = -1;
    int fatal = fatalstatus([&] { status = tabulonmain(static_cast<int>(argv.size()), argv.data()); });
    return fatal >= 0 ? fatal : status;
}

StdinFrom::StdinFrom(const std::string& path) : saved_(dup(0)) {
    int fd = open(path.c_str(), O_RDONLY);
    dup2(fd, 0);
    close(fd);
    clearerr(stdin);
}

StdinFrom::~StdinFrom() {
    dup2(saved_, 0);
    close(saved_);
    clearerr(stdin);
}

void declarepairs(const std::string& lower, const std::string& upper) {
    for (std::size_t i = 0; i < lower.size() && i < upper.size(); i++) {
        unsigned char l = static_cast<unsigned char>(lower[i]);
        unsigned char u = static_cast<unsigned char>(upper[i]);
        hashheader.wordchars[l] = hashheader.wordchars[u] = 1;
        hashheader.lowerflags[l] = 1;
        hashheader.upperflags[u] = 1;
        hashheader.uppermap[l] = u;
        hashheader.lowermap[u] = l;
    }
}

int appendstringchar(const std::string& spelling, int lowerflag, int upperflag) {
    int k = hashheader.nstringchars++;
    std::memset(hashheader.strchartext[k], 0, sizeof hashheader.strchartext[k]);
    std::memcpy(hashheader.strchartext[k], spelling.data(), spelling.size());
    int c = SET_SIZE + k;
    hashheader.wordchars[c] = 1;
    hashheader.lowerflags[c] = static_cast<uint8_t>(lowerflag);
    hashheader.upperflags[c] = static_cast<uint8_t>(upperflag);
    hashheader.strchardup[k] = static_cast<int8_t>(k);
    hashheader.strchardupno[k] = 0;
    hashheader.strcharstart[static_cast<unsigned char>(spelling[0])] = 1;
    return c;
}

std::vector<ichar> tovec(const ichar* s) {
    std::vector<ichar> v;
    while (*s != 0)
        v.push_back(*s++);
    return v;
}

std::vector<ichar> icharsof(const std::string& text, int stringtype) {
    std::vector<ichar> v;
    strtoichar(hashheader, &v, text.c_str(), stringtype);
    v.pop_back();
    return v;
}

std::string bytesof(const ichar* s, int stringtype) {
    std::string out;
    ichartostr(hashheader, &out, s, stringtype);
    return out;
}

std::vector<ichar> codes(std::initializer_list<int> list) {
    std::vector<ichar> v;
    for (int c : list)
        v.push_back(static_cast<ichar>(c));
    return v;
}

bool AffixTest::openaffix(const std::string& text) {
    path = affixdir.file("lang.aff");
    affixdir.write("lang.aff", text);
    return yyopen(path.c_str()) == 0;
}

int AffixTest::parseaffix(const std::string& text, std::string* messages) {
    if (!openaffix(text))
        return -1;
    testing::internal::CaptureStderr();
    int result = yyparse();
    *messages = testing::internal::GetCapturedStderr();
    return result;
}
