// One place of the story where the group can live: its picture, spots, areas, herds and block.
// The group owns every camp; camps are values and can be copied whole.
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/model/Activity.h"
#include "Classes/model/Counts.h"

namespace Veyrun {

class Camp {
public:
    // A herd kept by updateHerd never passes this size; growth may go past it.
    static constexpr int kMaxHerd = 20;
    // Whether herds of the animal ever grow in the loaded story: two stories keep one species
    // rare on purpose.
    static bool herdCanGrow(const std::string& animal);

    Camp(const std::string& name, float x, float y);

    const std::string& getName() const { return name_; }
    const float& getX() const { return x_; }
    const float& getY() const { return y_; }
    const std::vector<Activity>& getActivities() const { return activities_; }
    const Counts& getHerds() const { return herds_; }
    const std::vector<std::string>& getAreas() const { return areas_; }
    // Events and improvements change the cost of moving here, also below 0.
    int& getFoodReq() { return foodReq_; }
    const int& getFoodReq() const { return foodReq_; }
    const std::string& getBlock() const { return block_; }
    const std::string& getBackground() const { return background_; }
    const bool& canRain() const { return canRain_; }
    const bool& canSnow() const { return canSnow_; }

    // Filled by the story loader.
    void setFoodReq(int foodReq) { foodReq_ = foodReq; }
    void setBackground(const std::string& background) { background_ = background; }
    void setCanRain(bool canRain) { canRain_ = canRain; }
    void setCanSnow(bool canSnow) { canSnow_ = canSnow; }
    void addActivity(const Activity& activity) { activities_.push_back(activity); }
    void addArea(const std::string& area) { areas_.push_back(area); }
    // Sets a herd to `number` as it stands, without the limits of updateHerd.
    void setHerd(const std::string& animal, int number) { herds_[animal] = number; }

    // The herd size, or -1 when the camp has no entry for the animal.
    int getNumAnimals(const std::string& animal) const;
    // An existing herd moves by `change` within 0..kMaxHerd; a missing one is created only by a
    // change of at least 1, at that value and unlimited.
    void updateHerd(const std::string& animal, int change);
    // Sets the herd to 0, creating the entry when absent.
    void removeHerd(const std::string& animal);

    bool isBlocked() const { return !block_.empty(); }
    void block(const std::string& blockId) { block_ = blockId; }
    void unblock() { block_.clear(); }

    // Herds of 1..kMaxHerd grow by 0 or 1 when the group passes over the camp.
    void increaseHerdsAfterMove();
    // Herds of 1..kMaxHerd grow by 1 to 4 when the group migrates.
    void increaseHerdsAfterMigration();

private:
    void increaseHerds(int least, int most);

    std::string name_;
    float x_;
    float y_;
    int foodReq_ = 0;
    std::vector<Activity> activities_;
    Counts herds_;
    std::vector<std::string> areas_;
    std::string background_;
    std::string block_;
    bool canSnow_ = true;
    bool canRain_ = true;
};

}  // namespace Veyrun
