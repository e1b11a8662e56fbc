// An object description:
//   {"name": "Runner", "layer": 8, "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0],
//    "scale": [1, 1, 1], "components": [{"type": "Mover", "enabled": true, "fields": {...}}],
//    "children": [...]}
// Only "name" is required. Unknown keys are errors, because a misspelt key would otherwise be lost.
#include "engine/content/ObjectBuilder.h"

#include "engine/content/JsonDocument.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace Engine {

namespace {

// Deeper trees are not content anyone writes; the limit keeps a damaged file from exhausting the stack.
constexpr int MaxDepth = 100;
// Stands in where a name is missing or unusable, so that the object can still be built and the
// rest of its description read for further errors.
constexpr std::string_view PlaceholderName = "?";
// How many components ahead of its check a component is fetched, and how much of it.
constexpr std::size_t CheckAhead = 4;
// Prefetch steps by 64 bytes, so 128 asks for two lines, at offsets 0 and 64.
constexpr std::size_t PrefetchedBytes = 128;
// The order must match the ObjectKey enum: FindEach puts the value of keys[i] into found[i], and
// the readers pick it out by enum value. "position" is at place 3 in both, for example.
constexpr std::array<std::string_view, 8> ObjectKeys = {"name",     "layer", "active",     "position",
                                                        "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> ComponentKeys = {"type", "enabled", "fields"};
// Places in ObjectKeys and ComponentKeys.
enum ObjectKey { Name, Layer, Active, Position, Rotation, Scale, Components, Children };
enum ComponentKey { Type, Enabled, Fields };

void Prefetch(const void* memory) {
    const char* bytes = static_cast<const char*>(memory);
    for (std::size_t offset = 0; offset < PrefetchedBytes; offset += 64)
        __builtin_prefetch(bytes + offset);
}

// A slower second pass that names the keys at fault. Build and AddComponent run it only after
// FindEach has returned false, so a well-formed description is walked once.
template <std::size_t N>
void CheckKeys(const JsonValue& object, const std::array<std::string_view, N>& keys, ReadContext& context) {
    for (std::size_t i = 0; i < object.size(); ++i) {
        if (std::find(keys.begin(), keys.end(), object.KeyAt(i)) != keys.end())
            continue;
        std::string message = "unknown key (keys: ";
        for (std::size_t k = 0; k < N; ++k)
            message.append(k == 0 ? "" : ", ").append(keys[k]);
        context.Fail(object.KeyAt(i), message + ")");
    }
}

} // namespace

// context_ refers to this builder's own file_, errors_ and references_. A copy of the builder
// would have a context that still writes into the first one, so a builder has to stay where it was
// constructed.
ObjectBuilder::ObjectBuilder(Runtime& runtime, std::string file, AssetSource& assets)
    : runtime_(runtime), file_(std::move(file)), context_{file_, assets, errors_, &references_, nullptr, {}} {
}

void ObjectBuilder::BuildScene(const JsonValue& document, Scene& scene) {
    const std::optional<JsonValue> objects = document.Find("objects");
    if (!objects || !objects->isList()) {
        errors_.push_back(file_ + ": expected a scene {\"objects\": [...]}, found " + DescribeJson(document));
        return;
    }
    // Unknown keys at the top are reported without stopping: the objects are built all the same,
    // so that their errors appear in the same run.
    for (std::size_t i = 0; i < document.size(); ++i)
        if (document.KeyAt(i) != "objects")
            context_.Fail(document.KeyAt(i), "unknown key (a scene has only \"objects\")");
    // Roots have depth 0. roots_ is where FindBuilt looks up the first name of a path, so a root
    // left out of it could not be the target of a reference.
    for (std::size_t i = 0; i < objects->size(); ++i)
        roots_.push_back(&Build((*objects)[i], scene, nullptr, 0));
}

GameObject& ObjectBuilder::BuildObject(const JsonValue& description, Scene& scene, GameObject* parent) {
    // The file's root wherever it is built: paths in the file start at it, under a parent too.
    context_.base = parent;
    GameObject& root = Build(description, scene, parent, 0);
    roots_.push_back(&root);
    return root;
}

// The last step of a build, as it moves the errors out of the builder. Binding has to wait until
// here because a path may name an object that is written later in the file than the reference to
// it.
std::vector<std::string> ObjectBuilder::Finish() {
    // Many references name the same object (the members of a group their group's root), so each
    // path is looked up once.
    std::unordered_map<std::string_view, GameObject*> targets;
    // The keys of `targets` are views into the paths held by references_, so that vector must not
    // change until the last Bind has returned. After the clear() below they dangle, and nothing
    // reads them again.
    for (const PendingReference& reference : references_)
        Bind(reference, targets);
    references_.clear();
    // After binding, so that a check can also tell a reference that the designer left empty.
    // The components were built too long ago to be in the cache still: asking for the ones a few
    // places ahead lets their loads overlap the checks before them.
    for (std::size_t i = 0; i < built_.size(); ++i) {
        // With 10 components, the check of number 0 fetches number 4 and the check of number 5
        // fetches number 9; from number 6 on nothing is left to fetch.
        if (i + CheckAhead < built_.size())
            Prefetch(built_[i + CheckAhead]);
        CheckDesignerValues(*built_[i]);
    }
    built_.clear();
    return std::move(errors_);
}

// Creates the object first and fills it in afterwards, calling itself through BuildChildren for
// what lies below. As errors are only collected, the caller gets an object whatever the
// description holds.
GameObject& ObjectBuilder::Build(const JsonValue& description, Scene& scene, GameObject* parent, int depth) {
    GameObject& object = runtime_.CreateObject(scene, std::string(PlaceholderName), parent);
    context_.object = &object;
    context_.component = {};
    // What is not an object description still leaves an object named "?" in the scene, without
    // components or children from the file.
    if (!description.isObject()) {
        context_.Fail({}, "expected an object description {\"name\": ..., ...}, found " +
                              DescribeJson(description));
        return object;
    }
    // The header writes the size of ObjectMembers as a plain 8. A new key therefore needs a change
    // there, in ObjectKeys and in the ObjectKey enum.
    static_assert(std::tuple_size_v<ObjectMembers> == ObjectKeys.size());
    ObjectMembers members;
    const bool allKnown = description.FindEach(ObjectKeys, members);
    // The name is set before the rest is read because error lines carry the object's path:
    // anything reported earlier shows "?" in place of the name.
    object.SetName(ReadName(members[Name]));
    if (!allKnown)
        CheckKeys(description, ObjectKeys, context_);
    ReadState(members, object);
    ReadPose(members, object);
    AddComponents(members[Components], object);
    // Children come last. Each nested Build points context_.object at the child and does not set
    // it back, so an error reported for this object after this call would name a descendant
    // instead.
    BuildChildren(members[Children], scene, object, depth);
    return object;
}

// A "/" separates the names in a reference path, so FindBuilt would split a name such as "A/B" in
// two and never match it. A refused name becomes the placeholder.
std::string ObjectBuilder::ReadName(const std::optional<JsonValue>& name) {
    if (!name) {
        context_.Fail({}, "no \"name\"");
        return std::string(PlaceholderName);
    }
    // The placeholder is itself a valid name, so if Read leaves the text untouched, the check
    // below adds no second error.
    std::string text(PlaceholderName);
    JsonFieldReader(*name, context_, "name").Read(text);
    if (text.empty() || text.find('/') != std::string::npos) {
        context_.Fail("name", "a name is not empty and has no \"/\", found " + DescribeJson(*name));
        return std::string(PlaceholderName);
    }
    return text;
}

void ObjectBuilder::ReadState(const ObjectMembers& members, GameObject& object) {
    if (const std::optional<JsonValue>& layer = members[Layer]) {
        int value = object.layer();
        JsonFieldReader(*layer, context_, "layer").Read(value);
        // 0 and 31 are accepted; -1 and 32 are reported, and the object keeps the layer it had.
        if (value >= 0 && value < 32)
            object.SetLayer(value);
        else
            context_.Fail("layer", "expected a layer 0..31, found " + DescribeJson(*layer));
    }
    if (const std::optional<JsonValue>& active = members[Active]) {
        bool value = true;
        JsonFieldReader(*active, context_, "active").Read(value);
        object.SetActive(value);
    }
}

// A member that is absent leaves its part of the transform as CreateObject made it. Position and
// scale are read over the current values, whereas a rotation starts from zero on each axis.
void ObjectBuilder::ReadPose(const ObjectMembers& members, GameObject& object) {
    Transform& transform = object.transform();
    if (const std::optional<JsonValue>& position = members[Position]) {
        Vector3 value = transform.localPosition();
        JsonFieldReader(*position, context_, "position").Read(value);
        transform.SetLocalPosition(value);
    }
    if (const std::optional<JsonValue>& rotation = members[Rotation]) {
        Vector3 degrees(0.0f);
        JsonFieldReader(*rotation, context_, "rotation").Read(degrees);
        transform.SetLocalEulerAngles(degrees);
    }
    if (const std::optional<JsonValue>& scale = members[Scale]) {
        Vector3 value = transform.localScale();
        JsonFieldReader(*scale, context_, "scale").Read(value);
        transform.SetLocalScale(value);
    }
}

void ObjectBuilder::AddComponents(const std::optional<JsonValue>& components, GameObject& object) {
    if (!components)
        return;
    if (!components->isList()) {
        context_.Fail("components", "expected a list of components, found " + DescribeJson(*components));
        return;
    }
    for (std::size_t i = 0; i < components->size(); ++i)
        AddComponent((*components)[i], object, i);
    // Later errors about the object itself, such as a "children" that is not a list, must not name
    // its last component.
    context_.component = {};
}

void ObjectBuilder::AddComponent(const JsonValue& description, GameObject& object, std::size_t index) {
    // Cleared so that an entry without a usable "type" is not blamed on the component before it.
    // Such an entry is identified by its place instead: the third one is "components[2]".
    context_.component = {};
    std::array<std::optional<JsonValue>, ComponentKeys.size()> members;
    const bool allKnown = description.FindEach(ComponentKeys, members);
    const std::optional<JsonValue>& typeName = members[Type];
    if (!typeName || !typeName->isText() || typeName->text().empty()) {
        context_.Fail("components[" + std::to_string(index) + "]",
                      "expected a component {\"type\": \"Name\", \"fields\": {...}}, found " +
                          DescribeJson(description));
        return;
    }
    // A view into the document's text, not a copy, so it holds only while the document lives. Set
    // before the type is looked up, so that the errors below quote the name as the file writes it.
    context_.component = typeName->text();
    if (!allKnown)
        CheckKeys(description, ComponentKeys, context_);
    const ComponentType* type = runtime_.types().Find(context_.component);
    // A type may be registered and yet have no factory, which gets its own message, so that the
    // reader does not search for a misspelling.
    if (type == nullptr || !type->factory()) {
        context_.Fail({}, type == nullptr ? "unknown component type"
                                          : "this type cannot be created from content");
        return;
    }
    Component& component = type->factory()(object);
    // Recorded before the fields are read, so Finish checks the component even when its "fields"
    // are absent or malformed.
    built_.push_back(&component);
    if (const std::optional<JsonValue>& enabled = members[Enabled]) {
        bool value = true;
        JsonFieldReader(*enabled, context_, "enabled").Read(value);
        component.SetEnabled(value);
    }
    const std::optional<JsonValue>& fields = members[Fields];
    if (!fields)
        return;
    if (!fields->isObject()) {
        context_.Fail("fields", "expected a JSON object of field values, found " + DescribeJson(*fields));
        return;
    }
    // The pointer becomes a void* as a Component*, not as the derived type. Code that turns it
    // back must cast to Component* first, because the two addresses can differ.
    Component* owner = &component;
    JsonFieldReader::ReadFields(*fields, type->fields(), static_cast<void*>(owner), context_);
}

void ObjectBuilder::BuildChildren(const std::optional<JsonValue>& children, Scene& scene, GameObject& object,
                                  int depth) {
    if (!children)
        return;
    if (!children->isList()) {
        context_.Fail("children", "expected a list of objects, found " + DescribeJson(*children));
        return;
    }
    // An object at depth 100 is still built, since its parent passes the test with 99 + 1. A
    // "children" list inside that object is an error, even an empty one.
    if (depth + 1 > MaxDepth) {
        context_.Fail("children",
                      "objects are nested more than " + std::to_string(MaxDepth) + " levels deep");
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        // PrefetchElement ignores an index past the end, so the last child needs no test here.
        children->PrefetchElement(i + 1);
        Build((*children)[i], scene, &object, depth + 1);
    }
}

void ObjectBuilder::Bind(const PendingReference& reference,
                         std::unordered_map<std::string_view, GameObject*>& targets) {
    // The build has moved on since the reference was read, so the context is set back to the place
    // where it was written; errors then name that object and component.
    context_.object = reference.object;
    context_.component = reference.component;
    // A path that leads nowhere is stored as null too. It is searched for once, but each reference
    // that uses it gets its own error.
    const auto [entry, added] = targets.try_emplace(reference.path, nullptr);
    if (added)
        entry->second = FindBuilt(reference.path);
    GameObject* target = entry->second;
    if (target == nullptr) {
        context_.Fail(reference.field, "no object " + QuoteText(reference.path) + " in this file");
        return;
    }
    // The object itself first, then its transform, then each component in order, so that a
    // reference to an interface takes the first component that implements it.
    if (reference.bind(*target) || reference.bind(target->transform()))
        return;
    for (const auto& component : target->components())
        if (component->alive() && reference.bind(*component))
            return;
    context_.Fail(reference.field,
                  "object " + QuoteText(reference.path) + " has no " + reference.expectedType);
}

void ObjectBuilder::CheckDesignerValues(const Component& component) {
    // context_ still points at whatever was handled last, so both parts are set anew for each
    // component before its faults are reported.
    context_.object = &component.gameObject();
    context_.component = component.type().name();
    for (const FieldFault& fault : component.type().Check(component, runtime_.types()))
        context_.Fail(fault.field, fault.message);
}

// Follows the path name by name, first among roots_ and then among the direct children of the
// object just found. Where siblings share a name, the first one wins. Only this builder's roots
// are searched, so an object of the same name elsewhere in the scene is not matched.
GameObject* ObjectBuilder::FindBuilt(std::string_view path) const {
    GameObject* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        // For "Level/Runner", 12 characters long, the first name ends at 5 and the next starts at
        // 6. No further "/" is found, so the end is cut to 12, start becomes 13 and the loop
        // stops.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        GameObject* next = nullptr;
        if (found == nullptr) {
            const auto root = std::find_if(roots_.begin(), roots_.end(), [&](const GameObject* candidate) {
                return candidate->name() == name;
            });
            next = root == roots_.end() ? nullptr : *root;
        } else {
            for (std::size_t i = 0; i < found->childCount() && next == nullptr; ++i)
                if (found->GetChild(i).name() == name)
                    next = &found->GetChild(i);
        }
        if (next == nullptr)
            return nullptr;
        found = next;
        start = end + 1;
    }
    return found;
}

} // namespace Engine
