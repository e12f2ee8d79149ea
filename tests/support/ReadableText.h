// Every label of a scene tree that a player could not read: smaller on screen than the type
// scale's floor, or (for labels given a role) smaller than their role. One line per fault, with
// the label's path and text, so a failing scene says which label to mend.
#pragma once

#include <string>  // Required for: the lines
#include <vector>  // Required for: the list

#include "Classes/shell/TypeScale.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"

namespace test {

inline void collectUnreadable(const engine::Node& node, const std::string& path,
                              std::vector<std::string>& out) {
    const std::string here = path + "/" + (node.getName().empty() ? "?" : node.getName());
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        const float size = Veyrun::TypeScale::onScreenSize(*label);
        const auto role = Veyrun::TypeScale::roleOf(*label);
        const float needed =
            role ? Veyrun::TypeScale::size(*role) - 0.5f : Veyrun::TypeScale::kReadableFloor;
        if (!label->getString().empty() && size < needed) {
            out.push_back(here + " \"" + label->getString().substr(0, 30) + "\" " +
                          std::to_string(size) + " px");
        }
    }
    for (const engine::Node* child : node.getChildren()) {
        collectUnreadable(*child, here, out);
    }
}

inline std::vector<std::string> unreadableLabels(const engine::Node& root) {
    std::vector<std::string> out;
    collectUnreadable(root, "", out);
    return out;
}

// Labels of the tree that have no role (made with a literal size, outside the type scale).
inline void collectUnscaled(const engine::Node& node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        if (!Veyrun::TypeScale::roleOf(*label)) {
            out.push_back(node.getName() + " \"" + label->getString().substr(0, 30) + "\"");
        }
    }
    for (const engine::Node* child : node.getChildren()) {
        collectUnscaled(*child, out);
    }
}

}  // namespace test
