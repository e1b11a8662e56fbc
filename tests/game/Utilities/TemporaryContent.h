// A content root made for one test in a fresh temporary directory: a build of an empty boot scene
// and the scenes the test names, and whatever files the test writes, read by the runtime's real
// content root, resources and scene manager.
#pragma once

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace GameTest {

class TemporaryContent {
public:
    // Each of `scenes` is "Scenes/<name>.json", which the test writes before InstallIn.
    explicit TemporaryContent(const std::vector<std::string>& scenes = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary directory from " + pattern);
        directory_ = pattern;
        std::string build = R"({"scenes": ["Scenes/Boot.json")";
        for (const std::string& scene : scenes)
            build += R"(, "Scenes/)" + scene + R"(.json")";
        Write("build.json", build + "]}");
        Write("Scenes/Boot.json", R"({"objects": []})");
    }
    ~TemporaryContent() {
        std::error_code error;
        std::filesystem::remove_all(directory_, error);
    }
    TemporaryContent(const TemporaryContent&) = delete;
    TemporaryContent& operator=(const TemporaryContent&) = delete;

    // Writes `text` to `relativePath` under the root, making its folders.
    void Write(const std::string& relativePath, const std::string& text) const {
        const std::filesystem::path file = directory_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Installs the root, its resources and the scene manager in `runtime`; call after writing the
    // files.
    void InstallIn(Engine::Runtime& runtime) const {
        auto opened = Engine::ContentRoot::Open(directory_);
        ASSERT_TRUE(opened.ok()) << opened.errors.front();
        Engine::ContentRoot::Install(runtime, std::move(opened.value));
        Engine::Resources::Install(runtime);
        Engine::SceneManager::Install(runtime);
    }

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

} // namespace GameTest
