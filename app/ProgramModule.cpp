#include "app/ProgramModule.h"

#include <dlfcn.h>
#include <system_error>

namespace Velmora::App {

namespace {

// From the program's folder to its modules' (set by the build).
constexpr const char* InstalledModules = VELMORA_INSTALLED_MODULES;

} // namespace

std::filesystem::path ProgramModule::Folder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (executable.parent_path() / InstalledModules).lexically_normal();
}

void* ProgramModule::FindEntry(const std::string& file, const char* entry, std::string& problem) {
    const std::filesystem::path folder = Folder();
    // A relative path would be found from the working folder, which anyone may fill.
    if (folder.empty()) {
        problem = "the program cannot tell where its own file is, so not where its modules are";
        return nullptr;
    }
    const std::filesystem::path path = folder / file;
    // Every symbol at once: one that the program does not provide fails here, by name, and not halfway
    // through a run.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        problem = dlerror();
        return nullptr;
    }
    void* function = dlsym(module, entry);
    if (function == nullptr)
        problem = dlerror();
    return function;
}

} // namespace Velmora::App
