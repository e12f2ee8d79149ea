#include "engine/render/TextureCache.h"

#include <algorithm>  // Required for: std::min
#include <chrono>     // Required for: the upload budget
#include <iterator>   // Required for: std::next

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The picture at a resolved path, decoded into the texture's own format so that the main thread
// only hands bytes over; null when it cannot be read.
std::shared_ptr<TexturePixels> decodeForUpload(const std::string& fullPath) {
    auto pixels = std::make_shared<TexturePixels>();
    if (fullPath.empty() || !TexturePixels::decode(fullPath, *pixels)) {
        return nullptr;
    }
    return pixels;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new TextureCache();
    return *instance;
}

TextureCache::TextureCache() {
    Director::getInstance().getScheduler().addTargetWork(this);
}

TextureCache::~TextureCache() {
    Director::getInstance().getScheduler().removeTargetWork(this);
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    idle_.wait(lock, [this] { return running_ == 0; });
}

std::string TextureCache::resolve(const std::string& path) const {
    // Paths come from data; FileUtils keeps them inside the asset root.
    return FileUtils::getInstance().fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return found->second.get();
    }
    std::string full = resolve(path);
    if (full.empty()) {
        log("TextureCache::addImage - error, no file %s", path.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    if (!texture->initWithFile(full)) {
        return nullptr;
    }
    textures_[path] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(const std::string& path, Callback callback, const Ref* owner) {
    bool alreadyWaiting = waiting_.count(path) != 0;
    waiting_[path].push_back(Request{std::move(callback), owner});
    if (alreadyWaiting) {
        return;
    }
    const unsigned generation = generation_;
    if (getTextureForKey(path)) {
        // Still called back at the next frame, as a load would be, so callers see one order.
        Director::getInstance().getScheduler().performInMainThread(
            [this, path, generation] { finishAsync(path, nullptr, generation); });
        return;
    }
    std::string full = resolve(path);
#ifdef __EMSCRIPTEN__
    // A browser page gets threads only when its host sends cross-origin isolation headers:
    // decode at the start of later frames instead, one picture a frame, so a loading screen's
    // sign still turns between pictures.
    jobs_.push_back({path, full, generation});
    ++decoding_;
    if (!mainThreadDecodeScheduled_) {
        mainThreadDecodeScheduled_ = true;
        Director::getInstance().getScheduler().performInMainThread(
            [this] { decodeNextOnMainThread(); });
    }
    return;
#else
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({path, full, generation});
    ++decoding_;
    // One more thread while there are more pictures to decode than threads (up to kWorkers).
    // A worker leaves once the queue is empty, so none waits idle: the process never ends, or
    // is stopped by a leak check, with decoding threads parked on a lock.
    if (running_ < std::min<size_t>(kWorkers, decoding_)) {
        ++running_;
        std::thread([this] { workerLoop(); }).detach();
    }
#endif
}

void TextureCache::decodeNextOnMainThread() {
    mainThreadDecodeScheduled_ = false;
    if (jobs_.empty()) {
        return;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    --decoding_;
    finishAsync(job.key, decodeForUpload(job.fullPath), job.generation);
    if (!jobs_.empty() && !mainThreadDecodeScheduled_) {
        mainThreadDecodeScheduled_ = true;
        Director::getInstance().getScheduler().performInMainThread(
            [this] { decodeNextOnMainThread(); });
    }
}

void TextureCache::uploadNext() {
    uploadScheduled_ = false;
    // At least one picture a frame, more while the frame's budget lasts: a compressed page
    // uploads in a fraction of a millisecond, an RGBA8 one takes several.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + kUploadBudget;
    bool first = true;
    while (!uploads_.empty() && (first || Clock::now() < end)) {
        RefPtr<Texture2D> texture = uploads_.front();
        uploads_.pop_front();
        // Dropped pictures (a purge, or nothing but this queue holding them) are not uploaded.
        if (texture->getReferenceCount() > 1 && texture->isUploadPending()) {
            texture->bind();
            first = false;
        }
    }
    if (!uploads_.empty()) {
        uploadScheduled_ = true;
        Director::getInstance().getScheduler().performInMainThread([this] { uploadNext(); });
    }
}

void TextureCache::unbindImageAsync(const Ref* owner) {
    dropWorkFor(owner);
}

void TextureCache::dropWorkFor(const void* target) {
    if (!target) {
        return;  // loads without an owner are nobody's to drop
    }
    // The requests stay in their lists with no callback, so a load still counts as pending
    // until it is done, and a list being called back keeps its indices. The callbacks die last:
    // one may hold the owner's last reference, and the owner's destructor comes back here.
    std::vector<Callback> dropped;
    auto drop = [&](Request& request) {
        if (request.owner == target && request.callback) {
            dropped.push_back(std::move(request.callback));
            request.callback = nullptr;
        }
    };
    for (auto& entry : waiting_) {
        for (Request& request : entry.second) {
            drop(request);
        }
    }
    for (Request& request : delivering_) {
        drop(request);
    }
}

void TextureCache::dropAllWork() {
    ++generation_;
    // As in dropWorkFor, the callbacks die once the lists are consistent again.
    std::map<std::string, std::vector<Request>> dropped;
    dropped.swap(waiting_);
    std::vector<Callback> droppedDelivering;
    for (Request& request : delivering_) {
        droppedDelivering.push_back(std::move(request.callback));
        request.callback = nullptr;
    }
    uploads_.clear();
    uploadScheduled_ = false;
    mainThreadDecodeScheduled_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    decoding_ -= jobs_.size();
    jobs_.clear();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || jobs_.empty()) {
                --running_;
                idle_.notify_all();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::shared_ptr<TexturePixels> pixels = decodeForUpload(job.fullPath);
        Director::getInstance().getScheduler().performInMainThread(
            [this, key = job.key, pixels, generation = job.generation] {
                finishAsync(key, pixels, generation);
            });
        // Only once its result is queued does a job stop counting, so "not decoding" means
        // the next frame calls everything back.
        std::lock_guard<std::mutex> lock(mutex_);
        --decoding_;
    }
}

bool TextureCache::isDecoding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoding_ > 0;
}

void TextureCache::finishAsync(const std::string& key, std::shared_ptr<TexturePixels> pixels,
                               unsigned generation) {
    if (generation != generation_) {
        return;  // asked for before a reset
    }
    auto waiting = waiting_.find(key);
    if (waiting == waiting_.end()) {
        return;
    }
    Texture2D* texture = getTextureForKey(key);
    if (!texture && pixels) {
        RefPtr<Texture2D> made(new Texture2D());
        made->release();
        if (made->initWithPixels(std::move(*pixels))) {
            textures_[key] = made;
            texture = made.get();
            if (uploadOnArrival_) {
                uploads_.push_back(made);
                if (!uploadScheduled_) {
                    uploadScheduled_ = true;
                    Director::getInstance().getScheduler().performInMainThread(
                        [this] { uploadNext(); });
                }
            }
        }
    }
    if (!texture) {
        log("TextureCache::addImageAsync - error, cannot load %s", key.c_str());
    }
    RefPtr<Texture2D> keep(texture);  // a callback may empty the cache
    delivering_ = std::move(waiting->second);
    waiting_.erase(waiting);
    // Re-read every time: a callback may clean up another requester of the same picture.
    for (size_t i = 0; i < delivering_.size(); ++i) {
        Callback callback = std::move(delivering_[i].callback);
        if (callback) {
            callback(texture);
        }
    }
    delivering_.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::purge() {
    dropAllWork();
    removeAllTextures();
}

}  // namespace engine
