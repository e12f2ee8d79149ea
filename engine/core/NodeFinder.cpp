#include "engine/core/NodeFinder.h"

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

Vec2 NodeFinder::centreInWorld(const Node* node) {
    Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace engine
