/* Measures a desktop program the way a learner meets it, on a running X
 * server (Xvfb): the time from exec to its first painted window, the memory
 * it holds after sitting idle, and, after a few clicks that bring it to a
 * typing screen, the time from an injected key to the first changed pixel of
 * a watched rectangle, with the CPU time the program spends per typed key.
 *
 *   xbench [options] -- program [arguments]
 *     --min WxH         smallest window that counts as the program's window (default 300x200)
 *     --idle S          seconds to sit idle after the first paint before reading the memory (default 10)
 *     --step click:X,Y  click at X,Y inside the newest window (repeatable, in order)
 *     --step key:NAME   press and release a key (X keysym name)
 *     --step wait:MS    wait
 *     --watch X,Y,W,H   rectangle inside the newest window whose pixels a key changes
 *     --keys NAME,NAME  the keys typed in turn (X keysym names)
 *     --count N         keys typed (default 200)
 *     --gap MS          pause after each key's release (default 40)
 *     --shot FILE.ppm   write the screen after the steps (for looking at what was measured)
 *     --share S         after the steps, the share of a core the program takes over S seconds
 *     --hold S          keep the program running S seconds after the keys (to look at it from outside)
 *
 * Prints one "name value" line per figure:
 *   startup_ms, startup_cpu_ms (CPU time of all its threads until then), rss_kb, rss_anon_kb, rss_file_kb, rss_shmem_kb, latency_median_us, latency_p90_us,
 *   latency_max_us, keys, missed, cpu_key_us (CPU time per typed key, press and release, net of
 *   the program's idle rate on the same screen), idle_cpu_pct, rss_after_keys_kb; with --share,
 *   cpu_share_pct (before the keys).
 *
 * The root window is painted a colour no program here uses; a window counts
 * as painted once almost none of its pixels show that colour any more.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MARKER 0xff00ffUL
#define MAX_WINDOWS 256
#define MAX_STEPS 32
#define MAX_KEYS 16

static Display* dpy;
static Window root;
static int screenW, screenH;

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

static void SleepUs(long us) {
    struct timespec ts = {us / 1000000, (us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

static void Die(const char* what) {
    fprintf(stderr, "xbench: %s\n", what);
    exit(2);
}

/* ---- top-level windows, followed through the root's structure events ---- */

typedef struct {
    Window id;
    int x, y, w, h;
    int mapped;
    double mappedAt;
    long order; /* when it was last mapped */
} Win;

static Win wins[MAX_WINDOWS];
static int nwins;
static long mapCounter;

static Win* FindWin(Window id, int create) {
    for (int i = 0; i < nwins; ++i)
        if (wins[i].id == id) return &wins[i];
    if (!create || nwins == MAX_WINDOWS) return NULL;
    Win* w = &wins[nwins++];
    memset(w, 0, sizeof *w);
    w->id = id;
    return w;
}

static int debug;

static void Pump(void) {
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (debug) fprintf(stderr, "xbench: event %d on %lx\n", e.type, e.xany.window);
        Win* w;
        switch (e.type) {
            case CreateNotify:
                if (e.xcreatewindow.parent != root) break;
                w = FindWin(e.xcreatewindow.window, 1);
                if (w) {
                    w->x = e.xcreatewindow.x;
                    w->y = e.xcreatewindow.y;
                    w->w = e.xcreatewindow.width;
                    w->h = e.xcreatewindow.height;
                }
                break;
            case ConfigureNotify:
                if ((w = FindWin(e.xconfigure.window, 0))) {
                    w->x = e.xconfigure.x;
                    w->y = e.xconfigure.y;
                    w->w = e.xconfigure.width;
                    w->h = e.xconfigure.height;
                }
                break;
            case MapNotify:
                if ((w = FindWin(e.xmap.window, 0))) {
                    w->mapped = 1;
                    w->mappedAt = Now();
                    w->order = ++mapCounter;
                }
                break;
            case UnmapNotify:
                if ((w = FindWin(e.xunmap.window, 0))) w->mapped = 0;
                break;
            case DestroyNotify:
                if ((w = FindWin(e.xdestroywindow.window, 0))) w->mapped = 0;
                break;
            default: break;
        }
    }
}

static int minW = 300, minH = 200;

/* The newest mapped window that lies on the screen and is large enough. */
static Win* Newest(void) {
    Win* best = NULL;
    for (int i = 0; i < nwins; ++i) {
        Win* w = &wins[i];
        if (!w->mapped || w->w < minW || w->h < minH) continue;
        if (w->x + w->w <= 0 || w->y + w->h <= 0 || w->x >= screenW || w->y >= screenH) continue;
        if (!best || w->order > best->order) best = w;
    }
    return best;
}

/* ---- pixels through shared memory ---- */

