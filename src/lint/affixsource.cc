// An affix file through tabulon's own compiler, its tables copied into the values
// that the companion program works on (the same as a hash file gives).
#include "lint/affixsource.h"

#include <cstring>

#include "affix/affixfile.h"
#include "base/input.h"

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

bool compileaffix(const std::string& name, const std::string& text, Language* out, std::string* err,
                  Diagnostics* diag, FaultKnob faults) {
    AffixData data;
    if (!compileaffixdata(name, text, &data, err, diag, faults))
        return false;
    *out = languageof(data);
    return true;
}

bool readtextfile(const std::string& path, std::string* text, std::string* err) {
    Input in;
    return in.open(path, err) && in.rest(text, MAXTEXT, MAXLINE, err);
}

bool compileaffixdata(const std::string& path, AffixData* out, std::string* err, Diagnostics* diag,
                      FaultKnob faults) {
    // Read once: a FIFO or a pipe gives its bytes only to the first reader.
    std::string text;
    return readtextfile(path, &text, err) && compileaffixdata(path, text, out, err, diag, faults);
}

bool compileaffixdata(const std::string& name, const std::string& text, AffixData* out, std::string* err,
                      Diagnostics* diag, FaultKnob faults) {
    Diagnostics printed;
    switch (compileaffixtext(name, text, out, diag != nullptr ? diag : &printed, faults)) {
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
