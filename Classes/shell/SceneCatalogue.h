// The development entries `veyrun --scene NAME [--story ID] [--OPTION VALUE]...`: each opens one
// scene of the game directly, with the story loaded as a fresh game and its pictures in the
// caches, so a developer (or a script) need not walk through the menu to reach it.
//
//   const SceneCatalogue::Entry* entry = SceneCatalogue::find("camp");
//   SceneCatalogue::Request request{"antecessor1", {{"animal", "deer"}}};
//   if (entry && SceneCatalogue::prepare(*entry, request)) {
//       director.runWithScene(entry->create(request));
//   }
#pragma once

#include <functional>  // Required for: the factories
#include <map>         // Required for: the options
#include <string>      // Required for: names
#include <vector>      // Required for: the table

namespace engine {
class Scene;
}

namespace Veyrun {

class SceneCatalogue {
public:
    struct Request {
        std::string story;
        // Scene-specific switches, without their leading "--" ("animal" → "deer").
        std::map<std::string, std::string> options;

        std::string option(const std::string& key, const std::string& fallback) const;
        int intOption(const std::string& key, int fallback) const;
    };
    using Factory = std::function<engine::Scene*(const Request&)>;

    struct Entry {
        std::string name;
        // The entry opens a playing scene: the story is loaded as a new game first.
        bool needsStory;
        Factory create;
    };

    // Every entry, in the order the usage text lists them.
    static const std::vector<Entry>& entries();
    // nullptr for a name no entry has.
    static const Entry* find(const std::string& name);
    // Loads the request's story as a new game when the entry needs one (false, logged, when the
    // story is missing, unreadable or has no camp).
    static bool prepare(const Entry& entry, const Request& request);
    // World::load, a cleared saved game, the first statistics record, every picture cached: the
    // state the intro and the loading screen leave a new game in.
    static bool prepareNewGame(const std::string& story);
};

}  // namespace Veyrun
