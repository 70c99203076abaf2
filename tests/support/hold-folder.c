/* A test double of a folder on a mount that stopped answering, for the real program:
 * preloaded into it, it holds every opendir, stat and statvfs of the folder named by
 * VELMORA_HOLD_FOLDER (several folders, separated by ":") until the file
 * VELMORA_HOLD_RELEASE exists, whichever thread asks. VELMORA_HOLD_BELOW, when set,
 * holds the calls on every path below the folders too. VELMORA_HOLD_MOUNTS, when set,
 * shows each folder as a mount point of its own in /proc/self/mounts: mounts that do
 * not answer. VELMORA_HOLD_CALLS, when set, names the only calls held (", statvfs,"): a mount
 * whose space is not answered while its folders read as usual. VELMORA_HOLD_FROM, when
 * set, names a file before whose existence nothing is held: a folder that stops
 * answering while the program runs. VELMORA_HOLD_LINKS_PASS, when set, lets lstat pass (see
 * HoldLinkLookIfHeld). Each call on that folder or below it is written to VELMORA_HOLD_LOG as
 * "<call> held <path>" when it had to wait and "<call> passed <path>" when it went on,
 * so a test sees what was held and what was read after the release. Other paths go
 * straight through. */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static size_t TrimmedLength(const char* path)
{
    size_t length = strlen(path);
    while (length > 1 && path[length - 1] == '/')
        --length;
    return length;
}

/* The length of the held folder that begins at `held` (up to a ":" or the end), trailing
 * slashes left out. */
static size_t FolderLength(const char* held)
{
    size_t length = strcspn(held, ":");
    while (length > 1 && held[length - 1] == '/')
        --length;
    return length;
}

/* Whether the path is one of the held folders (`below` 0) or at or below one. */
static int MatchesHeldFolder(const char* path, int below)
{
    const char* held = getenv("VELMORA_HOLD_FOLDER");
    if (!held || !path)
        return 0;
    for (const char* folder = held; *folder;) {
        const size_t length = FolderLength(folder);
        if (length > 0 && strncmp(folder, path, length) == 0) {
            if (path[length] == '\0' || (below && path[length] == '/') || TrimmedLength(path) == length)
                return 1;
        }
        folder += strcspn(folder, ":");
        if (*folder == ':')
            ++folder;
    }
    return 0;
}

static int IsHeldFolder(const char* path)
{
    return MatchesHeldFolder(path, getenv("VELMORA_HOLD_BELOW") != NULL);
}

static int IsAtOrBelowHeldFolder(const char* path)
{
    return MatchesHeldFolder(path, 1);
}

static void Note(const char* call, const char* what, const char* path)
{
    const char* log = getenv("VELMORA_HOLD_LOG");
    if (!log)
        return;
    const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char line[8192];
    const size_t callLength = strlen(call);
    const size_t whatLength = strlen(what);
    const size_t pathLength = TrimmedLength(path);
    const size_t lineLength = callLength + whatLength + pathLength + 3;
    if (lineLength <= sizeof line) {
        char* at = line;
        memcpy(at, call, callLength);
        at += callLength;
        *at++ = ' ';
        memcpy(at, what, whatLength);
        at += whatLength;
        *at++ = ' ';
        memcpy(at, path, pathLength);
        at += pathLength;
        *at = '\n';
        /* One write per line: lines of several threads do not mix. */
        if (write(fd, line, lineLength) < 0) {
            /* nothing more to do: the test sees the line missing */
        }
    }
    close(fd);
}

static int CallHeld(const char* call)
{
    const char* calls = getenv("VELMORA_HOLD_CALLS");
    if (!calls)
        return 1;
    char wanted[64];
    const size_t length = strlen(call);
    if (length + 3 > sizeof wanted)
        return 0;
    wanted[0] = ',';
    memcpy(wanted + 1, call, length);
    wanted[length + 1] = ',';
    wanted[length + 2] = '\0';
    return strstr(calls, wanted) != NULL;
}

