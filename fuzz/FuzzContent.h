// A copy of the repository's content in a fresh temporary folder, made once for a fuzz target's
// process and removed when it ends, into which each input is written as one more file: the readers
// then read it through the same paths as the game, and its references reach the real content.
#pragma once

#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace VelmoraFuzz {

class FuzzContent {
public:
    FuzzContent() : folder_("velmora-fuzz") {
        std::filesystem::copy(VELMORA_CONTENT_DIR, root(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path root() const { return folder_.path() / "content"; }

    // Writes `bytes` to the root-relative `path`, replacing what was there.
    void Write(const std::string& path, std::span<const std::uint8_t> bytes) const {
        std::ofstream(root() / path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    TestSupport::TemporaryFolder folder_;
};

} // namespace VelmoraFuzz
