// The text keys the interface looks up whatever story is loaded: captions, hints, statistics
// labels, fun facts and credits (all in "base").
//
//   checkInterfaceTexts(texts, report);
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "tools/veyrun-lint/Diagnostics.h"
#include "tools/veyrun-lint/LanguageFiles.h"

namespace Veyrun::lint {

const std::vector<std::string>& interfaceKeys();
// Reports every interface key missing in a language's "base" file.
void checkInterfaceTexts(const LanguageFiles& texts, Diagnostics& report);

}  // namespace Veyrun::lint
