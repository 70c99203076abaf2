/* Measures from outside a program how long its window takes to answer: the pointer is
 * moved between two toolbar buttons every 50 ms (XTest), and each move waits until the
 * screen shows the button it went to drawn hovered and the other one not; the time from
 * the move to that drawing is the move's answer. Meanwhile one action is done first:
 * a path typed into the address field (the folder is entered), or a click (on a column's
 * header: the rows are sorted), or none (the window stands idle: what the machine alone
 * costs an answer). The moves go on until the action's work is over: for a
 * folder entered, until the status bar's total (rewritten each time more rows show) has
 * changed and then stayed as it is for three seconds; for a click, until the program's
 * process has used less than a tenth of a processor for a second, and a second more; idle,
 * for the seconds given.
 *
 *   hover_probe PID AX AY BX BY enter ADDRESS-X ADDRESS-Y STATUS-X STATUS-Y PATH
 *   hover_probe PID AX AY BX BY click X Y
 *   hover_probe PID AX AY BX BY idle SECONDS
 *
 * Coordinates are the screen's; A and B are the two buttons' middles. Prints the moves,
 * the longest answer, the one a hundredth of the moves wait longer for, and the median in
 * seconds on one line. The path may hold lower-case
 * letters, digits, '/', '-' and '.' only. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Half the width and height of the part of a button compared. */
enum { kHalfWidth = 36, kHalfHeight = 9 };
/* A button counts as drawn otherwise than it was when this many pixels differ. */
enum { kChangedPixels = 12 };
static const double kMoveEvery = 0.050;
static const double kLongestWait = 120.0;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void pause_for(double seconds)
{
    struct timespec t = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
    nanosleep(&t, NULL);
}

typedef struct {
    int x, y, width, height;
    /* As it was drawn: the button with the pointer away, the status bar last seen. */
    XImage* unhovered;
} Patch;

static XImage* grab(Display* display, const Patch* region)
{
    return XGetImage(display, DefaultRootWindow(display), region->x, region->y, (unsigned)region->width,
                     (unsigned)region->height, AllPlanes, ZPixmap);
}

/* Whether the patch is drawn otherwise than it was; `keep` takes the new drawing as the
 * one to compare with from then on. */
static int changes(Display* display, Patch* region, int keep)
{
    XImage* image = grab(display, region);
    if (!image)
        return 0;
    int changed = 0;
    for (int y = 0; y < region->height; ++y)
        for (int x = 0; x < region->width; ++x)
            if (XGetPixel(image, x, y) != XGetPixel(region->unhovered, x, y))
                ++changed;
    if (keep && changed >= kChangedPixels) {
        XDestroyImage(region->unhovered);
        region->unhovered = image;
    } else {
        XDestroyImage(image);
    }
    return changed >= kChangedPixels;
}

static int differs(Display* display, Patch* region)
{
    return changes(display, region, 0);
}

static Patch region_at(Display* display, int x, int y, int halfWidth, int halfHeight)
{
    Patch region = {x - halfWidth, y - halfHeight, 2 * halfWidth, 2 * halfHeight, NULL};
    region.unhovered = grab(display, &region);
    return region;
}

