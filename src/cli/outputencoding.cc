/*
 * Converts text in one go when an encoding is named and copies it unchanged otherwise. open must
 * come first, as it sets up the recoder and both names used in messages. Only when the whole
 * conversion fails is the text gone through again by line.
 */
#include "cli/outputencoding.h"

namespace tabulon {

bool OutputEncoding::open(const std::string& name, const std::string& recorded, std::string* err) {
    on_ = !name.empty();
    if (!on_)
        return true;
    name_ = name;
    // With nothing recorded, both names are the same, so converting only checks the text.
    from_ = recorded.empty() ? name : recorded;
    if (!recoder_.open(from_, name_)) {
        *err = "iconv cannot convert " + from_ + " into " + name_;
        return false;
    }
    return true;
}

bool OutputEncoding::convert(const std::string& text, std::string* out, std::string* err) {
    if (!on_) {
        *out = text;
        return true;
    }
    if (recoder_.convert(text, out))
        return true;
    // Found again line by line, to say which.
    std::string line;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        // Each piece keeps its line feed: "ab\ncd" is tried as "ab\n", then "cd".
        end = end == std::string::npos ? text.size() : end + 1;
        if (!recoder_.convert(std::string_view(text).substr(from, end - from), &line)) {
            *err = "a line that is not valid " + from_ + " or holds a character that " + name_ + " cannot, after '" +
                   line + "'";
            return false;
        }
        from = end;
    }
    *err = "text that is not valid " + from_;
    return false;
}

}  // namespace tabulon
