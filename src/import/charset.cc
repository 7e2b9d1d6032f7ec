/*
 * Turns text to and from the bytes of a dictionary file. open() resolves a SET name and either
 * marks the object as UTF-8 or loads a code page; decode(), holds(), encode() and append() then
 * branch on that choice, so one of the open calls must succeed first.
 */
#include "import/charset.h"

#include <algorithm>
#include <cctype>

namespace tabulon::hunspell {

std::string iconvname(std::string_view setname) {
    std::string up;
    for (char c : setname)
        up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (up == "UTF-8" || up == "UTF8")
        return "UTF-8";
    // The prefix with the hyphen is tested first, else ISO8859-1 would match the shorter one, lose
    // 7 characters instead of 8 and come out with two hyphens.
    if (up.rfind("ISO8859-", 0) == 0)
        return "ISO-8859-" + up.substr(8);
    if (up.rfind("ISO8859", 0) == 0)
        return "ISO-8859-" + up.substr(7);
    if (up.rfind("MICROSOFT-CP", 0) == 0)
        return "CP" + up.substr(12);
    // Whatever follows the prefix is dropped, so TIS620-2533 also gives TIS-620.
    if (up.rfind("TIS620", 0) == 0)
        return "TIS-620";
    return up;
}

const std::vector<std::string>& eightbitcandidates() {
    static const std::vector<std::string> names = {
        "ISO-8859-1", "ISO-8859-15", "CP1252",      "ISO-8859-2",  "CP1250",     "ISO-8859-9",  "CP1254",
        "ISO-8859-3", "ISO-8859-4",  "ISO-8859-10", "ISO-8859-13", "CP1257",     "ISO-8859-14", "ISO-8859-16",
        "KOI8-R",     "KOI8-U",      "CP1251",      "ISO-8859-5",  "ISO-8859-7", "CP1253",      "ISO-8859-6",
        "CP1256",     "ISO-8859-8",  "CP1255",      "TIS-620",     "CP1258",     "ARMSCII-8",   "GEORGIAN-PS"};
    return names;
}

bool Charset::open(std::string_view setname) {
    // Without a SET value the files are taken as ISO-8859-1.
    std::string name = iconvname(setname.empty() ? std::string_view("ISO8859-1") : setname);
    if (name == "UTF-8") {
        utf8_ = true;
        name_ = name;
        return true;
    }
    return openeightbit(name);
}

bool Charset::openeightbit(const std::string& iconvname) {
    // Loaded apart, so that a name that fails leaves the encoding already open untouched.
    CodePage page;
    if (!page.open(iconvname))
        return false;
    utf8_ = false;
    name_ = iconvname;
    page_ = std::move(page);
    return true;
}

bool Charset::decode(std::string_view bytes, ustring& out) const {
    if (utf8_)
        return decodeutf8(bytes, out);
    out.clear();
    out.reserve(bytes.size());
    for (char ch : bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        // On an undefined byte out keeps the characters decoded so far, so its content counts only
        // when true is returned.
        if (!page_.defined(b))
            return false;
        out.push_back(page_.codeof(b));
    }
    return true;
}

bool Charset::holds(char32_t c) const {
    if (utf8_)
        return true;
    return page_.holds(c);
}

unsigned char Charset::byteof(char32_t c) const {
    return page_.byteof(c);
}

std::string Charset::encode(std::u32string_view text) const {
    if (utf8_)
        return encodeutf8(text);
    std::string out;
    out.reserve(text.size());
    // Gives one byte per character; each must pass holds(), which is not tested here.
    for (char32_t c : text)
        out.push_back(static_cast<char>(byteof(c)));
    return out;
}

void Charset::append(std::u32string_view text, std::string& out) const {
    if (utf8_) {
        for (char32_t c : text)
            appendutf8(out, c);
    } else {
        for (char32_t c : text)
            out.push_back(static_cast<char>(byteof(c)));
    }
}

}  // namespace tabulon::hunspell
