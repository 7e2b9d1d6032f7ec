// An affix file through tabulon's own compiler, its tables copied into the values
// that the companion program works on (the same as a hash file gives).
#include "lint/affixsource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "affix/affixfile.h"

namespace tabulon {

namespace {

std::vector<ichar> codesof(const ichar* s, int len) {
    return len > 0 ? std::vector<ichar>(s, s + len) : std::vector<ichar>{};
}

StoredRule ruleof(const AffixRule& r) {
    StoredRule out;
    out.strip = codesof(r.stripstr.get(), r.striplen);
    out.add = codesof(r.addstr.get(), r.addlen);
    out.flag = r.flagbitno;
    out.cross = r.ruleflags != 0;
    out.condcount = r.condcount;
    std::memcpy(out.condmasks.data(), r.condmasks, NCODES);
    return out;
}

}  // namespace

bool compileaffix(const std::string& path, Language* out, std::string* err, Diagnostics* diag, FaultKnob faults) {
    AffixData data;
    if (!compileaffixdata(path, &data, err, diag, faults))
        return false;
    *out = languageof(data);
    return true;
}

bool compileaffixdata(const std::string& path, AffixData* out, std::string* err, Diagnostics* diag, FaultKnob faults) {
    std::FILE* probe = std::fopen(path.c_str(), "r");
    if (probe == nullptr) {
        *err = std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    Diagnostics printed;
    switch (compileaffixfile(path, out, diag != nullptr ? diag : &printed, faults)) {
    case AffixStatus::compiled:
        return true;
    case AffixStatus::failed:
        *err = "the affix file has errors that stop its compiler";
        return false;
    case AffixStatus::outofmemory:
        *err = "out of memory";
        return false;
    }
    return false;
}

Language languageof(const AffixData& data) {
    Language out;
    out.lang = data.lang;
    for (const StringType& t : data.stringtypes)
        out.stringtypes.push_back({t.name, t.suffixes});
    for (const AffixRule& r : data.suffixes)
        out.suffixes.push_back(ruleof(r));
    for (const AffixRule& r : data.prefixes)
        out.prefixes.push_back(ruleof(r));
    // The compiled file stores nstringtypes from the string types it holds.
    out.lang.nstringtypes = static_cast<int32_t>(data.stringtypes.size());
    return out;
}

}  // namespace tabulon
