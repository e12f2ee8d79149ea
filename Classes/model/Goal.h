// One step of the story's goal chain: reached when all its requirements hold. The group owns its
// goals; a goal owns its requirements.
#pragma once

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/model/Requirement.h"

namespace Veyrun {

class Goal {
public:
    explicit Goal(const std::string& id) : id_(id) {}

    const std::string& getId() const { return id_; }
    const std::vector<std::unique_ptr<Requirement>>& getRequirements() const {
        return requirements_;
    }
    void addRequirement(std::unique_ptr<Requirement> requirement);

    // Every requirement holds, checked in order; a goal without requirements holds at once.
    bool isCompleted() const;

private:
    std::string id_;
    std::vector<std::unique_ptr<Requirement>> requirements_;
};

}  // namespace Veyrun
