#include "engine/sdl/X11SharedPresenter.h"

#include <SDL.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <thread>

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

// A System V segment that the server has attached too, readable by this user only: the
// server checks that its client may read it.
struct X11SharedPresenter::SharedMemory {
    Display* display = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;

    // False where the server cannot attach it (a server on another machine, or one that may not
    // read it).
    bool Attach(Display* to, std::size_t bytes, bool serverWrites) {
        display = to;
        info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (info.shmid < 0)
            return false;
        void* at = shmat(info.shmid, nullptr, 0);
        if (at != reinterpret_cast<void*>(-1)) {
            info.shmaddr = static_cast<char*>(at);
            info.readOnly = serverWrites ? False : True;
            const ErrorTrap trap(display);  // a refusal comes later, as an error
            attached = XShmAttach(display, &info) && !trap.Failed();
        }
        // Both sides hold it now (or never will): it goes as they let go of it, even if this
        // process ends by a crash.
        shmctl(info.shmid, IPC_RMID, nullptr);
        return attached;
    }
    ~SharedMemory() {
        if (attached)
            XShmDetach(display, &info);
        if (info.shmaddr)
            shmdt(info.shmaddr);
    }
};

// A frame's pixels in shared memory.
struct X11SharedPresenter::Segment {
    SharedMemory memory;
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;

    static std::unique_ptr<Segment> Make(const Connection& connection, int width, int height);
    ~Segment() {
        SDL_FreeSurface(surface);
        if (image) {
            image->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
    }
};

std::unique_ptr<X11SharedPresenter::Segment> X11SharedPresenter::Segment::Make(
    const Connection& connection, int width, int height) {
    auto made = std::make_unique<Segment>();
    made->image = XShmCreateImage(connection.display, connection.visual, connection.depth, ZPixmap,
                                  nullptr, &made->memory.info, width, height);
    if (!made->image || made->image->bits_per_pixel != 32 ||
        made->image->byte_order != NATIVE_BYTE_ORDER ||
        !made->memory.Attach(connection.display, std::size_t(made->image->bytes_per_line) * height,
                             false)) {
        return nullptr;
    }
    made->image->data = made->memory.info.shmaddr;
    made->surface = SDL_CreateRGBSurfaceWithFormatFrom(
        made->image->data, width, height, 32, made->image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    return made->surface ? std::move(made) : nullptr;
}

// A pixmap of one pixel kept in shared memory, which the server fills with a new colour after
// each frame's puts. It handles a connection's requests in order, so once the pixel has that
// colour, the frame has been read: a read of memory tells it, where an answer from the server
// would be read from the socket, a system call that on some machines costs more than drawing
// the frame (and Xlib reads whatever waits there as it next writes).
struct X11SharedPresenter::Fence {
    SharedMemory memory;
    Pixmap pixmap = 0;

    // Null where the server keeps no pixmaps in shared memory, or this one does not show what
    // the server draws into it.
    static std::unique_ptr<Fence> Make(const Connection& connection);
    ~Fence() {
        if (pixmap)
            XFreePixmap(memory.display, pixmap);
    }
    void Fill(const Connection& connection, std::uint32_t colour) const {
        XSetForeground(connection.display, connection.gc, colour);
        XFillRectangle(connection.display, pixmap, connection.gc, 0, 0, 1, 1);
    }
    std::uint32_t Colour() const {
        return __atomic_load_n(reinterpret_cast<const std::uint32_t*>(memory.info.shmaddr),
                               __ATOMIC_ACQUIRE) &
               COLOUR_BITS;
    }
    static constexpr std::uint32_t COLOUR_BITS = 0xFFFFFFu;
};

std::unique_ptr<X11SharedPresenter::Fence> X11SharedPresenter::Fence::Make(
    const Connection& connection) {
    Display* display = connection.display;
    if (XShmPixmapFormat(display) != ZPixmap)
        return nullptr;
    auto made = std::make_unique<Fence>();
    constexpr std::size_t PAGE = 4096;  // a pixel of up to 32 bits, in a whole page
    if (!made->memory.Attach(display, PAGE, true))
        return nullptr;
    const ErrorTrap trap(display);
    made->pixmap = XShmCreatePixmap(display, connection.window, made->memory.info.shmaddr,
                                    &made->memory.info, 1, 1, unsigned(connection.depth));
    if (trap.Failed()) {
        made->pixmap = 0;  // refused: none to free
        return nullptr;
    }
    // Failed() waits until the server has handled the fill, so the pixel is read after it.
    constexpr std::uint32_t PROBE = 0x5A5A5Au;
    made->Fill(connection, PROBE);
    if (trap.Failed() || made->Colour() != PROBE)
        return nullptr;
    return made;
}

X11SharedPresenter::X11SharedPresenter(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11SharedPresenter::~X11SharedPresenter() {
    WaitUntilRead();
}

std::unique_ptr<X11SharedPresenter> X11SharedPresenter::Open(SDL_Window* window,
                                                             std::string& reason,
                                                             ReadNotice notice) {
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
    if (pixmaps && notice == ReadNotice::Fence)
        presenter->fence_ = Fence::Make(*presenter->connection_);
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
    // Without a fence, only the last put asks to be told when it is read: the server reads them
    // in order.
    std::size_t last = parts.size();
    while (last > 0 && !PixelRaster::Intersect(parts[last - 1], whole, part))
        --last;
    if (last == 0)
        return;
    for (std::size_t i = 0; i < last; ++i) {
        if (PixelRaster::Intersect(parts[i], whole, part))
            Put(part, !fence_ && i + 1 == last);
    }
    if (fence_) {
        colour_ = colour_ % Fence::COLOUR_BITS + 1;  // never 0, the colour of new memory
        fence_->Fill(*connection_, colour_);
    }
    beingRead_ = true;
    XFlush(connection_->display);
}

void X11SharedPresenter::ShowAll() {
    if (segment_)
        Show({{0, 0, segment_->surface->w, segment_->surface->h}});
}

void X11SharedPresenter::Put(const Rect& part, bool askWhenRead) {
    XShmPutImage(connection_->display, connection_->window, connection_->gc, segment_->image,
                 part.x, part.y, part.x, part.y, unsigned(part.w), unsigned(part.h),
                 askWhenRead ? True : False);
}

void X11SharedPresenter::WaitUntilRead() {
    if (!beingRead_)
        return;
    beingRead_ = false;
    if (fence_) {
        if (!WaitForFence())
            fence_.reset();  // the server leaves it be: its answers tell from the next frame
        return;
    }
    Display* display = connection_->display;
    for (bool answered = false; !answered;) {
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == connection_->readEvent;
        }
        pollfd answer{ConnectionNumber(display), POLLIN, 0};
        if (!answered && poll(&answer, 1, READ_TIMEOUT_MS) <= 0)
            return;
    }
}

bool X11SharedPresenter::WaitForFence() const {
    // A frame follows the last by far more than the server takes to read it, as a rule: the
    // wait is for frames drawn back to back.
    constexpr auto STEP = std::chrono::microseconds(100);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(READ_TIMEOUT_MS);
    while (fence_->Colour() != colour_) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(STEP);
    }
    return true;
}

}  // namespace engine
