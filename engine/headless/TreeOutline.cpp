/*
 * Writes a node tree as indented text within limits on depth and lines. describe sets the limits
 * and starts Outline::add at the root, which calls itself for the children and gathers text, the
 * line count and the number of nodes left out. Each node ends up in a line of its own, in the
 * total of a grouped line, or in `left`.
 */
#include "engine/headless/TreeOutline.h"

#include <algorithm>  // Required for: std::find_if
#include <cstdio>     // Required for: std::snprintf
#include <cstring>    // Required for: std::strcmp
#include <utility>    // Required for: std::pair
#include <vector>     // Required for: the unnamed leaves by kind

#include "engine/core/Node.h"
#include "engine/headless/NodeFinder.h"

namespace engine {

namespace {

struct Outline {
    int maxDepth = 0;
    int maxLines = 0;
    int lines = 0;
    int left = 0;
    std::string text;

    void add(const Node* node, int depth) {
        // The root is depth 0, so a maxDepth of 6 prints up to seven levels. The whole subtree is
        // counted here because the return keeps its children from being visited.
        if (depth > maxDepth || lines >= maxLines) {
            left += countSubtree(node);
            return;
        }
        Vec2 centre = NodeFinder::centreInWorld(node);
        // The first case that fits wins: a node's own hidden flag is reported before that of an
        // ancestor, and opacity only matters when both are visible.
        const char* seen = !node->isVisible()                 ? " hidden"
                           : !node->isVisibleInTree()         ? " underHidden"
                           : node->getDisplayedOpacity() == 0 ? " transparent"
                                                              : "";
        char line[320];
        std::snprintf(line, sizeof line, "%*s%s \"%.120s\" at (%.0f,%.0f)%s\n", depth * 2, "",
                      node->getKind(), node->getName().c_str(), centre.x, centre.y, seen);
        text += line;
        ++lines;
        // Unnamed leaves (particles, decorations) cannot be named in a script: several of one
        // kind under one parent take one line, so the named nodes stay in view.
        std::vector<std::pair<const char*, std::vector<const Node*>>> unnamed;
        for (const Node* child : node->getChildren()) {
            // Looks at descendants too, so an unnamed container with a named node inside is
            // printed in full instead of being folded into a group.
            if (holdsAName(child)) {
                add(child, depth + 1);
                continue;
            }
            // Kinds are compared as text, since equal names need not share one pointer.
            auto group = std::find_if(unnamed.begin(), unnamed.end(), [&](const auto& g) {
                return std::strcmp(g.first, child->getKind()) == 0;
            });
            if (group == unnamed.end()) {
                unnamed.push_back({child->getKind(), {}});
                // push_back may move the elements, so the iterator is taken anew.
                group = unnamed.end() - 1;
            }
            group->second.push_back(child);
        }
        // Groups follow all the children that hold a name, whatever the draw order, so those get
        // the remaining lines first.
        for (const auto& [kind, nodes] : unnamed) {
            // A lone node gains nothing from a group line; add checks the limits for it.
            if (nodes.size() == 1) {
                add(nodes.front(), depth + 1);
            } else if (depth + 1 > maxDepth || lines >= maxLines) {
                for (const Node* each : nodes) {
                    left += countSubtree(each);
                }
            } else {
                // Counts descendants as well: 3 unnamed nodes with 2 children each read "3
                // unnamed" and "(9 nodes)".
                int count = 0;
                for (const Node* each : nodes) {
                    count += countSubtree(each);
                }
                std::snprintf(line, sizeof line, "%*s%zu unnamed %s (%d nodes)\n", (depth + 1) * 2,
                              "", nodes.size(), kind, count);
                text += line;
                ++lines;
            }
        }
    }

    static bool holdsAName(const Node* node) {
        if (!node->getName().empty()) {
            return true;
        }
        for (const Node* child : node->getChildren()) {
            if (holdsAName(child)) {
                return true;
            }
        }
        return false;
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
    // This line is not held to maxLines, so the text can be one line longer than the limit.
    if (outline.left > 0) {
        outline.text += "... " + std::to_string(outline.left) + " more nodes\n";
    }
    return outline.text;
}

}  // namespace engine
