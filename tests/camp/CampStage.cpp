/*
 * Lays out a temporary asset tree, points the process-wide engine and game singletons at fixed
 * test settings, and then lets a test load a story, step frames and tap nodes. The constructor
 * starts the headless app before anything that depends on it, such as the design size. Queries go
 * through the running scene, so they answer with an empty name or nullptr until there is one. The
 * destructor drops the app first, then clears the scene registry and puts back the previous file
 * settings.
 */
#include "tests/camp/CampStage.h"

#include <filesystem>  // Required for: the asset overlay

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneCatalogue.h"
#include "Classes/shell/SceneRegistry.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace test {

namespace fs = std::filesystem;

CampStage::CampStage(engine::Size frame) : app_(std::make_unique<engine::HeadlessApp>(frame)) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    previousRoot_ = files.getAssetRoot();
    previousSearchPaths_ = files.getSearchPaths();
    // The built tree, folder by folder, with the camp tests' stories and events added to the
    // shipped ones.
    const fs::path built(VEYRUN_BUILT_ASSETS);
    const fs::path root(assets_.path());
    // Every entry except the two merged folders is only linked, which avoids copying it; stories
    // and events need real folders because files from two sources go into them.
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (name != "stories" && name != "events") {
            fs::create_directory_symlink(entry.path(), root / name);
        }
    }
    for (const char* kind : {"stories", "events"}) {
        fs::create_directory(root / kind);
        // The order matters: shipped files are copied first, so a test file of the same name
        // overwrites the shipped one.
        for (const fs::path& folder : {built / kind, fs::path(VEYRUN_CAMP_TEST_DATA) / kind}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                fs::copy_file(entry.path(), root / kind / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
    files.setAssetRoot(assets_.path());
    files.setSearchPaths({"lang/", "audio/"});

    engine::Size design = app_->director().getWinSize();
    Veyrun::UserData& data = Veyrun::UserData::getInstance();
    data.setHeightPercentage(Veyrun::Launcher::heightPercentage(design.width, design.height));
    data.setLanguage("en");
    data.setSound(true);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    // Fixed seeds here and for the picker make every run draw the same random values.
    engine::Random::seed(4242);
    Veyrun::World::getInstance().setPickerSeedSource([] { return 7u; });

    using Destination = Veyrun::SceneRegistry::Destination;
    Veyrun::SceneRegistry::set(Destination::Migration, [] { return standIn("migration"); });
    Veyrun::SceneRegistry::set(Destination::GameOver, [] { return standIn("gameOver"); });
    Veyrun::SceneRegistry::set(Destination::MainMenu, [] { return standIn("mainMenu"); });
    Veyrun::SceneRegistry::set(Destination::Encyclopedia, [] { return standIn("veyrupedia"); });
    Veyrun::SceneRegistry::set(Destination::Move, [] { return standIn("move"); });
}

CampStage::~CampStage() {
    // The app goes while the registry and the asset root are still set. The member assets_ is
    // destroyed only after this body, so FileUtils has left the temporary folder by then.
    app_.reset();
    Veyrun::SceneRegistry::clear();
    Veyrun::World::getInstance().setPickerSeedSource({});
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(previousRoot_);
    files.setSearchPaths(previousSearchPaths_);
}

bool CampStage::newGame(const std::string& story) {
    return Veyrun::SceneCatalogue::prepareNewGame(story);
}

engine::Scene* CampStage::running() const {
    return app_->runningScene();
}

std::string CampStage::runningName() const {
    return running() ? running()->getName() : std::string();
}

engine::Node* CampStage::find(const std::string& name) const {
    return running() ? running()->findDescendantByName(name) : nullptr;
}

// Maps the middle of the node's own box to world space. The node must not be null, so check the
// result of find() first.
engine::Vec2 CampStage::centreOnScreen(const engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void CampStage::tapNode(const engine::Node* node) {
    app_->tap(centreOnScreen(node));
}

bool CampStage::stepUntilScene(const std::string& name, float seconds) {
    // Counts 60 frames to a second, so 0.5 gives 30 steps. The name is checked before each step,
    // and a scene already running costs none.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (runningName() == name) {
            return true;
        }
        app_->step();
    }
    // Catches a scene reached by the very last step, and is the only check when seconds is 0.
    return runningName() == name;
}

engine::RecordingAudioBackend* CampStage::audio() const {
    return engine::AudioPlayer::getInstance().getRecording();
}

engine::Scene* CampStage::standIn(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

}  // namespace test
