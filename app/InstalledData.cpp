/*
 * Turns a shipped file's relative name into a full path, trying the candidate folders in order;
 * the list is rebuilt on each lookup.
 */
#include "app/InstalledData.h"

namespace GAME {

std::vector<std::filesystem::path> InstalledData::Folders() {
    std::vector<std::filesystem::path> folders;
    std::error_code failed;
    // The running program itself, links resolved, so a copy installed anywhere finds its files.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    // The first parent_path drops the program's name, the second its folder: /opt/x/games/prog
    // gives /opt/x/share/plindo.
    if (!failed)
        folders.push_back(program.parent_path().parent_path() / "share" / "plindo");
    folders.emplace_back(PLINDO_INSTALLED_DATA);
    return folders;
}

std::string InstalledData::Find(const std::string& relative) {
    for (const std::filesystem::path& folder : Folders()) {
        std::error_code failed;
        const std::filesystem::path file = folder / relative;
        // With an error_code, a missing folder or file is simply no match instead of an exception.
        if (std::filesystem::is_regular_file(file, failed))
            return file.string();
    }
    return {};
}

}  // namespace GAME
