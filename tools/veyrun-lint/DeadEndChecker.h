// Finds the goals a story can never be finished past: a goal that asks for preys of an animal
// whose herds can all be hunted down to 0 (an empty herd never grows again), unless an event
// that can come again and again brings its herds or preys back before the goal is current. The
// story's catalogue and the other faults are StoryChecker's; this reads only what it needs.
//
//   DeadEndChecker deadEnds(assetsDir, "antecessor1", report);
//   deadEnds.run();   // "stories/antecessor1.xml:250: goal \"a1_shells\" asks for ..."
#pragma once

#include <map>     // Required for: goal orders
#include <set>     // Required for: the animals camps and the group keep an entry for
#include <string>  // Required for: std::string

#include "tools/veyrun-lint/Diagnostics.h"

namespace pugi {
class xml_node;
}

namespace Veyrun::lint {

class XmlFile;

// Borrows the report, which must outlive the checker.
class DeadEndChecker {
public:
    DeadEndChecker(std::string assetsDir, std::string storyId, Diagnostics& report);

    // A story or event file that cannot be read is StoryChecker's to report: nothing is added.
    void run();

private:
    // Whether an event of the file brings the animal back, and can be offered before the goal
    // of `order` is current.
    bool anEventBringsBack(const XmlFile& events, const std::string& animal, int order) const;

    std::string assetsDir_;
    std::string storyId_;
    Diagnostics& report_;
    std::map<std::string, int> goalOrders_;
    std::set<std::string> herdAnimals_;
    std::set<std::string> heldPreys_;
};

}  // namespace Veyrun::lint
