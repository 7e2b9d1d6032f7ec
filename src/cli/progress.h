// One updating line on standard error for long work of tabulon-util, drawn only
// when standard error is a terminal, so scripts and pipes see nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "base/diag.h"
#include "base/progress.h"

namespace tabulon {

class ProgressLine {
public:
    // `what` names the work ("munch: words"). Off when standard error is no terminal.
    explicit ProgressLine(std::string what);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Redraws the line when the last drawing is old enough; `total` 0: not known.
    void update(std::size_t done, std::size_t total);
    // Takes the line off the terminal; a later update draws it again. Every message on
    // standard error does so first, while the line is shown.
    void clear();
    // update() as the callback a library takes; empty when the line is off, so the
    // library does not even count.
    Progress callback();
    // The same for work in stages: each stage's name follows `what`, and its time
    // left is counted from its own start.
    StageProgress stagecallback();

private:
    using Clock = std::chrono::steady_clock;
    bool on_ = false;
    std::string what_;
    std::string prefix_;  // what the constructor named, before a stage's name
    std::string stage_;
    bool counting_ = false;    // an update came, and with it where the count began
    Clock::time_point start_;  // of the count, for the time left: reading before it is no part
    std::size_t startdone_ = 0;
    Clock::time_point last_;
    Clock::duration interval_;
    std::size_t shown_ = 0;  // width of the line on the terminal, 0 when none
    BeforeMessage before_ = nullptr;  // the hook the line's own replaced while it is shown
    static ProgressLine* shownline_;  // the line on the terminal, which a message takes off
    static void takeoff();
};

}  // namespace tabulon
