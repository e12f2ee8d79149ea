// World::load of a story the size of a real one: 5 camps, 8 animals, 25 events, 12 innovations
// and 10 goals, generated into a temporary asset folder.
#include <benchmark/benchmark.h>

#include <cstdlib>     // Required for: std::abort
#include <filesystem>  // Required for: the temporary asset folder
#include <fstream>     // Required for: std::ofstream
#include <sstream>     // Required for: std::ostringstream
#include <string>      // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Writes n sibling elements numbered from 0 with values from 1: counts("tool", "tool", 2) gives
// tool0 with value 1 and tool1 with value 2. An n beyond the tools or animals that storyXml
// defines would name one the story lacks.
std::string counts(const char* element, const std::string& prefix, int n) {
    std::ostringstream out;
    for (int i = 0; i < n; ++i) {
        out << "<" << element << " name=\"" << prefix << i << "\" value=\"" << (i + 1) << "\"/>";
    }
    return out.str();
}

// Builds the story from numbered names that its sections share, so a loop bound changed here can
// leave references elsewhere without a target. The numbers of innovations, animals, camps and
// goals are also checked at the end of BM_WorldLoad and must change with it.
std::string storyXml() {
    std::ostringstream out;
    out << "<story id=\"bench\" species=\"antecessor\"><characters>";
    for (const char* activity : {"gather", "make", "hunt", "butcher", "innovate", "move"}) {
        out << "<character activity=\"" << activity << "\" name=\"N\" voice=\"v\" portrait=\"p\"/>";
    }
    out << "</characters><events frequency=\"40\" file=\"bench\"/><innovations>";
    for (int i = 0; i < 12; ++i) {
        out << "<innovation id=\"inno" << i << "\" branch=\"b" << i % 3 << "\"><improvs>"
            << "<improv type=\"cost\" activity=\"make\" option=\"all\" category=\"resource\" "
               "item=\"res1\" value=\"1\"/><improv type=\"maxFood\" value=\"2\"/></improvs><reqs>"
            << "<req type=\"resource\" option=\"res" << i % 6 << "\" value=\"3\"/>"
            << "<req type=\"tool\" option=\"tool" << i % 5 << "\" value=\"1\"/></reqs>"
            << "<prereqs><pre id=\"inno" << (i + 11) % 12 << "\"/></prereqs></innovation>";
    }
    out << "</innovations><animals>";
    for (int i = 0; i < 8; ++i) {
        out << "<animal name=\"animal" << i << "\" maxVelocity=\"60\" acceleration=\"2\" "
            << "resistance=\"3\" anchorY=\"0.4\"><resources>" << counts("resource", "res", 3)
            << "<resource name=\"food\" value=\"9\"/></resources><hunt>"
            << counts("tool", "tool", 2) << "<food value=\"2\"/></hunt><butcher>"
            << counts("tool", "tool", 1) << "</butcher></animal>";
    }
    out << "</animals><areas>";
    for (int i = 0; i < 10; ++i) {
        out << "<area name=\"area" << i << "\"><reqs><food value=\"2\"/>"
            << counts("tool", "tool", 1) << "</reqs><resources>" << counts("resource", "res", 4)
            << "</resources></area>";
    }
    out << "</areas><blocks>";
    for (int i = 0; i < 3; ++i) {
        out << "<block name=\"block" << i << "\"><food value=\"3\"/>" << counts("tool", "tool", 2)
            << counts("prey", "animal", 1) << "</block>";
    }
    out << "</blocks><tools>";
    for (int i = 0; i < 5; ++i) {
        out << "<tool name=\"tool" << i << "\"><resources>" << counts("resource", "res", 3)
            << "</resources></tool>";
    }
    out << "</tools><camps>";
    for (int i = 0; i < 5; ++i) {
        // Only camp3 and camp4 are blocked. The conditional needs its parentheses because << binds
        // tighter than ?:.
        out << "<camp name=\"camp" << i << "\" x=\"0.5\" y=\"0.5\" foodReq=\"3\" background=\"bg"
            << i << "\"" << (i > 2 ? " block=\"block0\"" : "") << "><activities>";
        for (const char* activity : {"gather", "make", "hunt", "butcher", "innovate", "move"}) {
            out << "<activity name=\"" << activity << "\" x=\"0.3\" y=\"0.4\"/>";
        }
        out << "</activities><herds>";
        for (int a = 0; a < 8; ++a) {
            out << "<herd name=\"animal" << a << "\" number=\"" << a + 2 << "\"/>";
        }
        // Camp i takes areas i and i + 5, so camp2 has area2 and area7, and the ten areas are
        // shared out with none used twice.
        out << "</herds><areas><area name=\"area" << i << "\"/><area name=\"area" << i + 5
            << "\"/></areas></camp>";
    }
    out << "</camps><goals>";
    for (int i = 0; i < 10; ++i) {
        // As 7 and 10 have no common factor, the orders are all different but not in file order:
        // 0, 7, 4, 1, 8, 5, 2, 9, 6, 3.
        out << "<goal id=\"goal" << i << "\" order=\"" << (i * 7) % 10 << "\"><reqs>"
            << "<req type=\"resource\" option=\"res" << i % 6 << "\" value=\"" << i << "\"/>"
            << "<req type=\"move\" option=\"camp" << i % 5 << "\"/></reqs></goal>";
    }
    out << "</goals><scores A=\"3\" B=\"5\" C=\"8\"/>"
        << "<init maxFood=\"20\" food=\"12\" camp=\"camp0\" distHunting=\"0.05\" "
           "effectHunter=\"0.85\"><resources>"
        << counts("resource", "res", 6) << "</resources><tools>" << counts("tool", "tool", 5)
        << "</tools><preys>" << counts("prey", "animal", 8) << "</preys></init></story>";
    return out.str();
}

