// pvx_measure [--stdout FILE] COMMAND [ARGS...]
//
// Runs one command as a child process and prints, as one JSON line on stdout, what it cost:
//   {"wall": s, "user": s, "sys": s, "maxrss_kb": n, "minflt": n, "status": n}
// wall is the time from the fork to the child's end. The rest comes from wait4(), which on Linux
// reports the child together with every descendant it waited for (the kernel's RUSAGE_BOTH of the
// reaped child): user and sys are the CPU time of all their threads summed; maxrss_kb is the
// largest peak resident size of any one of those processes, not the sum of processes that ran at
// the same time. So `sh -c 'a | b'` is measured as the CPU of the shell, a and b together and the
// peak of the largest of the three. A descendant that was never waited for (a daemon that detached)
// is not counted.
//
// The child's standard output goes to /dev/null (both sides of a comparison write their result
// there), or to FILE with --stdout, when the result is to be compared; its standard error is passed
// through.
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
    const char *output = "/dev/null";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--stdout") == 0) {
        output = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: pvx_measure [--stdout FILE] COMMAND [ARGS...]\n");
        return 2;
    }
    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("pvx_measure: fork");
        return 2;
    }
    if (pid == 0) {
        const int sink = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (sink < 0) {
            std::fprintf(stderr, "pvx_measure: cannot write %s: %s\n", output, std::strerror(errno));
            _exit(127);
        }
        dup2(sink, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "pvx_measure: cannot run %s: %s\n", argv[first], std::strerror(errno));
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
