// The scene-graph node: a place in a tree with a transform, colour, actions, timers and touches.
//
// Ownership: a node retains its children and releases them when removed; the action runner
// retains nodes with running actions until those end; timers and touch listeners never retain
// their node, and a node removes its own when it is cleaned up or destroyed, so no callback
// outlives its node.
//
// Leaving the tree: a node removed with cleanup loses its actions, timers and listeners for
// good. One removed without cleanup keeps the actions it was running (they go on, and keep it
// alive, so a Sequence's last CallFunc still runs); its timers and listeners pause until it
// enters a running tree again. A node never added to a running tree does not run actions yet.
//
//   auto* panel = Node::create();
//   panel->setContentSize({900, 400});
//   panel->setAnchorPoint({0.5f, 0.5f});
//   panel->setPositionNormalized({0.5f, 0.5f});   // the middle of its parent, whatever its size
//   scene->addChild(panel, 10, "panel");
//   panel->runAction(FadeIn::create(0.3f));
//
// Geometry, in the parent's space (y up):
//
//        +-----------------+  content size (w, h)
//        |                 |
//        |        A        |  A = anchor point (0..1 of the content size); the node's position is
//        |                 |      where A lands in the parent, and it scales and rotates about A
//        +-----------------+
//   (0,0) of the node's own space
//
// With "anchor counts for position" off (setIgnoreAnchorPointForPosition(true)), the position is
// where the node's own (0,0) lands instead, whatever the anchor.
#pragma once

#include <cstdint>     // Required for: uint8_t
#include <functional>  // Required for: std::function
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Use create(); the constructor is public only so that create() helpers can reach it.
    Node();
    static Node* create();
    virtual bool init() { return true; }

    // A short kind word for tree dumps ("Node", "Sprite", "Label"...).
    virtual const char* getKind() const { return "Node"; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing with cleanup stops the child's actions, timers and listeners for good; without,
    // its running actions go on (see Leaving the tree above).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Searches the whole subtree, depth first, children in draw order.
    Node* findDescendantByName(const std::string& name) const;
    // Ordered by local z-order, then by insertion (stable).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    // Position in the parent's space; for a normalised node, computed from the parent's size now.
    Vec2 getPosition() const;
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // A position in fractions of the parent's content size; follows later size changes.
    void setPositionNormalized(Vec2 normalized);
    Vec2 getPositionNormalized() const;
    bool isPositionNormalized() const { return usesNormalizedPosition_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- appearance ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // The opacity drawn: own opacity times the displayed opacity of cascading ancestors.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers (keyed per node; see Scheduler for the re-arm rule) ---
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Stops this node's actions, timers and touch listeners until resume(); children unaffected.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle (overrides call the base) ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing: the renderer walks the tree; nodes that draw override draw ---
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) {}

    // The subtree as text, one node a line: kind, name, position, visibility, opacity.
    std::string dumpTree() const;

protected:
    ~Node() override;

    // Sorts children if an insertion or z change left them unordered.
    void sortChildren() const;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    // Called when the parent's content size changes (normalised positions move).
    virtual void onParentSizeChanged() {}

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void keepActionsRunning();
    void dumpInto(std::string& out, int depth) const;

    std::string name_;
    int tag_ = kInvalidTag;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSorting_ = false;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usesNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    bool ignoreAnchorForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = true;
    bool transitionFinished_ = false;
};

}  // namespace engine
