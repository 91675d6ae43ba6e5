/*
 * Logs a failed singleton lookup: the general line first, then the type's readable name, but only
 * if the scene search found nothing either. Without a current runtime there is no log to write to,
 * so it returns silently.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "platform/Singleton.h"

namespace TROX {

void ReportSingletonMissing(const std::type_info& type, bool foundInScene) {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime)
        return;
    runtime->GetLog().Error("[TROX] -----> Singleton doesnt exist!!! <==");
    if (foundInScene)
        return;
    int status = 0;
    // __cxa_demangle allocates with malloc, so the name is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    runtime->GetLog().Error(std::string("Không tìm thấy đối tượng có ") +
                            (status == 0 && name ? name.get() : type.name()) + " trong scene!");
}

}  // namespace TROX
