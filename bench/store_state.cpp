// storeState with its flush for a late game: 5 camps with herds of 8 animals, 30 statistics
// records (29 migrations), 100 events in the history, a few discarded. The story and the store
// live in a temporary folder, never in a player's data.
#include <benchmark/benchmark.h>

#include <filesystem>  // Required for: create_directories, file_size
#include <fstream>     // Required for: std::ofstream
#include <string>      // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"

namespace {

// The counts multiply: five camps each carry all eight herds, which makes 40 herd elements, and
// 100 history entries over 20 events repeat each event id five times.
constexpr int kCamps = 5;
constexpr int kAnimals = 8;
constexpr int kRecords = 30;
constexpr int kHistory = 100;
constexpr int kEvents = 20;

// Builds the repeated elements as strings first and joins them into one story document at the end.
// The names are cross-references: a herd's animal0 must also stand in the animals list, and a
// camp's forest and rocks among the areas and blocks.
std::string lateGameStory() {
    std::string animals;
    std::string herds;
    // One pass fills both lists, so the animals and the herds cannot drift apart. Herd sizes run
    // from 3 for animal0 to 10 for animal7, and every camp gets this same herds text.
    for (int a = 0; a < kAnimals; ++a) {
        animals += "<animal name=\"animal" + std::to_string(a) + "\"/>";
        herds += "<herd name=\"animal" + std::to_string(a) + "\" number=\"" +
                 std::to_string(a + 3) + "\"/>";
    }
    std::string camps;
    // Only camp4 gets a block. The test is on the literal index, so with kCamps below 5 no camp
    // would have one.
    for (int c = 0; c < kCamps; ++c) {
        camps += "<camp name=\"camp" + std::to_string(c) + "\" foodReq=\"3\"" +
                 (c == 4 ? " block=\"rocks\"" : "") + "><herds>" + herds +
                 "</herds><areas><area name=\"forest\"/></areas></camp>";
    }
    std::string goals;
    std::string innovations;
    for (int i = 0; i < 10; ++i) {
        goals += "<goal id=\"goal" + std::to_string(i) + "\" order=\"" + std::to_string(i) + "\"/>";
        innovations += "<innovation id=\"innovation" + std::to_string(i) + "\"/>";
    }
    // The file attribute names lateEvents, the stem of the events file that LateGame writes, and
    // the start camp and prey use the generated names camp0 and animal0.
    return "<story id=\"late\"><events frequency=\"40\" file=\"lateEvents\"/><innovations>" +
           innovations + "</innovations><animals>" + animals +
           "</animals><areas>"
           "<area name=\"forest\"><resources><resource name=\"food\" value=\"5\"/>"
           "<resource name=\"wood\" value=\"2\"/></resources></area>"
           "<area name=\"river\"><resources><resource name=\"stone\" value=\"1\"/>"
           "<resource name=\"fish\" value=\"3\"/></resources></area></areas>"
           "<blocks><block name=\"rocks\"/></blocks><camps>" +
           camps + "</camps><goals>" + goals +
           "</goals><init maxFood=\"100\" food=\"60\" camp=\"camp0\"><resources>"
           "<resource name=\"wood\" value=\"3\"/><resource name=\"stone\" value=\"4\"/>"
           "<resource name=\"skin\" value=\"1\"/><resource name=\"bone\" value=\"2\"/>"
           "</resources><tools><tool name=\"axe\" value=\"2\"/><tool name=\"spear\" value=\"1\"/>"
           "</tools><preys><prey name=\"animal0\" value=\"1\"/></preys></init></story>";
}

// Writes kEvents events with one herd effect each. The first five, event0 to event4, are marked
// unique, and they are the same five that LateGame later discards.
std::string lateGameEvents() {
    std::string events = "<events>";
    for (int e = 0; e < kEvents; ++e) {
        events += "<event id=\"event" + std::to_string(e) + "\" cost=\"0\"" +
                  (e < 5 ? " unique=\"true\"" : "") +
                  "><effect type=\"herd\" name=\"all\" value=\"1\"/></event>";
    }
    return events + "</events>";
}

// Temporary asset and data folders, made before the store is first used, and the late game.
class LateGame {
public:
    LateGame() {
        const std::string& root = folder_.path();
        bench::scratchDataFolder();  // outlives the store's exit flush, unlike the assets
        std::filesystem::create_directories(root + "/assets/stories");
        std::filesystem::create_directories(root + "/assets/events");
        std::ofstream(root + "/assets/stories/late.xml") << lateGameStory();
        std::ofstream(root + "/assets/events/lateEvents.xml") << lateGameEvents();
        engine::FileUtils::getInstance().setAssetRoot(root + "/assets");

        auto& data = Veyrun::UserData::getInstance();
        auto& world = Veyrun::World::getInstance();
        auto& group = Veyrun::Group::getInstance();
        data.setCurrentStory("late", 0);
        world.load("late");
        data.resetStoredData("late");
        for (int r = 0; r < kRecords; ++r) {
            data.newMigration();
            data.increaseStat("actionsTaken", 20 + r);
            data.increaseStat("toolsMade", r % 4);
        }
        for (int e = 0; e < 5; ++e) {
            world.discardEvent("event" + std::to_string(e));
        }
        for (int h = 0; h < kHistory; ++h) {
            world.addToHistory("event" + std::to_string(h % kEvents));
        }
        for (int g = 0; g < 4; ++g) {
            group.markCurrentGoalAchieved();
        }
        group.applyInnovation(*group.getInnovations()[0]);
    }

private:
    bench::ScratchFolder folder_;
};

// The library may call this function several times while it looks for an iteration count. The
// static game is built on the first call only, outside the timed loop, and later calls go on with
// the same state.
void StoreStateLateGame(benchmark::State& state) {
    static LateGame game;
    auto& group = Veyrun::Group::getInstance();
    // Restarts at 0 on each call. The loop sets 1, 2, up to 99, then 0 again, so neighbouring
    // iterations never set the same value and food stays below the story's maxFood of 100.
    int food = 0;
    for (auto _ : state) {
        // A changed value, so that every save really writes the file.
        group.setFood(++food % 100);
        benchmark::DoNotOptimize(Veyrun::UserData::getInstance().storeState());
    }
    // The size of the saved file, to read the time against.
    std::error_code ignored;
    // If the size cannot be read, file_size returns the largest uintmax_t instead of throwing, so
    // an absurdly large counter means there was no readable file.
    state.counters["file_bytes"] = static_cast<double>(
        std::filesystem::file_size(engine::KeyValueStore::getInstance().getFilePath(), ignored));
}

}  // namespace

BENCHMARK(StoreStateLateGame)->Unit(benchmark::kMillisecond);
