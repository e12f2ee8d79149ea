// A skeleton as its files describe it: bones in their setup pose, slots, skins of images and
// animations. Read from the skeleton JSON and its atlas (SkeletonAtlas); the format is written
// down in engine/extras/SKELETON_FORMAT.md.
//
// Ownership: a plain value, immutable once loaded; skeleton nodes share it.
//
//   std::string error;
//   auto data = engine::SkeletonData::load(jsonText, atlas, 1.0f, &error);
//   if (!data) { engine::log("... %s", error.c_str()); }
//   int walk = data->findAnimation("walk");   // -1 when absent
//
// Angles are degrees, counter-clockwise; y goes up; lengths are points (times the load scale).
#pragma once

#include <map>          // Required for: std::map
#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/extras/SkeletonAtlas.h"

namespace engine {

class JsonValue;

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// An image hung on a slot: a rectangle of the atlas placed in its bone's space.
struct SkeletonAttachment {
    std::string name;
    int region = -1;  // index into the atlas's regions; -1 draws nothing
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;  // points; the region's pixel size when the file gives none
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // the setup attachment; "" for none
    Color4F color{1, 1, 1, 1};
};

enum class SkeletonCurve { Linear, Stepped };

// One key of a bone timeline: the time and up to two values (rotation uses only `a`).
struct SkeletonKey {
    float time = 0;
    float a = 0, b = 0;
    SkeletonCurve curve = SkeletonCurve::Linear;  // how to go from this key to the next
};

struct SkeletonBoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<SkeletonKey> keys;  // by time, rising
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string attachment;  // "" hides the slot
};

struct SkeletonAttachmentTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> keys;  // by time, rising
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // the time of the last key of any timeline
    std::vector<SkeletonBoneTimeline> boneTimelines;
    std::vector<SkeletonAttachmentTimeline> attachmentTimelines;
};

class SkeletonData {
public:
    // Limits that keep a damaged file from costing unbounded memory or time.
    static constexpr size_t kMaxBones = 256;
    static constexpr size_t kMaxSlots = 256;
    static constexpr size_t kMaxKeys = 4096;

    // nullopt, with `error` saying why, when the JSON is invalid or breaks the format's rules.
    // `scale` multiplies every length (positions and image sizes).
    static std::optional<SkeletonData> load(std::string_view json, const SkeletonAtlas& atlas,
                                            float scale, std::string* error = nullptr);

    const std::vector<SkeletonBoneData>& getBones() const { return bones_; }
    const std::vector<SkeletonSlotData>& getSlots() const { return slots_; }
    const std::vector<SkeletonAnimation>& getAnimations() const { return animations_; }
    const SkeletonAtlas& getAtlas() const { return atlas_; }
    Size getSize() const { return size_; }
    bool hasSkin(const std::string& skin) const { return skins_.count(skin) != 0; }
    std::vector<std::string> getSkinNames() const;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findAnimation(const std::string& name) const;
    // The attachment of that name on the slot in `skin`, else in "default"; nullptr when none.
    const SkeletonAttachment* findAttachment(const std::string& skin, int slot,
                                             const std::string& name) const;

private:
    using SlotAttachments = std::map<std::string, SkeletonAttachment>;
    using Skin = std::map<int, SlotAttachments>;  // by slot index

    bool readBones(const JsonValue& root, float scale, std::string& error);
    bool readSlots(const JsonValue& root, std::string& error);
    bool readSkins(const JsonValue& root, float scale, std::string& error);
    bool readAnimations(const JsonValue& root, float scale, std::string& error);

    Size size_;
    std::vector<SkeletonBoneData> bones_;
    std::vector<SkeletonSlotData> slots_;
    std::map<std::string, Skin> skins_;
    std::vector<SkeletonAnimation> animations_;
    SkeletonAtlas atlas_;
};

}  // namespace engine
