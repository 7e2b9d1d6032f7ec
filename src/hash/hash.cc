// The hash function: fixes each word's home slot in the table and in the hash file,
// so a reader of the file must compute exactly this.
#include "hashheader.h"
#include "tabulon.h"

int hash(const ichar* s, int hashtblsize) {
    uint32_t h = 0;
    for (int i = 0; i < 2 && *s != 0; i++)
        h = (h << 16) | hashheader.uppermap[*s++];
    while (*s != 0)
        h = ((h << 5) | (h >> 27)) ^ hashheader.uppermap[*s++];
    return static_cast<int>(h % static_cast<uint32_t>(hashtblsize));
}
