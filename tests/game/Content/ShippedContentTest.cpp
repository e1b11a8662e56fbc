// The content that ships in content/ must load: every scene of the build, every template, data asset
// and clip, with every component type the game registers.
#include "game/GameRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

std::filesystem::path ShippedContent() {
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

TEST(ShippedContent, LoadsWithoutAnError) {
    const std::vector<std::string> errors = Quenwick::Velmora::GameRuntime::CheckContent(ShippedContent());
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

} // namespace
