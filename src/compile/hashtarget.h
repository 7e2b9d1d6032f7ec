// Where the hash file goes. A regular file, or a name that is not there yet, is
// replaced: the new file is written as a temporary file beside the file that the
// name leads to through its symbolic links, and renamed onto that file only when
// every byte is written and on the disk. So a failed run never leaves a truncated
// hash file behind nor destroys the one that was there, and every link stays a
// link. A name that is no regular file (a device, a FIFO) cannot be replaced that
// way and is written straight into.
#pragma once

#include <string>

#include "base/file.h"

namespace tabulon {

class HashTarget {
public:
    // Opens the temporary file, with the permission bits of the file it replaces
    // (or those a new file gets), or the name itself when it is no regular file.
    // Ends the run ("Can't create PATH") when neither can be had.
    explicit HashTarget(const std::string& path);
    // Closes the file; a temporary file that was not committed is removed.
    ~HashTarget();
    HashTarget(const HashTarget&) = delete;
    HashTarget& operator=(const HashTarget&) = delete;

    int fd() const { return fd_.get(); }
    // Written straight into: what is written cannot be rewound, so the header
    // must be final before the first byte.
    bool direct() const { return direct_; }
    // The file is whole: syncs it to the disk, closes it and renames it onto the
    // file it replaces, then syncs that file's directory. Ends the run when it
    // cannot be done.
    void commit();
    // Ends the run: "Can't write PATH: the reason".
    [[noreturn]] void writefailed(int err) const;

private:
    const std::string& path_;  // the name given, which the messages show
    std::string target_;       // the file replaced: path_ with its links followed
    std::string tmpname_;      // empty when written straight into
    FileDescriptor fd_;
    bool direct_ = false;
    bool renamed_ = false;
};

}  // namespace tabulon
