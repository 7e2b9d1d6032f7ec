// A small JSON writer: objects and arrays, two blanks of indentation per level,
// strings from 8-bit text (valid UTF-8 passes through; any other byte above 127 is
// written as the Latin-1 character of that value, so the output is always UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

class JsonWriter {
public:
    // Appends the document to *out.
    explicit JsonWriter(std::string* out) : out_(out) {}

    // Opens and closes an object or an array.
    void beginobject();
    void endobject();
    void beginarray();
    void endarray();
    // The name of the next member of the object being written.
    void key(std::string_view name);
    // A value: a string (8-bit text), a number, true or false, null.
    void string(std::string_view text);
    void number(long long value);
    void boolean(bool value);
    void null();
    // Ends the document with a line feed.
    void finish();

private:
    void value();  // places the separator and indentation before a value
    void close(char bracket);

    std::string* out_;
    std::vector<bool> first_;  // per open container: no member written yet
    bool afterkey_ = false;
};

// `text` as a JSON string literal, quotes included.
std::string jsonquote(std::string_view text);

}  // namespace tabulon
