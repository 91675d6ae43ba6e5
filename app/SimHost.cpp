/*
 * Runs the game on headless audio and platform objects, which must be declared before app because
 * its constructor takes their addresses.
 */
#include "app/SimHost.h"

namespace GAME {

SimHost::SimHost(const SessionOptions& options)
    : platform(options.screenWidth, options.screenHeight),
      app(options, {nullptr, &audio, &platform}, GameApp::Mode::Script, false) {}

void SimHost::Frame(float dt) {
    app.GetRuntime().RunFrame(dt);
}

bool SimHost::Screenshot(const std::string&, std::string& error) {
    error = "screenshot needs the window: run the script with plindo --script";
    return false;
}

}  // namespace GAME
