// The cost of KeyValueStore::flush for a store the size of a saved game (about 300 keys), and of
// its parts: writing the property list and reading the file back.
#include <benchmark/benchmark.h>

#include <string>  // Required for: std::string

#include "bench/support/ScratchFolder.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/PropertyList.h"

namespace {

// Keys shaped like a saved game's: inventory counts, goal flags, herds, statistics, event ids.
void fillLikeASavedGame(engine::KeyValueStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        std::string index = std::to_string(i);
        switch (i % 4) {
            case 0:
                store.setInteger("antecessor_herd_camp" + index + "_bison", i * 3);
                break;
            case 1:
                store.setBool("antecessor_goal_goal" + index, i % 8 == 1);
                break;
            case 2:
                store.setString("antecessor_event_history_" + index, "event_storm_" + index);
                break;
            default:
                store.setFloat("antecessor_area_forest" + index + "_wood", 0.25f * i);
        }
    }
}

void BM_StoreFlush(benchmark::State& state) {
    bench::ScratchFolder dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::KeyValueStore store(dir.path() + "/store.plist");
    fillLikeASavedGame(store, static_cast<int>(state.range(0)));
    int food = 0;
    for (auto _ : state) {
        store.setInteger("antecessor_inventory_food", ++food);  // one change, as a save makes
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreFlush)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_WritePropertyList(benchmark::State& state) {
    engine::ValueMap map;
    for (int i = 0; i < 300; ++i) {
        map["antecessor_herd_camp" + std::to_string(i) + "_bison"] = engine::Value(i);
    }
    engine::Value root(map);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::writePropertyList(root));
    }
}
BENCHMARK(BM_WritePropertyList)->Unit(benchmark::kMicrosecond);

void BM_OpenStore(benchmark::State& state) {
    bench::ScratchFolder dir;
    std::string path = dir.path() + "/store.plist";
    {
        engine::KeyValueStore store(path);
        fillLikeASavedGame(store, 300);
    }
    for (auto _ : state) {
        engine::KeyValueStore store(path);
        benchmark::DoNotOptimize(store.getInteger("antecessor_herd_camp0_bison"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
