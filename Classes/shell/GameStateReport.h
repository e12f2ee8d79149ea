// The state of the game as one line of JSON, for scripted play and the tools that read it:
//
//   {"scene":"camp","story":"antecessor1","camp":"camp1","food":7,"maxFood":10,
//    "goal":"goal2","goalsAchieved":["goal1"],"resources":{"wood":2},"tools":{},"preys":{},
//    "herds":{"camp1":{"deer":3}},"migrations":0,"grade":"Unfinished","textureBytes":41943040}
//
// "camp" and "goal" are null when there is none; "grade" stays "Unfinished" until every goal of
// the story is achieved, then it is the letter the story earns. "textureBytes" is what the GPU
// holds for every texture uploaded now (engine::Texture2D::getTotalGpuBytes; 0 without GL).
// With VEYRUN_REPORT_FRAME_CPU set, "longestFrameCpuMs" follows: the most CPU time the main
// thread spent on one frame in the last kLongestFrameWindow frames
// (engine::Director::getLongestFrameCpuMs), the hitch a player saw lately; without it the line
// holds only what replays alike. Takes the model by reference and keeps nothing.
#pragma once

#include <string>  // Required for: the report

namespace Veyrun {

class Group;
class UserData;
class World;

class GameStateReport {
public:
    // Two seconds of frames.
    static constexpr unsigned kLongestFrameWindow = 120;
    static constexpr const char* kFrameCpuVariable = "VEYRUN_REPORT_FRAME_CPU";

    static std::string describe(const std::string& sceneName, const World& world,
                                const Group& group, const UserData& data);
};

}  // namespace Veyrun
