// Finds the nodes a player could see, by name or by a path of names, for scripted play and
// scene tests.
//
//   Node* run = NodeFinder::find(scene, "run");            // depth first, children in draw order
//   Node* ok = NodeFinder::find(scene, "panel/buttons/ok"); // each name below the one before
//   Vec2 where = NodeFinder::centreInWorld(run);            // the middle of its rectangle
//   if (NodeFinder::touchPoint(run, screen, where)) ...     // where a finger would press it
//
// A node counts only when it is shown: it and every ancestor are visible, and the opacity it is
// drawn with is above 0. A path's names may skip levels: "panel/ok" finds an "ok" anywhere below
// a "panel"; when the first "panel" holds no shown "ok" the search goes on with the next one.
// Ownership: nothing is kept; the nodes returned belong to their tree.
#pragma once

#include <string>  // Required for: names and paths

#include "engine/core/Geometry.h"

namespace engine {

class Node;

class NodeFinder {
public:
    // The first shown descendant of `root` (not `root` itself) named `nameOrPath`, or matching
    // it as a path "a/b/c"; nullptr when there is none or the path has an empty name.
    static Node* find(const Node* root, const std::string& nameOrPath);
    // The node and all its ancestors visible, drawn with an opacity above 0.
    static bool isShown(const Node* node);
    // The centre of the node's content rectangle in world space (design coordinates for a node
    // of the running scene).
    static Vec2 centreInWorld(const Node* node);
    // Where a finger presses the node: the middle of the part of its rectangle (in world space)
    // that lies on a screen of `screen` size; false when no part does, as for a panel slid away.
    static bool touchPoint(const Node* node, Size screen, Vec2& where);
};

}  // namespace engine
