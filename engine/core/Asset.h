// Assets: engine objects that content holds outside any scene (data assets, templates, audio clips,
// animator controllers). Weak references to them work as for any engine object.
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {

class Asset : public Object {
public:
    // The asset's name (its file name without extension) and its path relative to the content root.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    void SetIdentity(std::string name, std::string path) {
        name_ = std::move(name);
        path_ = std::move(path);
    }
    // Marks the asset destroyed: every Ref to it reads empty. Its owner frees it later.
    void Destroy() { MarkDead(); }

private:
    std::string name_;
    std::string path_;
};

// A data asset: designer fields in a file that names its type. A type describes its fields once in a
// static `Describe(AssetBuilder<T>&)` and is registered with TypeRegistry::RegisterAsset<T>().
class DataAsset : public Asset {};

struct AssetType {
    std::string name;
    std::vector<FieldInfo> fields;
    // A new asset with its default field values.
    std::function<std::unique_ptr<DataAsset>()> create;
    // What is wrong with an asset's values once they are read, or the empty text; may be empty.
    std::function<std::string(const DataAsset&)> check;

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& field : fields)
            if (field.name == fieldName)
                return &field;
        return nullptr;
    }
};

// The field's value is read through a DataAsset*, as a reader passes `static_cast<DataAsset*>`.
template <typename T>
class AssetBuilder {
public:
    explicit AssetBuilder(AssetType& type) : type_(type) {}
    AssetBuilder& Name(std::string name) {
        type_.name = std::move(name);
        return *this;
    }
    // `check` returns what is wrong with the values read (the empty text when nothing is).
    AssetBuilder& Check(std::string (T::*check)() const) {
        type_.check = [check](const DataAsset& asset) { return (static_cast<const T&>(asset).*check)(); };
        return *this;
    }
    template <typename M>
    AssetBuilder& Field(std::string name, M T::*member) {
        type_.fields.push_back({std::move(name), [member](void* asset, FieldReader& reader) {
                                    ReadField(reader,
                                              static_cast<T*>(static_cast<DataAsset*>(asset))->*member);
                                }});
        return *this;
    }

private:
    AssetType& type_;
};

} // namespace Engine
