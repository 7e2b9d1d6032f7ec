/*
 * Cuts a dictionary line at its first marker and sets one bit per flag byte; with marker 0 the
 * whole line is the word and the mask stays empty.
 */
#include "dictline.h"

dictline parsedictline(const std::string& line, char marker) {
    dictline d;
    std::string::size_type at = marker == 0 ? std::string::npos : line.find(marker);
    d.word = line.substr(0, at);
    if (at == std::string::npos)
        return d;
    for (std::size_t i = at + 1; i < line.size() && line[i] != '\n';) {
        auto c = static_cast<unsigned char>(line[i]);
        // Flag 'S' is byte 83, so it sets bit 19 of mask[2].
        if (c < MASKBITS)
            d.mask[c / 32] |= uint32_t{1} << (c % 32);
        i++;
        if (i < line.size() && line[i] == marker)
            i++;
    }
    return d;
}
