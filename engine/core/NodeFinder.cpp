/*
 * Finds shown nodes by name or slash-separated path, and works out world points at which a node
 * can be touched. A lookup splits the path, rejects empty names, then searches the subtree below
 * the root recursively. The returned node is not retained, so it stays owned by the tree.
 */
#include "engine/core/NodeFinder.h"

#include <algorithm>  // Required for: std::min, std::max

#include <vector>  // Required for: the names of a path

#include "engine/core/Node.h"

namespace engine {

namespace {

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
        // The same name is sought deeper too, so path names may skip levels: "panel/ok" finds an
        // "ok" anywhere below "panel". A fully transparent child is also entered, since without
        // cascading its children can still show.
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
        // "", "/a" and "a//b" each yield an empty name, which would otherwise match unnamed nodes.
        if (name.empty()) {
            return nullptr;
        }
    }
    return findFrom(root, names, 0);
}

bool NodeFinder::isShown(const Node* node) {
    return node && node->isVisibleInTree() && node->getDisplayedOpacity() > 0;
}

Vec2 NodeFinder::centreInWorld(const Node* node) {
    Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool NodeFinder::touchPoint(const Node* node, Size screen, Vec2& where) {
    const Size size = node->getContentSize();
    const Vec2 corners[] = {node->convertToWorldSpace({0, 0}),
                            node->convertToWorldSpace({size.width, 0}),
                            node->convertToWorldSpace({0, size.height}),
                            node->convertToWorldSpace({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    // Rotation or a negative scale can put any corner outermost, so all four are compared.
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    // Clipping keeps the on-screen part: x from -100 to 300 becomes 0 to 300, giving 150.
    left = std::max(left, 0.0f);
    bottom = std::max(bottom, 0.0f);
    right = std::min(right, screen.width);
    top = std::min(top, screen.height);
    // Strict comparisons accept a box of zero width or one just touching the edge; on false,
    // `where` is unchanged.
    if (left > right || bottom > top) {
        return false;
    }
    where = {(left + right) / 2, (bottom + top) / 2};
    return true;
}

}  // namespace engine
