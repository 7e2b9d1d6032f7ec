// An input read once, from its start, in pieces: a file named on the command line
// or standard input ("-"). Nothing is opened twice, so a pipe or a FIFO (`<(cat
// file)`) reads as a file does, and nothing is read that is not asked for, so a
// device without end (/dev/zero) costs only what its reader takes.
#pragma once

#include <cstddef>
#include <string>

namespace tabulon {

// What the companion program reads of a text input: lines of at most MAXLINE
// bytes, and at most MAXTEXT bytes where it holds a whole file.
constexpr std::size_t MAXLINE = std::size_t{1} << 20;
constexpr std::size_t MAXTEXT = std::size_t{256} << 20;

class Input {
public:
    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Opens `path` ("-": standard input); false with *err set to the system's
    // reason. A directory is refused here, not at its first read.
    bool open(const std::string& path, std::string* err);
    // Whether it is a regular file, whose size() is then known before reading.
    bool regular() const { return regular_; }
    long long size() const { return size_; }
    // The open descriptor, for a reader that maps a regular file instead of
    // reading it; -1 before open.
    int descriptor() const { return fd_; }

    // The next `n` bytes (fewer at the end) into *out, left to be read again;
    // false on a read error (*err set).
    bool peek(std::string* out, std::size_t n, std::string* err);
    // Appends at most `n` more bytes to *out; false on a read error (*err set).
    // Fewer than `n` only at the end.
    bool read(std::string* out, std::size_t n, std::string* err);
    // The next line without its line feed, in *line; false at the end (*err
    // empty) or on trouble (*err set): a read error, or a line of more than
    // `maxline` bytes, of which nothing more is read.
    bool line(std::string* line, std::size_t maxline, std::string* err);
    // The whole rest, if it has at most `limit` bytes and no line of more than
    // `maxline` bytes; otherwise false with *err set, having read no further.
    bool rest(std::string* out, std::size_t limit, std::size_t maxline, std::string* err);
    // The number of the line that line() returned last (1 for the first).
    long lineno() const { return lineno_; }

private:
    // Reads more into the buffer; false at the end or on a read error (*err set).
    bool fill(std::string* err);

    int fd_ = -1;
    bool own_ = false;
    bool regular_ = false;
    long long size_ = 0;
    bool ended_ = false;
    std::string buffer_;  // read, not yet taken: buffer_[at_ ..)
    std::size_t at_ = 0;
    long lineno_ = 0;
};

}  // namespace tabulon
