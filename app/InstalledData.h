#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace GAME {

// The files the game ships beside its programs (today the fonts it draws texts with), found
// where the game was installed: share/plindo beside the program's own folder (games/../share
// when installed, app/../share in the build tree, which mirrors that layout), else the data
// folder of the prefix the build was configured for. Never the source tree.
class InstalledData {
  public:
    // The folders looked in, first match wins.
    static std::vector<std::filesystem::path> Folders();
    // The full path of a shipped file such as "fonts/DejaVuSans.ttf"; empty when no folder has it.
    static std::string Find(const std::string& relative);
};

}  // namespace GAME
