/* Opens a hash file and checks words through libtabulon, as a program that uses
 * the library does (the benchmark's view of "open + one check"):
 *
 *   opencheck HASHFILE WORD    checks one word; prints 1 or 0
 *   opencheck HASHFILE -       checks each line of standard input; prints the
 *                              lines it does not accept
 */
#include <stdio.h>
#include <string.h>

#include <tabulon/tabulon.h>

int main(int argc, char** argv) {
    char* error = NULL;
    tabulon_dict* dict;
    char line[4096];

    if (argc != 3) {
        fprintf(stderr, "usage: opencheck HASHFILE WORD|-\n");
        return 2;
    }
    dict = tabulon_open(argv[1], &error);
    if (dict == NULL) {
        fprintf(stderr, "%s\n", error != NULL ? error : "out of memory");
        tabulon_free(error);
        return 2;
    }
    if (strcmp(argv[2], "-") != 0) {
        printf("%d\n", tabulon_check(dict, argv[2], TABULON_NUL));
    } else {
        while (fgets(line, sizeof line, stdin) != NULL) {
            size_t n = strcspn(line, "\n");
            if (n > 0 && !tabulon_check(dict, line, (ptrdiff_t)n))
                fwrite(line, 1, n + 1, stdout);
        }
    }
    tabulon_close(dict);
    return 0;
}