static void move_to(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

static void click_at(Display* display, int x, int y)
{
    move_to(display, x, y);
    pause_for(0.1);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

static void key(Display* display, KeySym symbol, KeySym modifier)
{
    KeyCode code = XKeysymToKeycode(display, symbol);
    KeyCode held = modifier ? XKeysymToKeycode(display, modifier) : 0;
    if (held)
        XTestFakeKeyEvent(display, held, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (held)
        XTestFakeKeyEvent(display, held, False, CurrentTime);
    XFlush(display);
    pause_for(0.01);
}

static KeySym symbol_of(char c)
{
    switch (c) {
    case '/': return XK_slash;
    case '-': return XK_minus;
    case '.': return XK_period;
    default: return (KeySym)(unsigned char)c; /* a-z and 0-9 are their own keysyms */
    }
}

/* The processor time the process has used so far, in seconds. */
static double process_cpu(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* file = fopen(path, "r");
    if (!file)
        return -1;
    char text[1024];
    size_t length = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[length] = '\0';
    const char* after = strrchr(text, ')');
    if (!after)
        return -1;
    unsigned long long user = 0, system = 0;
    /* Fields after the name: state ppid pgrp session tty tpgid flags minflt cminflt
     * majflt cmajflt utime stime. */
    if (sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return -1;
    return (double)(user + system) / (double)sysconf(_SC_CLK_TCK);
}

static int by_value(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv)
{
    const int enter = argc > 6 && strcmp(argv[6], "enter") == 0;
    const int idle = argc > 6 && strcmp(argv[6], "idle") == 0;
    if (argc < (idle ? 8 : 9) || (enter && argc != 12)) {
        fprintf(stderr, "usage: hover_probe PID AX AY BX BY enter ADDRESS-X ADDRESS-Y STATUS-X STATUS-Y PATH\n"
                        "       hover_probe PID AX AY BX BY click X Y\n"
                        "       hover_probe PID AX AY BX BY idle SECONDS\n");
        return 2;
    }
    const int pid = atoi(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "hover_probe: no display\n");
        return 1;
    }
    /* The buttons as they are drawn with the pointer away from them. */
    move_to(display, 2, 2);
    pause_for(0.5);
    Patch buttons[2] = {region_at(display, atoi(argv[2]), atoi(argv[3]), kHalfWidth, kHalfHeight),
                         region_at(display, atoi(argv[4]), atoi(argv[5]), kHalfWidth, kHalfHeight)};
    const int centres[2][2] = {{atoi(argv[2]), atoi(argv[3])}, {atoi(argv[4]), atoi(argv[5])}};
    Patch status = {0};
    if (enter) {
        status = region_at(display, atoi(argv[9]), atoi(argv[10]), 150, 8);
        click_at(display, atoi(argv[7]), atoi(argv[8]));
        pause_for(0.2);
        key(display, XK_a, XK_Control_L);
        for (const char* c = argv[11]; *c; ++c)
            key(display, symbol_of(*c), 0);
        key(display, XK_Return, 0);
    } else if (!idle) {
        click_at(display, atoi(argv[7]), atoi(argv[8]));
    }
    const double start = now();

    size_t capacity = 1024, moves = 0;
    double* answers = malloc(capacity * sizeof *answers);
    /* Idle, the work is over from the start: the moves go on for the seconds given. */
    double doneAt = idle ? start + atof(argv[7]) - 1.0 : -1, statusChangedAt = -1;
    double cpuMark = process_cpu(pid), cpuMarkAt = start;
    int target = 0;
    for (;;) {
        const double moved = now();
        move_to(display, centres[target][0], centres[target][1]);
        double answered = -1;
        for (int polls = 1; answered < 0; ++polls) {
            pause_for(0.002);
            /* The pointer stirs on the button as a hand's does: a motion a toolkit did not
             * take (its entry had hidden the pointer while a path was typed) is not the
             * only one. */
            if (polls % 10 == 0)
                move_to(display, centres[target][0] + (polls / 10) % 2, centres[target][1]);
            if (differs(display, &buttons[target]) && !differs(display, &buttons[1 - target]))
                answered = now();
            else if (now() - moved > kLongestWait)
                answered = now();
        }
        if (moves == capacity)
            answers = realloc(answers, (capacity *= 2) * sizeof *answers);
        answers[moves++] = answered - moved;
        if (answered - start > kLongestWait)
            break;
        /* The end of the work: the status bar rewritten, or the process quiet. */
        if (doneAt < 0) {
            if (enter) {
                if (changes(display, &status, 1))
                    statusChangedAt = now();
                else if (statusChangedAt >= 0 && now() - statusChangedAt >= 3.0)
                    doneAt = now() - 1.0;
            } else if (now() - cpuMarkAt >= 1.0) {
                const double cpu = process_cpu(pid);
                if (cpu >= 0 && cpu - cpuMark < 0.1 * (now() - cpuMarkAt) && now() - start > 1.0)
                    doneAt = now();
                cpuMark = cpu;
                cpuMarkAt = now();
            }
        } else if (now() - doneAt >= 1.0) {
            break;
        }
        const double next = moved + kMoveEvery;
        if (now() < next)
            pause_for(next - now());
        target = 1 - target;
    }
    move_to(display, 2, 2);
    XCloseDisplay(display);
    qsort(answers, moves, sizeof *answers, by_value);
    printf("%4zu moves in %6.2f s  longest answer %6.3f s  1%% wait over %6.3f s  median %6.3f s%s\n", moves,
           now() - start, answers[moves - 1], answers[moves - 1 - moves / 100], answers[moves / 2],
           doneAt < 0 ? "  (the work did not end)" : "");
    free(answers);
    return 0;
}
