#include "dict/wordentry.h"

#include "base/diag.h"

void reportnospace(const char* word) {
    message("\r\ncouldn't allocate space for word '%s'\r\n", word != nullptr ? word : "");
}
