// ProgramModule: a part of the program built as a module of its own (the window front end, the map's
// drawing) and loaded only by the commands that use it, so that the others start without the
// libraries it needs. A module is looked for in one folder alone, fixed relative to the program's own
// file (where the build and `cmake --install` put the modules), never in the working folder or where
// the environment points, so that nothing but the program's own installation can add code to it.
// A loaded module stays loaded until the process ends: its libraries keep state (the display's, the
// sound device's, the GL driver's) that must outlive every object it made.
#pragma once

#include <filesystem>
#include <string>

namespace Velmora::App {

class ProgramModule {
public:
    // What the module `file` (a file name in Folder()) offers: what its exported function named
    // Interface::Entry, a `const Interface* ()`, returns. Null when the module cannot be loaded or
    // lacks the function, with `problem` saying why in the loader's own words.
    template <typename Interface>
    static const Interface* Load(const std::string& file, std::string& problem) {
        using Entry = const Interface* (*)();
        const auto function = reinterpret_cast<Entry>(FindEntry(file, Interface::Entry, problem));
        return function != nullptr ? function() : nullptr;
    }

    // The modules' folder, from the program's own file; empty when the system cannot say where it is.
    static std::filesystem::path Folder();

private:
    static void* FindEntry(const std::string& file, const char* entry, std::string& problem);
};

} // namespace Velmora::App
