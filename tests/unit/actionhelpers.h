// Values the way the lexer hands them to the grammar's actions: heap strings and
// heap character sets, and the messages that the actions print.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "config.h"
#include "lang/ichar.h"

namespace tabulon {

inline char* heapstr(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Codes with their terminating 0 on the heap, as a rule holds its strings.
inline ichar* heapichars(const std::vector<ichar>& codes) {
    ichar* p = static_cast<ichar*>(std::malloc((codes.size() + 1) * sizeof(ichar)));
    std::copy(codes.begin(), codes.end(), p);
    p[codes.size()] = 0;
    return p;
}

// A plain set of the bytes of `chars` and of the codes in `extra`.
inline uint8_t* setof(const std::string& chars, std::initializer_list<int> extra = {}) {
    uint8_t* set = static_cast<uint8_t*>(std::calloc(NCODES, 1));
    for (unsigned char c : chars)
        set[c] = 1;
    for (int c : extra)
        set[c] = 1;
    return set;
}

// A complemented range as the lexer delivers it: every code but the listed ones.
inline uint8_t* complementof(const std::string& chars) {
    uint8_t* set = setof(chars);
    for (int c = 0; c < NCODES; c++)
        set[c] = !set[c];
    return set;
}

// Standard error of `action`.
inline std::string messagesof(const std::function<void()>& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

// What yyerror prints for `msg` before any affix file is opened.
inline std::string startmsg(const std::string& msg) {
    return "(stdin) line 1: " + msg + "\n";
}

}  // namespace tabulon
