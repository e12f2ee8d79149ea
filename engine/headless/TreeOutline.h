// A short text outline of a node tree for failure reports: one node a line, indented by depth,
// with its kind, name, centre in world space and whether a player sees it. Unnamed leaves of one
// kind under one parent share a line ("40 unnamed ParticleSystem (40 nodes)"). Bounded in depth
// and lines so that a big scene still gives a readable report.
//
//   std::fprintf(stderr, "%s", TreeOutline::describe(scene).c_str());
//   // Scene "camp" at (540,960)
//   //   Sprite "run" at (540,300) hidden
//
// Ownership: nothing is kept.
#pragma once

#include <string>  // Required for: the outline

namespace engine {

class Node;

class TreeOutline {
public:
    static constexpr int kDefaultDepth = 6;
    static constexpr int kDefaultLines = 160;

    // Deeper nodes and lines past the limit are counted in a last "... N more" line.
    static std::string describe(const Node* root, int maxDepth = kDefaultDepth,
                                int maxLines = kDefaultLines);
};

}  // namespace engine
