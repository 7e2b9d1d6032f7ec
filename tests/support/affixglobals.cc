// The rule tables and string types belong to the affix file compiler. Until that
// module is linked into the tests, these weak definitions give the writer's tests
// storage to fill by hand; the compiler's own (strong) definitions replace them.
#include "affixrule.h"

[[gnu::weak]] affixrule* sflaglist = nullptr;
[[gnu::weak]] int numsflags = 0;
[[gnu::weak]] affixrule* pflaglist = nullptr;
[[gnu::weak]] int numpflags = 0;
[[gnu::weak]] stringtype* chartypes = nullptr;
