/*
 * libtabulon: checking words against a compiled tabulon dictionary (a hash file).
 *
 * Words cross this interface as UTF-8. A dictionary whose letters are bytes of an
 * 8-bit code page (ISO-8859-2, KOI8-R, ...) is read in the code page it records, as
 * `tabulon-util import-hunspell` records it: words given here are converted to its
 * bytes, and what it returns (roots, suggestions) is converted back. A dictionary
 * that records no encoding is read as UTF-8 when its letters beyond ASCII are all
 * string characters spelled in UTF-8, otherwise as ISO-8859-1. A word with a
 * character that the dictionary's code page cannot spell is simply not accepted.
 *
 * Errors are return values. Nothing in the library throws, aborts, or writes to
 * standard output or standard error. Where a call can fail with a reason, it stores
 * a message that the caller may show and must release with tabulon_free().
 *
 * Threads: a tabulon_dict is read-only once open. Every call that takes a
 * `const tabulon_dict *` may run at the same time as any other such call on the
 * same dictionary, from any number of threads. tabulon_close() must not run at the
 * same time as any other call on that dictionary. Distinct dictionaries are
 * independent. The library keeps no global state.
 */
#ifndef TABULON_TABULON_H
#define TABULON_TABULON_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TABULON_API __attribute__((visibility("default")))
#else
#define TABULON_API
#endif

/* An open dictionary. Opaque; made by tabulon_open(), ended by tabulon_close(). */
typedef struct tabulon_dict tabulon_dict;

/* For a `length` argument: the word is ended by a 0 byte. */
#define TABULON_NUL ((ptrdiff_t)-1)

/*
 * The library's version, as "MAJOR.MINOR.PATCH". A static string: never freed.
 * May run at any time, from any thread.
 */
TABULON_API const char* tabulon_version(void);

/*
 * Opens the hash file at `path`. The file is mapped, not read: its pages are
 * read as words are looked up and are shared by every process that opens the
 * same file. Opening checks the header, every section size against the file's
 * length, the string types and the rules; each entry, text and link of the word
 * table is checked where a lookup reads it, so damage there is not found at
 * open: a lookup that meets it does not accept the word, and nothing worse
 * happens. tabulon_verify() checks the whole file, as `tabulon-util` does. A
 * file must not be written in place while it is open (replacing it by renaming
 * a new file over it, as the compiler does, is safe).
 *
 * Returns the dictionary, owned by the caller until tabulon_close(). On failure
 * returns NULL and, when `error` is not NULL, sets *error to a message of the form
 * "PATH: what is wrong" (owned by the caller: tabulon_free() it), or to NULL when
 * not even the message could be allocated. On success *error is set to NULL.
 * Opening several dictionaries (or one file several times) at once is safe.
 */
TABULON_API tabulon_dict* tabulon_open(const char* path, char** error);

/*
 * Checks all of the dictionary's file, as `tabulon-util` does before it uses a
 * file: every offset, text and link of the word table, that no entry is reached
 * twice and every chain ends, and the layout the compiler writes. Returns 1 when
 * the file is sound, 0 when not; then, when `error` is not NULL, *error is set to
 * the message `tabulon-util` gives for the file, "PATH: what is wrong" (owned by
 * the caller: tabulon_free() it; NULL when it could not be allocated). On success
 * *error is set to NULL. The first call reads the whole file and, when it is
 * sound, builds indexes that make later lookups faster (memory of the order of
 * the file's size); later calls give the same answer at once. May run at the
 * same time as any other call that takes a `const tabulon_dict *`.
 */
TABULON_API int tabulon_verify(const tabulon_dict* dict, char** error);

/*
 * Releases the dictionary and everything that it owns (the texts returned by
 * tabulon_language(), tabulon_encoding(), tabulon_string_type*()). NULL is
 * ignored. Must not run at the same time as another call on `dict`.
 */
TABULON_API void tabulon_close(tabulon_dict* dict);

/*
 * Whether the dictionary accepts `word` (UTF-8, `length` bytes, or ended by a 0
 * byte when `length` is TABULON_NUL): 1 when it is accepted as it is spelled
 * (directly, through its rules, or as a compound word when the dictionary allows
 * those), 0 when it is not. An empty word, a word that is not valid UTF-8, a word
 * holding a 0 byte and a word with characters the dictionary cannot spell are
 * not accepted. Never fails otherwise; `word` stays the caller's.
 */
