/*
 * Checks the sky menu in one pass over stories/sky.xml, after which come the checks that need the
 * whole picture. Fixed menu options and stories both go through checkFigure, which tests size,
 * place, stars and links and adds the figure to a shared list. The story loop also gathers ids and
 * orders; these feed the search for gaps in the order and for story files without a figure. The
 * overlap test comes last because it compares the complete list. A file that cannot be read or has
 * the wrong root ends the run after one report.
 */
#include "tools/veyrun-lint/SkyChecker.h"

#include <filesystem>  // Required for: std::filesystem::directory_iterator
#include <map>         // Required for: std::map
#include <utility>     // Required for: std::move
#include <vector>      // Required for: std::vector

#include "tools/veyrun-lint/XmlFile.h"

namespace Veyrun::lint {

namespace {

// Design size of one screen: the sky is four screens wide and two high.
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
// A figure smaller than this is hard to hit with a finger.
constexpr int kMinTouchSize = 160;

// The values are positions from the left: times kScreenWidth they give a strip's left edge, so
// Main starts at 2160. They also index stripNames in run(), which must keep the same order.
enum Strip { Credits = 0, Settings = 1, Main = 2, Stories = 3 };

// Each name serves three times: as the element looked up under <menu>, as the id in reports and as
// the text key in "base". The strip is the screen the figure must fit on.
const std::vector<std::pair<std::string, Strip>>& options() {
    static const std::vector<std::pair<std::string, Strip>> list = {
        {"newStory", Main},           {"continue", Main},
        {"settings", Main},           {"credits", Main},
        {"audioOn", Settings},        {"audioOff", Settings},
        {"language", Settings},       {"spanish", Settings},
        {"english", Settings},        {"reset", Settings},
        {"confirmReset", Settings},   {"confirmResetYes", Settings},
        {"confirmResetNo", Settings}, {"confirmNew", Stories},
        {"confirmNewYes", Stories},   {"confirmNewNo", Stories}};
    return list;
}

struct Figure {
    std::string name;
    float left, right, bottom, top;  // in sky points
    int line;
    bool dialog;
};

// Strict comparisons let figures share an edge: one that ends at 300 and one that starts at 300 do
// not overlap.
bool overlap(const Figure& a, const Figure& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

SkyChecker::SkyChecker(std::string assetsDir, const LanguageFiles& texts, Diagnostics& report)
    : assetsDir_(std::move(assetsDir)), texts_(texts), report_(report) {}

void SkyChecker::run() {
    const std::string name = "stories/sky.xml";
    const XmlFile file(assetsDir_ + "/" + name, name);
    if (!file.ok()) {
        report_.add(name, file.errorLine(), "sky file " + file.error());
        return;
    }
    const pugi::xml_node menu = file.root();
    if (std::string(menu.name()) != "menu") {
        report_.add(name, file.line(menu), "root element must be <menu>");
        return;
    }
    std::vector<Figure> figures;
    auto checkFigure = [&](const pugi::xml_node& node, const std::string& id, Strip strip,
                           bool story) {
        const float x = node.attribute("x").as_float();
        const float y = node.attribute("y").as_float();
        const int width = node.attribute("width").as_int();
        const int height = node.attribute("height").as_int();
        const int line = file.line(node);
        // A missing width or height reads as 0 and so is reported here as well.
        if (width < kMinTouchSize || height < kMinTouchSize) {
            report_.add(name, line,
                        id + " is " + std::to_string(width) + " x " + std::to_string(height) +
                            ", below " + std::to_string(kMinTouchSize) +
                            " points: too small to touch");
        }
        // x and y give the centre: x as a fraction of four screen widths, y as a fraction of one
        // screen height. With x = 0.625 and width 200 the centre is 0.625 * 4 * 1080 = 2700 and
        // the figure spans 2600 to 2800, inside the Main strip from 2160 to 3240.
        const Figure figure{id,
                            x * 4.0f * kScreenWidth - width / 2.0f,
                            x * 4.0f * kScreenWidth + width / 2.0f,
                            y * kScreenHeight - height / 2.0f,
                            y * kScreenHeight + height / 2.0f,
                            line,
                            id.rfind("confirm", 0) == 0};
        const float stripLeft = strip * kScreenWidth;
        if (figure.left < stripLeft || figure.right > stripLeft + kScreenWidth ||
            figure.bottom < 0.0f || figure.top > kScreenHeight) {
            static const char* stripNames[] = {"credits", "settings", "main", "stories"};
            report_.add(
                name, line,
                id + " does not lie wholly on the " + std::string(stripNames[strip]) + " screen");
        }
        // Kept even when faults were reported, so the overlap test still sees the figure.
        figures.push_back(figure);
        std::map<std::string, int> stars;
        for (const pugi::xml_node& star : node.child("stars").children("star")) {
            const std::string starId = star.attribute("id").as_string();
            if (stars.count(starId) > 0) {
                report_.add(name, file.line(star), "duplicate star " + starId + " in " + id);
            }
            stars[starId] = file.line(star);
            for (const char* coordinate : {"x", "y", "r", "g", "b"}) {
                // The default of -1 lies outside the range, so an absent attribute is reported
                // like a wrong one.
                const float value = star.attribute(coordinate).as_float(-1.0f);
                if (value < 0.0f || value > 1.0f) {
                    report_.add(name, file.line(star),
                                "star " + starId + " of " + id + ": " + coordinate +
                                    " must be from 0 to 1");
                }
            }
        }
        if (stars.empty()) {
            report_.add(name, line, id + " has no stars");
        }
        for (const pugi::xml_node& link : node.child("links").children("link")) {
            for (const char* end : {"from", "to"}) {
                // Stars must be collected before this loop, which looks up both ends of a link
                // among them. The lookup covers this figure's own stars only, so a link cannot
                // reach into another figure.
                const std::string starId = link.attribute(end).as_string();
                if (stars.count(starId) == 0) {
                    report_.add(name, file.line(link),
                                "link of " + id + " names unknown star \"" + starId + "\"");
                }
            }
        }
        if (story) {
            for (const char* grade : {"A", "B", "C", "D"}) {
                if (stars.count(grade) == 0) {
                    report_.add(name, line, "story " + id + " has no grade star " + grade);
                }
            }
        }
    };

    for (const auto& option : options()) {
        const pugi::xml_node node = menu.child(option.first.c_str());
        if (!node) {
            report_.add(name, file.line(menu), "menu option " + option.first + " is missing");
            continue;
        }
        checkFigure(node, option.first, option.second, false);
        for (const std::string& language : LanguageFiles::languages()) {
            if (!texts_.has("base", language, option.first)) {
                report_.add(name, file.line(node),
                            "text key \"" + option.first + "\" is missing in " +
                                LanguageFiles::fileName("base", language));
            }
        }
    }
    std::map<int, std::string> orders;
    for (const pugi::xml_node& story : menu.children("story")) {
        const std::string id = story.attribute("name").as_string();
        const int line = file.line(story);
        // The ids are kept for the folder scan below, which needs all of them to tell which story
        // files have no figure.
        if (!storyIds_.insert(id).second) {
            report_.add(name, line, "story " + id + " appears twice");
        }
        if (!story.attribute("order")) {
            report_.add(name, line, "story " + id + " has no order");
        }
        // A story without an order is filed under -1. That sorts ahead of 0, so the gap check
        // below starts with it and reports it too.
        const int order = story.attribute("order").as_int(-1);
        if (orders.count(order) > 0) {
            report_.add(name, line,
                        "stories " + orders[order] + " and " + id + " share order " +
                            std::to_string(order));
        }
        orders[order] = id;
        std::error_code error;
        if (!std::filesystem::is_regular_file(assetsDir_ + "/stories/" + id + ".xml", error)) {
            report_.add(name, line, "story " + id + " has no file stories/" + id + ".xml");
        }
        checkFigure(story, id, Stories, true);
    }
    // Progress unlocks orders 0, 1, 2, ... one by one; a gap locks every later story for good.
    int expected = 0;
    // The map hands out orders in ascending sequence. With 0, 1 and 3 the third entry meets an
    // expected 2 and is reported; the loop then stops, as each later entry would be off for the
    // same reason.
    for (const auto& entry : orders) {
        if (entry.first != expected) {
            report_.add(name, file.line(menu),
                        "story orders must run 0, 1, 2, ... without gaps; " + entry.second +
                            " has order " + std::to_string(entry.first));
            break;
        }
        ++expected;
    }
    std::error_code error;
    // The reverse of the file test above: that one finds stories without a file, this one files
    // without a story. If the folder cannot be opened the loop has nothing to visit.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir_ + "/stories", error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && stem != "sky" && storyIds_.count(stem) == 0) {
            report_.add(name, file.line(menu),
                        "story file stories/" + stem + ".xml has no constellation in the sky");
        }
    }
    // Figures that can be lit at the same time must not cover each other.
    for (size_t i = 0; i < figures.size(); ++i) {
        for (size_t j = i + 1; j < figures.size(); ++j) {
            const Figure& a = figures[i];
            const Figure& b = figures[j];
            const bool alternatives = (a.name == "audioOn" && b.name == "audioOff") ||
                                      (a.name == "audioOff" && b.name == "audioOn");
            // Figures whose names start with "confirm" are compared only with each other, so a
            // confirmation may lie over ordinary figures. The two audio options may share a place.
            // Since j starts after i, each pair is tested once and reported at the line of the
            // figure added later.
            if (!alternatives && a.dialog == b.dialog && overlap(a, b)) {
                report_.add(name, b.line, b.name + " overlaps " + a.name);
            }
        }
    }
}

}  // namespace Veyrun::lint
