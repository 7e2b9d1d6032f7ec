// The hash file reader on any bytes: a file it accepts must then be safe to use,
// so each accepted file is also dumped, expanded and looked up word by word.
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/hashreader.h"
#include "render/affixtext.h"
#include "render/headertext.h"
#include "spell/acceptance.h"
#include "spell/entries.h"
#include "spell/expansion.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    HashFile f;
    std::string err;
    if (!f.loadbytes(std::string(reinterpret_cast<const char*>(data), size), &err))
        return 0;
    Language l = languageof(f);
    std::string text = rulesections(l) + headerstatements(l);
    Checker c(f);
    RuleIndex rules(f.prefixes(), f.suffixes());
    std::size_t groups = 0;
    for (int32_t first : f.groups()) {
        if (++groups > 64)
            break;
        for (int32_t m : f.members(first)) {
            Codes spelled = entryspelling(f, m, first);
            std::vector<Form> forms;
            expandroot(f.lang(), rules,
                       {uppercased(f.lang(), spelled), spelled, entryclass(f, m), f.entry(m).affixmask}, 0, &forms);
            for (const Form& w : forms)
                c.check(w.word);
            text += dictionaryline(bytesof(f.lang(), spelled), f.lang().flagmarker, f.entry(m).affixmask);
        }
    }
    return static_cast<int>(text.size() * 0);
}