TABULON_API int tabulon_check(const tabulon_dict* dict, const char* word, ptrdiff_t length);

/*
 * As tabulon_check(), and says how: *text is set to the line that
 * `tabulon-util check` prints after "WORD: ", in UTF-8, for example
 * "accepted, root city, suffix S (-Y,IES)", "accepted, compound ..." or
 * "not found"; for a word that cannot be checked at all it says why
 * ("empty word", "not valid UTF-8", "not spelled with the dictionary's
 * characters"). The text is owned by the caller (tabulon_free()). Returns 1 when
 * accepted, 0 when not, -1 when the text could not be allocated (*text is then
 * NULL). `text` must not be NULL.
 */
TABULON_API int tabulon_explain(const tabulon_dict* dict, const char* word, ptrdiff_t length, char** text);

/*
 * Suggestions for `word` (UTF-8, as for tabulon_check()): at most ten words of
 * the dictionary that the writer most likely meant, best first, as
 * `tabulon-util suggest` gives them. The first call on a dictionary checks the
 * whole file as tabulon_verify() does and builds the index of its roots (a
 * fraction of a second on a large one); a file that fails that check gets only
 * the suggestions that checking edits of the word finds. Calls may run at once
 * from several threads. Sets *list to an array of *count texts in
 * UTF-8, each ended by a 0 byte, the array itself ended by a NULL entry; the
 * caller owns them and releases them all with tabulon_free_list(). A word that is
 * accepted, empty, or cannot be spelled gets an empty list (a *count of 0 with an
 * array holding only the NULL). Returns 0, or -1 when memory ran out (then *list
 * is NULL and *count 0).
 */
TABULON_API int tabulon_suggest(const tabulon_dict* dict, const char* word, ptrdiff_t length, char*** list,
                                size_t* count);

/* Releases a list made by tabulon_suggest(), its texts included. NULL is ignored. */
TABULON_API void tabulon_free_list(char** list);

/* Releases a text that a tabulon_* call handed to the caller. NULL is ignored. */
TABULON_API void tabulon_free(char* text);

/*
 * The dictionary's language: the name of the file it was opened from, without
 * its folder and without a final ".hash" ("en_US" for ".../en_US.hash"); hash
 * files record no name of their own. Owned by the dictionary: valid until
 * tabulon_close().
 */
TABULON_API const char* tabulon_language(const tabulon_dict* dict);

/*
 * The encoding of the dictionary's words as stored, by which words are converted:
 * the one the file records ("UTF-8", or an 8-bit code page as the file names it,
 * such as "ISO-8859-2"); for a file that records none, "UTF-8" when its letters
 * beyond ASCII are all string characters spelled in UTF-8, otherwise
 * "ISO-8859-1". Owned by the dictionary: valid until tabulon_close().
 */
TABULON_API const char* tabulon_encoding(const tabulon_dict* dict);

/* The number of string types the dictionary defines (the first is the default). */
TABULON_API size_t tabulon_string_type_count(const tabulon_dict* dict);

/*
 * The name of string type `index` (0 to tabulon_string_type_count() - 1), in
 * UTF-8; NULL for an index out of range. Owned by the dictionary.
 */
TABULON_API const char* tabulon_string_type_name(const tabulon_dict* dict, size_t index);

/*
 * The file suffixes of string type `index` (".tex", ...), in UTF-8, as an array
 * ended by a NULL entry; NULL for an index out of range. Owned by the dictionary.
 */
TABULON_API const char* const* tabulon_string_type_suffixes(const tabulon_dict* dict, size_t index);

/*
 * The folders where dictionaries are looked for by tag, the first one first:
 * $XDG_DATA_HOME/tabulon (~/.local/share/tabulon when unset), then FOLDER/tabulon
 * for each FOLDER of $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset). The
 * dictionary of tag LANG is the first file LANG.hash among them; this is where
 * `tabulon-util install-dict` puts one and where Enchant's tabulon provider looks.
 * Returns an array ended by a NULL entry, owned by the caller (tabulon_free_list()),
 * or NULL when memory runs out. Reads the environment: safe to call from several
 * threads as long as none changes the environment meanwhile.
 */
TABULON_API char** tabulon_dictionary_folders(void);

#ifdef __cplusplus
}
#endif

#endif /* TABULON_TABULON_H */
