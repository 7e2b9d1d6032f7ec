#include "dict/wordentry.h"

#include "base/diag.h"

const WordEntry* lastmember(const WordEntry* p, int* steps) {
    while ((p->entryflags & EF_MOREVARIANTS) && p->link != nullptr) {
        p = p->link;
        if (steps != nullptr)
            ++*steps;
    }
    return p;
}

WordEntry* lastmember(WordEntry* p, int* steps) {
    return const_cast<WordEntry*>(lastmember(static_cast<const WordEntry*>(p), steps));
}

void reportnospace(const char* word) {
    message("\r\ncouldn't allocate space for word '%s'\r\n", word != nullptr ? word : "");
}
