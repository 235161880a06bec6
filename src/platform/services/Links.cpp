/*
 * Records each non-empty link, then hands it to xdg-open in a detached process if launchEnabled is
 * set and IsWebLink accepts it. Otherwise the request is only logged.
 */
#include "platform/services/Links.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "platform/engine/DevLog.h"

namespace aq {

bool Links::IsWebLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        for (size_t i = 0; prefix[i]; ++i)
            if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Unsigned, so a UTF-8 byte such as 0xC3 compares as 195 and passes instead of being negative.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void Links::OpenURL(const std::string& url) {
    if (url.empty()) {
        log_.Write("Links: no link is set; nothing opened");
        return;
    }
    opened_.push_back(url);
    if (!launchEnabled) {
        log_.Write("Links: open " + url);
        return;
    }
    if (!IsWebLink(url)) {
        log_.Write("Links: open " + url + " (not an http or https link; no browser started)");
        return;
    }
    log_.Write(Launch(url) ? "Links: open " + url + " in the browser"
                           : "Links: open " + url + " (could not start xdg-open)");
}

bool Links::Launch(const std::string& url) {
    // Two forks, so the browser is adopted by init and never left as our zombie; the link is one
    // argument of the program, never a shell command line.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
            // Reached only when execvp fails; _exit skips the exit handlers and buffered output
            // copied from the parent.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // The first child exits right after its fork, so this wait is short; a signal merely repeats
    // it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace aq
