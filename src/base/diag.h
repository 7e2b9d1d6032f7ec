// Messages on standard error, the progress counter, and the one way a run ends early.
//
// A function that finds a fault either reports it and returns a failure for its
// caller to weigh (a dictionary line skipped, an affix file that cannot be opened),
// or reports it and ends the run through fatal; never both, never neither.
#pragma once

#include <cstdint>
#include <string>

namespace tabulon {

// A run that cannot go on, its message already printed. fatalend throws it; the
// driver catches it and ends with its status, and on the way every object of the
// run is destroyed: open files are closed and half-written ones removed. Tests and
// fuzz targets catch it to stay alive.
struct FatalEnd {
    int status;
};
[[noreturn]] void fatalend(int status);

// What runs before each message on standard error: a line that stands on the
// terminal without its line end (tabulon-util's progress line) takes itself off,
// so the message starts on a line of its own. Gives the hook it replaces; null: none.
using BeforeMessage = void (*)();
BeforeMessage setbeforemessage(BeforeMessage hook);
// Runs the hook, for messages printed elsewhere than through message().
void beforemessage();

// Prints on standard error exactly as formatted; each text carries its own line end.
void message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// message, then fatalend(1).
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The progress counter of a pass over the dictionary: "N " before every thousandth
// line, nothing when silent. It runs for every line, so the test is inline.
void showprogress(int32_t count);
inline void progress(bool silent, int32_t count) {
    if (!silent && count % 1000 == 0)
        showprogress(count);
}

// Where the affix file compiler's messages about its input go. By default each is
// printed as "FILE line N: MESSAGE"; a tool can take them another way.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    virtual void report(const std::string& file, int line, const char* text);
};

}  // namespace tabulon
