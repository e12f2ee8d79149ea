/*
 * Keeps the process-wide source of story files behind one function-local pointer that is never
 * left null, so current() can dereference it unchecked.
 */
#include "Classes/shell/StoryAssets.h"

#include <utility>  // Required for: std::move

namespace Veyrun {

namespace {

std::unique_ptr<StoryAssets>& source() {
    static std::unique_ptr<StoryAssets> installed = std::make_unique<StoryAssetsAlreadyHere>();
    return installed;
}

}  // namespace

StoryAssets& StoryAssets::current() {
    return *source();
}

// The previous source is destroyed here, so a reference kept from current() must not be used
// afterwards.
void StoryAssets::install(std::unique_ptr<StoryAssets> replacement) {
    source() = replacement ? std::move(replacement) : std::make_unique<StoryAssetsAlreadyHere>();
}

void StoryAssetsAlreadyHere::fetch(const std::string&, Progress, Done done) {
    done(true);
}

}  // namespace Veyrun