// Builds 25 events whose effects and prerequisites name animals, areas, camps, blocks and goals
// from storyXml, so the two must be kept in step.
std::string eventsXml() {
    std::ostringstream out;
    out << "<events>";
    const char* const effects[] = {
        "<effect type=\"herd\" name=\"animal1\" value=\"-2\"/>",
        "<effect type=\"area\" area=\"area2\" resource=\"res1\" value=\"1\"/>",
        "<effect type=\"block\" camp=\"camp2\" block=\"block1\"/>",
        "<effect type=\"herdMove\" herd=\"animal3\" from=\"camp1\" to=\"camp4\"/>",
        "<effect type=\"moveCost\" camp=\"all\" value=\"1\"/>",
        "<effect type=\"maxFood\" value=\"-2\"/>",
        "<effect type=\"inventory\" itemType=\"resource\" name=\"all\" value=\"1\"/>"};
    for (int i = 0; i < 25; ++i) {
        // Costs run from -2 to 2: event3 costs 1 and event5 costs -2.
        out << "<event id=\"event" << i << "\" category=\"c\" cost=\"" << i % 5 - 2 << "\""
            << (i % 4 == 0 ? " canPair=\"false\"" : "") << (i % 6 == 0 ? " unique=\"true\"" : "")
            << ">" << effects[i % 7] << effects[(i + 3) % 7] << "<prereq type=\"goal\" name=\"goal"
            << i % 10 << "\"/></event>";
    }
    out << "</events>";
    return out.str();
}

// The parent folder is made first because an ofstream does not create folders. The temporary
// stream closes at the end of its statement, so the content is on file before the function
// returns.
void write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Writes both files, then points the asset root at them. The object must outlive every load, since
// folder_ deletes the files when it is destroyed.
class BenchAssets {
public:
    BenchAssets() {
        // With an empty path the root would be relative, and the files would be written under the
        // working directory.
        if (folder_.path().empty()) {
            std::abort();
        }
        const fs::path root = folder_.path();
        write(root / "stories" / "bench.xml", storyXml());
        write(root / "events" / "bench.xml", eventsXml());
        engine::FileUtils::getInstance().setAssetRoot(root.string());
    }

private:
    bench::ScratchFolder folder_;
};

// The files are generated before the timed loop, so their cost is not measured. World and Group
// are singletons, so each iteration after the first loads over what the previous one left.
void BM_WorldLoad(benchmark::State& state) {
    BenchAssets assets;
    for (auto _ : state) {
        Veyrun::World::getInstance().load("bench");
        benchmark::DoNotOptimize(Veyrun::Group::getInstance().getCamps().data());
    }
    auto& world = Veyrun::World::getInstance();
    auto& group = Veyrun::Group::getInstance();
    // Checked once, outside the timing. A load that dropped elements would look fast, and one that
    // added to the previous load would show 50 events after two iterations; either way the run is
    // reported as an error.
    if (world.getEventPool().size() != 25 || group.getCamps().size() != 5 ||
        world.getAnimals().size() != 8 || group.getInnovations().size() != 12 ||
        group.getPendingGoals().size() != 10) {
        state.SkipWithError("the generated story did not load whole");
    }
}
BENCHMARK(BM_WorldLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
