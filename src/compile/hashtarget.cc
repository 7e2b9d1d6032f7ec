#include "compile/hashtarget.h"

#include <cstring>

#include "base/diag.h"

namespace tabulon {

HashTarget::HashTarget(const std::string& path) : path_(path) {
    if (!file_.open(path, "tabulon."))
        failed();
}

void HashTarget::failed() const {
    if (file_.fault() == AtomicFile::Fault::write)
        writefailed();
    fatal("Can't create %s\r\n", path_.c_str());
}

void HashTarget::writefailed() const {
    fatal("Can't write %s: %s\r\n", path_.c_str(), std::strerror(file_.error()));
}

void HashTarget::commit() {
    if (!file_.finish() || !file_.commit())
        failed();
}

}  // namespace tabulon
