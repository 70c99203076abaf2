/* Waits until a program's main window is mapped on the screen and prints the moment, so
 * a start-up bench can take its time to the window: the window manager lists the
 * windows it manages (_NET_CLIENT_LIST), and one whose title holds the given text and
 * that is viewable counts as shown.
 *   wait_for_window TITLE-TEXT PID
 * Prints the wall-clock time (seconds since the epoch, as `date +%s.%N`) and exits 0;
 * exits 1 if the process ends first, or after 60 s. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <sys/types.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int ignore_errors(Display* display, XErrorEvent* error)
{
    /* A window that goes away between the list and the question is no error here. */
    (void)display;
    (void)error;
    return 0;
}

static int title_holds(Display* display, Window window, Atom net_name, Atom utf8, const char* text)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* name = NULL;
    int found = 0;
    if (XGetWindowProperty(display, window, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &name) ==
            Success &&
        name) {
        found = strstr((const char*)name, text) != NULL;
        XFree(name);
        if (found)
            return 1;
    }
    char* plain = NULL;
    if (XFetchName(display, window, &plain) && plain) {
        found = strstr(plain, text) != NULL;
        XFree(plain);
    }
    return found;
}

static int running(pid_t pid)
{
    /* An ended child stays a zombie until its shell waits for it: that counts as ended. */
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* stat = fopen(path, "r");
    if (!stat)
        return 0;
    char line[512] = "";
    const size_t length = fread(line, 1, sizeof line - 1, stat);
    fclose(stat);
    line[length] = '\0';
    const char* end = strrchr(line, ')');
    return end && end[1] == ' ' && end[2] != 'Z' && end[2] != 'X';
}

static int shown(Display* display, const char* text)
{
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom net_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, DefaultRootWindow(display), clients, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return 0;
    int found = 0;
    const Window* windows = (const Window*)data;
    for (unsigned long i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, windows[i], &attributes) && attributes.map_state == IsViewable &&
            title_holds(display, windows[i], net_name, utf8, text))
            found = 1;
    }
    XFree(data);
    return found;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s TITLE-TEXT PID\n", argv[0]);
        return 2;
    }
    const pid_t pid = (pid_t)atoi(argv[2]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "wait_for_window: no display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    /* A poll every 5 ms: fine enough for times of a tenth of a second and more, and
     * too little work to slow the program being timed. */
    const struct timespec pause = {0, 5 * 1000 * 1000};
    for (int i = 0; i < 12000; ++i) {
        if (shown(display, argv[1])) {
            struct timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
            XCloseDisplay(display);
            return 0;
        }
        if (!running(pid))
            break;
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 1;
}
