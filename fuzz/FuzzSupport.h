// What the fuzz targets share: a scratch folder of the process's own, files written into it, and
// a short headless game that drives the rules over whatever a fuzzed story made of them.
//
// Ownership: the scratch folder belongs to the process and is removed at exit; everything else
// here is a free function that keeps nothing.
//
//   const std::string& root = fuzz::scratchFolder();             // /tmp/veyrun-fuzz-<pid>
//   fuzz::writeFile(root + "/stories/fuzz.xml", data, size);
//   Veyrun::World::getInstance().load("fuzz");
//   fuzz::playBriefly(40);                                       // a few actions and events
#pragma once

#include <unistd.h>  // Required for: getpid

#include <cstddef>     // Required for: size_t
#include <cstdint>     // Required for: uint8_t
#include <cstdlib>     // Required for: std::atexit
#include <filesystem>  // Required for: the scratch folder
#include <fstream>     // Required for: std::ofstream, std::ifstream
#include <sstream>     // Required for: std::ostringstream
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "Classes/model/Group.h"
#include "Classes/model/TurnRule.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"  // Required for: the statistics records
#include "engine/core/Random.h"

namespace fuzz {

inline void removeScratchFolder();

// Created on first use and removed at exit. Held on the heap and never freed: the exit handler
// runs after the destructors of function statics would have run.
inline const std::string& scratchFolder() {
    static const std::string* folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("veyrun-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        auto* name = new std::string(path.string());
        std::atexit(removeScratchFolder);
        return name;
    }();
    return *folder;
}

inline void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

inline void writeFile(const std::string& path, const void* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, text.data(), text.size());
}

// The whole file; "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Plays up to `steps` rounds as the camp scene would let a player: every action the rules allow
// right now, then the game's turn rule (the food check and migration, the goal chain, the event
// roll and the event taken). Every random source is seeded here, so a finding replays.
inline void playBriefly(int steps) {
    using Veyrun::Group;
    using Veyrun::World;
    Group& group = Group::getInstance();
    World& world = World::getInstance();
    engine::Random::seed(1);
    uint32_t pickerSeed = 1;
    world.setPickerSeedSource([&pickerSeed] { return pickerSeed++; });
    Veyrun::TurnRule rule(world, group, Veyrun::UserData::getInstance().getStatistics());
    int step = 0;
    auto takeEvent = [&step](const std::vector<Veyrun::Event*>& offered) {
        return step % static_cast<int>(offered.size());
    };
    bool finished = rule.playTurn(takeEvent, Veyrun::TurnRule::Entry::Opening).storyFinished;

    for (; step < steps && !finished; ++step) {
        Veyrun::Camp* camp = group.getCurrentCamp();
        if (camp != nullptr) {
            const std::vector<std::string> areas = camp->getAreas();
            for (const std::string& area : areas) {
                if (group.canGather(area)) {
                    group.gather(area);
                }
            }
        }
        std::vector<std::string> ids;
        for (const auto& entry : world.getTools()) {
            ids.push_back(entry.first);
        }
        for (const std::string& tool : ids) {
            if (group.canMake(tool)) {
                group.make(tool);
            }
        }
        ids.clear();
        for (const auto& entry : world.getAnimals()) {
            ids.push_back(entry.first);
        }
        for (const std::string& animal : ids) {
            const int hunters = 1 + step % 3;
            if (group.canHunt(animal, hunters)) {
                group.prepareHunt(animal, hunters);
                group.hunt(step % 2, animal);
            }
            if (group.canButcher(animal, step % 2 == 0)) {
                group.butcher(animal, step % 2 == 0);
            }
        }
        ids.clear();
        for (const auto& innovation : group.getInnovations()) {
            ids.push_back(innovation->getId());
        }
        for (const std::string& id : ids) {
            if (group.canInnovate(id)) {
                group.innovate(id);
                break;  // the list changes under an innovation
            }
        }
        ids.clear();
        for (const auto& other : group.getCamps()) {
            ids.push_back(other->getName());
        }
        for (const std::string& name : ids) {
            if (group.canUnblock(name)) {
                group.unblock(name);
            }
        }
        if (!ids.empty()) {
            const std::string& target = ids[static_cast<size_t>(step) % ids.size()];
            if (group.canMove(target)) {
                group.move(target);
            }
        }
        finished = rule.playTurn(takeEvent).storyFinished;
    }
    world.setPickerSeedSource({});
}

}  // namespace fuzz
