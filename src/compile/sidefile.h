// Writing the count and statistics files: created under the long name or, where
// the file system refuses it, the short one; closed with a check.
#pragma once

#include <cstdio>
#include <string>

#include "base/file.h"
#include "compile/options.h"

namespace tabulon {

class SideFile {
public:
    // Creates the file under its long name, else under its short name (with a
    // message); ends the run when neither can be created.
    explicit SideFile(const SideFileName& names);
    std::FILE* get() const { return file_.get(); }
    // The name it was created under.
    const std::string& name() const { return name_; }
    bool usedshortname() const { return shortname_; }
    // Closes it. A failed write removes the file and ends the run: a truncated
    // count file would size the next table wrongly, and being newer than the
    // dictionary it would be trusted.
    void close();

private:
    FilePtr file_;
    std::string name_;
    bool shortname_ = false;
};

}  // namespace tabulon
