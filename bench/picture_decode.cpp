// Decoding the built pictures as the texture loader does (file to GPU-ready pixels, on one
// thread): every PNG and JPEG under gui/, and the loading screen's list for the story with the
// most pictures. VEYRUN_ASSETS picks another build's assets, to compare two encodings:
//
//   VEYRUN_ASSETS=/tmp/base/build/release/assets build/release/bench/bench_picture_decode
#include <benchmark/benchmark.h>

#include <dirent.h>  // Required for: listing gui/ and gui/sprites/

#include <algorithm>  // Required for: std::sort
#include <cstdlib>    // Required for: std::getenv
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "engine/render/TexturePixels.h"

namespace {

std::string assets() {
    const char* root = std::getenv("VEYRUN_ASSETS");
    return root ? root : "assets";
}

std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const size_t dot = name.rfind('.');
            const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
            if (ext == ".png" || ext == ".jpg") {
                files.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What the loading screen reads for "neanderthal2", in its order.
std::vector<std::string> loadingList() {
    std::vector<std::string> files;
    for (const char* page :
         {"activities-0", "activities-1", "base-0", "base-1", "camps-0", "camps-1", "camps-2"}) {
        files.push_back(assets() + "/gui/" + page + ".png");
    }
    for (const char* sprite :
         {"cave_neanderthal.png", "shelter_neanderthal.png", "mountain_neanderthal.png",
          "river_neanderthal.png", "whitePlains_neanderthal.png",
          "huntingBackground_neanderthal.jpg", "block_rockfall.png", "block_snowAvalanche.png",
          "block_bear.png", "block_wolfpack.png", "block_sabertooth.png", "block_enemy.png",
          "bison.png", "deer.png", "horse.png", "mammoth.png", "woollyRhino.png", "run.png"}) {
        files.push_back(assets() + "/gui/sprites/" + sprite);
    }
    return files;
}

void decodeAll(benchmark::State& state, const std::vector<std::string>& files) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) {
            engine::TexturePixels pixels;
            if (!engine::TexturePixels::decode(file, pixels)) {
                state.SkipWithError(("cannot decode " + file).c_str());
                return;
            }
            bytes += pixels.byteCount();
            benchmark::DoNotOptimize(pixels.bytes.data());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["texture_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void DecodeEveryBuiltPicture(benchmark::State& state) {
    std::vector<std::string> files = picturesIn(assets() + "/gui");
    std::vector<std::string> sprites = picturesIn(assets() + "/gui/sprites");
    std::vector<std::string> anims = picturesIn(assets() + "/gui/anims");
    files.insert(files.end(), sprites.begin(), sprites.end());
    files.insert(files.end(), anims.begin(), anims.end());
    decodeAll(state, files);
}
BENCHMARK(DecodeEveryBuiltPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void DecodeTheLoadingScreensPictures(benchmark::State& state) {
    decodeAll(state, loadingList());
}
BENCHMARK(DecodeTheLoadingScreensPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
