// The launcher that the file managers' actions run:
//
//   velmora-file-action one-to-one|all-to-one -- FILE...   build PDF files from FILEs
//   velmora-file-action settings                           open the PDF settings
//   velmora-file-action                                    start the program
//
// It writes the chosen files into a private request file, starts the program beside
// it with the matching verb, waits for it and removes the request file (also when it
// is ended by SIGTERM, SIGHUP or SIGINT). File names go from the arguments to the
// request as bytes; no shell ever sees them. Files it must leave out are named to the
// person through the program's message verb, since a file manager shows no stderr.
// It ends with 0 only when every chosen file was built: a file left out gives 1.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "browser/RequestFileWriter.h"
#include "launcher/ActionArguments.h"
#include "launcher/LauncherNotice.h"

extern char** environ;

namespace {

constexpr const char* kProgramFile = "velmora-pdf-manager";

struct Verb {
    const char* argument;
    const char* programVerb;
    bool allToOne;
};

constexpr Verb kVerbs[] = {
    {"one-to-one", "VelmoraExt_ShlInvoke_FileList_OneToOne", false},
    {"all-to-one", "VelmoraExt_ShlInvoke_FileList_AllToOne", true},
    {"settings", "VelmoraExt_ShlInvoke_PDFSettings", false},
};

// The request file's path while it exists, for the signal handler: a fixed buffer,
// since the handler may only make async-signal-safe calls.
char requestPath[PATH_MAX] = {};
volatile std::sig_atomic_t requestExists = 0;

extern "C" void RemoveRequestAndDie(int signalNumber)
{
    if (requestExists) unlink(requestPath);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void RemoveRequestOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveRequestAndDie;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

void Say(const std::string& text)
{
    std::fprintf(stderr, "velmora-file-action: %s\n", text.c_str());
}

std::string ProgramPath()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return kProgramFile;
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + kProgramFile;
}

std::string WorkingFolder()
{
    std::vector<char> buffer(PATH_MAX);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// A folder only this user can enter: the runtime folder of the session, else the
// temporary folder, where mkstemp's mode 0600 keeps the file private.
std::string PrivateFolder()
{
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        struct stat info {};
        if (value && value[0] == '/' && stat(value, &info) == 0 && S_ISDIR(info.st_mode)) return value;
    }
    return "/tmp";
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Say(arguments[0] + ": " + std::strerror(failed));
        return 127;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by a signal ends the launcher as a shell tells it: 128 + its number.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = ProgramPath();
    if (argc < 2) return RunProgram({program});

    const Verb* verb = nullptr;
    for (const Verb& known : kVerbs)
        if (std::strcmp(argv[1], known.argument) == 0) verb = &known;
    if (!verb) {
        Say(std::string("unknown action '") + argv[1] + "'; use one-to-one, all-to-one or settings");
        return 2;
    }
    if (std::strcmp(verb->argument, "settings") == 0) return RunProgram({program, verb->programVerb});

    const std::string working = WorkingFolder();
    velmora::LauncherNotice notice;
    std::vector<std::string> paths;
    int first = 2;
    if (first < argc && std::strcmp(argv[first], "--") == 0) ++first;
    for (int i = first; i < argc; ++i) {
        const std::optional<std::string> path = velmora::ChosenPath(argv[i], working);
        if (!path)
            notice.NotLocal(argv[i]);
        else if (!velmora::IsBuildablePath(*path))
            notice.NotBuildable(*path);
        else
            paths.push_back(*path);
    }
    velmora::RequestSelection selection = velmora::MakeBuildRequest(paths, verb->allToOne);
    for (const velmora::RefusedPath& refused : selection.refused) {
        if (refused.reason == velmora::RefusalReason::kLineBreak)
            notice.LineBreak(refused.path);
        else
            notice.TooLong(refused.path);
    }
    const bool nothingToBuild = selection.request.names.empty();
    if (nothingToBuild) notice.NothingToBuild();
    for (const std::string& line : notice.RawLines()) Say(line);
    // Shown before the build starts, so the person knows what the build leaves out.
    if (!notice.Empty())
        RunProgram({program, velmora::kLauncherNoticeVerb, notice.Text(static_cast<std::size_t>(argc - first))});
    if (nothingToBuild) return 1;

    RemoveRequestOnSignals();
    const std::string request = PrivateFolder() + "/" + velmora::kRequestFilePrefix + "XXXXXX";
    if (request.size() >= sizeof requestPath) {
        Say(request + ": " + std::strerror(ENAMETOOLONG));
        return 1;
    }
    // mkstemp fills in the name in place, so the handler knows it from the start.
    std::memcpy(requestPath, request.c_str(), request.size() + 1);
    const int fd = mkstemp(requestPath);
    if (fd < 0) {
        Say(request + ": " + std::strerror(errno));
        return 1;
    }
    requestExists = 1;
    const bool written = WriteAll(fd, velmora::FormatBuildRequest(selection.request));
    if (close(fd) != 0 || !written) {
        Say(std::string(requestPath) + ": " + std::strerror(errno));
        unlink(requestPath);
        return 1;
    }
    const int status = RunProgram({program, verb->programVerb, requestPath});
    unlink(requestPath);
    requestExists = 0;
    // Success means every chosen file was built: one left out before the build is not.
    return status == 0 && notice.LeftOut() > 0 ? 1 : status;
}
