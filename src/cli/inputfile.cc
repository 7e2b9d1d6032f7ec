/*
 * Opens inputs, reads them by line and loads hash files, reporting each failure here so that
 * callers only test a bool. The overloads of loadhashfile build on each other: by path and type,
 * by path, then on an opened input. Trouble in open or getline clears ok_, after which getline
 * reads nothing more.
 */
#include "cli/inputfile.h"

#include "cli/messages.h"

namespace tabulon {

bool InputFile::open(const std::string& path) {
    path_ = path;
    std::string err;
    if (in_.open(path, &err))
        return true;
    report(path, err);
    ok_ = false;
    return false;
}

bool InputFile::getline(std::string* line) {
    if (!ok_)
        return false;
    std::string err;
    if (in_.line(line, MAXLINE, &err))
        return true;
    // An empty err is the plain end of the input, so ok_ stays true.
    if (!err.empty()) {
        report(path_, err);
        ok_ = false;
    }
    return false;
}

bool loadhashfile(const std::string& path, HashFile* f) {
    InputFile in;
    return in.open(path) && loadhashfile(&in, f);
}

bool loadhashfile(InputFile* in, HashFile* f) {
    std::string err;
    if (f->load(&in->input(), &err))
        return true;
    report(in->path(), err);
    return false;
}

bool loadhashfile(const std::string& path, const std::string& type, HashFile* f, int* t) {
    if (!loadhashfile(path, f))
        return false;
    *t = CANONICAL;
    // An empty type skips the lookup and keeps CANONICAL; a negative index means not found.
    if (!type.empty() && (*t = findfiletype(f->stringtypes(), type, true)) < 0) {
        report(path, "no string type named '" + type + "'");
        return false;
    }
    return true;
}

}  // namespace tabulon
