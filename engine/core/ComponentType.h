// What the engine knows of a component type: its name in content, its execution order, its designer
// fields and the methods that data may call by name (button clicks, animation events, Invoke).
// A type describes itself once, in a static `Describe(TypeBuilder<T>&)` next to its class.
#pragma once

#include "engine/core/FieldReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class TypeRegistry;

// The optional argument of a method called by name.
using MethodArgument = std::variant<std::monostate, int, float, std::string>;

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArgument&)> call;
};

// A component that a type needs beside it on its own object.
struct NeededComponent {
    std::type_index type;
    std::function<bool(const Component&)> present;
};

class ComponentType {
public:
    ComponentType(std::type_index type, std::string name) : type_(type), name_(std::move(name)) {}

    std::type_index type() const { return type_; }
    const std::string& name() const { return name_; }
    // Lower runs first: OnStart and every per-frame and per-step hook are ordered by it, then by the
    // order in which components were created.
    int executionOrder() const { return executionOrder_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Adds a component of this type to `object`; empty for types that content cannot create.
    const std::function<Component&(GameObject&)>& factory() const { return factory_; }
    const std::vector<NeededComponent>& needs() const { return needs_; }
    // Everything that `component`, read and bound, breaks of this description, in order: the rules
    // of its fields, the components it needs on its object (named as `types` names them) and, once
    // those hold, the type's own check, which may therefore rely on them.
    std::vector<FieldFault> Check(const Component& component, const TypeRegistry& types) const;
    // The type's own check alone: what is wrong with a component's designer values, or nothing.
    std::vector<FieldFault> CheckDesignerValues(const Component& component) const {
        return check_ ? check_(component) : std::vector<FieldFault>();
    }

private:
    template <typename C>
    friend class TypeBuilder;

    std::type_index type_;
    std::string name_;
    int executionOrder_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<NeededComponent> needs_;
    std::function<Component&(GameObject&)> factory_;
    std::function<std::vector<FieldFault>(const Component&)> check_;
};

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    TypeBuilder& Name(std::string name) {
        type_.name_ = std::move(name);
        return *this;
    }
    TypeBuilder& Order(int executionOrder) {
        type_.executionOrder_ = executionOrder;
        return *this;
    }
    // The field's value is read through a Component*, so a reader hands `static_cast<Component*>`
    // of the component to FieldInfo::read and FieldInfo::check. `rule` is what content must keep to.
    template <typename M>
    TypeBuilder& Field(std::string name, M C::*member, FieldRule rule = {}) {
        type_.fields_.push_back(DescribeField<C, Component>(std::move(name), member, std::move(rule)));
        return *this;
    }
    // Components of type C need a T (any type, base or interface) on their own object.
    template <typename T>
    TypeBuilder& Needs() {
        type_.needs_.push_back({typeid(T), [](const auto& component) {
                                    return component.template GetComponent<T>() != nullptr;
                                }});
        return *this;
    }
    // `method` takes nothing, or one int, float or text argument.
    template <typename F>
    TypeBuilder& Method(std::string name, F method) {
        type_.methods_.push_back(
            {std::move(name), [method](Component& component, const MethodArgument& argument) {
                 CallWith(static_cast<C&>(component), method, argument);
             }});
        return *this;
    }
    // `check` (a const member function or a function of `const C&`) tells what is wrong with the
    // designer values beyond what the fields' rules say, as a text (empty when nothing is), an
    // optional text, or faults that name their fields, so that content which loads them can reject
    // them with a load error. It runs only once the rules and needed components hold.
    template <typename F>
    TypeBuilder& Check(F check) {
        type_.check_ = [check](const Component& component) {
            return Faults(std::invoke(check, static_cast<const C&>(component)));
        };
        return *this;
    }
    TypeBuilder& Factory(std::function<Component&(GameObject&)> factory) {
        type_.factory_ = std::move(factory);
        return *this;
    }

private:
    static std::vector<FieldFault> Faults(std::string text) {
        if (text.empty())
            return {};
        return {{{}, std::move(text)}};
    }
    static std::vector<FieldFault> Faults(const std::optional<std::string>& text) {
        return Faults(text.value_or(std::string()));
    }
    static std::vector<FieldFault> Faults(std::vector<FieldFault> faults) { return faults; }
    static void CallWith(C& target, void (C::*method)(), const MethodArgument&) { (target.*method)(); }
    static void CallWith(C& target, void (C::*method)(int), const MethodArgument& argument) {
        (target.*method)(AsNumber<int>(argument));
    }
    static void CallWith(C& target, void (C::*method)(float), const MethodArgument& argument) {
        (target.*method)(AsNumber<float>(argument));
    }
    static void CallWith(C& target, void (C::*method)(const std::string&), const MethodArgument& argument) {
        const std::string* text = std::get_if<std::string>(&argument);
        (target.*method)(text == nullptr ? std::string() : *text);
    }
    template <typename N>
    static N AsNumber(const MethodArgument& argument) {
        if (const int* i = std::get_if<int>(&argument))
            return static_cast<N>(*i);
        if (const float* f = std::get_if<float>(&argument))
            return static_cast<N>(*f);
        return N{};
    }

    ComponentType& type_;
};

} // namespace Engine
