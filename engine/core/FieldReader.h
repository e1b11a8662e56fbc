// The seam between a component's designer fields and whatever supplies their values (scene and
// template files). A field description calls the overload for the member's type; the reader reports
// problems itself, because it knows the file, the object path and the field.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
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
// to the owning object as the describing type documents it.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, FieldReader&)> read;
};

struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialise for every enum that designers set by name:
//   template <> inline constexpr std::array EnumNames<GateMode> = {EnumEntry{"Positive", 0}, ...};
template <typename E>
inline constexpr std::array<EnumEntry, 0> EnumNames{};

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
    RecordBuilder& Field(std::string name, M R::*member) {
        fields_.push_back({std::move(name), [member](void* record, FieldReader& reader) {
                               ReadField(reader, static_cast<R*>(record)->*member);
                           }});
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
    reader.ReadReference(TypeDisplayName(typeid(T)), [&ref](Object& candidate) {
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

} // namespace Engine
