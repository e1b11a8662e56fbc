// Values are strict: an int field takes only whole numbers, a vector exactly its count of numbers,
// an enum one of its names. Designers' typos then fail loudly instead of loading as zero.
#include "engine/content/JsonFieldReader.h"

#include "engine/content/JsonDocument.h"
#include "engine/core/Asset.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace {

// Shared by the three reference methods, so each malformed reference gets the same hint.
const char* const ReferenceForms =
    "null, {\"object\": \"Path/To/Object\"} or {\"asset\": \"Folder/File.json\"}";

// Works for any range whose entries have a `name`; here it lists both fields and enum names, as in
// "Linear, Smooth".
template <typename Names>
std::string JoinNames(const Names& names) {
    std::string joined;
    for (const auto& entry : names) {
        if (!joined.empty())
            joined += ", ";
        joined += entry.name;
    }
    return joined;
}

// Has to be asked before narrowing, since converting a double beyond float's range is undefined.
// 1e39 is a fine double but is refused here.
bool FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

} // namespace

// Starts a chain of readers: with no parent, the label is the name alone.
JsonFieldReader::JsonFieldReader(const JsonValue& value, ReadContext& context, std::string_view name)
    : JsonFieldReader(value, context, nullptr, name, 0) {}

// `parent` is kept as a raw pointer and followed by Label, so it must outlive this reader. That
// holds here because child readers are locals of a method running on the parent.
JsonFieldReader::JsonFieldReader(const JsonValue& value, ReadContext& context, const JsonFieldReader* parent,
                                 std::string_view name, std::size_t index)
    : value_(value), context_(context), parent_(parent), name_(name), index_(index) {}

// Goes through the keys of the file, not the fields of the type, so a field that the file leaves
// out keeps the value `owner` already has. An unknown key is reported and the rest are still read.
// `record` is the reader that labels are nested under, or null at the top level.
void JsonFieldReader::ReadFields(const JsonValue& values, std::span<const FieldInfo> fields, void* owner,
                                 ReadContext& context, const JsonFieldReader* record) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view name = values.KeyAt(i);
        JsonFieldReader field(values[i], context, record, name, 0);
        const auto info = std::find_if(fields.begin(), fields.end(),
                                       [&](const FieldInfo& candidate) { return candidate.name == name; });
        if (info == fields.end())
            field.Fail(fields.empty() ? "unknown field (there are no fields)"
                                      : "unknown field (fields: " + JoinNames(fields) + ")");
        else
            info->read(owner, field);
    }
}

// As in the other Read methods for single values, a mismatch reports an error and leaves `value`
// as it was.
void JsonFieldReader::Read(bool& value) {
    if (value_.isBoolean())
        value = value_.boolean();
    else
        FailExpected("true or false");
}

// Whole numbers come in two kinds, and each is compared in its own 64-bit type before the cast.
// 3000000000 is thus refused, not wrapped. A Float is refused even when its value is whole.
void JsonFieldReader::Read(int& value) {
    if (value_.kind() == JsonValue::Kind::Unsigned) {
        const std::uint64_t number = value_.unsignedInteger();
        if (number <= static_cast<std::uint64_t>(INT_MAX))
            value = static_cast<int>(number);
        else
            FailExpected("a whole number that fits an int");
    } else if (value_.kind() == JsonValue::Kind::Integer) {
        const std::int64_t number = value_.integer();
        if (number >= INT_MIN && number <= INT_MAX)
            value = static_cast<int>(number);
        else
            FailExpected("a whole number that fits an int");
    } else {
        FailExpected("a whole number");
    }
}

void JsonFieldReader::Read(float& value) {
    if (value_.isNumber() && FitsFloat(value_.number()))
        value = static_cast<float>(value_.number());
    else
        FailExpected("a number");
}

void JsonFieldReader::Read(std::string& value) {
    if (value_.isText())
        value = value_.text();
    else
        FailExpected("text");
}

void JsonFieldReader::Read(Vector2& value) {
    ReadFloats(glm::value_ptr(value), 2);
}

void JsonFieldReader::Read(Vector3& value) {
    ReadFloats(glm::value_ptr(value), 3);
}

void JsonFieldReader::Read(glm::vec4& value) {
    ReadFloats(glm::value_ptr(value), 4);
}

