// Internal to the affix file compiler: the checks that every registration of a
// string character passes, shared by the registry and the statements that call it.
#pragma once

// Prints the message of the first check that `text` fails and returns false, or
// returns true when `text` can be registered now.
bool stringcharcheck(const char* text);
