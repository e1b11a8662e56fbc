// The scene and template reader with every engine and game type registered: an input is a scene file
// ({"objects": [...]}) or a template file ({"template": {...}}) whose asset references resolve in the
// repository's content. Each input builds or fails with errors, and nothing crashes, leaks or breaks
// a sanitizer's rule on the way.
#include "engine/content/ContentRoot.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "game/GameRuntime.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// One runtime and one cache of the real content's assets for the whole run: nothing an input builds
// outlives it, and the assets it may name do not change.
struct Reader {
    Reader() {
        Quenwick::Velmora::GameRuntime::RegisterAllTypes(runtime.types());
        Engine::LoadResult<std::unique_ptr<Engine::ContentRoot>> opened =
            Engine::ContentRoot::Open(VELMORA_CONTENT_DIR);
        if (!opened.ok())
            std::abort();
        root = std::move(opened.value);
        resources = std::make_unique<Engine::Resources>(runtime, *root);
    }

    void ReadScene(const Engine::JsonValue& document) {
        std::unique_ptr<Engine::Scene> scene = runtime.NewScene("Fuzz", "Scenes/Fuzz.json");
        runtime.BeginBatch();
        Engine::ObjectBuilder builder(runtime, "Scenes/Fuzz.json", *resources);
        builder.BuildScene(document, *scene);
        builder.Finish();
        runtime.AbandonBatch();
        runtime.DiscardScene(std::move(scene));
    }

    void ReadTemplate(std::shared_ptr<const Engine::JsonDocument> document,
                      const Engine::JsonValue& description) {
        Engine::Template original(runtime, std::move(document), description);
        original.SetIdentity("Fuzz", "Templates/Fuzz.json");
        original.Check(*resources);
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::ContentRoot> root;
    std::unique_ptr<Engine::Resources> resources;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Reader reader;
    Engine::LoadResult<Engine::JsonDocument> parsed =
        Engine::JsonDocument::Parse({reinterpret_cast<const char*>(data), size}, "Scenes/Fuzz.json");
    if (!parsed.ok())
        return 0;
    auto document = std::make_shared<const Engine::JsonDocument>(std::move(parsed.value));
    const Engine::JsonValue content = document->root();
    if (const std::optional<Engine::JsonValue> description = content.Find("template"))
        reader.ReadTemplate(document, *description);
    else
        reader.ReadScene(content);
    return 0;
}