typedef struct {
    XImage* img;
    XShmSegmentInfo shm;
    int w, h;
} Grab;

static void GrabInit(Grab* g, int w, int h) {
    Visual* vis = DefaultVisual(dpy, DefaultScreen(dpy));
    int depth = DefaultDepth(dpy, DefaultScreen(dpy));
    g->w = w;
    g->h = h;
    g->img = XShmCreateImage(dpy, vis, (unsigned)depth, ZPixmap, NULL, &g->shm, (unsigned)w, (unsigned)h);
    if (!g->img) Die("XShmCreateImage failed");
    g->shm.shmid = shmget(IPC_PRIVATE, (size_t)g->img->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
    if (g->shm.shmid < 0) Die("shmget failed");
    g->shm.shmaddr = g->img->data = shmat(g->shm.shmid, NULL, 0);
    g->shm.readOnly = False;
    if (!XShmAttach(dpy, &g->shm)) Die("XShmAttach failed");
    XSync(dpy, False);
    shmctl(g->shm.shmid, IPC_RMID, NULL);
}

static void GrabFree(Grab* g) {
    if (!g->img) return;
    XShmDetach(dpy, &g->shm);
    XDestroyImage(g->img);
    shmdt(g->shm.shmaddr);
    g->img = NULL;
}

/* Reads the rectangle at x,y of the screen (clipped to it by the caller). */
static void GrabAt(Grab* g, int x, int y) {
    if (!XShmGetImage(dpy, root, g->img, x, y, AllPlanes)) Die("XShmGetImage failed");
}

static unsigned long PixelAt(const Grab* g, int x, int y) {
    const unsigned char* row = (const unsigned char*)g->img->data + (size_t)y * (size_t)g->img->bytes_per_line;
    return ((const unsigned int*)row)[x] & 0xffffffUL;
}

/* ---- the program under test ---- */

static pid_t child;

static void OnSignal(int sig) {
    if (child > 0) kill(child, SIGKILL);
    signal(sig, SIG_DFL);
    raise(sig);
}

static void KillChild(void) {
    if (child <= 0) return;
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child) {
            child = 0;
            return;
        }
        SleepUs(20000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    child = 0;
}

/* CPU time of every thread of the program, in nanoseconds. */
static double CpuNs(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* d = opendir(path);
    if (!d) return 0;
    double total = 0;
    struct dirent* e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.') continue;
        char p[320];
        snprintf(p, sizeof p, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
        FILE* f = fopen(p, "r");
        if (!f) continue;
        unsigned long long run = 0;
        if (fscanf(f, "%llu", &run) == 1) total += (double)run;
        fclose(f);
    }
    closedir(d);
    return total;
}

static long StatusKb(pid_t pid, const char* file, const char* field) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long v = -1;
    const size_t n = strlen(field);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, n) == 0 && line[n] == ':') {
            v = strtol(line + n + 1, NULL, 10);
            break;
        }
    fclose(f);
    return v;
}

/* ---- input ---- */

static void MoveTo(int x, int y) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, CurrentTime);
    XFlush(dpy);
}

static void Click(int x, int y) {
    MoveTo(x, y);
    SleepUs(20000);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XFlush(dpy);
    SleepUs(30000);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
}

static KeyCode CodeOf(const char* name) {
    KeySym sym = XStringToKeysym(name);
    if (sym == NoSymbol) {
        fprintf(stderr, "xbench: unknown key %s\n", name);
        exit(2);
    }
    KeyCode code = XKeysymToKeycode(dpy, sym);
    if (!code) Die("key not on the keyboard map");
    return code;
}

static void Key(KeyCode code, Bool down) {
    XTestFakeKeyEvent(dpy, code, down, CurrentTime);
    XFlush(dpy);
}

static void WritePpm(const char* file) {
    Grab g = {0};
    GrabInit(&g, screenW, screenH);
    GrabAt(&g, 0, 0);
    FILE* f = fopen(file, "wb");
    if (!f) Die("cannot write the screen shot");
    fprintf(f, "P6\n%d %d\n255\n", screenW, screenH);
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            unsigned long p = PixelAt(&g, x, y);
            fputc((int)((p >> 16) & 0xff), f);
            fputc((int)((p >> 8) & 0xff), f);
            fputc((int)(p & 0xff), f);
        }
    fclose(f);
    GrabFree(&g);
}

static void WaitMs(long ms) {
    const double end = Now() + ms / 1000.0;
    while (Now() < end) {
        Pump();
        SleepUs(2000);
    }
}

