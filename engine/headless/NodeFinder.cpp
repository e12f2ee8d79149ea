/*
 * Looks up shown nodes in a tree and works out where to touch them. find splits the path into
 * names, refuses empty ones, and lets findFrom match them level by level with isShown as the
 * filter. centreInWorld and touchPoint then turn a node into a world position, the second one
 * clipped to the screen.
 */
#include "engine/headless/NodeFinder.h"

#include <algorithm>  // Required for: std::min, std::max

#include <vector>  // Required for: the names of a path

#include "engine/core/Node.h"

namespace engine {

namespace {

// Always returns at least one name and keeps empty ones: "a//b" gives "a", "", "b", and "" gives
// one empty name. find relies on this to refuse such paths.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) {
            return names;
        }
        start = slash + 1;
    }
}

// Depth first below `node`; a match of names[index] that holds no match of the rest does not end
// the search.
Node* findFrom(const Node* node, const std::vector<std::string>& names, size_t index) {
    for (Node* child : node->getChildren()) {
        if (child->getName() == names[index] && NodeFinder::isShown(child)) {
            if (index + 1 == names.size()) {
                return child;
            }
            if (Node* found = findFrom(child, names, index + 1)) {
                return found;
            }
        }
        // Searches the same subtree for the same name again. For "panel/ok", a panel without a
        // shown "ok" may still hold another "panel" deeper down, and levels not named in the path
        // are passed through here.
        if (Node* found = findFrom(child, names, index)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Node* NodeFinder::find(const Node* root, const std::string& nameOrPath) {
    if (!root) {
        return nullptr;
    }
    std::vector<std::string> names = splitPath(nameOrPath);
    for (const std::string& name : names) {
        if (name.empty()) {
            return nullptr;
        }
    }
    return findFrom(root, names, 0);
}

bool NodeFinder::isShown(const Node* node) {
    return node && node->isVisibleInTree() && node->getDisplayedOpacity() > 0;
}

// The node must not be null, unlike for isShown.
Vec2 NodeFinder::centreInWorld(const Node* node) {
    Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool NodeFinder::touchPoint(const Node* node, Size screen, Vec2& where) {
    const Size size = node->getContentSize();
    const Rect world = node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    const float left = std::max(world.getMinX(), 0.0f);
    const float bottom = std::max(world.getMinY(), 0.0f);
    const float right = std::min(world.getMaxX(), screen.width);
    const float top = std::min(world.getMaxY(), screen.height);
    // A rectangle from x -100 to 300 is clipped to 0 to 300, so x is 150. One wholly off screen
    // ends with its edges crossed, and `where` is left as it was.
    if (left > right || bottom > top) {
        return false;
    }
    where = {(left + right) / 2, (bottom + top) / 2};
    return true;
}

}  // namespace engine
