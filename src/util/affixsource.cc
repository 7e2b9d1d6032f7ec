// The one place that drives the affix file compiler, whose interface is still the
// global one (yyopen, yyparse and the tables they fill): when the compiler becomes
// one call that fills values, only this function changes.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "affixsource.h"
#include "parse.h"
#include "tabulon.h"

namespace {

std::vector<ichar> codesof(const ichar* s, int len) {
    return len > 0 ? std::vector<ichar>(s, s + len) : std::vector<ichar>{};
}

storedrule ruleof(const affixrule& r) {
    storedrule out;
    out.strip = codesof(r.stripstr, r.striplen);
    out.add = codesof(r.addstr, r.addlen);
    out.flag = r.flagbitno;
    out.cross = r.ruleflags != 0;
    out.condcount = r.condcount;
    std::memcpy(out.condmasks.data(), r.condmasks, NCODES);
    return out;
}

}  // namespace

bool compileaffixfile(const std::string& path, language* out, std::string* err) {
    std::FILE* probe = std::fopen(path.c_str(), "r");
    if (probe == nullptr) {
        *err = std::strerror(errno);
        return false;
    }
    std::fclose(probe);
    resetstate();
    if (yyopen(path.c_str()) != 0) {
        *err = "cannot be opened";
        return false;
    }
    hashheader = LangTable();
    if (yyparse() != 0) {
        *err = "the affix file has errors that stop its compiler";
        resetstate();
        return false;
    }
    out->lang = hashheader;
    out->stringtypes.clear();
    for (int i = 0; i < ctypenum; i++) {
        storedstringtype t{chartypes[i].type_name, {}};
        for (const char* s = chartypes[i].suffixlist; *s != 0; s += std::strlen(s) + 1)
            t.suffixes.push_back(s);
        out->stringtypes.push_back(t);
    }
    out->suffixes.clear();
    for (int i = 0; i < numsflags; i++)
        out->suffixes.push_back(ruleof(sflaglist[i]));
    out->prefixes.clear();
    for (int i = 0; i < numpflags; i++)
        out->prefixes.push_back(ruleof(pflaglist[i]));
    // The compiled file stores nstringtypes from the string types it holds.
    out->lang.nstringtypes = ctypenum;
    resetstate();
    return true;
}
