// Reading whole files and cutting them into lines and fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabulon::hunspell {

// Reads a whole file; false (errno set) when it cannot be read.
bool readwholefile(const std::string& path, std::string& out);

// Cuts text into lines without their line ends (LF or CRLF); a leading UTF-8 byte order mark is
// dropped.
std::vector<std::string_view> splitlines(std::string_view text);

// Splits a line into fields separated by blanks and tabs.
std::vector<std::string_view> splitfields(std::string_view line);

}  // namespace tabulon::hunspell
