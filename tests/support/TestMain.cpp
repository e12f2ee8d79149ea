// Every test executable starts here: the data folder and the asset root point at places of the
// test's own, so no test ever reads or writes a player's save, and the game's audio player
// records instead of playing (it starts silent; whoever runs the game installs a backend).
#include <gtest/gtest.h>

#include <cstdlib>  // Required for: setenv, getenv
#include <memory>   // Required for: std::make_unique

#include "engine/core/AudioPlayer.h"

#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    test::TempDir dataDir;
    setenv("VEYRUN_DATA_DIR", dataDir.path().c_str(), 1);
    // Tests read the built asset tree unless the caller chose another one.
    setenv("VEYRUN_ASSETS", VEYRUN_BUILT_ASSETS, 0);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    return RUN_ALL_TESTS();
}
