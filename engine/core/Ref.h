// Reference counting for every engine object (nodes, scenes, actions).
//
// Ownership: an object starts with one reference that belongs to the autorelease pool, which
// drops it at the end of the frame; whoever keeps the object (a parent, the director, an action
// runner) retains it. So `create()` returns an object that dies at the end of the frame unless
// someone took it:
//
//   auto* sprite = Sprite::create("icon_bison.png");   // pool holds it
//   layer->addChild(sprite);                            // the layer retains it
//
// RefPtr<T> retains for as long as it lives, for members and locals that must outlive a frame.
#pragma once

#include <cstddef>  // Required for: std::nullptr_t
#include <utility>  // Required for: std::swap
#include <vector>   // Required for: std::vector

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++referenceCount_; }
    // Deletes the object when the last reference goes.
    void release();
    // Hands the caller's reference to the pool of the current frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Objects whose release is deferred to the end of the current frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Allocates, initialises and autoreleases: the create() idiom in one place.
// T must have a bool init(Args...) member; a failed init deletes the object and returns nullptr.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A retaining pointer.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() {
        if (object_) {
            object_->release();
        }
    }
    RefPtr& operator=(RefPtr other) {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
