/*
 * Plays and draws a skeleton, keeping a node's own bones, slot attachments and animation tracks
 * apart from the read-only data it shares. create() loads the two files and init() builds the
 * node's state in the setup pose. update() moves the track clocks, writes the playing animations
 * into bones and slots in track order, then works out world transforms with parents first. draw()
 * turns the visible slots into quads with those transforms and sends them in runs by atlas page. A
 * changed bone value reaches the screen only after poseBones() has run, which update() does last.
 */
#include "engine/extras/SkeletonNode.h"

#include <algorithm>  // Required for: std::min, std::max, std::clamp
#include <cmath>      // Required for: std::fmod, std::ceil, std::atan2, std::cos, std::sin

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Translate, then rotate (counter-clockwise), then scale: the local transform of a bone or of an
// attachment in its bone.
AffineTransform localTransform(float x, float y, float degrees, float scaleX, float scaleY) {
    float c = std::cos(degrees * kDegreesToRadians);
    float s = std::sin(degrees * kDegreesToRadians);
    // The first pair is where the x axis lands and the second where the y axis lands, each
    // stretched by its own scale; x, y is the offset.
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

// The value of a bone timeline at time t; false before its first key (it does not apply then).
bool sample(const std::vector<SkeletonKey>& keys, float t, float& a, float& b) {
    if (keys.empty() || t < keys.front().time) {
        return false;
    }
    size_t i = 0;
    // Stops at the last key whose time is not after t. Where two keys share a time the later one
    // wins, which gives a sudden jump at that moment.
    while (i + 1 < keys.size() && keys[i + 1].time <= t) {
        ++i;
    }
    const SkeletonKey& key = keys[i];
    // Past the last key there is nothing to blend towards, so its value is held. A stepped key
    // holds its value until the next one is reached.
    if (i + 1 == keys.size() || key.curve == SkeletonCurve::Stepped) {
        a = key.a;
        b = key.b;
        return true;
    }
    const SkeletonKey& next = keys[i + 1];
    float span = next.time - key.time;
    // With keys of 0 at time 0 and 90 at time 1, t = 0.25 gives f = 0.25 and a = 22.5. Angles
    // blend as plain numbers, so going from 350 to 10 turns back through 180 and does not take the
    // short way.
    float f = span > 0 ? (t - key.time) / span : 1;
    a = key.a + (next.a - key.a) * f;
    b = key.b + (next.b - key.b) * f;
    return true;
}

uint8_t toByte(float unit) {
    // Adding 0.5 rounds to the nearest value, as the cast alone would cut off: 0.5 becomes 128.
    // The clamp comes first because casting an out-of-range float to a byte is undefined.
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "gui/anims/a.atlas" gives
    // "gui/anims/", and a path without a slash gives "".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// --- SkeletonBone ---

void SkeletonBone::setToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
}

float SkeletonBone::getWorldRotation() const {
    // Reads the direction of the bone's world x axis, so the result lies between -180 and 180 and
    // full turns are lost. A mirrored x axis shows up as a half turn.
    return std::atan2(world_.b, world_.a) / kDegreesToRadians;
}

// --- creation ---

SkeletonNode* SkeletonNode::create(const std::string& jsonPath, const std::string& atlasPath,
                                   float scale) {
    return create(jsonPath, atlasPath, scale, FileUtils::getInstance());
}

SkeletonNode* SkeletonNode::create(const std::string& jsonPath, const std::string& atlasPath,
                                   float scale, const FileUtils& files) {
    std::optional<std::string> atlasText = files.readText(atlasPath);
    std::optional<std::string> jsonText = files.readText(jsonPath);
    std::string error;
    std::optional<SkeletonAtlas> atlas;
    std::optional<SkeletonData> data;
    // The checks run in order of need, as the JSON can be loaded only against a parsed atlas. The
    // first problem is the one reported, so with both files missing the message names the atlas.
    if (!atlasText) {
        error = "missing " + atlasPath;
    } else if (!(atlas = SkeletonAtlas::parse(*atlasText, folderOf(atlasPath), &error))) {
        error = atlasPath + ", " + error;
    } else if (!jsonText) {
        error = "missing " + jsonPath;
    } else if (!(data = SkeletonData::load(*jsonText, *atlas, scale, &error))) {
        error = jsonPath + ", " + error;
    }
    if (!data) {
        log("SkeletonNode::create - error, %s", error.c_str());
        // A failed load still makes a node, one without data. Methods here check data_ before
        // using it, so such a node has no bones, plays nothing and draws nothing.
        return createWithData(nullptr);
    }
    return createWithData(std::make_shared<const SkeletonData>(std::move(*data)));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createObject<SkeletonNode>(std::move(data));
}

bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    if (!data_) {
        return true;
    }
    setContentSize(data_->getSize());
    bones_.resize(data_->getBones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A raw pointer into the shared data's bone array; data_ has to be held for as long as the
        // bones are in use.
        bones_[i].data_ = &data_->getBones()[i];
        bones_[i].parent_ = data_->getBones()[i].parent;
    }
    slots_.resize(data_->getSlots().size());
    for (const SkeletonAtlas::Page& page : data_->getAtlas().getPages()) {
        // Built in page order, so a region's page index also selects its texture in draw().
        pageTextures_.emplace_back();
        pageTextures_.back().setPath(page.imagePath);
    }
    skin_ = "default";
    // The setup values must be in the bones before poseBones() reads them. Running both here gives
    // the node valid world transforms before its first update.
    setToSetupPose();
    poseBones();
    return true;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// --- skin and pose ---

bool SkeletonNode::setSkin(const std::string& skin) {
    if (!data_ || !data_->hasSkin(skin)) {
        return false;
    }
    skin_ = skin;
    // The slots go back to their setup attachments, dropping what an animation had put there;
    // playing tracks set theirs again on the next update. An unknown skin returns above and
    // changes nothing.
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->getSlots()[i].attachment;
    }
    return true;
}

