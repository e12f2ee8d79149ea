// Textures by asset path, loaded once and shared; asynchronous loading for the loading screen.
//
// Ownership: the cache retains every texture it holds until removeAllTextures() or
// removeTexture(); callers that keep a texture beyond that retain it themselves. A pending
// asynchronous load belongs to the node (or other Ref) that asked for it: the node's cleanup or
// destruction drops its callbacks, so a node that asks and goes before the picture arrives is
// never called back.
//
//   auto& cache = TextureCache::getInstance();
//   Texture2D* sky = cache.addImage("gui/sprites/sky.png");      // nullptr when unreadable
//   cache.addImageAsync("gui/camp.png", [this](Texture2D* texture) {   // main thread, later
//       if (!texture) { ... }                                            // unreadable: still
//       called
//   }, this);
//   cache.unbindImageAsync(this);   // done for nodes by their cleanup; other owners call it
//
// NOTE: asynchronous loads decode on up to kWorkers worker threads at once, so they may end in
// any order (in a browser, one a frame on the main thread at the start of a later frame: no
// threads there); the callback runs on the main thread at the start of a later frame
// (Scheduler::performInMainThread), with nullptr when the file could not be read, so a loading
// screen always counts every file. Where there is GL (setUploadOnArrival), pictures that
// arrive are uploaded at the start of later frames, one a frame and more within kUploadBudget,
// so no first draw of a scene pays for all its pictures at once. Director::reset drops every
// pending callback, owned or not. Main thread only, but for the workers inside.
#pragma once

#include <chrono>              // Required for: std::chrono::microseconds
#include <condition_variable>  // Required for: the worker's queue
#include <deque>               // Required for: the worker's queue
#include <functional>          // Required for: std::function
#include <map>                 // Required for: std::map
#include <memory>              // Required for: std::shared_ptr
#include <mutex>               // Required for: std::mutex
#include <string>              // Required for: std::string
#include <thread>              // Required for: std::thread
#include <vector>              // Required for: std::vector

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache : private TargetWork {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an asset path (resolved and checked by FileUtils); nullptr (logged) when the
    // file cannot be read.
    Texture2D* addImage(const std::string& path);
    // Loads on the worker thread, then calls back on the main thread, unless `owner` was
    // unbound first. A load without an owner calls back whatever happened to its captures.
    void addImageAsync(const std::string& path, Callback callback, const Ref* owner = nullptr);
    // Drops the callbacks of every pending load `owner` asked for; the loads themselves go on.
    void unbindImageAsync(const Ref* owner);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (no sprite, frame or label): what the
    // scenes left behind drew.
    void removeUnusedTextures();
    // Drops every texture and every pending asynchronous load (their callbacks never run): the
    // render caches' purge before the GL context goes.
    void purge();
    size_t getTextureCount() const { return textures_.size(); }
    // Paths whose asynchronous load has not called back yet.
    size_t getPendingAsyncCount() const { return waiting_.size(); }
    // True while the worker still has pictures to decode; once false, every load asked so far
    // calls back at the next frame. Any thread.
    bool isDecoding() const;
    // Upload pictures as they arrive, one a frame or more within kUploadBudget (set by the
    // renderer once it has a GL context); off, they upload at their first draw.
    void setUploadOnArrival(bool upload) { uploadOnArrival_ = upload; }
    // Arrived pictures still waiting for their upload.
    size_t getPendingUploadCount() const { return uploads_.size(); }

    // Threads that decode at once: the cores a phone has to spare beside its main thread.
    static constexpr unsigned kWorkers = 4;
    // Time a frame may spend uploading arrived pictures beyond the first.
    static constexpr std::chrono::microseconds kUploadBudget{3000};

private:
    struct Job {
        std::string key;
        std::string fullPath;
        unsigned generation;
    };
    struct Request {
        Callback callback;
        const void* owner;
    };

    TextureCache();
    std::string resolve(const std::string& path) const;
    void workerLoop();
    void decodeNextOnMainThread();
    void uploadNext();
    void finishAsync(const std::string& key, std::shared_ptr<TexturePixels> pixels,
                     unsigned generation);
    void dropWorkFor(const void* target) override;
    void dropAllWork() override;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, std::vector<Request>> waiting_;  // key -> requests of pending loads
    std::vector<Request> delivering_;                      // requests being called back now
    std::deque<RefPtr<Texture2D>> uploads_;                // arrived, not yet uploaded
    bool uploadOnArrival_ = false;
    bool uploadScheduled_ = false;
    bool mainThreadDecodeScheduled_ = false;  // the browser's one-a-frame decoding
    // Bumped by dropAllWork: results of loads asked before it are thrown away.
    unsigned generation_ = 0;

    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
    size_t decoding_ = 0;  // jobs queued or being decoded, not yet handed to the main thread
    bool stopping_ = false;
    size_t running_ = 0;            // worker threads alive; each leaves once the queue is empty
    std::condition_variable idle_;  // the last worker has left
};

}  // namespace engine
