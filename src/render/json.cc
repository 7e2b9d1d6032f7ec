/*
 * Builds indented JSON by appending to a string that the caller owns. Values, opening brackets and
 * keys go through value() first, which writes the comma, line feed and blanks due there. first_
 * has one flag per open container, so begin and end calls must pair up, and inside an object key()
 * must precede each value.
 */
#include "render/json.h"

#include <cstdio>

namespace tabulon {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8length(std::string_view s, std::size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    // C0 and C1 could only start overlong forms and F5 and up would pass U+10FFFF, so they yield
    // 0, as continuation bytes do.
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; k++) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    auto b1 = static_cast<unsigned char>(s[i + 1]);
    // Overlong forms, surrogates and values above U+10FFFF are not valid.
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90))
        return 0;
    return n;
}

}  // namespace

std::string jsonquote(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = utf8length(s, i);
            if (n > 0) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                // Latin-1 codes from 80 to FF take two bytes in UTF-8: E9 becomes C3 A9.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
                i++;
            }
            continue;
        }
        i++;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void JsonWriter::value() {
    // The key has already placed the separator, so its value stays on the same line.
    if (afterkey_) {
        afterkey_ = false;
        return;
    }
    // With no container open, a top-level value gets no separator.
    if (!first_.empty()) {
        if (!first_.back())
            *out_ += ',';
        first_.back() = false;
        *out_ += '\n';
        out_->append(2 * first_.size(), ' ');
    }
}

void JsonWriter::beginobject() {
    value();
    *out_ += '{';
    first_.push_back(true);
}

void JsonWriter::beginarray() {
    value();
    *out_ += '[';
    first_.push_back(true);
}

void JsonWriter::close(char bracket) {
    // The flag must be read before the pop; the size after it gives the parent's indentation. An
    // empty container closes on its own line as {} or [].
    bool empty = first_.back();
    first_.pop_back();
    if (!empty) {
        *out_ += '\n';
        out_->append(2 * first_.size(), ' ');
    }
    *out_ += bracket;
}

void JsonWriter::endobject() {
    close('}');
}

void JsonWriter::endarray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    value();
    *out_ += jsonquote(name);
    *out_ += ": ";
    afterkey_ = true;
}

void JsonWriter::string(std::string_view text) {
    value();
    *out_ += jsonquote(text);
}

void JsonWriter::number(long long v) {
    value();
    *out_ += std::to_string(v);
}

void JsonWriter::boolean(bool v) {
    value();
    *out_ += v ? "true" : "false";
}

void JsonWriter::null() {
    value();
    *out_ += "null";
}

void JsonWriter::finish() {
    *out_ += '\n';
}

}  // namespace tabulon
