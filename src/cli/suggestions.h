// Suggestions as the commands print them: a line of text, and JSON members.
#pragma once

#include <string>
#include <vector>

#include "render/json.h"
#include "spell/suggest.h"

namespace tabulon {

// The suggestions of one word as text: "s1, s2, ...", or why there are none.
std::string suggestiontext(const std::vector<std::string>& list, SuggestNote note);
// The members "suggestions" (an array) and "note" (null, "empty word" or "too long").
void jsonsuggestions(JsonWriter* j, const std::vector<std::string>& list, SuggestNote note);
// The number given to -n: a whole number from 1 to 1000; false when it is not.
bool suggestioncount(const char* text, std::size_t* n);

}  // namespace tabulon