static int CompareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(int argc, char** argv) {
    const char* steps[MAX_STEPS];
    int nsteps = 0;
    const char* keyNames[MAX_KEYS];
    int nkeys = 0;
    int watch[4] = {0, 0, 0, 0}, haveWatch = 0;
    int count = 200, gapMs = 40;
    double idleSeconds = 10, shareSeconds = 0, holdSeconds = 0;
    const char* shot = NULL;
    int a = 1;
    for (; a < argc; ++a) {
        if (strcmp(argv[a], "--") == 0) {
            ++a;
            break;
        }
        if (a + 1 >= argc) Die("an option needs a value");
        const char* v = argv[a + 1];
        if (strcmp(argv[a], "--min") == 0) {
            if (sscanf(v, "%dx%d", &minW, &minH) != 2) Die("--min WxH");
        } else if (strcmp(argv[a], "--idle") == 0) {
            idleSeconds = atof(v);
        } else if (strcmp(argv[a], "--step") == 0) {
            if (nsteps == MAX_STEPS) Die("too many steps");
            steps[nsteps++] = v;
        } else if (strcmp(argv[a], "--watch") == 0) {
            if (sscanf(v, "%d,%d,%d,%d", &watch[0], &watch[1], &watch[2], &watch[3]) != 4) Die("--watch X,Y,W,H");
            haveWatch = 1;
        } else if (strcmp(argv[a], "--keys") == 0) {
            char* list = strdup(v);
            for (char* t = strtok(list, ","); t && nkeys < MAX_KEYS; t = strtok(NULL, ",")) keyNames[nkeys++] = t;
        } else if (strcmp(argv[a], "--count") == 0) {
            count = atoi(v);
        } else if (strcmp(argv[a], "--gap") == 0) {
            gapMs = atoi(v);
        } else if (strcmp(argv[a], "--hold") == 0) {
            holdSeconds = atof(v);
        } else if (strcmp(argv[a], "--share") == 0) {
            shareSeconds = atof(v);
        } else if (strcmp(argv[a], "--shot") == 0) {
            shot = v;
        } else {
            fprintf(stderr, "xbench: unknown option %s\n", argv[a]);
            return 2;
        }
        ++a;
    }
    if (a >= argc) Die("no program given (xbench [options] -- program [arguments])");

    debug = getenv("XBENCH_DEBUG") != NULL;
    dpy = XOpenDisplay(NULL);
    if (!dpy) Die("cannot open the display (is DISPLAY set?)");
    int ev, er, maj, min;
    if (!XTestQueryExtension(dpy, &ev, &er, &maj, &min)) Die("the X server has no XTEST");
    if (!XShmQueryExtension(dpy)) Die("the X server has no MIT-SHM");
    root = DefaultRootWindow(dpy);
    screenW = DisplayWidth(dpy, DefaultScreen(dpy));
    screenH = DisplayHeight(dpy, DefaultScreen(dpy));
    XSetWindowBackground(dpy, root, MARKER);
    XClearWindow(dpy, root);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    MoveTo(screenW - 1, screenH - 1);
    XSync(dpy, False);

    /* exec -> first painted window */
    const double t0 = Now();
    child = fork();
    if (child < 0) Die("fork failed");
    if (child == 0) {
        execvp(argv[a], argv + a);
        _exit(127);
    }
    atexit(KillChild);
    /* A reader that stops reading (| head) or an interrupt must not leave the program running. */
    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    Grab g = {0};
    Win* painted = NULL;
    double startup = -1, startupCpu = 0;
    while (Now() - t0 < 30) {
        Pump();
        if (waitpid(child, NULL, WNOHANG) == child) {
            child = 0;
            Die("the program ended before it showed a window");
        }
        Win* w = Newest();
        if (w) {
            int x0 = w->x < 0 ? 0 : w->x, y0 = w->y < 0 ? 0 : w->y;
            int x1 = w->x + w->w > screenW ? screenW : w->x + w->w;
            int y1 = w->y + w->h > screenH ? screenH : w->y + w->h;
            if (!g.img || g.w != x1 - x0 || g.h != y1 - y0) {
                GrabFree(&g);
                GrabInit(&g, x1 - x0, y1 - y0);
            }
            GrabAt(&g, x0, y0);
            const double at = Now();
            long marker = 0, total = 0;
            for (int y = 0; y < g.h; y += 3)
                for (int x = 0; x < g.w; x += 3, ++total) marker += PixelAt(&g, x, y) == MARKER;
            if (marker * 200 < total) {
                startup = at - t0;
                startupCpu = CpuNs(child);
                painted = w;
                break;
            }
        }
        SleepUs(1000);
    }
    GrabFree(&g);
    if (!painted) Die("no painted window within 30 s");
    printf("startup_ms %.1f\n", startup * 1000);
    printf("startup_cpu_ms %.1f\n", startupCpu / 1e6);
    printf("window %dx%d\n", painted->w, painted->h);
    fflush(stdout);

    /* memory after sitting idle */
    WaitMs((long)(idleSeconds * 1000 - (Now() - t0 - startup) * 1000));
    printf("rss_kb %ld\n", StatusKb(child, "status", "VmRSS"));
    printf("rss_anon_kb %ld\n", StatusKb(child, "status", "RssAnon"));
    printf("rss_file_kb %ld\n", StatusKb(child, "status", "RssFile"));
    printf("rss_shmem_kb %ld\n", StatusKb(child, "status", "RssShmem"));
    fflush(stdout);

    /* the way to the typing screen */
    for (int s = 0; s < nsteps; ++s) {
        Pump();
        Win* w = Newest();
        if (!w) Die("the program's window went away");
        int x, y, ms;
        char name[64];
        if (sscanf(steps[s], "click:%d,%d", &x, &y) == 2) {
            Click(w->x + x, w->y + y);
        } else if (sscanf(steps[s], "key:%63s", name) == 1) {
            KeyCode k = CodeOf(name);
            Key(k, True);
            SleepUs(20000);
            Key(k, False);
        } else if (sscanf(steps[s], "wait:%d", &ms) == 1) {
            WaitMs(ms);
        } else {
            fprintf(stderr, "xbench: unknown step %s\n", steps[s]);
            return 2;
        }
        WaitMs(600);
    }
    if (shot) WritePpm(shot);
    if (shareSeconds > 0) {
        const double c0 = CpuNs(child), s0 = Now();
        WaitMs((long)(shareSeconds * 1000));
        printf("cpu_share_pct %.2f\n", (CpuNs(child) - c0) / ((Now() - s0) * 1e9) * 100);
        fflush(stdout);
    }
    if (!haveWatch || nkeys == 0) return 0;

    Win* w = Newest();
    if (!w) Die("no window to type into");
    /* Keys go to the window under the pointer as well as the focused one. */
    MoveTo(w->x + watch[0] + watch[2] / 2, w->y + watch[1] + watch[3] / 2);
    XSetInputFocus(dpy, w->id, RevertToPointerRoot, CurrentTime);
    XSync(dpy, False);
    WaitMs(300);

    KeyCode codes[MAX_KEYS];
    for (int k = 0; k < nkeys; ++k) codes[k] = CodeOf(keyNames[k]);
    const int wx = w->x + watch[0], wy = w->y + watch[1];
    Grab before = {0}, now = {0};
    GrabInit(&before, watch[2], watch[3]);
    GrabInit(&now, watch[2], watch[3]);
    const size_t bytes = (size_t)before.img->bytes_per_line * (size_t)watch[3];

    /* the program's own rate while it sits on this screen */
    double idleCpu0 = CpuNs(child), idleT0 = Now();
    WaitMs(3000);
    const double idleRate = (CpuNs(child) - idleCpu0) / (Now() - idleT0); /* ns per second */

    double* lat = calloc((size_t)count, sizeof *lat);
    int got = 0, missed = 0;
    const double cpu0 = CpuNs(child), k0 = Now();
    for (int i = 0; i < count; ++i) {
        GrabAt(&before, wx, wy);
        const KeyCode code = codes[i % nkeys];
        const double t1 = Now();
        Key(code, True);
        double t2 = -1;
        while (Now() - t1 < 0.5) {
            GrabAt(&now, wx, wy);
            if (memcmp(before.img->data, now.img->data, bytes) != 0) {
                t2 = Now();
                break;
            }
            SleepUs(50);
        }
        Key(code, False);
        if (t2 < 0)
            ++missed;
        else
            lat[got++] = (t2 - t1) * 1e6;
        SleepUs(gapMs * 1000L);
    }
    const double keysTime = Now() - k0;
    const double cpuKeys = CpuNs(child) - cpu0;
    Pump();
    qsort(lat, (size_t)got, sizeof *lat, CompareDoubles);
    printf("keys %d\nmissed %d\n", count, missed);
    if (got > 0) {
        printf("latency_median_us %.0f\n", lat[got / 2]);
        printf("latency_p90_us %.0f\n", lat[(got * 9) / 10]);
        printf("latency_max_us %.0f\n", lat[got - 1]);
    }
    printf("cpu_key_us %.0f\n", (cpuKeys - idleRate * keysTime) / count / 1000.0);
    printf("idle_cpu_pct %.2f\n", idleRate / 1e7);
    printf("rss_after_keys_kb %ld\n", StatusKb(child, "status", "VmRSS"));
    fflush(stdout);
    if (holdSeconds > 0) {
        fprintf(stderr, "xbench: holding pid %d\n", (int)child);
        WaitMs((long)(holdSeconds * 1000));
    }
    GrabFree(&before);
    GrabFree(&now);
    free(lat);
    return 0;
}
