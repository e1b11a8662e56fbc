// Damaged copies of a valid scene (bytes flipped, the file cut short, values of different kinds
// swapped) never crash a load. A copy either loads whole or fails with errors and leaves the running
// scene as it was; copies cut short or with swapped values always fail. Run under the sanitizers.
#include "ContentTestTypes.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <random>

namespace ContentTest {
namespace {

using TestSupport::TemporaryFolder;

// Every test gets a new fixture and so a generator started from this seed, which makes its cases
// independent of which other tests run. The standard leaves the distributions' algorithms open, so
// another standard library may draw other cases from the same seed.
constexpr std::uint32_t Seed = 20240611;
constexpr int Flips = 120;
constexpr int Cuts = 100;
constexpr int Swaps = 100;

class ContentDamage : public ContentTestBase {
protected:
    // Works on a copy, because the tests overwrite the scene file again and again and the fixture
    // on disk must stay valid. The original text is read before anything is damaged, and "Arena"
    // is loaded so that a failed load has a running scene to leave alone.
    void SetUp() override {
        std::filesystem::copy(FixtureRoot("good"), folder.path() / "root",
                              std::filesystem::copy_options::recursive);
        scene = folder.path() / "root/Scenes/AllFields.json";
        // Binary mode keeps the bytes and their count exact, which the cuts and flips depend on.
        std::ifstream file(scene, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        Open(folder.path() / "root");
        LoadNow("Arena");
    }

    // Loads `damaged` in place of the valid scene; returns whether it failed.
    bool LoadDamaged(const std::string& damaged) {
        folder.Write(std::filesystem::relative(scene, folder.path()), damaged);
        // Taken anew on each call, since an earlier copy may have loaded and replaced the running
        // scene.
        Engine::Scene* before = &runtime.activeScene();
        const std::size_t liveBefore = runtime.liveComponentCount();
        // Errors() decides below whether this load failed, so messages of earlier loads must be
        // gone first.
        log->Clear();
        LoadNow("AllFields");
        const bool failed = !Errors().empty();
        if (failed) {
            EXPECT_EQ(&runtime.activeScene(), before);
            EXPECT_EQ(runtime.liveComponentCount(), liveBefore);
        } else {
            EXPECT_EQ(scenes->activeSceneName(), "AllFields");
        }
        return failed;
    }

    TemporaryFolder folder;
    std::filesystem::path scene;
    std::string original;
    std::mt19937 random{Seed};
};

// Puts integers and fractions under one kind, so 3 and 2.5 do not count as different and are not
// swapped.
std::string KindOf(const nlohmann::json& value) {
    return value.is_number() ? "number" : value.type_name();
}

// Every value below the document's top, by its JSON pointer.
void CollectValues(const nlohmann::json& value, const nlohmann::json::json_pointer& at,
                   std::vector<nlohmann::json::json_pointer>& into) {
    // The top value has an empty pointer and is left out: it contains all the others, so it could
    // not be swapped with any of them.
    if (!at.empty())
        into.push_back(at);
    if (value.is_object())
        for (auto entry = value.begin(); entry != value.end(); ++entry)
            CollectValues(entry.value(), at / entry.key(), into);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
            CollectValues(value[i], at / i, into);
}

// The added slash makes whole steps match: "/objects/1" contains "/objects/1/name" but not
// "/objects/10". Two equal pointers do not count as nested.
bool Nested(const nlohmann::json::json_pointer& outer, const nlohmann::json::json_pointer& inner) {
    const std::string a = outer.to_string();
    const std::string b = inner.to_string();
    return b.rfind(a + "/", 0) == 0 || a.rfind(b + "/", 0) == 0;
}

TEST_F(ContentDamage, FlippedBytesNeverCrashALoad) {
    for (int i = 0; i < Flips; ++i) {
        std::string damaged = original;
        // Up to three bytes change, but a draw may repeat a place or the byte already there, so a
        // copy can still be valid.
        const int count = std::uniform_int_distribution<int>(1, 3)(random);
        for (int flip = 0; flip < count; ++flip)
            damaged[std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random)] =
                static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        // The result is ignored because either outcome is allowed; the checks inside LoadDamaged
        // hold for both.
        LoadDamaged(damaged);
    }
}

TEST_F(ContentDamage, AFileCutShortAlwaysFails) {
    // The longest cut ends just before the last closing brace, so the outer object is never
    // complete. A cut behind it could lose only white space and still load.
    const std::size_t lastBrace = original.rfind('}');
    for (int i = 0; i < Cuts; ++i) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, lastBrace)(random);
        EXPECT_TRUE(LoadDamaged(original.substr(0, length))) << "cut at " << length;
    }
}

TEST_F(ContentDamage, ValuesOfDifferentKindsSwappedAlwaysFail) {
    const nlohmann::json document = nlohmann::json::parse(original);
    std::vector<nlohmann::json::json_pointer> values;
    CollectValues(document, nlohmann::json::json_pointer(), values);
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    // Counts only the swaps made, so rejected pairs are drawn again. The loop ends only if the
    // scene holds values of different kinds that are not nested in each other.
    for (int swapped = 0; swapped < Swaps;) {
        const auto& a = values[pick(random)];
        const auto& b = values[pick(random)];
        // Swapping a value with one inside it would move the place that the second pointer names.
        if (KindOf(document[a]) == KindOf(document[b]) || Nested(a, b))
            continue;
        nlohmann::json damaged = document;
        std::swap(damaged[a], damaged[b]);
        EXPECT_TRUE(LoadDamaged(damaged.dump(2))) << a.to_string() << " <-> " << b.to_string();
        ++swapped;
    }
}

} // namespace
} // namespace ContentTest
