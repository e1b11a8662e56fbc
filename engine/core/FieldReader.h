// The seam between a component's designer fields and whatever supplies their values (scene and
// template files). A field description calls the overload for the member's type; the reader reports
// problems itself, because it knows the file, the object path and the field.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldRule.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class FieldReader;

// One designer field of a component, a record or a data asset: `read` fills it on `owner`, a pointer
// to the owning object as the describing type documents it; `check` appends what its value breaks of
// its declared rule, and of the rules of the records it holds, naming the field `label`. An empty
// `check` declares nothing.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, FieldReader&)> read;
    std::function<void(const void* owner, const std::string& label, std::vector<FieldFault>& faults)> check;
};

// Every fault of `fields` on `owner`, in field order.
std::vector<FieldFault> CheckFields(std::span<const FieldInfo> fields, const void* owner);

struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialise for every enum that designers set by name:
//   template <> inline constexpr std::array EnumNames<GateMode> = {EnumEntry{"Positive", 0}, ...};
template <typename E>
inline constexpr std::array<EnumEntry, 0> EnumNames{};

// The description of `Owner`'s field `member`, whose owner is handed over as a `Base*` in a void*.
template <typename Owner, typename Base, typename M>
FieldInfo DescribeField(std::string name, M Owner::*member, FieldRule rule);

class FieldReader {
public:
    virtual ~FieldReader() = default;

    virtual void Read(bool& value) = 0;
    virtual void Read(int& value) = 0;
    virtual void Read(float& value) = 0;
    virtual void Read(std::string& value) = 0;
    virtual void Read(Vector2& value) = 0;
    virtual void Read(Vector3& value) = 0;
    virtual void Read(glm::vec4& value) = 0;
    virtual void Read(AnimationCurve& value) = 0;
    virtual void ReadEnum(int& value, std::span<const EnumEntry> names) = 0;
    // `bind` is offered candidate objects (a scene object, then each of its components; or the
    // template, asset or clip named) and returns true for the one it takes. It may be called after
    // this function returns, once every object of the file exists.
    virtual void ReadReference(std::string_view expectedType, std::function<bool(Object&)> bind) = 0;
    // `resize` is called once with the element count, then `element` once per index.
    virtual void ReadList(const std::function<void(std::size_t)>& resize,
                          const std::function<void(std::size_t, FieldReader&)>& element) = 0;
    // A nested record (a plain struct with its own fields); `record` is passed to each FieldInfo.
    virtual void ReadRecord(std::span<const FieldInfo> fields, void* record) = 0;
};

// Builds the field list of a plain struct that designers fill as a nested record:
//   struct SoundEntry { std::string key; std::vector<Ref<AudioClip>> clips;
//       static void Describe(RecordBuilder<SoundEntry>& r) { r.Field("key", &SoundEntry::key)...; } };
template <typename R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <typename M>
    RecordBuilder& Field(std::string name, M R::*member, FieldRule rule = {}) {
        fields_.push_back(DescribeField<R, R>(std::move(name), member, std::move(rule)));
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <typename R>
concept DescribedRecord = requires(RecordBuilder<R>& builder) {
    R::Describe(builder);
};

template <DescribedRecord R>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> list;
        RecordBuilder<R> builder(list);
        R::Describe(builder);
        return list;
    }();
    return fields;
}

// A readable C++ type name ("Quenwick::Velmora::Player::PlayerController") from a mangled one.
std::string TypeDisplayName(const char* mangledName);
inline std::string TypeDisplayName(const std::type_info& type) {
    return TypeDisplayName(type.name());
}

inline void ReadField(FieldReader& reader, bool& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, int& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, float& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, std::string& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, Vector2& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, Vector3& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, glm::vec4& value) {
    reader.Read(value);
}
inline void ReadField(FieldReader& reader, AnimationCurve& value) {
    reader.Read(value);
}

template <typename E>
requires std::is_enum_v<E>
void ReadField(FieldReader& reader, E& value) {
    static_assert(!EnumNames<E>.empty(), "specialise EnumNames for this enum");
    int raw = static_cast<int>(value);
    reader.ReadEnum(raw, EnumNames<E>);
    value = static_cast<E>(raw);
}

template <typename T>
void ReadField(FieldReader& reader, Ref<T>& ref) {
    // Demangled once per type: a scene reads thousands of references.
    static const std::string expectedType = TypeDisplayName(typeid(T));
    reader.ReadReference(expectedType, [&ref](Object& candidate) {
        T* target = dynamic_cast<T*>(&candidate);
        if (target == nullptr)
            return false;
        ref = Ref<T>(target);
        return true;
    });
}

template <DescribedRecord R>
void ReadField(FieldReader& reader, R& record) {
    reader.ReadRecord(RecordFields<R>(), &record);
}

template <typename T>
void ReadField(FieldReader& reader, std::vector<T>& list) {
    reader.ReadList([&list](std::size_t count) { list.assign(count, T{}); },
                    [&list](std::size_t index, FieldReader& element) { ReadField(element, list[index]); });
}

// The checks of declared rules, by the field's C++ type. A rule on a type that none of these take
// (a bool, a text, an enum, a curve) is a mistake in the description.
template <typename T>
void CheckField(const T&, const FieldRule& rule, const std::string&, std::vector<FieldFault>&) {
    assert(rule.empty() && "this kind of rule does not apply to this type of field");
    (void)rule;
}

void CheckField(const int& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults);
void CheckField(const float& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults);
void CheckField(const Vector2& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults);
void CheckField(const Vector3& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults);
void CheckField(const glm::vec4& value, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults);

template <typename T>
void CheckField(const Ref<T>& ref, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    const T* target = ref.Get();
    if (target == nullptr) {
        if (rule.required())
            faults.push_back({label, "must be set"});
        return;
    }
    if (std::string fault = rule.CheckTarget(*AsObject(target)); !fault.empty())
        faults.push_back({label, std::move(fault)});
}

template <DescribedRecord R>
void CheckField(const R& record, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    assert(rule.empty() && "a record's rules are declared on its own fields");
    (void)rule;
    for (const FieldInfo& field : RecordFields<R>())
        if (field.check)
            field.check(&record, label + "." + field.name, faults);
}

template <typename T>
void CheckField(const std::vector<T>& list, const FieldRule& rule, const std::string& label,
                std::vector<FieldFault>& faults) {
    for (std::size_t i = 0; i < list.size(); ++i)
        CheckField(list[i], rule, label + "[" + std::to_string(i) + "]", faults);
}

template <typename Owner, typename Base, typename M>
FieldInfo DescribeField(std::string name, M Owner::*member, FieldRule rule) {
    return {std::move(name),
            [member](void* owner, FieldReader& reader) {
                ReadField(reader, static_cast<Owner*>(static_cast<Base*>(owner))->*member);
            },
            [member, rule = std::move(rule)](const void* owner, const std::string& label,
                                             std::vector<FieldFault>& faults) {
                CheckField(static_cast<const Owner*>(static_cast<const Base*>(owner))->*member, rule, label,
                           faults);
            }};
}

} // namespace Engine
