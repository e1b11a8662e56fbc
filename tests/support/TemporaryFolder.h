// A fresh folder under the system's temporary directory, removed with its content when it goes out
// of scope, whatever permissions were left on what it holds (some tests take them away on purpose).
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <system_error>

namespace TestSupport {

class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "velmora-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        GiveBackPermissions(error);
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to the file at `relative`, making its folders.
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary | std::ios::trunc) << text;
    }

private:
    void GiveBackPermissions(std::error_code& error) const {
        const auto all = std::filesystem::perms::owner_all;
        std::filesystem::permissions(path_, all, std::filesystem::perm_options::add, error);
        for (auto entry = std::filesystem::recursive_directory_iterator(path_, error);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            std::filesystem::permissions(entry->path(), all, std::filesystem::perm_options::add, error);
        }
    }

    std::filesystem::path path_;
};

} // namespace TestSupport
