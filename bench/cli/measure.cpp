// pvx_measure COMMAND [ARGS...]
//
// Runs one command as a child process and prints, as one JSON line on stdout, what it cost:
//   {"wall": s, "user": s, "sys": s, "maxrss_kb": n, "status": n}
// wall is the time from the fork to the child's end; user and sys are the CPU time of all the
// child's threads (and of any process it waited for), from wait4(); maxrss_kb is the child's peak
// resident size. The child's standard output goes to /dev/null (both sides of a comparison write
// their result there); its standard error is passed through.
//
// This program is deliberately small and free of Qt: a child's peak resident size also counts the
// pages of the process it was forked from until it execs, so the parent has to be as light as the
// command-line tools it measures.
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

double seconds(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pvx_measure COMMAND [ARGS...]\n");
        return 2;
    }
    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("pvx_measure: fork");
        return 2;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "pvx_measure: cannot run %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t done = -1;
    do {
        done = wait4(pid, &status, 0, &usage);
    } while (done < 0 && errno == EINTR);
    const double wall = now() - start;
    if (done < 0) {
        std::perror("pvx_measure: wait4");
        return 2;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf(
        "{\"wall\": %.6f, \"user\": %.6f, \"sys\": %.6f, \"maxrss_kb\": %ld, \"minflt\": %ld, \"status\": %d}\n", wall,
        seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_maxrss, usage.ru_minflt, code);
    return 0;
}
