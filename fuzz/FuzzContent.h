// A copy of the repository's content in a fresh temporary folder, made once for a fuzz target's
// process and removed when it ends, into which each input is written as one more file: the readers
// then read it through the same paths as the game, and its references reach the real content.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

namespace VelmoraFuzz {

class FuzzContent {
public:
    FuzzContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        folder_ = pattern;
        std::filesystem::copy(VELMORA_CONTENT_DIR, root(), std::filesystem::copy_options::recursive);
    }
    ~FuzzContent() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    std::filesystem::path root() const { return folder_ / "content"; }

    // Writes `bytes` to the root-relative `path`, replacing what was there.
    void Write(const std::string& path, std::span<const std::uint8_t> bytes) const {
        std::ofstream(root() / path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path folder_;
};

} // namespace VelmoraFuzz
