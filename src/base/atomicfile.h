// An output file that replaces an old one whole or not at all. A regular file, or
// a name that is not there yet, is replaced: the new file is written as a temporary
// file beside the file that the name leads to through its symbolic links, and takes
// that file's place only when every byte is written and on the disk. So a failed
// run never leaves a truncated file behind nor destroys the one that was there, and
// every link stays a link. Where the file system allows it the temporary file has
// no name until it is complete, so that even a killed process leaves nothing
// behind; a named one is removed on SIGINT, SIGTERM and SIGHUP. A name that is no
// regular file (a device, a FIFO) cannot be replaced that way and is written
// straight into.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/file.h"

namespace tabulon {

class AtomicFile {
public:
    // What kept a file from taking its place, for the caller's message.
    enum class Fault {
        none,
        create,  // the file could not be made or could not take the name
        write,   // its bytes did not all reach the disk
    };

    AtomicFile() = default;
    // A file not committed is discarded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file, with the permission bits of the file it replaces
    // (or those a new file gets), or `path` itself when it is no regular file.
    // `prefix` begins a named temporary file's name. False (Fault::create) when
    // neither can be had.
    bool open(const std::string& path, const char* prefix);
    int fd() const { return fd_.get(); }
    // Written straight into: what is written cannot be rewound.
    bool direct() const { return direct_; }
    // Every byte of `data` at the end of what is written, or at offset `at`.
    bool write(const void* data, std::size_t n);
    bool writeat(const void* data, std::size_t n, off_t at);
    // The file is whole: syncs it to the disk. False (Fault::write) when it cannot.
    bool finish();
    // Puts the finished file in the place of the one it replaces and syncs that
    // file's directory; SIGINT, SIGTERM and SIGHUP wait until it is done.
    bool commit();
    // Commits every file of `files` or none: each is linked under a temporary name
    // first, and only then are they renamed, with those signals held back until
    // the last rename. On failure `*failed` is the index of the file that failed;
    // none replaced anything unless a rename itself failed.
    static bool commitall(AtomicFile* const* files, std::size_t n, std::size_t* failed);

    Fault fault() const { return fault_; }
    // The system's error number of the fault.
    int error() const { return error_; }

private:
    bool failed(Fault f, int err);
    bool link();
    bool rename();
    void discard();

    std::string target_;   // the file replaced: the path with its links followed
    std::string tmpname_;  // the temporary file's name, once it has one
    const char* prefix_ = "";
    FileDescriptor fd_;
    bool direct_ = false;
    bool unnamed_ = false;  // a temporary file not linked yet
    bool renamed_ = false;
    int slot_ = -1;  // where the signal handler finds tmpname_
    Fault fault_ = Fault::none;
    int error_ = 0;
};

// Makes the folder `path` and the missing ones above it, for a file to go in;
// false (errno set) on failure, ENOTDIR when `path` names something else.
bool makedirectories(const std::string& path);

}  // namespace tabulon
