// Closing a side file that was written as text.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tabulon.h"

void closesidefile(FILE* out, const char* name) {
    bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    int err = errno;
    if (std::fclose(out) != 0 && !failed) {
        failed = true;
        err = errno;
    }
    if (!failed)
        return;
    // A truncated count file would size the next table wrongly, and it is newer
    // than the dictionary, so it would be trusted: nothing stays behind.
    unlink(name);
    std::fprintf(stderr, "Can't write %s: %s\r\n", name, std::strerror(err));
    fatalexit(1);
}
