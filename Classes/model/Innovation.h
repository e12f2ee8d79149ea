// A development the group can acquire: prerequisites, requirements consumed when developed, and
// improvements applied then. The group owns its innovations; an innovation owns its requirements
// and improvements.
#pragma once

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/model/Improvement.h"
#include "Classes/model/Requirement.h"

namespace Veyrun {

class Innovation {
public:
    Innovation(const std::string& id, const std::string& branch) : id_(id), branch_(branch) {}

    const std::string& getId() const { return id_; }
    const std::string& getBranch() const { return branch_; }
    const std::vector<std::unique_ptr<Requirement>>& getRequirements() const {
        return requirements_;
    }
    const std::vector<std::unique_ptr<Improvement>>& getImprovements() const {
        return improvements_;
    }
    const std::vector<std::string>& getPrerequisites() const { return prerequisites_; }

    void addImprovement(std::unique_ptr<Improvement> improvement);
    void addRequirement(std::unique_ptr<Requirement> requirement);
    void addPrerequisite(const std::string& id) { prerequisites_.push_back(id); }

    // Every prerequisite is among the group's developed innovations (true when there is none).
    bool checkPrerequisites() const;
    // Every requirement holds, checked in order.
    bool checkRequirements() const;

private:
    std::string id_;
    std::string branch_;
    std::vector<std::unique_ptr<Improvement>> improvements_;
    std::vector<std::unique_ptr<Requirement>> requirements_;
    std::vector<std::string> prerequisites_;
};

}  // namespace Veyrun
