/*
 * Draws a single line on standard error and rewrites it in place with a carriage return. The
 * callbacks feed update, which draws at most once per interval and estimates the time left. While
 * the line is shown, a hook is installed so that a message clears it first; clear puts the
 * previous hook back. shown_ ties this together: zero means no line and no hook.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tabulon {

namespace {

// A few drawings a second: more would cost the terminal more than they tell. The
// tests set TABULON_PROGRESS_INTERVAL_MS to draw at once, on work of any size.
std::chrono::milliseconds drawinterval() {
    const char* env = std::getenv("TABULON_PROGRESS_INTERVAL_MS");
    if (env != nullptr && *env != '\0') {
        char* end = nullptr;
        long ms = std::strtol(env, &end, 10);
        // Text with anything after the digits, or a negative number, falls back to 250; 0 is
        // accepted and turns the waiting off.
        if (*end == '\0' && ms >= 0)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(250);
}

std::string duration(long seconds) {
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    if (seconds < 3600)
        return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
    // Seconds are dropped from an hour up: 3725 gives "1 h 2 min".
    return std::to_string(seconds / 3600) + " h " + std::to_string(seconds / 60 % 60) + " min";
}

}  // namespace

// what_ is declared before prefix_, so it copies the argument before prefix_ moves from it;
// swapping the two members would leave what_ without the text.
ProgressLine::ProgressLine(std::string what)
    : on_(isatty(STDERR_FILENO) == 1),
      what_(what),
      prefix_(std::move(what)),
      last_(Clock::now()),
      interval_(drawinterval()) {}

ProgressLine::~ProgressLine() {
    clear();
}

void ProgressLine::update(std::size_t done, std::size_t total) {
    if (!on_)
        return;
    Clock::time_point now = Clock::now();
    if (!counting_) {
        counting_ = true;
        start_ = now;
        startdone_ = done;
    }
    // The first drawing waits an interval too: quick work shows no line at all.
    if (now - last_ < interval_ && interval_.count() > 0)
        return;
    last_ = now;
    std::string line = what_ + " " + std::to_string(done);
    if (total > 0) {
        line += " of " + std::to_string(total) + " (" + std::to_string(done * 100 / total) + "%)";
        // Needs progress since the count began, which also keeps the divisor above zero. Starting
        // at 100 and reaching 300 of 1000 after 10 seconds gives 10 * 700 / 200, so 35 s left.
        if (done > startdone_ && done < total) {
            double elapsed = std::chrono::duration<double>(now - start_).count();
            auto left =
                static_cast<long>(elapsed * static_cast<double>(total - done) / static_cast<double>(done - startdone_));
            line += ", " + duration(left) + " left";
        }
    }
    std::size_t width = line.size();
    // Spaces over what a longer line before left behind.
    if (width < shown_)
        line.append(shown_ - width, ' ');
    std::fputs(("\r" + line).c_str(), stderr);
    std::fflush(stderr);
    // Hooked only when the line appears; doing it on each redraw would save takeoff as its own
    // predecessor.
    if (shown_ == 0) {
        before_ = setbeforemessage(&ProgressLine::takeoff);
        shownline_ = this;
    }
    shown_ = width;
}

ProgressLine* ProgressLine::shownline_ = nullptr;

void ProgressLine::takeoff() {
    if (shownline_ != nullptr)
        shownline_->clear();
}

void ProgressLine::clear() {
    if (shown_ == 0)
        return;
    std::fputs(("\r" + std::string(shown_, ' ') + "\r").c_str(), stderr);
    std::fflush(stderr);
    shown_ = 0;
    shownline_ = nullptr;
    setbeforemessage(before_);
}

StageProgress ProgressLine::stagecallback() {
    if (!on_)
        return {};
    // The callback holds this, so it must not be used after the ProgressLine is gone.
    return [this](const char* stage, std::size_t done, std::size_t total) {
        if (stage_ != stage) {
            stage_ = stage;
            what_ = prefix_ + " " + stage_;
            // Makes the next update take a new start time and count, so the estimate ignores
            // earlier stages.
            counting_ = false;
        }
        update(done, total);
    };
}

Progress ProgressLine::callback() {
    if (!on_)
        return {};
    return [this](std::size_t done, std::size_t total) { update(done, total); };
}

}  // namespace tabulon