// Resets local values and attachments only. World transforms keep the old pose until poseBones()
// runs again, and tracks still playing write over the setup values in the next update.
void SkeletonNode::setToSetupPose() {
    for (SkeletonBone& bone : bones_) {
        bone.setToSetupPose();
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->getSlots()[i].attachment;
    }
}

SkeletonBone* SkeletonNode::findBone(const std::string& name) {
    int index = data_ ? data_->findBone(name) : -1;
    // Points into bones_, whose size is set once in init().
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

std::string SkeletonNode::getSlotAttachment(const std::string& slot) const {
    int index = data_ ? data_->findSlot(slot) : -1;
    return index < 0 ? "" : slots_[static_cast<size_t>(index)].attachment;
}

// --- tracks ---

SkeletonNode::Track* SkeletonNode::trackAt(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) {
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) {
        if (!create) {
            return nullptr;
        }
        // Growing fills the gap with default tracks: asking for track 3 on an empty list makes
        // tracks 0 to 3. It may move the array, so a Track pointer taken earlier must not be used
        // afterwards.
        tracks_.resize(static_cast<size_t>(track) + 1);
    }
    return &tracks_[static_cast<size_t>(track)];
}

bool SkeletonNode::setAnimation(int track, const std::string& animation, bool loop) {
    int index = data_ ? data_->findAnimation(animation) : -1;
    // The animation is looked up first, so an unknown name does not create a track.
    Track* target = index < 0 ? nullptr : trackAt(track, true);
    if (!target) {
        log("SkeletonNode::setAnimation - error, no animation %s on track %d", animation.c_str(),
            track);
        return false;
    }
    target->queue.clear();
    // The clock starts at 0, and a startAt of -1 means that the start time is not worked out yet.
    target->current = Entry{index, loop, 0, 0, -1};
    target->playing = true;
    return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& animation, bool loop, float delay) {
    int index = data_ ? data_->findAnimation(animation) : -1;
    Track* target = index < 0 ? nullptr : trackAt(track, true);
    if (!target) {
        log("SkeletonNode::addAnimation - error, no animation %s on track %d", animation.c_str(),
            track);
        return false;
    }
    Entry entry{index, loop, delay, 0, -1};
    // On an idle track the entry starts at once and its delay plays no part, since a delay is
    // measured on the clock of the entry before it.
    if (!target->playing) {
        target->current = entry;
        target->playing = true;
    } else {
        target->queue.push_back(entry);
    }
    return true;
}

void SkeletonNode::clearTracks() {
    tracks_.clear();
}

void SkeletonNode::clearTrack(int track) {
    if (Track* target = trackAt(track, false)) {
        *target = Track();
    }
}

std::string SkeletonNode::getCurrentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return "";
    }
    const Track& t = tracks_[static_cast<size_t>(track)];
    // A track is marked as playing only after a successful lookup in data_, so data_ is set
    // whenever this reads it.
    return t.playing ? data_->getAnimations()[static_cast<size_t>(t.current.animation)].name : "";
}

float SkeletonNode::getTrackTime(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return 0;
    }
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.playing ? t.current.time : 0;
}

