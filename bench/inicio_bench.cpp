// Start-up under a real X server: from starting the program until its
// welcome box is on screen, against a bare Qt program that shows a window of
// the same size and the same box the same way. Each repetition is one start,
// timed from outside: the benchmark watches the X server for a window titled
// "DeadLock" that stands over another window (the box over its window) and
// has become viewable, then ends the program and waits until its windows
// are gone. Run it under bench/with_x_server.sh.

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto Limite = std::chrono::seconds(30);

// Windows vanish while they are looked at; such a request fails quietly.
int ignore_error(Display*, XErrorEvent*) { return 0; }

class Screen {
public:
    Screen() {
        XSetErrorHandler(ignore_error);
        display_ = XOpenDisplay(nullptr);
        if (!display_) return;
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);
        window_manager_ = wait_for_window_manager();
    }
    ~Screen() {
        if (display_) XCloseDisplay(display_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Empty with the reason when the screen cannot be used.
    std::optional<std::string> unusable() const {
        if (!display_) return "no X server (run under bench/with_x_server.sh)";
        if (!window_manager_) return "no window manager on the X server";
        return std::nullopt;
    }

    // The time from starting the program until its box is viewable; empty
    // when it is not within the limit. The program is ended either way.
    std::optional<Clock::duration> time_to_box(const char* program) {
        char* argv[] = {const_cast<char*>(program), nullptr};
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
        std::optional<Clock::duration> time_taken;
        Window box = None;
        if (wait_until([&] { return (box = viewable_box()) != None; })) time_taken = Clock::now() - start;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (box == None) return std::nullopt;
        // The next start begins without the box and the window it stood over.
        Window owner = None;
        XGetTransientForHint(display_, box, &owner);
        if (!wait_until([&] { return !windows_.contains(box) && !windows_.contains(owner); })) return std::nullopt;
        // Time for the window manager and the server to finish with them.
        usleep(100'000);
        return time_taken;
    }

private:
    bool wait_for_window_manager() {
        const Atom checks = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        return wait_until([&] {
            Atom kind;
            int format;
            unsigned long how_many, rest;
            unsigned char* data = nullptr;
            const bool has = XGetWindowProperty(display_, root_, checks, 0, 1, False, AnyPropertyType, &kind,
                                                &format, &how_many, &rest, &data) == Success &&
                             data != nullptr && how_many > 0;
            if (data) XFree(data);
            return has;
        });
    }

    // Handles the X events until the condition holds, checking it before
    // any and after each batch; false after the limit.
    template <class Condicao>
    bool wait_until(Condicao condition) {
        const Clock::time_point ending = Clock::now() + Limite;
        for (;;) {
            while (XPending(display_)) {
                XEvent event_;
                XNextEvent(display_, &event_);
                handle(event_);
            }
            if (condition()) return true;
            // The condition's requests may have queued events meanwhile.
            if (XQLength(display_) > 0) continue;
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(ending - Clock::now()).count();
            if (remaining <= 0) return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(remaining));
        }
    }

    // Keeps the windows and whether each is a box up to date. A window is
    // looked at once it is watched, so that nothing set before is missed.
    void handle(const XEvent& event_) {
        switch (event_.type) {
        case CreateNotify: {
            const Window w = event_.xcreatewindow.window;
            XSelectInput(display_, w, StructureNotifyMask | PropertyChangeMask);
            windows_[w] = is_box(w);
            break;
        }
        case DestroyNotify:
            windows_.erase(event_.xdestroywindow.window);
            break;
        case PropertyNotify:
            if (const auto w = windows_.find(event_.xproperty.window); w != windows_.end())
                if (event_.xproperty.atom == XA_WM_NAME || event_.xproperty.atom == XA_WM_TRANSIENT_FOR)
                    w->second = is_box(w->first);
            break;
        default:
            break;
        }
    }

    bool is_box(Window w) {
        Window owner = None;
        if (!XGetTransientForHint(display_, w, &owner) || owner == None) return false;
        char* name = nullptr;
        const bool deadlock = XFetchName(display_, w, &name) && name && std::strcmp(name, "DeadLock") == 0;
        if (name) XFree(name);
        return deadlock;
    }

    // None when no box is viewable.
    Window viewable_box() {
        for (const auto& [w, box] : windows_) {
            XWindowAttributes attributes_list;
            if (box && XGetWindowAttributes(display_, w, &attributes_list) && attributes_list.map_state == IsViewable) return w;
        }
        return None;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    bool window_manager_ = false;
    std::map<Window, bool> windows_;  // created since this connection and not destroyed: is it a box?
};

Screen& screen() {
    static Screen the_screen;
    return the_screen;
}

// One start per repetition; the first start of each program, before any
// is measured, fills the caches of the disk and of the fonts.
void start_until_box(benchmark::State& st, const char* program) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (const auto reason = screen().unusable()) return st.SkipWithError(reason->c_str());
    static std::set<std::string> warmed;
    if (warmed.insert(program).second && !screen().time_to_box(program))
        return st.SkipWithError("the box did not come up");
    for (auto _ : st) {
        const auto time_taken = screen().time_to_box(program);
        if (!time_taken) return st.SkipWithError("the box did not come up, or the windows did not go");
        st.SetIterationTime(std::chrono::duration<double>(*time_taken).count());
    }
}

BENCHMARK_CAPTURE(start_until_box, deadlock, DEADLOCK_PROGRAM)
    ->Name("inicio/measured")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_until_box, bare, BARE_PROGRAM)
    ->Name("inicio/floor")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
