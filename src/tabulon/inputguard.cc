// The hash file must never take the place of an input. Checked in build mode
// before the dictionary is read, so a refused run has written nothing at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tabulon.h"

namespace {

// The first bytes of every hash file: the magic number, little-endian.
const unsigned char MAGIC[2] = {0x01, 0x96};

// One file the hash file must not be: by name, or by device and inode when the
// file exists (a link or another path to the same file).
bool samefile(const char* hash, const struct stat* hashst, const char* other) {
    if (std::strcmp(hash, other) == 0)
        return true;
    struct stat st;
    return hashst != nullptr && stat(other, &st) == 0 && st.st_dev == hashst->st_dev && st.st_ino == hashst->st_ino;
}

// Whether the regular file `name` begins with the magic bytes. Other files (a
// FIFO, a device) are not opened: looking would take what they hold.
bool beginswithmagic(const char* name) {
    struct stat st;
    if (stat(name, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int fd = open(name, O_RDONLY);
    if (fd < 0)
        return false;
    unsigned char first[2];
    bool magic = read(fd, first, 2) == 2 && std::memcmp(first, MAGIC, 2) == 0;
    close(fd);
    return magic;
}

void refuseinputs() {
    struct stat hashst;
    const struct stat* hst = stat(Hfile, &hashst) == 0 ? &hashst : nullptr;
    const struct {
        const char* kind;
        const char* name;
    } inputs[] = {
        {"dictionary", Dfile},
        {"affix file", Lfile},
        {"count file", Cfile.c_str()},
        {"count file", CfileFAT.c_str()},
        {"statistics file", Sfile.c_str()},
        {"statistics file", SfileFAT.c_str()},
    };
    for (const auto& in : inputs) {
        if (samefile(Hfile, hst, in.name)) {
            std::fprintf(stderr, "tabulon: hash file %s is the %s %s; nothing written\n", Hfile, in.kind, in.name);
            fatalexit(1);
        }
    }
}

// The dictionary named where the hash file belongs: the arguments in the wrong order.
void refusehashasdictionary() {
    if (!beginswithmagic(Dfile))
        return;
    std::fprintf(stderr, "tabulon: dictionary %s is a hash file (are the arguments in the wrong order?); %s not written\n",
                 Dfile, Hfile);
    fatalexit(1);
}

// A file of the hash file's name with content that is not a hash file's is
// someone's data; an empty one holds nothing to lose.
void refuseotherfile() {
    struct stat st;
    if (stat(Hfile, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 || beginswithmagic(Hfile))
        return;
    std::fprintf(stderr, "tabulon: %s is not a hash file, so it is not replaced by the build of %s\n", Hfile, Dfile);
    fatalexit(1);
}

}  // namespace

void guardinputs() {
    refuseinputs();
    refusehashasdictionary();
    refuseotherfile();
}
