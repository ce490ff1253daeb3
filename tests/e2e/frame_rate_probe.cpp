// Counts the frames a window shows, from outside the game: every present puts one
// image into the window, which the X server reports as one damage (X DAMAGE
// extension, raw rectangles, the last rectangle of each report counted).
//   frame_rate_probe WINDOW_ID SECONDS    prints the frames per second, one decimal
// The rate runs from the first frame seen to the last one within SECONDS.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_rate_probe WINDOW_ID SECONDS\n");
        return 2;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "frame_rate_probe: no X display with the DAMAGE extension\n");
        return 2;
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    Clock::time_point first, last;
    long frames = 0;
    const int fd = ConnectionNumber(display);
    while (Clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            if (reinterpret_cast<XDamageNotifyEvent&>(event).more) continue;
            last = Clock::now();
            if (frames++ == 0) first = last;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 2000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    const double span = std::chrono::duration<double>(last - first).count();
    std::printf("%.1f\n", frames > 1 && span > 0 ? (frames - 1) / span : 0.0);
    XCloseDisplay(display);
    return 0;
}
