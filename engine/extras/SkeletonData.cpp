/*
 * Turns the text of a skeleton JSON into bones, slots, skins and animations that refer to one
 * another by index, and answers lookups by name. load() runs its four read steps in a fixed order,
 * because later steps look up names that earlier ones stored: slots need bones, skins need slots
 * and the atlas, and animations need bones and slots. The small readers at the top deal with
 * missing members, defaults and type checks. The first failure stops the load with a message, so a
 * caller gets a complete skeleton or none.
 */
#include "engine/extras/SkeletonData.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::isfinite

#include "engine/extras/Json.h"

namespace engine {

namespace {

// A number member, `fallback` when absent; false (with `error`) when present but no finite
// number.
bool number(const JsonValue& object, const char* key, float fallback, float& out,
            std::string& error) {
    const JsonValue& value = object.get(key);
    // A missing member and one written as null both read as null, so has() tells them apart.
    // Missing takes the fallback; a written null goes on to the type check and is refused.
    if (value.isNull() && !object.has(key)) {
        out = fallback;
        return true;
    }
    double d = value.asDouble(0);
    // Finiteness is checked after narrowing to float, the type that gets stored: 1e300 is finite
    // as a double but too large for a float, so it is refused.
    if (!value.isNumber() || !std::isfinite(static_cast<float>(d))) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool text(const JsonValue& object, const char* key, std::string& out, std::string& error) {
    const JsonValue& value = object.get(key);
    // A missing member is no failure here: it comes back as "" and the caller decides. Bone and
    // slot names refuse an empty text, while a parent or a curve takes it as the default.
    if (!object.has(key)) {
        out.clear();
        return true;
    }
    if (!value.isString()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = value.asString("");
    return true;
}

bool readCurve(const JsonValue& key, SkeletonCurve& curve, std::string& error) {
    std::string name;
    if (!text(key, "curve", name, error)) {
        return false;
    }
    // A key without a curve arrives here as "" and becomes linear. The match is exact, so "Linear"
    // fails the load instead of falling back.
    if (name.empty() || name == "linear") {
        curve = SkeletonCurve::Linear;
    } else if (name == "stepped") {
        curve = SkeletonCurve::Stepped;
    } else {
        error = "unknown curve \"" + name + "\"";
        return false;
    }
    return true;
}

bool readTime(const JsonValue& key, float previous, float& time, std::string& error) {
    if (!number(key, "time", 0, time, error)) {
        return false;
    }
    // Equal times pass, smaller ones do not: after a key at 0.5, another at 0.5 is accepted and
    // one at 0.4 is refused. A key without a time reads as 0, so it passes only while the previous
    // time is still 0. SkeletonNode's forward walks over the keys depend on this order.
    if (time < 0 || time < previous) {
        error = "key times must rise from 0";
        return false;
    }
    return true;
}

}  // namespace

std::optional<SkeletonData> SkeletonData::load(std::string_view json, const SkeletonAtlas& atlas,
                                               float scale, std::string* error) {
    std::string message;
    std::optional<JsonValue> root = parseJson(json, &message);
    SkeletonData data;
    // Must be set before readSkins, which looks images up in this copy and stores indices into its
    // regions.
    data.atlas_ = atlas;
    bool ok = root.has_value();
    if (ok && !root->isObject()) {
        message = "the file must hold an object";
        ok = false;
    }
    if (ok) {
        const JsonValue& skeleton = root->get("skeleton");
        ok = number(skeleton, "width", 0, data.size_.width, message) &&
             number(skeleton, "height", 0, data.size_.height, message);
        data.size_ = data.size_ * scale;
    }
    // The && chain stops at the first step that fails, so message keeps that step's reason.
    // Whatever was read up to then is dropped with data.
    ok = ok && data.readBones(*root, scale, message) && data.readSlots(*root, message) &&
         data.readSkins(*root, scale, message) && data.readAnimations(*root, scale, message);
    if (!ok) {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    }
    return data;
}

bool SkeletonData::readBones(const JsonValue& root, float scale, std::string& error) {
    const JsonValue::Array& bones = root.get("bones").items();
    if (bones.empty()) {
        error = "a skeleton needs at least one bone";
        return false;
    }
    // Checked before the loop because each new bone is looked up among those already read, work
    // that grows with the square of the count.
    if (bones.size() > kMaxBones) {
        error = "too many bones";
        return false;
    }
    for (const JsonValue& bone : bones) {
        SkeletonBoneData data;
        std::string parent;
        if (!text(bone, "name", data.name, error) || !text(bone, "parent", parent, error)) {
            return false;
        }
        if (data.name.empty() || findBone(data.name) >= 0) {
            error = "every bone needs a name of its own";
            return false;
        }
        if (!parent.empty()) {
            // findBone sees just the bones stored so far, so a bone naming itself, a later bone or
            // an unknown one gets -1 and is refused. A parent's index is therefore lower than its
            // child's, which rules out cycles and lets SkeletonNode pose the bones in one forward
            // pass.
            data.parent = findBone(parent);
            if (data.parent < 0) {
                error = "bone " + data.name + ": its parent must come before it";
                return false;
            }
        }
        if (!number(bone, "x", 0, data.x, error) || !number(bone, "y", 0, data.y, error) ||
            !number(bone, "rotation", 0, data.rotation, error) ||
            !number(bone, "scaleX", 1, data.scaleX, error) ||
            !number(bone, "scaleY", 1, data.scaleY, error)) {
            error = "bone " + data.name + ": " + error;
            return false;
        }
        // Positions are lengths and take the load scale. scaleX and scaleY must not: they multiply
        // down the hierarchy, so the factor would be applied again at each level.
        data.x *= scale;
        data.y *= scale;
        bones_.push_back(data);
    }
    return true;
}

bool SkeletonData::readSlots(const JsonValue& root, std::string& error) {
    const JsonValue::Array& slots = root.get("slots").items();
    if (slots.size() > kMaxSlots) {
        error = "too many slots";
        return false;
    }
    for (const JsonValue& slot : slots) {
        SkeletonSlotData data;
        std::string bone;
        if (!text(slot, "name", data.name, error) || !text(slot, "bone", bone, error) ||
            !text(slot, "attachment", data.attachment, error)) {
            return false;
        }
        if (data.name.empty() || findSlot(data.name) >= 0) {
            error = "every slot needs a name of its own";
            return false;
        }
        // A slot without a bone searches for "", which matches nothing because empty bone names
        // were refused. The attachment name is not checked, as skins are read later; a name that
        // no skin holds draws nothing.
        data.bone = findBone(bone);
        if (data.bone < 0) {
            error = "slot " + data.name + ": unknown bone \"" + bone + "\"";
            return false;
        }
        const JsonValue& color = slot.get("color");
        // Unlike in number(), a written null counts as absent here, and the slot keeps its white
        // default. The four values are not limited to 0..1 at this point; drawing clamps them.
        if (!color.isNull()) {
            const JsonValue::Array& c = color.items();
            if (c.size() != 4 || !c[0].isNumber() || !c[1].isNumber() || !c[2].isNumber() ||
                !c[3].isNumber()) {
                error = "slot " + data.name + ": \"color\" must be [r, g, b, a]";
                return false;
            }
            data.color = {c[0].asFloat(1), c[1].asFloat(1), c[2].asFloat(1), c[3].asFloat(1)};
        }
        slots_.push_back(data);
    }
    return true;
}

bool SkeletonData::readSkins(const JsonValue& root, float scale, std::string& error) {
    for (const auto& [skinName, skin] : root.get("skins").members()) {
        // The entry is created even for a skin that lists no slots, so hasSkin() accepts an empty
        // skin.
        Skin& target = skins_[skinName];
        for (const auto& [slotName, attachments] : skin.members()) {
            int slot = findSlot(slotName);
            if (slot < 0) {
                error = "skin " + skinName + ": unknown slot \"" + slotName + "\"";
                return false;
            }
            for (const auto& [name, entry] : attachments.members()) {
                SkeletonAttachment attachment;
                attachment.name = name;
                std::string image;
                if (!text(entry, "image", image, error)) {
                    return false;
                }
                if (image.empty()) {
                    image = name;
                }
                const SkeletonAtlas::Region* region = atlas_.findRegion(image);
                Size regionSize;
                // An image the atlas lacks does not fail the load: the region stays -1 and the
                // attachment is skipped when drawing.
                if (region) {
                    // The distance from the start of the array is the region's index. An index
                    // stays right when the whole SkeletonData is copied or moved, where a pointer
                    // into the old atlas might not.
                    attachment.region = static_cast<int>(region - atlas_.getRegions().data());
                    regionSize = region->rect.size;
                }
                if (!number(entry, "x", 0, attachment.x, error) ||
                    !number(entry, "y", 0, attachment.y, error) ||
                    !number(entry, "rotation", 0, attachment.rotation, error) ||
                    !number(entry, "scaleX", 1, attachment.scaleX, error) ||
                    !number(entry, "scaleY", 1, attachment.scaleY, error) ||
                    !number(entry, "width", regionSize.width, attachment.width, error) ||
                    !number(entry, "height", regionSize.height, attachment.height, error)) {
                    error = "attachment " + name + ": " + error;
                    return false;
                }
                // Scaling comes after the defaults are filled in, so a size taken from the atlas
                // is scaled as well: a region 128 pixels wide, with no width in the file and a
                // load scale of 0.5, becomes 64 points.
                attachment.x *= scale;
                attachment.y *= scale;
                attachment.width *= scale;
                attachment.height *= scale;
                target[slot][name] = attachment;
            }
        }
    }
    return true;
}

bool SkeletonData::readAnimations(const JsonValue& root, float scale, std::string& error) {
    // Counts across all animations, bone and slot timelines together, so kMaxKeys limits the whole
    // file and not a single timeline.
    size_t keyCount = 0;
    for (const auto& [animationName, entry] : root.get("animations").members()) {
        SkeletonAnimation animation;
        animation.name = animationName;
        // Captures the copy: lambdas may not capture structured bindings in C++17.
        const std::string& animationLabel = animation.name;
        // Callers may pass error itself as `what`. That works because the new text is built in
        // full before it is assigned.
        auto fail = [&](const std::string& what) {
            error = "animation " + animationLabel + ": " + what;
            return false;
        };
        for (const auto& [boneName, timelines] : entry.get("bones").members()) {
            int bone = findBone(boneName);
            if (bone < 0) {
                return fail("unknown bone \"" + boneName + "\"");
            }
            for (const auto& [kindName, keys] : timelines.members()) {
                SkeletonBoneTimeline timeline;
                timeline.bone = bone;
                // The member names, the default and the factor are chosen per kind so that one
                // loop can read all three kinds of key.
                const char* first = "x";
                const char* second = "y";
                float defaultValue = 0;
                float lengthScale = scale;
                if (kindName == "rotate") {
                    timeline.kind = SkeletonBoneTimeline::Kind::Rotate;
                    first = "angle";
                    lengthScale = 1;
                } else if (kindName == "translate") {
                    timeline.kind = SkeletonBoneTimeline::Kind::Translate;
                } else if (kindName == "scale") {
                    timeline.kind = SkeletonBoneTimeline::Kind::Scale;
                    // SkeletonNode multiplies the setup scale by these values, so a missing x or y
                    // has to mean 1; 0 would flatten the bone.
                    defaultValue = 1;
                    lengthScale = 1;
                } else {
                    return fail("unknown timeline \"" + kindName + "\"");
                }
                float previous = 0;
                for (const JsonValue& key : keys.items()) {
                    if (++keyCount > kMaxKeys) {
                        return fail("too many keys");
                    }
                    SkeletonKey k;
                    // For a rotate timeline the second value is not read at all and k.b stays 0.
                    if (!readTime(key, previous, k.time, error) ||
                        !number(key, first, defaultValue, k.a, error) ||
                        (timeline.kind != SkeletonBoneTimeline::Kind::Rotate &&
                         !number(key, second, defaultValue, k.b, error)) ||
                        !readCurve(key, k.curve, error)) {
                        return fail(error);
                    }
                    // Translate keys are lengths: x 10 at a load scale of 0.5 is stored as 5.
                    // Angles and scale factors have a lengthScale of 1 and stay as written.
                    k.a *= lengthScale;
                    k.b *= lengthScale;
                    previous = k.time;
                    animation.duration = std::max(animation.duration, k.time);
                    timeline.keys.push_back(k);
                }
                // A timeline without keys is dropped. An animation left with none is still kept,
                // with a duration of 0, which playback has to allow for.
                if (!timeline.keys.empty()) {
                    animation.boneTimelines.push_back(timeline);
                }
            }
        }
        for (const auto& [slotName, timelines] : entry.get("slots").members()) {
            int slot = findSlot(slotName);
            if (slot < 0) {
                return fail("unknown slot \"" + slotName + "\"");
            }
            for (const auto& [kindName, keys] : timelines.members()) {
                if (kindName != "attachment") {
                    return fail("unknown timeline \"" + kindName + "\"");
                }
                SkeletonAttachmentTimeline timeline;
                timeline.slot = slot;
                float previous = 0;
                for (const JsonValue& key : keys.items()) {
                    if (++keyCount > kMaxKeys) {
                        return fail("too many keys");
                    }
                    SkeletonAttachmentKey k;
                    const JsonValue& name = key.get("name");
                    if (!readTime(key, previous, k.time, error) ||
                        !(name.isNull() || name.isString())) {
                        // readTime fills in error when it fails, so an empty error here means that
                        // the name was the bad part.
                        return fail(error.empty() ? "\"name\" must be a text or null" : error);
                    }
                    // A null or missing name becomes "", the value that hides the slot.
                    k.attachment = name.asString("");
                    previous = k.time;
                    animation.duration = std::max(animation.duration, k.time);
                    timeline.keys.push_back(k);
                }
                if (!timeline.keys.empty()) {
                    animation.attachmentTimelines.push_back(timeline);
                }
            }
        }
        animations_.push_back(animation);
    }
    return true;
}

std::vector<std::string> SkeletonData::getSkinNames() const {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in alphabetical order and not in the order of the
    // file.
    for (const auto& entry : skins_) {
        names.push_back(entry.first);
    }
    return names;
}

int SkeletonData::findBone(const std::string& name) const {
    // Also used while loading, when it searches just the bones read so far; readBones builds its
    // parent rule on that.
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::findAnimation(const std::string& name) const {
    for (size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SkeletonAttachment* SkeletonData::findAttachment(const std::string& skin, int slot,
                                                       const std::string& name) const {
    // The fallback works per slot and name, not per skin: a skin that replaces only the head still
    // takes the other attachments from "default". A miss at any level therefore moves on to the
    // next skin instead of returning.
    for (const std::string& skinName : {skin, std::string("default")}) {
        auto foundSkin = skins_.find(skinName);
        if (foundSkin == skins_.end()) {
            continue;
        }
        auto foundSlot = foundSkin->second.find(slot);
        if (foundSlot == foundSkin->second.end()) {
            continue;
        }
        auto found = foundSlot->second.find(name);
        if (found != foundSlot->second.end()) {
            // Points into skins_, so it is valid only as long as this SkeletonData lives.
            return &found->second;
        }
    }
    return nullptr;
}

}  // namespace engine
