// The window test's hands and eyes on the X server: finds the game's window by its title, clicks
// in it with real pointer events injected through XTest, and captures what it shows as a PNG.
//   xprobe wait TITLE SECONDS          until a window of that title is mapped; prints its size
//   xprobe click TITLE X Y             a left click at window pixel X Y (origin top-left)
//   xprobe capture TITLE FILE.png      the window's pixels
//   xprobe close TITLE                 asks the window to close, as its close button does
//   xprobe minimise TITLE              takes the window off the screen, as minimising does
//   xprobe restore TITLE               puts the minimised window back
//   xprobe compare A.png B.png         exit 0 when the colours of every pixel match
#include "engine/imaging/ImageConversion.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The window of that title (only a mapped one unless `hiddenToo`).
Window FindWindow(Display* display, Window at, const std::string& title, bool hiddenToo = false) {
    char* name = nullptr;
    if (XFetchName(display, at, &name) && name) {
        bool match = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, at, &attributes) &&
            (hiddenToo || attributes.map_state == IsViewable))
            return at;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindow(display, children[i], title, hiddenToo);
    if (children) XFree(children);
    return found;
}

Window WaitForWindow(Display* display, const std::string& title, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        if (Window w = FindWindow(display, DefaultRootWindow(display), title)) return w;
        if (std::chrono::steady_clock::now() > end) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

int Click(Display* display, Window window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XSync(display, False);
    Pause();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Pause();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    return 0;
}

int Capture(Display* display, Window window, const std::string& path) {
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xprobe: cannot read the window's pixels\n");
        return 1;
    }
    engine::Texture2D texture(a.width, a.height);
    std::vector<engine::Color32> pixels(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<uint8_t>((pixel >> shift) & mask);
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            // Texture rows go from the bottom.
            pixels[static_cast<size_t>((a.height - 1 - y) * a.width + x)] = {
                channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask),
                255};
        }
    XDestroyImage(image);
    texture.SetPixels32(pixels);
    return engine::Files::WriteAllBytesAtomic(path, engine::ImageConversion::EncodeToPNG(texture)) ? 0 : 1;
}

int Close(Display* display, Window window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XSync(display, False);
    return 0;
}

std::shared_ptr<engine::Texture2D> Load(const std::string& path) {
    std::string error;
    auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        std::fprintf(stderr, "xprobe: cannot read %s\n", path.c_str());
        return nullptr;
    }
    auto texture = engine::ImageConversion::LoadImage(*bytes, error);
    if (!texture) std::fprintf(stderr, "xprobe: %s: %s\n", path.c_str(), error.c_str());
    return texture;
}

int Compare(const std::string& a, const std::string& b) {
    auto first = Load(a), second = Load(b);
    if (!first || !second) return 1;
    if (first->Width() != second->Width() || first->Height() != second->Height()) {
        std::fprintf(stderr, "xprobe: %s is %d x %d, %s is %d x %d\n", a.c_str(), first->Width(),
                     first->Height(), b.c_str(), second->Width(), second->Height());
        return 1;
    }
    const auto& p = first->GetPixels32();
    const auto& q = second->GetPixels32();
    size_t differ = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].r != q[i].r || p[i].g != q[i].g || p[i].b != q[i].b) ++differ;
    std::printf("%zu of %zu pixels differ\n", differ, p.size());
    return differ == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "compare") return Compare(args[1], args[2]);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: xprobe wait|click|capture|close|minimise|restore|compare ...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xprobe: no X display\n");
        return 1;
    }
    int code = 2;
    // With no window manager on the virtual display, minimising is unmapping: the game's window
    // hears it as minimised, and as restored when it is mapped again.
    if (args[0] == "restore" && args.size() == 2) {
        Window w = FindWindow(display, DefaultRootWindow(display), args[1], true);
        if (w) {
            XMapWindow(display, w);
            XSync(display, False);
        } else {
            std::fprintf(stderr, "xprobe: no window '%s'\n", args[1].c_str());
        }
        XCloseDisplay(display);
        return w ? 0 : 1;
    }
    if (args[0] == "wait" && args.size() == 3) {
        Window w = WaitForWindow(display, args[1], std::atof(args[2].c_str()));
        XWindowAttributes a;
        if (w && XGetWindowAttributes(display, w, &a)) {
            std::printf("%d x %d\n", a.width, a.height);
            code = 0;
        } else {
            std::fprintf(stderr, "xprobe: no window '%s'\n", args[1].c_str());
            code = 1;
        }
    } else if (Window w = WaitForWindow(display, args[1], 5); !w) {
        std::fprintf(stderr, "xprobe: no window '%s'\n", args[1].c_str());
        code = 1;
    } else if (args[0] == "click" && args.size() == 4) {
        code = Click(display, w, std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
    } else if (args[0] == "capture" && args.size() == 3) {
        code = Capture(display, w, args[2]);
    } else if (args[0] == "close" && args.size() == 2) {
        code = Close(display, w);
    } else if (args[0] == "minimise" && args.size() == 2) {
        XUnmapWindow(display, w);
        XSync(display, False);
        code = 0;
    }
    XCloseDisplay(display);
    return code;
}
