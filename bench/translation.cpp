// One text lookup in a 500-key dictionary, as a scene does when it builds a panel: a key of the
// player's language, a key only the English file has, and a key neither has (two files read).
// The dictionaries and the store live in a temporary folder, never in a player's data.
#include <benchmark/benchmark.h>

#include <filesystem>  // Required for: create_directories
#include <fstream>     // Required for: std::ofstream
#include <string>      // Required for: std::string

#include "Classes/shell/Translation.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/PropertyList.h"

namespace {

constexpr int kKeys = 500;

// A dictionary of kKeys keys "key_0".."key_499" with texts of a typical length; `skipLast`
// leaves the last key out, so that it is found only in English.
void writeDictionary(const std::string& path, const std::string& prefix, bool skipLast) {
    engine::ValueMap map;
    for (int i = 0; i < (skipLast ? kKeys - 1 : kKeys); ++i) {
        map["key_" + std::to_string(i)] =
            engine::Value(prefix + " texto de ejemplo número " + std::to_string(i));
    }
    std::ofstream(path, std::ios::binary) << engine::writePropertyList(engine::Value(map));
}

// Temporary asset and data folders, made before the store is first used.
class BenchFolders {
public:
    BenchFolders() {
        const std::string& root = folder_.path();
        std::filesystem::create_directories(root + "/assets/lang");
        bench::scratchDataFolder();  // outlives the store's exit flush, unlike the assets
        writeDictionary(root + "/assets/lang/base_es.plist", "Es", true);
        writeDictionary(root + "/assets/lang/base_en.plist", "En", false);
        engine::FileUtils::getInstance().setAssetRoot(root + "/assets");
        engine::KeyValueStore::getInstance().setString("language", "es");
    }

private:
    bench::ScratchFolder folder_;
};

BenchFolders& folders() {
    static BenchFolders instance;
    return instance;
}

void TranslationCreate(benchmark::State& state, const std::string& key) {
    folders();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Veyrun::Translation::create(key, "base"));
    }
}

}  // namespace

BENCHMARK_CAPTURE(TranslationCreate, current_language, std::string("key_250"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TranslationCreate, english_fallback, std::string("key_499"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TranslationCreate, missing_key, std::string("absent"))
    ->Unit(benchmark::kMicrosecond);
