/*
 * Wraps iconv for two uses: a table built once by converting each of the 256 bytes alone, and a
 * converter kept open across texts. The table then answers lookups in both directions without
 * iconv. The remaining functions judge encoding names.
 */
#include "base/codepage.h"

#include <cctype>
#include <cerrno>

namespace tabulon {

bool CodePage::open(const std::string& iconvname) {
    // The explicit byte order keeps iconv from writing a byte order mark in front of the
    // character.
    iconv_t cd = iconv_open("UTF-32LE", iconvname.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    name_ = iconvname;
    tobyte_.clear();
    bool ascii = true;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char outbuf[16];
        char* inp = &in;
        size_t inleft = 1;
        char* outp = reinterpret_cast<char*>(outbuf);
        size_t outleft = sizeof outbuf;
        // Returns the converter to its initial state, so that an earlier byte cannot influence
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        defined_[b] = false;
        tocode_[b] = 0;
        // Four bytes are exactly one code point; a byte that gives none or several stays
        // undefined.
        if (r != static_cast<size_t>(-1) && inleft == 0 && sizeof outbuf - outleft == 4) {
            // Lowest byte first: AC 20 00 00 gives 0x20AC.
            char32_t c = outbuf[0] | (outbuf[1] << 8) | (outbuf[2] << 16) | (static_cast<char32_t>(outbuf[3]) << 24);
            defined_[b] = true;
            tocode_[b] = c;
            // When two bytes give the same code point, emplace keeps the lower byte.
            tobyte_.emplace(c, static_cast<unsigned char>(b));
        }
        if (b < 128 && (!defined_[b] || tocode_[b] != static_cast<char32_t>(b)))
            ascii = false;
    }
    iconv_close(cd);
    return ascii;
}

unsigned char CodePage::byteof(char32_t c) const {
    // Relies on open having returned true, which establishes that ASCII maps to itself.
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    auto it = tobyte_.find(c);
    return it == tobyte_.end() ? static_cast<unsigned char>('?') : it->second;
}

Recoder::~Recoder() {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd_);
}

bool Recoder::open(const std::string& from, const std::string& to) {
    if (cd_ != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd_);
    // iconv_open takes the target first. A failure stores the invalid value in cd_, so the closed
    // converter is not closed again.
    cd_ = iconv_open(to.c_str(), from.c_str());
    return cd_ != reinterpret_cast<iconv_t>(-1);
}

bool Recoder::convert(std::string_view in, std::string* out) {
    out->clear();
    // Drops any shift state left by the previous text, which may have ended in an error.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inp = const_cast<char*>(in.data());
    size_t inleft = in.size();
    char buf[4096];
    while (inleft > 0) {
        char* outp = buf;
        size_t outleft = sizeof buf;
        size_t r = iconv(cd_, &inp, &inleft, &outp, &outleft);
        out->append(buf, sizeof buf - outleft);
        // E2BIG only means that buf is full, so the next round goes on from inp. Other errors end
        // the conversion, including a sequence cut off at the end of `in`.
        if (r == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    char* outp = buf;
    size_t outleft = sizeof buf;
    // With no input, iconv writes whatever a stateful target needs to return to its initial state.
    iconv(cd_, nullptr, nullptr, &outp, &outleft);
    out->append(buf, sizeof buf - outleft);
    return true;
}

bool knownencoding(const std::string& name) {
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

bool isutf8name(const std::string& name) {
    std::string up;
    for (char c : name) {
        // Dropped wherever they stand, so "utf_8" and "UTF-8" both become "UTF8".
        if (c != '-' && c != '_')
            up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return up == "UTF8";
}

}  // namespace tabulon
