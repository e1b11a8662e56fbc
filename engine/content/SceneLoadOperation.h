// One scene load carried out by the SceneManager: its file is read and parsed (on a worker thread
// when the load is asynchronous), then the scene is built and activated at the end of a frame on
// the main thread. Callers keep it to follow the progress and to hold or allow the activation.
#pragma once

#include "engine/content/JsonDocument.h"
#include "engine/content/LoadResult.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Main thread only; the worker touches nothing but the future it fills.
class SceneLoadOperation {
public:
    // Made by the SceneManager: `document` delivers the parsed scene file.
    SceneLoadOperation(int buildIndex, std::future<LoadResult<JsonDocument>> document);
    ~SceneLoadOperation();

    // 0 while the file is read and parsed; 0.9 once it is ready, held there until activation is
    // allowed; 1 when the operation is done.
    float progress() const;
    // True once the scene is active, or once the load has failed.
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    // True (the default) lets the scene activate as soon as it is ready.
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int buildIndex() const { return buildIndex_; }
    // The errors that stopped the load, once it is done; empty when the scene loaded.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    friend class SceneManager;

    // Takes the parsed file from the worker once it is there; true when it is.
    bool Poll();
    // Parsed, and either activation is allowed or reading failed (a failure is reported at once).
    bool ReadyToFinish() const;
    const LoadResult<JsonDocument>& document() const { return *document_; }
    void Finish(std::vector<std::string> errors);

    int buildIndex_;
    std::future<LoadResult<JsonDocument>> pending_;
    std::optional<LoadResult<JsonDocument>> document_;
    bool allowActivation_ = true;
    bool done_ = false;
    std::vector<std::string> errors_;
};

} // namespace Engine
