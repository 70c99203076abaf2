/* A file system that does not answer, for bench/hung-mounts.sh: mounted on a folder, it
 * holds every call the kernel hands it (a look at a path, a folder's listing, the
 * mount's space, an open) until it is told to end, as a share whose server went away
 * holds its callers. SIGTERM, SIGINT or SIGHUP ends it: every call held then fails
 * with EIO and the folder is unmounted.
 *   bench_hung_fuse <folder>       (stays in the foreground; one thread) */
#define FUSE_USE_VERSION 31
#include <errno.h>
#include <fuse.h>
#include <fuse_lowlevel.h>
#include <stdio.h>
#include <time.h>

/* Waits until the session is told to end; the call then fails. */
static int Hold(void)
{
    struct fuse_context* context = fuse_get_context();
    struct fuse_session* session = context && context->fuse ? fuse_get_session(context->fuse) : NULL;
    const struct timespec pause = {0, 20 * 1000 * 1000};
    while (session && !fuse_session_exited(session))
        nanosleep(&pause, NULL);
    return -EIO;
}

static int HeldGetattr(const char* path, struct stat* info, struct fuse_file_info* file)
{
    (void)path;
    (void)info;
    (void)file;
    return Hold();
}

static int HeldReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* file,
                       enum fuse_readdir_flags flags)
{
    (void)path;
    (void)buffer;
    (void)fill;
    (void)offset;
    (void)file;
    (void)flags;
    return Hold();
}

static int HeldOpendir(const char* path, struct fuse_file_info* file)
{
    (void)path;
    (void)file;
    return Hold();
}

static int HeldOpen(const char* path, struct fuse_file_info* file)
{
    (void)path;
    (void)file;
    return Hold();
}

static int HeldStatfs(const char* path, struct statvfs* info)
{
    (void)path;
    (void)info;
    return Hold();
}

static int HeldAccess(const char* path, int mode)
{
    (void)path;
    (void)mode;
    return Hold();
}

static int HeldReadlink(const char* path, char* buffer, size_t size)
{
    (void)path;
    (void)buffer;
    (void)size;
    return Hold();
}

static const struct fuse_operations kHeld = {
    .getattr = HeldGetattr,
    .readlink = HeldReadlink,
    .open = HeldOpen,
    .statfs = HeldStatfs,
    .opendir = HeldOpendir,
    .readdir = HeldReaddir,
    .access = HeldAccess,
};

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    /* In the foreground (the script knows its process), one thread: a held call holds
     * the calls behind it too, which is what a share that does not answer does. */
    char* arguments[] = {argv[0], "-f", "-s", "-o", "fsname=hung,subtype=hung", argv[1], NULL};
    return fuse_main(6, arguments, &kHeld, NULL);
}
