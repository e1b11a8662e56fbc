/*
 * Tracks one scene load from a pending future, through the parsed document that Poll takes from
 * it, to the error list that Finish stores.
 */
#include "engine/content/SceneLoadOperation.h"

#include <chrono>

namespace Engine {

namespace {

constexpr float ReadyProgress = 0.9f;

} // namespace

SceneLoadOperation::SceneLoadOperation(int buildIndex, std::future<LoadResult<JsonDocument>> document)
    : buildIndex_(buildIndex), pending_(std::move(document)) {}

SceneLoadOperation::~SceneLoadOperation() = default;

float SceneLoadOperation::progress() const {
    if (done_)
        return 1.0f;
    // Poll's get() leaves pending_ without a state to wait on, so document_ is tested first. A
    // deferred future reports neither ready nor timeout, so progress stays 0 until Poll runs it.
    const bool parsed =
        document_.has_value() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return parsed ? ReadyProgress : 0.0f;
}

bool SceneLoadOperation::Poll() {
    if (document_.has_value())
        return true;
    // A deferred future is a synchronous load: it reads on this thread now.
    if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return false;
    document_ = pending_.get();
    return true;
}

bool SceneLoadOperation::ReadyToFinish() const {
    return document_.has_value() && (allowActivation_ || !document_->ok());
}

void SceneLoadOperation::Finish(std::vector<std::string> errors) {
    errors_ = std::move(errors);
    // The parsed file is freed here; from now on done_ alone makes progress return 1.
    document_.reset();
    done_ = true;
}

} // namespace Engine
