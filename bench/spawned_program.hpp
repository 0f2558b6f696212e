#pragma once

// Whole-process benchmarks: a program started as a script would start it, its output
// sent to /dev/null, timed from the start to its exit.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lum::bench {

// Runs the program once per iteration; a failed run ends the benchmark with an error.
inline void RunProgramPerIteration(benchmark::State& state, std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid
            || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((arguments.front() + " failed").c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace lum::bench