// The new keys replace the whole curve. Parts that a key leaves out keep the defaults of CurveKey.
// A bad key is reported but does not stop the others, and the curve is still assigned.
void JsonFieldReader::Read(AnimationCurve& value) {
    if (!value_.isList()) {
        FailExpected("a list of curve keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        return;
    }
    std::vector<CurveKey> keys(value_.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        ReadCurveKey(value_[i], i, keys[i]);
    value = AnimationCurve(std::move(keys));
}

// Names must match exactly, including case. `value` is written only on a match.
void JsonFieldReader::ReadEnum(int& value, std::span<const EnumEntry> names) {
    const std::string expected = "one of " + JoinNames(names);
    if (!value_.isText()) {
        FailExpected(expected);
        return;
    }
    const std::string_view name = value_.text();
    for (const EnumEntry& entry : names)
        if (entry.name == name) {
            value = entry.value;
            return;
        }
    Fail("unknown name " + QuoteText(name) + ", expected " + expected);
}

// Null is accepted and calls no `bind`, so the target keeps what it had. Otherwise the value must
// have exactly one entry, which rules out giving "object" and "asset" together. `bind` is moved
// for an object because it is kept for later, while an asset is bound during the call.
void JsonFieldReader::ReadReference(std::string_view expectedType, std::function<bool(Object&)> bind) {
    if (value_.isNull())
        return;
    if (value_.size() == 1) {
        if (const std::optional<JsonValue> path = value_.Find("object")) {
            ReadObjectReference(*path, expectedType, std::move(bind));
            return;
        }
        if (const std::optional<JsonValue> path = value_.Find("asset")) {
            ReadAssetReference(*path, expectedType, bind);
            return;
        }
    }
    FailExpected(ReferenceForms);
}

// `resize` runs before any element is read, so that `element` has a slot to write to; an empty
// list still resizes to 0. Items have no name, which makes Label write their index.
void JsonFieldReader::ReadList(const std::function<void(std::size_t)>& resize,
                               const std::function<void(std::size_t, FieldReader&)>& element) {
    if (!value_.isList()) {
        FailExpected("a list");
        return;
    }
    resize(value_.size());
    for (std::size_t i = 0; i < value_.size(); ++i) {
        JsonFieldReader item(value_[i], context_, this, {}, i);
        element(i, item);
    }
}

// Passing `this` as the parent puts the record's own label in front of its fields' labels.
void JsonFieldReader::ReadRecord(std::span<const FieldInfo> fields, void* record) {
    if (value_.isObject())
        ReadFields(value_, fields, record, context_, this);
    else
        FailExpected("a JSON object of fields");
}

// Builds the label from the outermost reader inwards. For the field "delay" in item 2 of "waves",
// the parents give "waves", then "waves[2]", and this reader adds ".delay". The dot is left out
// when the parents' label is empty.
std::string JsonFieldReader::Label() const {
    if (parent_ == nullptr)
        return std::string(name_);
    std::string label = parent_->Label();
    if (name_.empty())
        label.append("[").append(std::to_string(index_)).append("]");
    else
        label.append(label.empty() ? "" : ".").append(name_);
    return label;
}

void JsonFieldReader::Fail(std::string_view message) const {
    context_.Fail(Label(), message);
}

// For a bool field holding "yes" this gives: expected true or false, found text "yes".
void JsonFieldReader::FailExpected(std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", found " + DescribeJson(value_));
}

// Tests all the numbers before writing the first, so a bad list never leaves a vector half
// changed. The list and count test comes first and `fits` guards the loop, so no element is asked
// for that is not there.
void JsonFieldReader::ReadFloats(float* values, std::size_t count) {
    bool fits = value_.isList() && value_.size() == count;
    for (std::size_t i = 0; fits && i < count; ++i)
        fits = value_[i].isNumber() && FitsFloat(value_[i].number());
    if (!fits) {
        FailExpected("a list of " + std::to_string(count) + " numbers");
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        values[i] = static_cast<float>(value_[i].number());
}

// `keyReader` stands between the curve and the part, so a bad part is labelled like
// "fade[1].time".
void JsonFieldReader::ReadCurveKey(const JsonValue& key, std::size_t index, CurveKey& into) {
    JsonFieldReader keyReader(key, context_, this, {}, index);
    if (!key.isObject()) {
        keyReader.FailExpected("a curve key {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        return;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string_view part = key.KeyAt(i);
        JsonFieldReader partReader(key[i], context_, &keyReader, part, 0);
        if (part == "time")
            partReader.Read(into.time);
        else if (part == "value")
            partReader.Read(into.value);
        else if (part == "inTangent")
            partReader.Read(into.inTangent);
        else if (part == "outTangent")
            partReader.Read(into.outTangent);
        else
            partReader.Fail("unknown curve key part (parts: time, value, inTangent, outTangent)");
    }
}

// Does not look for the object; it queues the request, since the object may come later in the
// file. The path, the type and the label are copied into strings, because this reader and its
// parents are gone by the time the queue is worked through.
void JsonFieldReader::ReadObjectReference(const JsonValue& path, std::string_view expectedType,
                                          std::function<bool(Object&)> bind) {
    if (!path.isText() || path.text().empty()) {
        FailExpected(ReferenceForms);
        return;
    }
    // A context without a reference list is how the reader knows that it is reading a data asset.
    if (context_.objectReferences == nullptr) {
        Fail("a data asset cannot refer to scene objects");
        return;
    }
    context_.objectReferences->push_back({std::string(path.text()), std::string(expectedType),
                                          std::move(bind), context_.object, context_.component, Label()});
}

void JsonFieldReader::ReadAssetReference(const JsonValue& path, std::string_view expectedType,
                                         const std::function<bool(Object&)>& bind) {
    if (!path.isText()) {
        FailExpected(ReferenceForms);
        return;
    }
    // Collected apart so that each reason is repeated under this field's label. This is how an
    // asset's errors also show up in the files that refer to it.
    std::vector<std::string> reasons;
    Asset* asset = context_.assets.FindAsset(std::string(path.text()), reasons);
    for (const std::string& reason : reasons)
        Fail(reason);
    // `bind` returns false when the asset is of the wrong type, and typeid then names its actual
    // class. An asset that is null without reasons passes silently and leaves the reference
    // unbound.
    if (asset != nullptr && !bind(*asset))
        Fail(QuoteText(path.text()) + " is a " + TypeDisplayName(typeid(*asset)) + ", not a " +
             std::string(expectedType));
}

} // namespace Engine
