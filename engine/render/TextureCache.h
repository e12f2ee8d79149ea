// Textures by asset path, loaded once and shared; asynchronous loading for the loading screen.
//
// Ownership: the cache retains every texture it holds until removeAllTextures() or
// removeTexture(); callers that keep a texture beyond that retain it themselves.
//
//   auto& cache = TextureCache::getInstance();
//   Texture2D* sky = cache.addImage("gui/sprites/sky.png");      // nullptr when unreadable
//   cache.addImageAsync("gui/camp.png", [](Texture2D* texture) {   // main thread, later
//       if (!texture) { ... }                                       // unreadable: still called
//   });
//
// NOTE: asynchronous loads decode on one worker thread; the callback runs on the main thread at
// the start of a later frame (Scheduler::performInMainThread), with nullptr when the file could
// not be read, so a loading screen always counts every file.
#pragma once

#include <condition_variable>  // Required for: the worker's queue
#include <deque>               // Required for: the worker's queue
#include <functional>          // Required for: std::function
#include <map>                 // Required for: std::map
#include <memory>              // Required for: std::shared_ptr
#include <mutex>               // Required for: std::mutex
#include <string>              // Required for: std::string
#include <thread>              // Required for: std::thread

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an asset path (resolved and checked by FileUtils); nullptr (logged) when the
    // file cannot be read.
    Texture2D* addImage(const std::string& path);
    // Loads on the worker thread, then calls back on the main thread.
    void addImageAsync(const std::string& path, Callback callback);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Asynchronous loads queued or decoding.
    size_t getPendingAsyncCount() const;

private:
    struct Job {
        std::string key;
        std::string fullPath;
    };

    TextureCache() = default;
    std::string resolve(const std::string& path) const;
    void workerLoop();
    void finishAsync(const std::string& key, std::shared_ptr<Image> image);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::map<std::string, std::vector<Callback>> waiting_;  // key -> callbacks of pending loads

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
