// Checked allocation for the affix file compiler: a failure prints "Out of memory"
// through yyerror and ends the run, so callers never see a null pointer.
#pragma once

#include <cstddef>

void* parsemalloc(std::size_t size);
void* parserealloc(void* ptr, std::size_t size);

// Makes the allocation after `countdown` successful ones fail, so tests can reach
// every "Out of memory" path; a negative countdown (the start value) never fails.
void setparseallocfailure(int countdown);
