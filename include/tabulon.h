// The build driver: file names, stages, the hash table and the storage pool.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "lang/langtable.h"
#include "wordentry.h"

// File names. The derived names grow with the dictionary name.
extern const char* Dfile;
extern const char* Lfile;
extern const char* Hfile;
extern std::string Cfile;
extern std::string Sfile;
extern std::string CfileFAT;
extern std::string SfileFAT;

// The language table of the run, which the affix file fills.
extern LangTable hashheader;

extern int32_t hashsize;
extern int silent;
extern wordentry* hashtbl;

// The whole program; returns the exit status (fatal ends go through fatalexit).
int tabulonmain(int argc, char** argv);
// Reads the options and positional names into the globals. Returns -1 when the run
// goes on, otherwise the exit status to end with (after --help, --version or a
// refused command line).
int scanargs(int argc, char** argv, int* combinemode);
void derivenames();

// Stages.
void countfilecheck();
void newcount();
void readdict(int combinemode);
void writestats();
void filltable();
void output();
// Closes a count or statistics file; a failed write removes the file and ends the run.
void closesidefile(FILE* out, const char* name);

// Storage pool: pieces carved from large blocks, never reused.
void* mymalloc(unsigned int size);
void* myrealloc(void* ptr, unsigned int size, unsigned int oldsize);
void myfree(void* ptr);
// For tests of the out-of-storage paths: the n-th mymalloc from now on returns null,
// once, as if the system allocator had failed. 0 (the start state) switches it off.
void setpoolfailure(int n);

// Every fatal end of the run comes here. A test or fuzz build installs a hook
// (which must not return: it throws or jumps) to keep the process alive.
[[noreturn]] void fatalexit(int status);
typedef void (*fatalhook_t)(int status);
void setfatalhook(fatalhook_t hook);

// Puts every global of every module back to its start state and releases what the
// previous run allocated, so one process can run the compiler many times.
void resetstate();
void resetpool();
void resetlexer();
void resetparser();
void resetaffixtables();
void resetstatements();
void resetdriver();
void resetentries();
void resetcombineout();
