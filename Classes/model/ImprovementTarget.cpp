/*
 * Turns story words into the form the improvements compare when they are applied: activity and
 * category become enum values and "all" becomes a flag, while the option and category words are
 * kept as well for matching ids and requirement types.
 */
#include "Classes/model/ImprovementTarget.h"

namespace Veyrun {

namespace {

ImprovementTarget::Activity parseActivity(const std::string& word) {
    using Activity = ImprovementTarget::Activity;
    if (word == "gather") {
        return Activity::Gather;
    }
    if (word == "make") {
        return Activity::Make;
    }
    if (word == "hunt") {
        return Activity::Hunt;
    }
    if (word == "butcher") {
        return Activity::Butcher;
    }
    if (word == "innovate") {
        return Activity::Innovate;
    }
    if (word == "move") {
        return Activity::Move;
    }
    // A misspelt or differently capitalised word ends here, and both improvement classes then
    // change nothing.
    return Activity::Unknown;
}

}  // namespace

ImprovementTarget::ImprovementTarget(const std::string& activityWord, const std::string& optionWord,
                                     const std::string& categoryText, const std::string& itemId,
                                     int by)
    : activity(parseActivity(activityWord)),
      option(optionWord),
      everyOption(optionWord == "all"),
      category(parseItemCategory(categoryText)),
      categoryWord(categoryText),
      item(itemId),
      value(by) {}

}  // namespace Veyrun
