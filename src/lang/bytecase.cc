#include "lang/bytecase.h"

ByteCase::ByteCase(const LangTable& lang) {
    for (int b = 0; b < 256; b++) {
        uint16_t u = lang.uppermap[b];
        bool plain = b != 0 && !lang.strcharstart[b] && u != 0 && u < SET_SIZE && !lang.strcharstart[u] &&
                     lang.uppermap[u] == u;
        bool stop = b == 0 || b == '\n' || b == static_cast<uint8_t>(lang.flagmarker);
        kind_[b] = static_cast<uint8_t>((plain ? PLAIN : 0) | (lang.upperflags[b] ? UPPER : 0) |
                                        (lang.lowerflags[b] ? LOWER : 0) | (stop ? STOP : 0));
        up_[b] = plain ? static_cast<uint8_t>(u) : static_cast<uint8_t>(b);
    }
}
