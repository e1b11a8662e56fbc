// A component that writes every hook it receives into a shared journal, so that tests can assert
// the exact order of hook calls across components.
#pragma once

#include "engine/core/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace EngineTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnDestroyed() override { Note("destroyed"); }

    const std::string& label() const { return label_; }

private:
    void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }

    std::shared_ptr<Journal> journal_;
    std::string label_;
};

// A recorder whose type registers an execution order, to check that hooks follow it.
template <int ExecutionOrder>
class OrderedRecorder : public Recorder {
public:
    using Recorder::Recorder;
    static void Describe(Engine::TypeBuilder<OrderedRecorder>& type) {
        type.Name("OrderedRecorder" + std::to_string(ExecutionOrder)).Order(ExecutionOrder);
    }
};

// Entries of `journal` that end with ":" + hook, in order.
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal filtered;
    for (const std::string& entry : journal)
        if (entry.size() > hook.size() && entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0 &&
            entry[entry.size() - hook.size() - 1] == ':')
            filtered.push_back(entry);
    return filtered;
}

constexpr float Frame60 = 1.0f / 60.0f;

} // namespace EngineTest
