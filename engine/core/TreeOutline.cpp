/*
 * Writes a node tree as indented text, parents before children, within a depth and a line limit.
 * One Outline carries the text and both counters through the recursion, and nodes cut off are
 * counted for a closing line.
 */
#include "engine/core/TreeOutline.h"

#include <cstdio>  // Required for: std::snprintf

#include "engine/core/Node.h"
#include "engine/core/NodeFinder.h"

namespace engine {

namespace {

struct Outline {
    int maxDepth = 0;
    int maxLines = 0;
    int lines = 0;
    int left = 0;
    std::string text;

    // A refused node is counted with its whole subtree and not descended into, so no node is
    // missed or counted twice. With maxLines 2, a root with three leaf children prints two lines
    // and leaves 2.
    void add(const Node* node, int depth) {
        if (depth > maxDepth || lines >= maxLines) {
            left += countSubtree(node);
            return;
        }
        Vec2 centre = NodeFinder::centreInWorld(node);
        // The node's own flag is tested first, so "underHidden" means that only an ancestor hides
        // it.
        const char* seen = !node->isVisible()                 ? " hidden"
                           : !node->isVisibleInTree()         ? " underHidden"
                           : node->getDisplayedOpacity() == 0 ? " transparent"
                                                              : "";
        char line[320];
        std::snprintf(line, sizeof line, "%*s%s \"%.120s\" at (%.0f,%.0f)%s\n", depth * 2, "",
                      node->getKind(), node->getName().c_str(), centre.x, centre.y, seen);
        text += line;
        ++lines;
        for (const Node* child : node->getChildren()) {
            add(child, depth + 1);
        }
    }

    static int countSubtree(const Node* node) {
        int count = 1;
        for (const Node* child : node->getChildren()) {
            count += countSubtree(child);
        }
        return count;
    }
};

}  // namespace

std::string TreeOutline::describe(const Node* root, int maxDepth, int maxLines) {
    if (!root) {
        return "(no scene)\n";
    }
    Outline outline;
    outline.maxDepth = maxDepth;
    outline.maxLines = maxLines;
    outline.add(root, 0);
    if (outline.left > 0) {
        outline.text += "... " + std::to_string(outline.left) + " more nodes\n";
    }
    return outline.text;
}

}  // namespace engine
