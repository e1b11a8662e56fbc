// Fills designer fields from JSON through a type's own description, the way content does, so that a
// test checks the field names and kinds that content relies on without the content loader.
// References name objects of a small table that the test supplies.
#pragma once

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace EngineTest {

using ObjectTable = std::map<std::string, Engine::Object*>;

// Each reader wraps one JSON value; list elements and record members get a reader of their own
// that shares the object table. A field's description picks the overload by the field's type, so a
// value of the wrong JSON kind makes the conversion throw.
class JsonFieldReader : public Engine::FieldReader {
public:
    JsonFieldReader(const nlohmann::json& value, const ObjectTable& objects)
        : value_(value), objects_(objects) {}

    void Read(bool& value) override { value = value_.get<bool>(); }
    void Read(int& value) override { value = value_.get<int>(); }
    void Read(float& value) override { value = value_.get<float>(); }
    void Read(std::string& value) override { value = value_.get<std::string>(); }
    // Components are taken by position. `at` throws when the array is too short, while surplus
    // elements go unnoticed.
    void Read(Engine::Vector2& value) override { value = {value_.at(0), value_.at(1)}; }
    void Read(Engine::Vector3& value) override { value = {value_.at(0), value_.at(1), value_.at(2)}; }
    void Read(glm::vec4& value) override { value = {value_.at(0), value_.at(1), value_.at(2), value_.at(3)}; }
    void Read(Engine::AnimationCurve&) override { ADD_FAILURE() << "no curve fields expected"; }
    // Enums are written by name in the JSON and stored as the number of the matching entry. An
    // unknown name fails the test and leaves `value` as it was.
    void ReadEnum(int& value, std::span<const Engine::EnumEntry> names) override {
        for (const Engine::EnumEntry& entry : names)
            if (entry.name == value_.get<std::string>()) {
                value = entry.value;
                return;
            }
        ADD_FAILURE() << "unknown enum name " << value_;
    }
    void ReadReference(std::string_view expectedType, std::function<bool(Engine::Object&)> bind) override {
        const auto found = objects_.find(value_.get<std::string>());
        // The assertion returns from this function on a missing name, so the end iterator is not
        // dereferenced below.
        ASSERT_NE(found, objects_.end()) << "no object " << value_;
        // `bind` stores the reference and reports by its result whether the object fits the
        // field's type.
        EXPECT_TRUE(bind(*found->second)) << value_ << " is not a " << expectedType;
    }
    void ReadList(const std::function<void(std::size_t)>& resize,
                  const std::function<void(std::size_t, Engine::FieldReader&)>& element) override {
        // The list gets its full length first, so that each index passed to `element` has a slot
        // to fill.
        resize(value_.size());
        for (std::size_t index = 0; index < value_.size(); ++index) {
            JsonFieldReader reader(value_[index], objects_);
            element(index, reader);
        }
    }
    void ReadRecord(std::span<const Engine::FieldInfo> fields, void* record) override {
        // Walks the JSON keys rather than the described fields: a field that the JSON leaves out
        // keeps the value it had.
        for (const auto& [key, value] : value_.items()) {
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const Engine::FieldInfo& info) { return info.name == key; });
            // A wrong key ends the whole record here; the keys after it are not read.
            ASSERT_NE(field, fields.end()) << "no record field " << key;
            JsonFieldReader reader(value, objects_);
            field->read(record, reader);
        }
    }

private:
    // Held by reference, like the table below: both must outlive the reader, which is why readers
    // are made on the stack for a single read.
    const nlohmann::json& value_;
    const ObjectTable& objects_;
};

// Sets every field named in `fields` on `component`; an unknown field name fails the test.
inline void FillFields(Engine::Component& component, const nlohmann::json& fields,
                       const ObjectTable& objects = {}) {
    for (const auto& [key, value] : fields.items()) {
        const Engine::FieldInfo* field = component.type().FindField(key);
        // A fatal assertion leaves only this function. The calling test runs on with the remaining
        // fields unset, but is marked as failed.
        ASSERT_NE(field, nullptr) << component.type().name() << " has no field " << key;
        JsonFieldReader reader(value, objects);
        // The description takes the object as an untyped pointer, so the address passed is
        // explicitly that of the `Component` base.
        field->read(static_cast<Engine::Component*>(&component), reader);
    }
}

} // namespace EngineTest
