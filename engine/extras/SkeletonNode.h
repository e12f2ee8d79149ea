// A node that shows a skeletal animation: bones posed by tracks of named animations, and the
// atlas images hung on them. File format: engine/extras/SKELETON_FORMAT.md.
//
// Ownership: the node shares its immutable SkeletonData, owns its pose (bones, slots) and its
// tracks, and refers to its atlas pictures by asset path (the texture cache owns them). Bone
// pointers stay valid for the node's life.
//
//   auto* mentor = engine::SkeletonNode::create("gui/anims/mentor_antecessor.json",
//                                               "gui/anims/mentor_antecessor.atlas");
//   mentor->setSkin("default");
//   mentor->addAnimation(0, "talk", true);        // queued after what track 0 plays
//   if (engine::SkeletonBone* root = mentor->findBone("root")) {
//       root->setScaleX(-1);                      // face left
//   }
//   mentor->update(0);                            // pose now (it also updates every frame)
//   mentor->clearTracks();                        // keep the pose, stop animating
//
// Tracks: each track plays one entry at a time and keeps a queue. setAnimation replaces the
// entry and empties the queue; addAnimation queues. A queued entry starts `delay` seconds after
// the entry before it started, or, with no delay, when that entry ends: the end of a one-shot
// animation, or the end of the loop cycle that is running when it becomes next. A one-shot
// entry with nothing after it holds its last pose. Higher tracks are applied over lower ones.
// Animations key bones relative to the setup pose (rotation and translation added, scale
// multiplied); what no running animation keys keeps the value code gave it.
#pragma once

#include <deque>   // Required for: std::deque
#include <memory>  // Required for: std::shared_ptr
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/extras/QuadList.h"
#include "engine/extras/SkeletonData.h"
#include "engine/extras/TextureSlot.h"

namespace engine {

class FileUtils;

// One bone of a posed skeleton. Local values are relative to the parent bone; world values are
// in the skeleton node's own space, worked out by the node's update.
class SkeletonBone {
public:
    const std::string& getName() const { return data_->name; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float getRotation() const { return rotation_; }  // degrees, counter-clockwise
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    void setRotation(float degrees) { rotation_ = degrees; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    void setToSetupPose();

    // In the node's space, as of the last update.
    Vec2 getWorldPosition() const { return {world_.tx, world_.ty}; }
    float getWorldRotation() const;
    // Bone space to node space.
    const AffineTransform& getWorldTransform() const { return world_; }

private:
    friend class SkeletonNode;
    const SkeletonBoneData* data_ = nullptr;
    int parent_ = -1;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    AffineTransform world_;
};

class SkeletonNode : public Node {
public:
    // Loads "NAME.json" with "NAME.atlas". A missing or invalid file logs one line and gives an
    // empty node (no bones, draws nothing) so that a scene still builds; see isLoaded().
    static SkeletonNode* create(const std::string& jsonPath, const std::string& atlasPath,
                                float scale = 1);
    static SkeletonNode* create(const std::string& jsonPath, const std::string& atlasPath,
                                float scale, const FileUtils& files);
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    bool init(std::shared_ptr<const SkeletonData> data);
    const char* getKind() const override { return "SkeletonNode"; }

    bool isLoaded() const { return data_ != nullptr; }
    const SkeletonData* getData() const { return data_.get(); }

    // --- skin and pose ---
    // Hangs the skin's setup attachments; false (and nothing changes) for an unknown skin.
    bool setSkin(const std::string& skin);
    const std::string& getSkin() const { return skin_; }
    // Every bone and slot back to the setup pose.
    void setToSetupPose();
    // nullptr when there is no such bone.
    SkeletonBone* findBone(const std::string& name);
    const std::vector<SkeletonBone>& getBones() const { return bones_; }
    // The attachment a slot shows now; "" when none or no such slot.
    std::string getSlotAttachment(const std::string& slot) const;

    // --- tracks ---
    // false (logged) for an unknown animation or a negative track; nothing changes then.
    bool setAnimation(int track, const std::string& animation, bool loop);
    bool addAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    // The animation playing on the track; "" when none.
    std::string getCurrentAnimation(int track) const;
    // Seconds into the current entry of the track; 0 when none.
    float getTrackTime(int track) const;
    size_t getQueuedCount(int track) const;
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // --- frame ---
    // Advances the tracks by dt (times the time scale), applies them and poses the bones.
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    // Appends the quad of every visible attachment in draw order, through `toWorld`, and the
    // atlas page each uses (parallel to the quads). Returns the number added.
    size_t appendQuads(std::vector<QuadVertices>& out, std::vector<size_t>& pages,
                       const AffineTransform& toWorld) const;

    static constexpr int kMaxTracks = 16;

private:
    struct Entry {
        int animation = -1;
        bool loop = false;
        float delay = 0;
        float time = 0;
        float startAt = -1;  // for a queued entry: its predecessor's time at which it starts
    };
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };
    struct Slot {
        std::string attachment;
    };

    Track* trackAt(int track, bool create);
    void advance(Track& track, float dt);
    float startTimeOf(const Entry& previous, const Entry& next) const;
    void apply(const Entry& entry);
    void poseBones();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<SkeletonBone> bones_;
    std::vector<Slot> slots_;
    std::vector<Track> tracks_;
    std::string skin_;
    float timeScale_ = 1;
    std::vector<TextureSlot> pageTextures_;
    QuadList drawList_;
    std::vector<size_t> drawPages_;
};

}  // namespace engine
