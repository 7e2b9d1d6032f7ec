/*
 * Hands out a descriptor's bytes through one buffer: fill does the reading, peek, read and line
 * take from buffer_ at at_, and rest collects through read. They share that position, so calls can
 * be mixed, and bytes that peek showed come again. open must succeed first. Once the end, a read
 * error or a line too long for line() has set ended_, fill reads no more.
 */
#include "base/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tabulon {

namespace {

constexpr std::size_t PIECE = 1 << 16;

std::string toolong(const char* what, std::size_t limit) {
    return std::string(what) + " longer than " + std::to_string(limit) + " bytes, not read further";
}

}  // namespace

Input::~Input() {
    if (own_ && fd_ >= 0)
        ::close(fd_);
}

bool Input::open(const std::string& path, std::string* err) {
    if (path == "-") {
        fd_ = 0;
    } else {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            *err = std::strerror(errno);
            return false;
        }
        // Standard input stays unowned, so the destructor leaves it open.
        own_ = true;
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        *err = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        *err = std::strerror(EISDIR);
        return false;
    }
    regular_ = S_ISREG(st.st_mode);
    size_ = regular_ ? static_cast<long long>(st.st_size) : 0;
    return true;
}

bool Input::fill(std::string* err) {
    if (ended_)
        return false;
    // Taken bytes are dropped here, so an index into buffer_ from before the call may be stale
    // after it.
    if (at_ > 0) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    std::size_t had = buffer_.size();
    buffer_.resize(had + PIECE);
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data() + had, PIECE);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got < 0) {
        *err = std::strerror(errno);
        ended_ = true;
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    return true;
}

bool Input::peek(std::string* out, std::size_t n, std::string* err) {
    err->clear();
    while (buffer_.size() - at_ < n && fill(err)) {
    }
    out->assign(buffer_, at_, std::min(n, buffer_.size() - at_));
    return err->empty();
}

bool Input::read(std::string* out, std::size_t n, std::string* err) {
    err->clear();
    while (n > 0) {
        // At the end this returns true with fewer bytes than asked, perhaps none; a caller tells
        // the end by the length.
        if (at_ == buffer_.size() && !fill(err))
            return err->empty();
        std::size_t take = std::min(n, buffer_.size() - at_);
        out->append(buffer_, at_, take);
        at_ += take;
        n -= take;
    }
    return true;
}

bool Input::line(std::string* line, std::size_t maxline, std::string* err) {
    err->clear();
    std::size_t from = at_;  // where to look for the line feed
    for (;;) {
        const void* lf = std::memchr(buffer_.data() + from, '\n', buffer_.size() - from);
        if (lf != nullptr) {
            auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
            if (end - at_ > maxline)
                break;
            line->assign(buffer_, at_, end - at_);
            at_ = end + 1;
            lineno_++;
            return true;
        }
        if (buffer_.size() - at_ > maxline)
            break;
        // fill moves the unread bytes to the front, so the search resumes behind those already
        // looked at: with at_ 10 and 30 bytes held, 20 move down and `from` is 20.
        from = buffer_.size() - at_;
        if (!fill(err)) {
            if (!err->empty())
                return false;
            // A last line without its line feed.
            if (at_ == buffer_.size())
                return false;
            line->assign(buffer_, at_);
            at_ = buffer_.size();
            lineno_++;
            return true;
        }
    }
    // The overlong line is counted so that the message names it; with the buffer emptied and
    // ended_ set, later calls find the end.
    lineno_++;
    ended_ = true;
    buffer_.clear();
    at_ = 0;
    *err = "line " + std::to_string(lineno_) + " " + toolong("is", maxline);
    return false;
}

bool Input::rest(std::string* out, std::size_t limit, std::size_t maxline, std::string* err) {
    out->clear();
    if (regular_ && size_ > 0 && static_cast<unsigned long long>(size_) <= limit)
        out->reserve(static_cast<std::size_t>(size_));
    std::size_t linestart = 0;  // in *out
    long lines = 1;
    for (;;) {
        std::size_t had = out->size();
        if (!read(out, PIECE, err))
            return false;
        for (std::size_t i = had; i < out->size(); i++) {
            if ((*out)[i] != '\n')
                continue;
            if (i - linestart > maxline)
                break;
            linestart = i + 1;
            lines++;
        }
        if (out->size() - linestart > maxline) {
            *err = "line " + std::to_string(lines) + " " + toolong("is", maxline);
            return false;
        }
        if (out->size() > limit) {
            *err = toolong("the file is", limit);
            return false;
        }
        // A short piece means the end. As the limit is tested after each piece, *out passes it by
        // at most PIECE bytes.
        if (out->size() < had + PIECE)
            return true;
    }
}

}  // namespace tabulon
