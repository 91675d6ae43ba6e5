#include "engine/sdl/X11SharedPresenter.h"

#include <SDL.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

// Last: Xlib's macros reach no other header.
#define SDL_VIDEO_DRIVER_X11 1  // for the X11 part of the window's system information
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace engine {

namespace {

// Far longer than any live server takes to read a frame. Past it the frame is drawn anyway: a
// torn picture is better than a game stopped by a server that never answers.
constexpr int READ_TIMEOUT_MS = 250;

constexpr int NATIVE_BYTE_ORDER = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;

// Catches the errors the server reports for the requests made on one connection while it
// lives, instead of Xlib's default, which ends the process; those of other connections (SDL's)
// go on to the handler that was there.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display, False);  // errors of earlier requests are not this trap's
        trapped_ = display;
        code_ = Success;
        previous_ = XSetErrorHandler(&Handle);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
        trapped_ = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether the server refused a request made since the trap was set.
    bool Failed() const {
        XSync(display_, False);
        return code_ != Success;
    }

  private:
    static int Handle(Display* display, XErrorEvent* error) {
        if (display == trapped_) {
            code_ = error->error_code;
            return 0;
        }
        return previous_ ? previous_(display, error) : 0;
    }

    static inline Display* trapped_ = nullptr;
    static inline int code_ = Success;
    static inline XErrorHandler previous_ = nullptr;
    Display* display_;
};

}  // namespace

struct X11SharedPresenter::Connection {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    int readEvent = 0;  // the event type by which the server says it has read a put

    ~Connection() {
        if (gc)
            XFreeGC(display, gc);
        if (display)
            XCloseDisplay(display);
    }
};

// A frame's pixels in a System V segment that the server has attached too.
struct X11SharedPresenter::Segment {
    Display* display = nullptr;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool attached = false;
    SDL_Surface* surface = nullptr;

    static std::unique_ptr<Segment> Make(const Connection& connection, int width, int height);
    ~Segment() {
        SDL_FreeSurface(surface);
        if (attached)
            XShmDetach(display, &info);
        if (info.shmaddr)
            shmdt(info.shmaddr);
        if (image) {
            image->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
    }
};

std::unique_ptr<X11SharedPresenter::Segment> X11SharedPresenter::Segment::Make(
    const Connection& connection, int width, int height) {
    auto made = std::make_unique<Segment>();
    made->display = connection.display;
    made->image = XShmCreateImage(connection.display, connection.visual, connection.depth, ZPixmap,
                                  nullptr, &made->info, width, height);
    if (!made->image || made->image->bits_per_pixel != 32 ||
        made->image->byte_order != NATIVE_BYTE_ORDER) {
        return nullptr;
    }
    // Readable by this user only: the server checks that its client may read it.
    made->info.shmid =
        shmget(IPC_PRIVATE, std::size_t(made->image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (made->info.shmid < 0)
        return nullptr;
    void* at = shmat(made->info.shmid, nullptr, 0);
    if (at != reinterpret_cast<void*>(-1)) {
        made->info.shmaddr = made->image->data = static_cast<char*>(at);
        made->info.readOnly = True;
        // A server on another machine, or one that may not read it, refuses it, later.
        const ErrorTrap trap(connection.display);
        made->attached = XShmAttach(connection.display, &made->info) && !trap.Failed();
    }
    // Both sides hold it now (or never will): it goes as they let go of it, even if this
    // process ends by a crash.
    shmctl(made->info.shmid, IPC_RMID, nullptr);
    if (!made->attached)
        return nullptr;
    made->surface = SDL_CreateRGBSurfaceWithFormatFrom(
        made->image->data, width, height, 32, made->image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    return made->surface ? std::move(made) : nullptr;
}

X11SharedPresenter::X11SharedPresenter(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11SharedPresenter::~X11SharedPresenter() {
    WaitUntilRead();
}

std::unique_ptr<X11SharedPresenter> X11SharedPresenter::Open(SDL_Window* window,
                                                             std::string& reason) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        reason = "the window is not on X11";
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!connection->display) {
        reason = "cannot connect to the X server";
        return nullptr;
    }
    Display* display = connection->display;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) {
        reason = "the X server has no MIT-SHM";
        return nullptr;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) || !attributes.visual ||
        // SDL gives a DirectColor window colour maps that leave pixels as they are.
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) ||
        attributes.visual->red_mask != 0xFF0000u || attributes.visual->green_mask != 0xFF00u ||
        attributes.visual->blue_mask != 0xFFu ||
        (attributes.depth != 24 && attributes.depth != 32)) {
        reason = "the window's pixels are not 0xRRGGBB";
        return nullptr;
    }
    connection->window = info.info.x11.window;
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    connection->gc = XCreateGC(display, connection->window, 0, nullptr);
    connection->readEvent = XShmGetEventBase(display) + ShmCompletion;
    std::unique_ptr<X11SharedPresenter> presenter(new X11SharedPresenter(std::move(connection)));
    // A first segment now: a server that cannot attach one is found out before the first frame.
    if (!presenter->Frame(attributes.width, attributes.height)) {
        reason = "the X server cannot attach this process's shared memory";
        return nullptr;
    }
    return presenter;
}

SDL_Surface* X11SharedPresenter::Frame(int width, int height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    WaitUntilRead();
    if (!segment_ || segment_->surface->w != width || segment_->surface->h != height) {
        // Made before the old one goes, so the two are never at one address: the compositor
        // tells a new target, which has none of its pixels, by its address.
        segment_ = Segment::Make(*connection_, width, height);
    }
    return segment_ ? segment_->surface : nullptr;
}

const SDL_Surface* X11SharedPresenter::LastFrame() const {
    return segment_ ? segment_->surface : nullptr;
}

void X11SharedPresenter::Show(const std::vector<Rect>& parts) {
    if (!segment_)
        return;
    const Rect whole{0, 0, segment_->surface->w, segment_->surface->h};
    Rect part;
    // Only the last put asks to be told when it is read: the server reads them in order.
    std::size_t last = parts.size();
    while (last > 0 && !PixelRaster::Intersect(parts[last - 1], whole, part))
        --last;
    for (std::size_t i = 0; i < last; ++i) {
        if (PixelRaster::Intersect(parts[i], whole, part))
            Put(part, i + 1 == last);
    }
    if (last > 0)
        XFlush(connection_->display);
}

void X11SharedPresenter::ShowAll() {
    if (segment_)
        Show({{0, 0, segment_->surface->w, segment_->surface->h}});
}

void X11SharedPresenter::Put(const Rect& part, bool last) {
    XShmPutImage(connection_->display, connection_->window, connection_->gc, segment_->image,
                 part.x, part.y, part.x, part.y, unsigned(part.w), unsigned(part.h),
                 last ? True : False);
    if (last)
        beingRead_ = true;
}

void X11SharedPresenter::WaitUntilRead() {
    Display* display = connection_->display;
    while (beingRead_) {
        while (beingRead_ && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == connection_->readEvent)
                beingRead_ = false;
        }
        pollfd answer{ConnectionNumber(display), POLLIN, 0};
        if (beingRead_ && poll(&answer, 1, READ_TIMEOUT_MS) <= 0)
            beingRead_ = false;
    }
}

}  // namespace engine