size_t SkeletonNode::getQueuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return 0;
    }
    return tracks_[static_cast<size_t>(track)].queue.size();
}

float SkeletonNode::startTimeOf(const Entry& previous, const Entry& next) const {
    // A positive delay counts from the start of the previous entry and not from its end, so it can
    // cut that entry short.
    if (next.delay > 0) {
        return next.delay;
    }
    float duration = data_->getAnimations()[static_cast<size_t>(previous.animation)].duration;
    // Without a length there is no end to wait for, and the division below would be by zero.
    if (duration <= 0) {
        return 0;
    }
    if (!previous.loop) {
        return duration;
    }
    // The end of the cycle running now.
    return duration * std::max(1.0f, std::ceil(previous.time / duration));
}

void SkeletonNode::advance(Track& track, float dt) {
    if (!track.playing) {
        return;
    }
    auto durationOf = [this](const Entry& entry) {
        return data_->getAnimations()[static_cast<size_t>(entry.animation)].duration;
    };
    track.current.time += dt;
    while (!track.queue.empty()) {
        Entry& next = track.queue.front();
        // Worked out once and kept. With a looping entry of duration 2, a clock at 1.9 gives a
        // start of 2; asking again at 2.1 would give 4, and the target would keep moving away.
        if (next.startAt < 0) {
            next.startAt = startTimeOf(track.current, next);
        }
        if (track.current.time < next.startAt) {
            break;
        }
        // The time past the start carries over, so no time is lost at the change: a clock of 2.1
        // and a start of 2 begin the next entry at 0.1. The loop lets one long step pass through
        // several short entries.
        float leftover = track.current.time - next.startAt;
        track.current = next;
        track.current.time = leftover;
        track.current.startAt = -1;
        // Comes last because next refers to the front of the queue and must not be read after
        // this.
        track.queue.pop_front();
    }
    // A one-shot entry with nothing after it holds its last pose; its clock stops there, so that
    // an entry queued later starts from its beginning.
    if (!track.current.loop && track.queue.empty()) {
        track.current.time = std::min(track.current.time, durationOf(track.current));
    }
}

void SkeletonNode::apply(const Entry& entry) {
    const SkeletonAnimation& animation =
        data_->getAnimations()[static_cast<size_t>(entry.animation)];
    float t = entry.time;
    // A looping clock runs on without being wrapped, so the position in the cycle is found here:
    // time 4.5 with duration 2 gives 0.5. The other branch holds the last pose when a queued
    // entry's long delay lets the clock run past the end.
    if (entry.loop && animation.duration > 0) {
        t = std::fmod(t, animation.duration);
    } else {
        t = std::min(t, animation.duration);
    }
    for (const SkeletonBoneTimeline& timeline : animation.boneTimelines) {
        float a = 0, b = 0;
        // Before its first key a timeline leaves the bone as it is, with the value from a lower
        // track or an earlier frame.
        if (!sample(timeline.keys, t, a, b)) {
            continue;
        }
        SkeletonBone& bone = bones_[static_cast<size_t>(timeline.bone)];
        const SkeletonBoneData& setup = *bone.data_;
        switch (timeline.kind) {
            case SkeletonBoneTimeline::Kind::Rotate:
                // Keys are offsets from the setup pose, not from the current value, so nothing
                // adds up over frames: a setup of 30 with a key of 15 gives 45 each time.
                bone.rotation_ = setup.rotation + a;
                break;
            case SkeletonBoneTimeline::Kind::Translate:
                bone.x_ = setup.x + a;
                bone.y_ = setup.y + b;
                break;
            case SkeletonBoneTimeline::Kind::Scale:
                bone.scaleX_ = setup.scaleX * a;
                bone.scaleY_ = setup.scaleY * b;
                break;
        }
    }
    for (const SkeletonAttachmentTimeline& timeline : animation.attachmentTimelines) {
        if (timeline.keys.empty() || t < timeline.keys.front().time) {
            continue;
        }
        size_t i = 0;
        while (i + 1 < timeline.keys.size() && timeline.keys[i + 1].time <= t) {
            ++i;
        }
        // Attachment names cannot be blended, so the last key reached applies until the next one.
        slots_[static_cast<size_t>(timeline.slot)].attachment = timeline.keys[i].attachment;
    }
}

void SkeletonNode::poseBones() {
    for (SkeletonBone& bone : bones_) {
        AffineTransform local =
            localTransform(bone.x_, bone.y_, bone.rotation_, bone.scaleX_, bone.scaleY_);
        // Parents come first in the file, so theirs is already worked out.
        bone.world_ = bone.parent_ < 0
                          ? local
                          : local.concat(bones_[static_cast<size_t>(bone.parent_)].world_);
    }
}

