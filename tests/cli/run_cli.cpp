/*
 * Runs a program as a child process, feeds it input and gathers its two outputs and its exit
 * status. run_program makes three pipes, spawns the child on them and moves the data in one poll
 * loop until both outputs end, then reaps the child. The two deadlock-cli runners only build the
 * arguments for it. Two small helpers read a file and split a text into lines.
 */
#include "run_cli.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
};

// Close-on-exec keeps the parent's ends out of the child; otherwise the child would hold its own
// input open and never see it end.
Pipe make_pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    return {fds[0], fds[1]};
}

}  // namespace

CliRun run_program(const std::string& program, const std::vector<std::string>& args, std::string_view input) {
    // A child that exits before reading its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    const Pipe in = make_pipe(), out = make_pipe(), err = make_pipe();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    // `texts` owns the strings argv points into, so it must be complete before argv is built;
    // argv[0] is the program itself.
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end of an output, read would never return 0 and the loop below
    // would not end.
    close(in.read);
    close(out.write);
    close(err.write);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);

    // Writes and reads interleaved, so that no pipe fills up and stalls both sides.
    fcntl(in.write, F_SETFL, O_NONBLOCK);
    CliRun run{-1, {}, {}};
    pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    std::size_t sent = 0;
    if (input.empty()) {
        close(in.write);
        fds[2].fd = -1;
    }
    // Ends when both outputs have closed, even with input still unsent; poll skips negative
    // descriptors.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 3, -1) < 0) throw std::runtime_error("poll failed");
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[4096];
            // After a hang-up, read still hands out what is left in the pipe, then returns 0.
            const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
            }
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t put = write(in.write, input.data() + sent, input.size() - sent);
            if (put > 0) sent += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EAGAIN) || sent == input.size()) {  // done, or the child closed its end
                close(in.write);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0) close(in.write);

    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by signal 9 gives 128 + 9 = 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

CliRun run_cli(const std::vector<std::string>& args, std::string_view input) {
    return run_program(DEADLOCK_CLI, args, input);
}

CliRun run_cli_in_shell(const std::string& script, const std::vector<std::string>& args, std::string_view input) {
    std::vector<std::string> shell_args{"-c", script, DEADLOCK_CLI};
    shell_args.insert(shell_args.end(), args.begin(), args.end());
    return run_program("/bin/sh", shell_args, input);
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