static void HoldIfHeld(const char* call, const char* path)
{
    if (!IsAtOrBelowHeldFolder(path))
        return;
    const char* release = getenv("VELMORA_HOLD_RELEASE");
    const char* from = getenv("VELMORA_HOLD_FROM");
    if (IsHeldFolder(path) && CallHeld(call) && release && access(release, F_OK) != 0 &&
        (!from || access(from, F_OK) == 0)) {
        Note(call, "held", path);
        const struct timespec pause = {0, 20 * 1000 * 1000};
        while (access(release, F_OK) != 0)
            nanosleep(&pause, NULL);
    }
    Note(call, "passed", path);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* The kernel's table of mounts with a line for each held folder after it. */
static FILE* MountsWithHeldFolders(const char* mode)
{
    const int fd = memfd_create("mounts", MFD_CLOEXEC);
    if (fd < 0)
        return NULL;
    FILE* table = NEXT(fopen64)("/proc/self/mounts", "r");
    char buffer[4096];
    size_t length;
    while (table && (length = fread(buffer, 1, sizeof buffer, table)) > 0) {
        if (write(fd, buffer, length) < 0)
            break;
    }
    if (table)
        fclose(table);
    for (const char* folder = getenv("VELMORA_HOLD_FOLDER"); folder && *folder;) {
        const size_t folderLength = FolderLength(folder);
        if (write(fd, "held ", 5) < 0 || write(fd, folder, folderLength) < 0 ||
            write(fd, " tmpfs rw 0 0\n", 14) < 0)
            break;
        folder += strcspn(folder, ":");
        if (*folder == ':')
            ++folder;
    }
    lseek(fd, 0, SEEK_SET);
    return fdopen(fd, mode);
}

static int IsMountTable(const char* path)
{
    return getenv("VELMORA_HOLD_MOUNTS") && path &&
           (strcmp(path, "/proc/self/mounts") == 0 || strcmp(path, "/proc/mounts") == 0);
}

FILE* fopen(const char* path, const char* mode)
{
    if (IsMountTable(path))
        return MountsWithHeldFolders(mode);
    return NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    if (IsMountTable(path))
        return MountsWithHeldFolders(mode);
    return NEXT(fopen64)(path, mode);
}

DIR* opendir(const char* path)
{
    HoldIfHeld("opendir", path);
    return NEXT(opendir)(path);
}

int stat(const char* path, struct stat* info)
{
    HoldIfHeld("stat", path);
    return NEXT(stat)(path, info);
}

/* A look at a path's links (lstat): held as any stat, unless VELMORA_HOLD_LINKS_PASS is
 * set, when only the looks that read the folder itself are held: a reading of a file in
 * the folder, which follows the links of its path, then does not hold as the folder's own
 * look does. */
static void HoldLinkLookIfHeld(const char* path)
{
    if (getenv("VELMORA_HOLD_LINKS_PASS")) {
        if (IsAtOrBelowHeldFolder(path))
            Note("stat", "passed", path);
        return;
    }
    HoldIfHeld("stat", path);
}

int lstat(const char* path, struct stat* info)
{
    HoldLinkLookIfHeld(path);
    return NEXT(lstat)(path, info);
}

int stat64(const char* path, struct stat64* info)
{
    HoldIfHeld("stat", path);
    return NEXT(stat64)(path, info);
}

int lstat64(const char* path, struct stat64* info)
{
    HoldLinkLookIfHeld(path);
    return NEXT(lstat64)(path, info);
}

int statx(int dirFd, const char* path, int flags, unsigned int mask, struct statx* info)
{
    if (path[0] == '/')
        HoldIfHeld("stat", path);
    return NEXT(statx)(dirFd, path, flags, mask, info);
}

int statvfs(const char* path, struct statvfs* info)
{
    HoldIfHeld("statvfs", path);
    return NEXT(statvfs)(path, info);
}

int statvfs64(const char* path, struct statvfs64* info)
{
    HoldIfHeld("statvfs", path);
    return NEXT(statvfs64)(path, info);
}
