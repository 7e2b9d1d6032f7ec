// Where the hash file goes: an AtomicFile, so that a failed run never leaves a
// truncated hash file behind nor destroys the one that was there, every link stays
// a link, and a device or a FIFO is written straight into. This is the compiler's
// side of it: its failures end the run with the compiler's messages.
#pragma once

#include <string>

#include "base/atomicfile.h"

namespace tabulon {

class HashTarget {
public:
    // Opens the temporary file, or the name itself when it is no regular file.
    // Ends the run ("Can't create PATH") when neither can be had.
    explicit HashTarget(const std::string& path);
    HashTarget(const HashTarget&) = delete;
    HashTarget& operator=(const HashTarget&) = delete;

    AtomicFile& file() { return file_; }
    // Written straight into: what is written cannot be rewound, so the header
    // must be final before the first byte.
    bool direct() const { return file_.direct(); }
    // The file is whole: syncs it to the disk and puts it in the place of the
    // file it replaces. Ends the run when it cannot be done.
    void commit();
    // Ends the run: "Can't write PATH: the reason".
    [[noreturn]] void writefailed() const;

private:
    [[noreturn]] void failed() const;

    const std::string& path_;  // the name given, which the messages show
    AtomicFile file_;
};

}  // namespace tabulon
