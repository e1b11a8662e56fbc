// The FieldReader over a JSON value: fills designer fields from scene, template and data asset files
// and reports every value that does not fit its field, naming the file, the object, the component
// and the field (with its place in lists and records, as in "route[1].wait").
#pragma once

#include "engine/content/JsonValue.h"
#include "engine/content/ReadContext.h"
#include "engine/core/FieldReader.h"

#include <span>
#include <string_view>

namespace Engine {

class JsonFieldReader final : public FieldReader {
public:
    // Reads `value` as the field `name` of whatever the context is reading. The value's document,
    // `name` and `context` must outlive the reader.
    JsonFieldReader(const JsonValue& value, ReadContext& context, std::string_view name);

    // Fills `owner`'s fields from `values`, a JSON object of field name to value; a name that is not
    // among `fields` is an error. `owner` is passed to FieldInfo::read as is. `record` is the reader
    // of the record that holds these fields, if they are a nested record's.
    static void ReadFields(const JsonValue& values, std::span<const FieldInfo> fields, void* owner,
                           ReadContext& context, const JsonFieldReader* record = nullptr);

    void Read(bool& value) override;
    void Read(int& value) override;
    void Read(float& value) override;
    void Read(std::string& value) override;
    void Read(Vector2& value) override;
    void Read(Vector3& value) override;
    void Read(glm::vec4& value) override;
    void Read(AnimationCurve& value) override;
    void ReadEnum(int& value, std::span<const EnumEntry> names) override;
    void ReadReference(std::string_view expectedType, std::function<bool(Object&)> bind) override;
    void ReadList(const std::function<void(std::size_t)>& resize,
                  const std::function<void(std::size_t, FieldReader&)>& element) override;
    void ReadRecord(std::span<const FieldInfo> fields, void* record) override;

private:
    JsonFieldReader(const JsonValue& value, ReadContext& context, const JsonFieldReader* parent,
                    std::string_view name, std::size_t index);

    // The field's name with its place in lists and records: "route[1].wait".
    std::string Label() const;
    void Fail(std::string_view message) const;
    void FailExpected(std::string_view expected) const;
    void ReadFloats(float* values, std::size_t count);
    void ReadCurveKey(const JsonValue& key, std::size_t index, CurveKey& into);
    void ReadObjectReference(const JsonValue& path, std::string_view expectedType,
                             std::function<bool(Object&)> bind);
    void ReadAssetReference(const JsonValue& path, std::string_view expectedType,
                            const std::function<bool(Object&)>& bind);

    JsonValue value_;
    ReadContext& context_;
    const JsonFieldReader* parent_;
    std::string_view name_;
    std::size_t index_;
};

} // namespace Engine
