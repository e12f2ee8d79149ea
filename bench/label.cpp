// Building a 200-character label with an outline: layout, glyph lookup and letter placement, the
// work a scene does when it sets a text. Glyphs are rasterised once, in the first iteration.
#include <benchmark/benchmark.h>

#include <string>  // Required for: std::string

#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/samples/SampleScene.h"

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
