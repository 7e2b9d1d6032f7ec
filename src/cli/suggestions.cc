/*
 * Turns a list of suggestions and its note into text or JSON members, and parses the count option.
 * Both forms take their wording from notetext, where a null pointer means there is no reason to
 * give.
 */
#include "cli/suggestions.h"

#include <cstdlib>

namespace tabulon {

namespace {

const char* notetext(SuggestNote note) {
    switch (note) {
    case SuggestNote::empty:
        return "empty word";
    case SuggestNote::toolong:
        return "too long";
    default:
        return nullptr;
    }
}

}  // namespace

std::string suggestiontext(const std::vector<std::string>& list, SuggestNote note) {
    if (list.empty()) {
        const char* why = notetext(note);
        // The reason appears only with an empty list, as in "no suggestions (too long)"; the JSON
        // form writes the note whatever the list holds.
        return why != nullptr ? std::string("no suggestions (") + why + ")" : "no suggestions";
    }
    std::string out;
    for (const std::string& s : list) {
        if (!out.empty())
            out += ", ";
        out += s;
    }
    return out;
}

void jsonsuggestions(JsonWriter* j, const std::vector<std::string>& list, SuggestNote note) {
    j->key("suggestions");
    j->beginarray();
    for (const std::string& s : list)
        j->string(s);
    j->endarray();
    j->key("note");
    if (const char* why = notetext(note))
        j->string(why);
    else
        j->null();
}

bool suggestioncount(const char* text, std::size_t* n) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // end == text means no number was found, and *end catches a tail as in "12x". An overflowing
    // number is clamped by strtol and fails the range test.
    if (end == text || *end != 0 || v < 1 || v > 1000)
        return false;
    *n = static_cast<std::size_t>(v);
    return true;
}

}  // namespace tabulon
