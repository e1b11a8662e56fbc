// Assets: engine objects that content holds outside any scene (data assets, templates, audio clips,
// animator controllers). Weak references to them work as for any engine object.
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {

class Asset : public Object {
public:
    // Whatever keeps assets and frees the destroyed ones: told of each destruction, so that it need
    // not look at all it keeps to find them.
    class Owner {
    public:
        virtual void OnAssetDestroyed(Asset& asset) = 0;

    protected:
        ~Owner() = default;
    };

    // The asset's name (its file name without extension) and its path relative to the content root.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    void SetIdentity(std::string name, std::string path) {
        name_ = std::move(name);
        path_ = std::move(path);
    }
    // Marks the asset destroyed: every Ref to it reads empty. Its owner frees it later.
    void Destroy() {
        MarkDead();
        if (owner_ != nullptr)
            owner_->OnAssetDestroyed(*this);
    }
    // `owner` (or nullptr) must outlive the asset, as the one that frees it does.
    void SetOwner(Owner* owner) { owner_ = owner; }

private:
    std::string name_;
    std::string path_;
    Owner* owner_ = nullptr;
};

// A data asset: designer fields in a file that names its type. A type describes its fields once in a
// static `Describe(AssetBuilder<T>&)` and is registered with TypeRegistry::RegisterAsset<T>().
class DataAsset : public Asset {};

struct AssetType {
    std::string name;
    std::vector<FieldInfo> fields;
    // A new asset with its default field values.
    std::function<std::unique_ptr<DataAsset>()> create;
    // What is wrong with an asset's values once they are read and its fields' rules hold, or the
    // empty text; may be empty.
    std::function<std::string(const DataAsset&)> check;

    // Everything that `asset`, read, breaks of this description: the rules of its fields and, once
    // those hold, the type's own check.
    std::vector<FieldFault> Check(const DataAsset& asset) const {
        const DataAsset* owner = &asset;
        std::vector<FieldFault> faults = CheckFields(fields, owner);
        if (faults.empty() && check)
            if (std::string fault = check(asset); !fault.empty())
                faults.push_back({{}, std::move(fault)});
        return faults;
    }

    const FieldInfo* FindField(std::string_view fieldName) const {
        for (const FieldInfo& field : fields)
            if (field.name == fieldName)
                return &field;
        return nullptr;
    }
};

// The field's value is read and checked through a DataAsset*, as a reader passes
// `static_cast<DataAsset*>`.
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
    // `rule` is what content must keep to, checked before the asset's own check.
    template <typename M>
    AssetBuilder& Field(std::string name, M T::*member, FieldRule rule = {}) {
        type_.fields.push_back(DescribeField<T, DataAsset>(std::move(name), member, std::move(rule)));
        return *this;
    }

private:
    AssetType& type_;
};

} // namespace Engine
