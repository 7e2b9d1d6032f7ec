/* Runs a command RUNS times, its standard input from a file and its output thrown
 * away, and prints three numbers: the shortest and the median wall time in
 * milliseconds and the median peak resident size in kB. A child's peak size
 * counts what the parent had before exec, so this parent is a small C program.
 *
 *   openmeasure RUNS INPUT COMMAND [ARG...]
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int bydouble(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: openmeasure RUNS INPUT COMMAND [ARG...]\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    if (runs < 1 || runs > 1000) {
        fprintf(stderr, "openmeasure: RUNS must be 1 to 1000\n");
        return 2;
    }
    double* ms = calloc((size_t)runs, sizeof(double));
    double* kb = calloc((size_t)runs, sizeof(double));
    if (ms == NULL || kb == NULL)
        return 2;
    for (int i = 0; i < runs; i++) {
        struct timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        pid_t pid = fork();
        if (pid < 0) {
            perror("openmeasure: fork");
            return 2;
        }
        if (pid == 0) {
            int in = open(argv[2], O_RDONLY);
            int out = open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
                _exit(126);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        int status;
        struct rusage ru;
        if (wait4(pid, &status, 0, &ru) != pid) {
            perror("openmeasure: wait4");
            return 2;
        }
        clock_gettime(CLOCK_MONOTONIC, &t1);
        if (WIFEXITED(status) && WEXITSTATUS(status) >= 126) {
            fprintf(stderr, "openmeasure: %s could not be run\n", argv[3]);
            return 2;
        }
        ms[i] = (double)(t1.tv_sec - t0.tv_sec) * 1e3 + (double)(t1.tv_nsec - t0.tv_nsec) / 1e6;
        kb[i] = (double)ru.ru_maxrss;
    }
    double shortest = ms[0];
    for (int i = 1; i < runs; i++)
        shortest = ms[i] < shortest ? ms[i] : shortest;
    qsort(ms, (size_t)runs, sizeof(double), bydouble);
    qsort(kb, (size_t)runs, sizeof(double), bydouble);
    printf("%.2f %.2f %.0f\n", shortest, ms[runs / 2], kb[runs / 2]);
    free(ms);
    free(kb);
    return 0;
}
