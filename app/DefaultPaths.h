// Where the program looks when it is not told: the content it plays and the data directory where the
// progress and analytics are kept.
#pragma once

#include <filesystem>

namespace Velmora::App {

class DefaultPaths {
public:
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora, else ./velmora-data when neither is set.
    static std::filesystem::path DataDirectory();
    // The content installed beside the program (../share/velmora/content from its folder), else the
    // nearest content/ holding a build.json in the program's folder or one of its parents (the
    // repository's, for a program built inside it), else content/ in the working directory.
    static std::filesystem::path ContentDirectory();
    // The first `folder`/content/ with a build.json, looking in `folder` and then its parents; empty
    // when there is none.
    static std::filesystem::path FindContentFrom(std::filesystem::path folder);
};

} // namespace Velmora::App