void SkeletonNode::update(float dt) {
    if (!data_) {
        return;
    }
    // All clocks move before any pose is written. The second loop then applies tracks in index
    // order, so where two animate the same bone property or slot, the higher track wins.
    for (Track& track : tracks_) {
        advance(track, dt * timeScale_);
    }
    for (const Track& track : tracks_) {
        if (track.playing) {
            apply(track.current);
        }
    }
    // Runs even when nothing is playing, so bone values changed between updates still take effect.
    poseBones();
}

// --- drawing ---

size_t SkeletonNode::appendQuads(std::vector<QuadVertices>& out, std::vector<size_t>& pages,
                                 const AffineTransform& toWorld) const {
    if (!data_) {
        return 0;
    }
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    const std::vector<SkeletonAtlas::Region>& regions = data_->getAtlas().getRegions();
    const std::vector<SkeletonAtlas::Page>& atlasPages = data_->getAtlas().getPages();
    size_t added = 0;
    // Slot order is draw order, so later slots cover earlier ones. out and pages grow together,
    // one entry per quad, and are not cleared here.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].attachment.empty()) {
            continue;
        }
        const SkeletonSlotData& slot = data_->getSlots()[i];
        const SkeletonAttachment* attachment =
            data_->findAttachment(skin_, static_cast<int>(i), slots_[i].attachment);
        // The slot is skipped when neither the skin nor "default" holds the name, or when its
        // image was not in the atlas.
        if (!attachment || attachment->region < 0) {
            continue;
        }
        const SkeletonAtlas::Region& region = regions[static_cast<size_t>(attachment->region)];
        const Size& pageSize = atlasPages[region.page].size;
        // Reads from the inside out: from the attachment to its bone, from the bone to the node,
        // from the node to the world.
        AffineTransform transform =
            localTransform(attachment->x, attachment->y, attachment->rotation, attachment->scaleX,
                           attachment->scaleY)
                .concat(bones_[static_cast<size_t>(slot.bone)].world_)
                .concat(toWorld);
        float alpha = std::clamp(slot.color.a, 0.0f, 1.0f) * opacity;
        // The colours are multiplied by alpha here because draw() uses premultiplied blending:
        // white at alpha 0.5 becomes 128 in all four channels.
        Color4B color{toByte(slot.color.r * tint.r / 255.0f * alpha),
                      toByte(slot.color.g * tint.g / 255.0f * alpha),
                      toByte(slot.color.b * tint.b / 255.0f * alpha), toByte(alpha)};
        float hw = attachment->width / 2, hh = attachment->height / 2;
        // Pixels become fractions of the page: a region at x 128, 200 wide, on a page 512 wide
        // runs from 0.25 to about 0.64.
        float u0 = region.rect.getMinX() / pageSize.width;
        float u1 = region.rect.getMaxX() / pageSize.width;
        float v0 = region.rect.getMinY() / pageSize.height;  // top edge: v grows downwards
        float v1 = region.rect.getMaxY() / pageSize.height;
        QuadVertices quad;
        // The quad is centred on the attachment's origin, so it turns and scales about its middle.
        // Positions go up while v goes down, which is why the bottom corners take v1.
        quad.bl = {transform.apply({-hw, -hh}), {u0, v1}, color};
        quad.br = {transform.apply({hw, -hh}), {u1, v1}, color};
        quad.tl = {transform.apply({-hw, hh}), {u0, v0}, color};
        quad.tr = {transform.apply({hw, hh}), {u1, v0}, color};
        out.push_back(quad);
        pages.push_back(region.page);
        ++added;
    }
    return added;
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!data_ || getDisplayedOpacity() == 0) {
        return;
    }
    // Both lists are cleared together, because the runs below use positions in drawPages_ as
    // positions in the quad list.
    drawList_.clear();
    drawPages_.clear();
    appendQuads(drawList_.quads(), drawPages_, toWorld);
    // One call per run of quads on the same atlas page, in draw order.
    size_t first = 0;
    // Pages 0, 0, 1, 0 give three calls: two quads, one, and one. The last is not joined to the
    // first two, as that would put it beneath the quad from page 1.
    while (first < drawPages_.size()) {
        size_t end = first;
        while (end < drawPages_.size() && drawPages_[end] == drawPages_[first]) {
            ++end;
        }
        drawList_.drawRange(renderer, pageTextures_[drawPages_[first]].get(),
                            BlendFunc::premultiplied(), first, end - first);
        first = end;
    }
}

}  // namespace engine
