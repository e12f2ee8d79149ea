#include "engine/render/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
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

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    if (Texture2D* cached = getTextureForKey(path)) {
        Director::getInstance().getScheduler().performInMainThread(
            [callback, texture = RefPtr<Texture2D>(cached)] {
                if (callback) {
                    callback(texture.get());
                }
            });
        return;
    }
    bool alreadyQueued = waiting_.count(path) != 0;
    waiting_[path].push_back(std::move(callback));
    if (alreadyQueued) {
        return;
    }
    std::string full = resolve(path);
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({path, full});
    ++inFlight_;
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

size_t TextureCache::getPendingAsyncCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        auto image = std::make_shared<Image>();
        if (job.fullPath.empty() || !image->initWithFile(job.fullPath)) {
            image.reset();
        } else {
            image->premultiplyAlpha();
        }
        Director::getInstance().getScheduler().performInMainThread(
            [this, key = job.key, image] { finishAsync(key, image); });
    }
}

void TextureCache::finishAsync(const std::string& key, std::shared_ptr<Image> image) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (inFlight_ > 0) {
            --inFlight_;
        }
    }
    Texture2D* texture = getTextureForKey(key);
    if (!texture && image) {
        RefPtr<Texture2D> made(new Texture2D());
        made->release();
        if (made->initWithImage(*image)) {
            textures_[key] = made;
            texture = made.get();
        }
    }
    if (!texture) {
        log("TextureCache::addImageAsync - error, cannot load %s", key.c_str());
    }
    std::vector<Callback> callbacks = std::move(waiting_[key]);
    waiting_.erase(key);
    for (Callback& callback : callbacks) {
        if (callback) {
            callback(texture);
        }
    }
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

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace engine
