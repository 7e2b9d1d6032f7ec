#include "compile/inputguard.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/diag.h"
#include "base/file.h"
#include "format/coding.h"
#include "lang/langtable.h"

namespace tabulon {

namespace {

// One file the hash file must not be: by name, or by device and inode when the
// file exists (a link or another path to the same file).
bool samefile(const std::string& hash, const struct stat* hashst, const std::string& other) {
    if (hash == other)
        return true;
    struct stat st;
    return hashst != nullptr && stat(other.c_str(), &st) == 0 && st.st_dev == hashst->st_dev &&
           st.st_ino == hashst->st_ino;
}

// Whether the regular file `name` begins with the magic number. Other files (a
// FIFO, a device) are not opened: looking would take what they hold.
bool beginswithmagic(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    FilePtr f(std::fopen(name.c_str(), "rb"));
    if (f == nullptr)
        return false;
    uint8_t first[2];
    return std::fread(first, 1, 2, f.get()) == 2 && get16(first) == HASHMAGIC;
}

void refuseinputs(const Options& opts) {
    struct stat hashst;
    const struct stat* hst = stat(opts.hashfile.c_str(), &hashst) == 0 ? &hashst : nullptr;
    const struct {
        const char* kind;
        const std::string& name;
    } inputs[] = {
        {"dictionary", opts.dictionary},          {"affix file", opts.affixfile},
        {"count file", opts.countfile.name},      {"count file", opts.countfile.shortname},
        {"statistics file", opts.statsfile.name}, {"statistics file", opts.statsfile.shortname},
    };
    for (const auto& in : inputs) {
        if (samefile(opts.hashfile, hst, in.name))
            fatal("tabulon: hash file %s is the %s %s; nothing written\n", opts.hashfile.c_str(), in.kind,
                  in.name.c_str());
    }
}

// The dictionary named where the hash file belongs: the arguments in the wrong order.
void refusehashasdictionary(const Options& opts) {
    if (beginswithmagic(opts.dictionary))
        fatal("tabulon: dictionary %s is a hash file (are the arguments in the wrong order?); %s not written\n",
              opts.dictionary.c_str(), opts.hashfile.c_str());
}

// A file of the hash file's name with content that is not a hash file's is
// someone's data; an empty one holds nothing to lose.
void refuseotherfile(const Options& opts) {
    struct stat st;
    if (stat(opts.hashfile.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 ||
        beginswithmagic(opts.hashfile))
        return;
    fatal("tabulon: %s is not a hash file, so it is not replaced by the build of %s\n", opts.hashfile.c_str(),
          opts.dictionary.c_str());
}

}  // namespace

void guardinputs(const Options& opts) {
    refuseinputs(opts);
    refusehashasdictionary(opts);
    refuseotherfile(opts);
}

}  // namespace tabulon
