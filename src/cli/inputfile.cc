#include "cli/inputfile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/messages.h"

namespace tabulon {

bool InputFile::open(const std::string& path) {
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

std::istream& InputFile::stream() {
    if (path_ == "-")
        return std::cin;
    return file_;
}

bool InputFile::finished() {
    if (!stream().bad())
        return true;
    report(path_, std::strerror(errno));
    return false;
}

bool loadhashfile(const std::string& path, HashFile* f) {
    std::string err;
    if (f->load(path, &err))
        return true;
    report(path, err);
    return false;
}

int stringtypenamed(const HashFile& f, const std::string& name) {
    for (std::size_t i = 0; i < f.stringtypes().size(); i++) {
        if (f.stringtypes()[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tabulon
