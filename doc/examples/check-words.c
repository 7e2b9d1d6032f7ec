/* check-words: prints each word of its command line that a tabulon dictionary
 * does not accept, with how the accepted ones are derived.
 *
 *   cc check-words.c $(pkg-config --cflags --libs tabulon) -o check-words
 *   ./check-words en_US.hash color colour
 */
#include <stdio.h>

#include <tabulon/tabulon.h>

int main(int argc, char** argv) {
    char* error = NULL;
    tabulon_dict* dict;
    int i, missing = 0;

    if (argc < 2) {
        fprintf(stderr, "usage: %s HASHFILE WORD...\n", argv[0]);
        return 2;
    }
    dict = tabulon_open(argv[1], &error);
    if (dict == NULL) {
        fprintf(stderr, "%s\n", error != NULL ? error : "out of memory");
        tabulon_free(error);
        return 2;
    }
    printf("%s (%s)\n", tabulon_language(dict), tabulon_encoding(dict));
    for (i = 2; i < argc; i++) {
        char* how = NULL;
        char** suggestions = NULL;
        size_t n = 0, k;
        int accepted = tabulon_explain(dict, argv[i], TABULON_NUL, &how);

        printf("%s: %s\n", argv[i], how != NULL ? how : "?");
        tabulon_free(how);
        if (accepted == 1)
            continue;
        missing++;
        if (tabulon_suggest(dict, argv[i], TABULON_NUL, &suggestions, &n) == 0) {
            for (k = 0; k < n; k++)
                printf("  perhaps %s\n", suggestions[k]);
        }
        tabulon_free_list(suggestions);
    }
    tabulon_close(dict);
    return missing > 0;
}
