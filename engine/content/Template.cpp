// A template is checked by building it once and throwing the result away; a copy is then built from
// the same description with the assets resolved at the check, so copying never meets an error or a
// file.
#include "engine/content/Template.h"

#include "engine/content/JsonDocument.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Runtime.h"

#include <cassert>

namespace Engine {

// While the check runs: loads each asset the template names and keeps a reference to it.
class Template::RecordingAssets final : public AssetSource {
public:
    RecordingAssets(AssetSource& loader, std::unordered_map<std::string, Ref<Asset>>& kept)
        : loader_(loader), kept_(kept) {}

    Asset* FindAsset(const std::string& path, std::vector<std::string>& errors) override {
        Asset* asset = loader_.FindAsset(path, errors);
        if (asset != nullptr)
            kept_[path] = Ref<Asset>(asset);
        return asset;
    }

private:
    AssetSource& loader_;
    std::unordered_map<std::string, Ref<Asset>>& kept_;
};

// While a copy is built: the assets the check kept. One destroyed since leaves the reference empty.
class Template::KeptAssets final : public AssetSource {
public:
    explicit KeptAssets(const std::unordered_map<std::string, Ref<Asset>>& kept) : kept_(kept) {}

    Asset* FindAsset(const std::string& path, std::vector<std::string>&) override {
        const auto found = kept_.find(path);
        return found == kept_.end() ? nullptr : found->second.Get();
    }

private:
    const std::unordered_map<std::string, Ref<Asset>>& kept_;
};

Template::Template(Runtime& runtime, std::shared_ptr<const JsonDocument> document, JsonValue description)
    : runtime_(&runtime), document_(std::move(document)), description_(description) {}

Template::~Template() = default;

std::vector<std::string> Template::Check(AssetSource& assets) {
    RecordingAssets recorder(assets, assets_);
    std::unique_ptr<Scene> scratch = runtime_->NewScene("Template check");
    runtime_->BeginBatch();
    // Under a parent, as the copies that the game attaches to other objects are built: the check
    // then goes the way of the most involved copy.
    GameObject& parent = runtime_->CreateObject(*scratch, "Template check parent");
    ObjectBuilder builder(*runtime_, path(), recorder);
    builder.BuildObject(description_, *scratch, &parent);
    std::vector<std::string> errors = builder.Finish();
    runtime_->AbandonBatch();
    runtime_->DiscardScene(std::move(scratch));
    return errors;
}

std::string Template::MissingComponent(std::type_index type, bool inTree) const {
    const std::string name = runtime_->types().NameOf(type);
    std::vector<JsonValue> pending{description_};
    while (!pending.empty()) {
        const JsonValue object = pending.back();
        pending.pop_back();
        if (const std::optional<JsonValue> components = object.Find("components"))
            for (std::size_t i = 0; i < components->size(); ++i)
                if (const std::optional<JsonValue> typeName = (*components)[i].Find("type"))
                    if (typeName->isText() && typeName->text() == name)
                        return {};
        if (!inTree)
            continue;
        if (const std::optional<JsonValue> children = object.Find("children"))
            for (std::size_t i = 0; i < children->size(); ++i)
                pending.push_back((*children)[i]);
    }
    return "the template " + path() + " has no " + name + (inTree ? "" : " on its root object");
}

GameObject& Template::Build(GameObject* parent, const std::optional<Placement>& placement) const {
    assert(alive() && "instantiating a destroyed template");
    KeptAssets assets(assets_);
    Scene& scene = parent == nullptr ? runtime_->activeScene() : parent->scene();
    runtime_->BeginBatch();
    ObjectBuilder builder(*runtime_, path(), assets);
    GameObject& root = builder.BuildObject(description_, scene, parent);
    if (placement) {
        root.transform().SetPosition(placement->position);
        root.transform().SetRotation(placement->rotation);
    }
    // The check found every error there is, unless the registered types changed since; what is
    // left is logged and the copy goes live as far as it was built.
    for (const std::string& error : builder.Finish())
        runtime_->log().Error(error);
    runtime_->CommitBatch();
    return root;
}

GameObject& Instantiate(const Template& original, GameObject* parent) {
    return original.Build(parent, std::nullopt);
}

GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    return original.Build(parent, Template::Placement{position, rotation});
}

} // namespace Engine
