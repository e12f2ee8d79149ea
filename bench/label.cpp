// Building a 200-character label with an outline: layout, glyph lookup and letter placement, the
// work a scene does when it sets a text. Glyphs are rasterised once, in the first iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>     // Required for: setenv
#include <filesystem>  // Required for: the asset tree beside the build
#include <string>      // Required for: std::string

#include "engine/core/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/render/SampleScene.h"

namespace {

std::string text200() {
    std::string text =
        "El grupo deja la cueva al amanecer y sigue al bisonte hacia el río; los cazadores "
        "llevan lanzas, el fuego viaja en una concha y los niños cuentan las huellas del camino "
        "hasta la orilla del agua fría.";
    text.resize(200, '.');
    return text;
}

void BuildOutlinedLabel(benchmark::State& state) {
    engine::HeadlessApp app;
    const std::string font = engine::SampleScene::findFont();
    const std::string text = text200();
    for (auto _ : state) {
        engine::Label* label = engine::Label::createWithTTF(text, font, 48);
        label->setTextColor({247, 241, 212, 255});
        label->enableOutline({47, 25, 7, 255}, 4);
        label->setMaxLineWidth(900);
        benchmark::DoNotOptimize(label->getContentSize());
        app.step(1);  // the frame's pool releases the label
    }
}

}  // namespace

BENCHMARK(BuildOutlinedLabel)->Unit(benchmark::kMicrosecond);

// The built asset tree: bench executables live in <build>/bench, the assets in <build>/assets.
std::string builtAssets() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string();
}

int main(int argc, char** argv) {
    setenv("VEYRUN_ASSETS", builtAssets().c_str(), 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
