/*
 * Runs Xvfb as a child process for as long as the object lives. The constructor passes it the
 * write end of a pipe and waits for the display number, so "99" and a newline become ":99". If any
 * step fails, display() stays empty and nothing is thrown.
 */
#pragma once

// A private X server (Xvfb) for tests and benchmarks of the real window: started with
// -displayfd so that it names its display once it is ready, ended with this object. Where Xvfb
// is not installed, display() is empty.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace palisade::test {

class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged until the spawn is
        // done.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a child that dies early ends the read below at once
        // instead of leaving it to wait.
        close(fds[1]);
        if (spawned != 0) {
            m_pid = 0;
            close(fds[0]);
            return;
        }
        char text[32] = {};
        std::size_t got = 0;
        pollfd ready{fds[0], POLLIN, 0};
        // One byte stays free, so the zero-filled buffer always ends in a terminator for atoi.
        // Each wait lasts at most 10 seconds.
        while (got + 1 < sizeof text && poll(&ready, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], text + got, sizeof text - 1 - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            if (std::memchr(text, '\n', got)) break;
        }
        close(fds[0]);
        if (got > 0 && std::isdigit(static_cast<unsigned char>(text[0])))
            m_display = ":" + std::to_string(std::atoi(text));
    }
    ~PrivateXServer() {
        // A pid of 0 means nothing was started; kill() with 0 would signal the caller's own
        // process group.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

} // namespace palisade::test
