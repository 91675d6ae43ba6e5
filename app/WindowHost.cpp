#include "app/WindowHost.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/InstalledData.h"
#include "app/ScriptSession.h"
#include "app/art/ArtBook.h"
#include "app/art/Palette.h"
#include "app/sound/SoundBook.h"
#include "engine/PngWriter.h"
#include "engine/Scene.h"

namespace GAME {

namespace {

// PLINDO_RENDERER=accelerated|composited overrides the choice the window makes by itself.
engine::SdlWindow::Options::Drawing DrawingFromEnvironment() {
    using Drawing = engine::SdlWindow::Options::Drawing;
    const char* wanted = std::getenv("PLINDO_RENDERER");
    const std::string_view name = wanted ? wanted : "";
    if (name == "accelerated")
        return Drawing::Accelerated;
    if (name == "composited")
        return Drawing::Composited;
    return Drawing::Automatic;
}

engine::SdlWindow::Options WindowOptions(const SessionOptions& options) {
    engine::SdlWindow::Options window;
    window.title = "Plindo";
    window.drawing = DrawingFromEnvironment();
    if (options.screenGiven) {
        window.drawableWidth = options.screenWidth;
        window.drawableHeight = options.screenHeight;
    }
    // A script's pixel coordinates hold only while the window keeps its size.
    window.resizable = options.script.empty();
    return window;
}

engine::SdlRenderer::Options RendererOptions(engine::SdlWindow& window) {
    engine::SdlRenderer::Options renderer;
    renderer.composited = window.Composited();
    renderer.target = window.FrameTarget();
    constexpr art::Rgba BAR = art::Palette::VOLCANO_DARK;
    renderer.barColor = {BAR.r, BAR.g, BAR.b, 1};
    // The installed fonts where the game finds them, else the backend's own choice.
    for (auto [font, file] : {std::pair{&renderer.regularFont, "fonts/DejaVuSans.ttf"},
                              std::pair{&renderer.boldFont, "fonts/DejaVuSans-Bold.ttf"}}) {
        if (std::string found = InstalledData::Find(file); !found.empty())
            *font = found;
    }
    return renderer;
}

// The runtime's screen is the window's drawable, whatever size that turned out to be.
SessionOptions AtDrawableSize(SessionOptions options, const engine::SdlWindow& window) {
    options.screenWidth = window.DrawableWidth();
    options.screenHeight = window.DrawableHeight();
    return options;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const SessionOptions& options, TimePoint processStart,
                                             std::string& error) {
    auto window = engine::SdlWindow::Open(WindowOptions(options), error);
    if (!window)
        return nullptr;
    return std::unique_ptr<WindowHost>(new WindowHost(std::move(window), options, processStart));
}

WindowHost::WindowHost(std::unique_ptr<engine::SdlWindow> openWindow, const SessionOptions& options,
                       TimePoint processStart)
    : window(std::move(openWindow)),
      renderer(window->RendererHandle(), {&art::ArtBook::SizeOf, &art::ArtBook::PaintInto},
               RendererOptions(*window)),
      platform(*window, pacer),
      app(AtDrawableSize(options, *window), {&renderer, &audio, &platform},
          options.script.empty() ? GameApp::Mode::Play : GameApp::Mode::Script, true),
      input(app.GetRuntime(), *window),
      scripted(!options.script.empty()),
      measuredDelta(ScriptSession::FRAME),
      processStart(processStart) {
    engine::Runtime& runtime = app.GetRuntime();
    renderer.Attach(runtime.Sprites(), runtime.GetLog());
    if (!window->WhyNotShared().empty())
        runtime.GetLog().Info("frames shown through SDL's window surface: " +
                              window->WhyNotShared());
    pacer.SetDisplayPacing(window->Vsync(), window->RefreshRate());
    input.SetPlayerInput(!scripted);
}

WindowHost::~WindowHost() {
    if (stats)
        std::cerr << "plindo: " << stats->Summary(renderer.CompositorTotals()) << "\n";
}

void WindowHost::Run() {
    while (open && !platform.QuitRequested())
        Frame(measuredDelta);
}

void WindowHost::Frame(float dt) {
    engine::Runtime& runtime = app.GetRuntime();
    if (open)
        open = input.Poll();
    if (framesToCallCheck > 0) {
        --framesToCallCheck;
    } else if (open && instance) {
        framesToCallCheck = FRAMES_PER_CALL_CHECK - 1;
        if (instance->TakeCallToFront())
            window->BringToFront();
    }
    if (input.TakeResize())
        window->SyncScreenSize(runtime);
    Lap(FrameStats::INPUT);
    runtime.RunFrame(dt);
    Lap(FrameStats::LOGIC);
    if (!open)
        return;  // a script whose window was closed runs on unseen
    // A minimised window is not drawn; the game goes on (paused) at the pacer's rate.
    const bool shown = !input.Minimised();
    if (shown)
        Show();
    // The pacer's sleep watches X's connection for the next frame's input: one call for both.
    measuredDelta = pacer.EndFrame(shown, input.WatchUntilNextPoll());
    input.Watched(pacer.WatchedReadable());
    if (stats) {
        stats->EndLap(FrameStats::PACING);
        stats->EndFrame();
    }
}

void WindowHost::Lap(FrameStats::Lap lap) {
    if (stats)
        stats->EndLap(lap);
}

void WindowHost::Show() {
    engine::Runtime& runtime = app.GetRuntime();
    runtime.Render();
    Lap(FrameStats::RENDER);
    window->Present(renderer.ChangedRects());
    Lap(FrameStats::PRESENT);
    // Sprites are painted as they first show; painting's scratch memory goes once they are.
    if (renderer.PaintedThisFrame())
        art::ArtBook::ReleaseScratch();
    if (!firstFrameShown) {
        firstFrameShown = true;
        runtime.GetLog().Info("first frame after " + MillisecondsSinceStart() + " ms");
        // The sounds are made while the first frame (the splash) is on the screen, so that the
        // window shows at once; the first frame plays nothing that is heard.
        if (audio.Open(sound::SoundBook::Names(), &sound::SoundBook::SynthesizePacked,
                       runtime.GetLog()))
            runtime.GetLog().Info("sounds ready after " + MillisecondsSinceStart() + " ms");
        // Counted from here: the first frame's start-up work is no frame's cost.
        if (FrameStats::Wanted())
            stats = std::make_unique<FrameStats>(renderer.CompositorTotals());
    }
}

std::string WindowHost::MillisecondsSinceStart() const {
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool WindowHost::Screenshot(const std::string& path, std::string& error) {
    if (!open) {
        error = "screenshot: the window was closed";
        return false;
    }
    // The last frame is already presented (and gone from the drawable): draw it again.
    app.GetRuntime().Render();
    const engine::Bitmap shot = window->Capture();
    if (shot.width == 0) {
        error = "screenshot: cannot read the window";
        return false;
    }
    if (!engine::PngWriter::Write(path, shot)) {
        error = "screenshot: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace GAME
