#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace aq::test {

// Runs `body` in a child process that sees `dir` as a small file system of its own (a private
// user and mount namespace, so no privilege is needed and nothing outside changes). `body` gets a
// function that fills the disk to the last byte, and returns its report, which comes back here.
// Empty when this machine does not allow such namespaces; a child that fails says so in the report.
inline std::optional<std::string> OnSmallDisk(
    const std::filesystem::path& dir,
    const std::function<std::string(const std::filesystem::path&, const std::function<void()>&)>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        auto put = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY);
            const bool ok =
                fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
        put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            _exit(77);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("aq-small", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
            _exit(77);
        const auto fill = [&dir] {
            const int fd = open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            static char block[4096];
            while (write(fd, block, sizeof block) > 0) {
            }
            while (write(fd, block, 1) > 0) {
            }
            close(fd);
        };
        const std::string report = body(dir, fill);
        size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = write(pipeFds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed (status " + std::to_string(status) + "): " + report;
    return report;
}

}  // namespace aq::test
