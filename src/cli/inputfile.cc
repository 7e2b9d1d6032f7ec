#include "cli/inputfile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/messages.h"

namespace tabulon {

bool inputfile::open(const std::string& path) {
    path_ = path;
    if (path == "-")
        return true;
    file_.open(path, std::ios::binary);
    if (!file_) {
        report(path, std::strerror(errno));
        return false;
    }
    return true;
}

std::istream& inputfile::stream() {
    if (path_ == "-")
        return std::cin;
    return file_;
}

bool inputfile::finished() {
    if (!stream().bad())
        return true;
    report(path_, std::strerror(errno));
    return false;
}

bool loadhashfile(const std::string& path, hashfile* f) {
    std::string err;
    if (f->load(path, &err))
        return true;
    report(path, err);
    return false;
}

}  // namespace tabulon
