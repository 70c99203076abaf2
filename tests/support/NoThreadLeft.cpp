/*
 * The work runs in a forked child joined to the test by a pipe. When run as root, the child takes
 * uid and gid 65534, caps its processes at one, runs the work, writes the answer and exits 0. The
 * parent reads until end of file, then waits. A signal or nonzero status replaces the answer with
 * a bracketed note: 3 means the limit could not be set, 4 a short write.
 */
#include "support/NoThreadLeft.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace velmora::test {

std::string WithNoThreadLeft(const std::function<std::string()>& work)
{
    int said[2];
    if (::pipe(said) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child < 0)
        return "(no child)";
    if (child == 0) {
        ::close(said[0]);
        constexpr uid_t kNobody = 65534;
        const rlimit none{1, 1};
        // The group goes first: after setuid drops root, setgid would no longer be allowed.
        if ((::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ||
            ::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(3);
        // The child never returns into the test: what the work throws is its answer.
        std::string answer;
        try {
            answer = work();
        } catch (const std::exception& error) {
            answer = std::string("(the work threw: ") + error.what() + ")";
        }
        const ssize_t written = ::write(said[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 4);
    }
    ::close(said[1]);
    std::string answer;
    char buffer[4096];
    // The answer is read before waitpid: an answer larger than the pipe holds blocks the child's
    // write, and waiting first would never return.
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    ::close(said[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return "(the child was lost)";
    if (WIFSIGNALED(status))
        return "(the child ended: signal " + std::to_string(WTERMSIG(status)) + ")";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(the child ended: status " + std::to_string(WEXITSTATUS(status)) + ")";
    return answer;
}

}  // namespace velmora::test
