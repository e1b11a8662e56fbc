// Something that keeps a value derived from a transform's world pose (a collider's world shape) and
// must hear when that pose may have changed, so that nothing has to poll the transform. A listener
// is told once when the world matrix of its transform goes out of date (it or an ancestor moved,
// turned or scaled) and not again until that matrix has been made anew (localToWorldMatrix), which
// is what a listener does when it takes the change in; it is told every time the transform or an
// ancestor is re-parented. Calls come from inside the change, on the main thread: a listener only
// notes them.
#pragma once

namespace Engine {

class Transform;

class TransformListener {
public:
    virtual void OnWorldPoseChanged() = 0;
    virtual void OnHierarchyChanged() = 0;

protected:
    TransformListener() = default;
    ~TransformListener() = default;
    TransformListener(const TransformListener&) = default;
    TransformListener& operator=(const TransformListener&) = default;

private:
    friend class Transform;
    TransformListener* nextListener_ = nullptr;
};

} // namespace Engine
