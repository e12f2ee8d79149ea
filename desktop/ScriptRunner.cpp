/*
 * Plays a parsed script against the running game, one command after another, until one fails, quit
 * is met or the list ends. Each command is carried out by stepping frames, sending touches or
 * calling the host, and reports back a string that is empty when it passed. Nodes are looked up by
 * name in the running scene when a command needs them, so no node pointer is kept between
 * commands. On a failure the runner adds the script position, the running scene and an outline of
 * its tree.
 */
#include "desktop/ScriptRunner.h"

#include "desktop/LayoutInspector.h"

#include <cstdio>  // Required for: std::snprintf, std::fprintf

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/TouchDriver.h"
#include "engine/headless/TreeOutline.h"

namespace desktop {

namespace {

using Kind = PlayCommand::Kind;
using engine::FrameStepper;
using engine::NodeFinder;

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

// Used in failure messages; it tells a scene that is still fading apart from one that has settled.
std::string runningSceneName() {
    engine::Scene* scene = runningScene();
    if (!scene) {
        return "(none)";
    }
    if (engine::Director::getInstance().isInTransition()) {
        return std::string("\"") + scene->getName() + "\" (a fade is running)";
    }
    return "\"" + scene->getName() + "\"";
}

// False while a transition runs, even if the name already matches, so a scene wait ends after the
// fade.
bool sceneIs(const std::string& name) {
    engine::Scene* scene = runningScene();
    return scene && !engine::Director::getInstance().isInTransition() && scene->getName() == name;
}

engine::Node* shownNode(const std::string& nameOrPath) {
    return NodeFinder::find(runningScene(), nameOrPath);
}

// A finger only reaches what is on the screen: a node slid away (the info panel's buttons when
// the panel is closed) is in the tree and visible, yet no touch can land on it. A node partly
// on the screen is pressed in the middle of that part.
bool touchPointOf(const engine::Node* node, engine::Vec2& where) {
    return NodeFinder::touchPoint(node, engine::Director::getInstance().getVisibleSize(), where);
}

// The node if it is shown and has a point on the screen, otherwise null. The point itself is
// dropped; callers that press ask for it again.
engine::Node* touchableNode(const std::string& nameOrPath) {
    engine::Node* node = shownNode(nameOrPath);
    engine::Vec2 where;
    return node && touchPointOf(node, where) ? node : nullptr;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// %g drops trailing zeros: 60 gives "60 s" and 0.5 gives "0.5 s".
std::string seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(value));
    return text;
}

std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// Why a name finds nothing: it is absent, or there but not shown.
std::string whyNotShown(const std::string& nameOrPath) {
    engine::Scene* scene = runningScene();
    // The last part of a path: "a/b/c" gives "c". Without a slash rfind returns npos, and adding 1
    // wraps to 0, which keeps the whole name. A trailing slash gives an empty name, which skips
    // the search below.
    std::string last = nameOrPath.substr(nameOrPath.rfind('/') + 1);
    if (scene && !last.empty() && scene->findDescendantByName(last)) {
        return "no shown node " + quoted(nameOrPath) + " (a node " + quoted(last) +
               " exists but it or a parent is hidden or transparent, or the path does not lead "
               "to it)";
    }
    return "no shown node " + quoted(nameOrPath);
}

// Why a node cannot be touched: not shown, or shown off the screen.
std::string whyNotTouchable(const std::string& nameOrPath) {
    // Meant for a node touchableNode has refused: if it is shown after all, being off the screen
    // is the reason left.
    if (const engine::Node* node = shownNode(nameOrPath)) {
        return "node " + quoted(nameOrPath) + " is off the screen, its centre at " +
               point(NodeFinder::centreInWorld(node));
    }
    return whyNotShown(nameOrPath);
}

}  // namespace

// Bound to the scene running at this moment, so a new inspector is made for each command. The
// frame drawer holds host by reference; the host must outlive the inspector.
LayoutInspector inspectorOf(ScriptHost& host) {
    return LayoutInspector(runningScene(), engine::Director::getInstance().getVisibleSize(),
                           [&host](engine::Image& frame) { return host.drawMarkedFrame(frame); });
}

namespace {

const char* const kStopped =
    "stopped before the end (the window was closed or the process told to stop)";

std::string touchesOff() {
    return "touches are not dispatched now (a fade runs or the scene switched them off); "
           "use waitfor first";
}

}  // namespace

ScriptRunner::ScriptRunner(FrameStepper& frames, ScriptHost& host, std::FILE* out)
    : frames_(frames), host_(host), out_(out) {
    // The game meets decoded pictures at the same frame on any machine, so a seed replays.
    frames_.setSettle([this] { return host_.isBusy(); });
}

// The first problem ends the run and later commands are not tried. A quit leaves the loop without
// touching the outcome, so it counts as reaching the end.
ScriptRunner::Outcome ScriptRunner::run(const PlayScript& script) {
    Outcome outcome;
    for (const PlayCommand& command : script.commands) {
        bool quit = false;
        std::string problem = runCommand(command, quit);
        if (!problem.empty()) {
            outcome.passed = false;
            // Reads like "menu.play:3: tap: no shown node "start"", followed by the scene name and
            // the tree outline.
            outcome.failure = script.fileName + ":" + std::to_string(command.line) + ": " +
                              command.word + ": " + problem +
                              "\nrunning scene: " + runningSceneName() + "\n" +
                              engine::TreeOutline::describe(runningScene());
            return outcome;
        }
        if (quit) {
            break;
        }
    }
    return outcome;
}

// Turns the result of a stepped wait into a problem, empty when the condition was met. The wait
// result comes as an int and is cast back to the enum. A stop ignores what, since the condition
// was not to blame.
std::string ScriptRunner::waitFailure(int result, const std::string& what, float limit) const {
    switch (static_cast<FrameStepper::Wait>(result)) {
        case FrameStepper::Wait::Met:
            return {};
        case FrameStepper::Wait::GameTimeOut:
            return what + " after " + seconds(limit) + " of game time";
        case FrameStepper::Wait::WallTimeOut:
            // Must use the same formula as the limits lambda in runCommand, or the message would
            // name a different limit from the one applied.
            return what + " after " + seconds(limit * kWallFactor + kWallMargin) +
                   " of wall-clock time (the game stalls or the machine is slow)";
        case FrameStepper::Wait::Stopped:
            return kStopped;
    }
    return {};
}

// Returns an empty string on success. The indexes into n are not checked here: parse guarantees
// the count for each kind, with defaults filled in.
std::string ScriptRunner::runCommand(const PlayCommand& command, bool& quit) {
    engine::TouchDriver finger(frames_);
    // Two limits for each wait: game time as the script asks, and a longer wall-clock one so that
    // a stalled game cannot hang the run.
    auto limits = [](float game) {
        return FrameStepper::Limits{game, game * kWallFactor + kWallMargin};
    };
    const std::vector<float>& n = command.numbers;

    switch (command.kind) {
        case Kind::Wait:
            frames_.stepSeconds(n[0]);
            // Stepping may end early when the run is stopped, so the flag is read afterwards;
            // otherwise a cut-short wait would pass.
            return frames_.isStopped() ? kStopped : "";

        case Kind::Scene: {
            auto result = frames_.stepUntil([&] { return sceneIs(command.text); }, limits(n[0]));
            return waitFailure(static_cast<int>(result),
                               "scene " + quoted(command.text) + " not reached", n[0]);
        }

        case Kind::WaitFor: {
            auto result = frames_.stepUntil(
                [&] {
                    // Both must hold at the same check, and the node is looked up afresh each
                    // time, as it may appear or be replaced while frames pass.
                    return engine::TouchDriver::isAcceptingTouches() && touchableNode(command.text);
                },
                limits(n[0]));
            if (result == FrameStepper::Wait::Met) {
                return {};
            }
            // Looks once more to choose the reason: a node that can be touched now means the
            // touches were off, anything else is explained by the node itself.
            std::string what = touchableNode(command.text) ? "node " + quoted(command.text) +
                                                                 " shown but touches stayed off"
                                                           : whyNotTouchable(command.text);
            return waitFailure(static_cast<int>(result), what, n[0]);
        }

        case Kind::Tap:
        case Kind::Hold: {
            // Unlike waitfor, this does not wait. The node is checked before the touches, so a
            // wrong name is reported as such even during a fade.
            engine::Node* node = touchableNode(command.text);
            if (!node) {
                return whyNotTouchable(command.text);
            }
            if (!engine::TouchDriver::isAcceptingTouches()) {
                return touchesOff();
            }
            engine::Vec2 where;
            // The result needs no test: touchableNode has just found a point for this node and no
            // frame was stepped since.
            touchPointOf(node, where);
            if (command.kind == Kind::Tap) {
                finger.tap(where);
            } else {
                finger.hold(where, n[0]);
            }
            return {};
        }

        case Kind::TapIf: {
            engine::Vec2 where;
            engine::Node* node = shownNode(command.text);
            // The null test must come first. If any condition fails the command does nothing and
            // still passes, which suits popups that may or may not appear.
            if (node && touchPointOf(node, where) && engine::TouchDriver::isAcceptingTouches()) {
                finger.tap(where);
            }
            return {};
        }

        case Kind::TapXY: {
            engine::Size screen = engine::Director::getInstance().getVisibleSize();
            engine::Vec2 where{n[0], n[1]};
            // The edges count as inside: x equal to the width is accepted.
            if (where.x < 0 || where.y < 0 || where.x > screen.width || where.y > screen.height) {
                return point(where) + " is outside the screen (" +
                       point({screen.width, screen.height}) + ")";
            }
            finger.tap(where);
            return {};
        }

        case Kind::TapUntil: {
            engine::Size screen = engine::Director::getInstance().getVisibleSize();
            const engine::Vec2 middle{screen.width / 2, screen.height / 2};
            // Frames between taps, rounded to the nearest whole number: 0.5 s at 60 frames a
            // second gives 30. The interval must stay at least half a frame long, since every is a
            // divisor below.
            const int every = static_cast<int>(kTapInterval / frames_.getFrameTime() + 0.5f);
            int frame = 0;
            auto result = frames_.stepUntil(
                [&] {
                    // Tested before tapping, so no tap lands on the scene once it is reached.
                    if (sceneIs(command.text)) {
                        return true;
                    }
                    // Taps on the first check and then at every multiple: with every at 30, on
                    // checks 0, 30 and 60. The taps do not wait for touches to be on.
                    if (frame++ % every == 0) {
                        finger.tap(middle);
                    }
                    return false;
                },
                limits(n[0]));
            return waitFailure(static_cast<int>(result),
                               "scene " + quoted(command.text) + " not reached", n[0]);
        }

        case Kind::Drag:
            // The numbers are start x and y, end x and y, then the duration.
            finger.drag({n[0], n[1]}, {n[2], n[3]}, n[4]);
            return {};

        case Kind::Expect:
            // Asks for a shown node, not a touchable one, so a node off the screen satisfies it.
            return shownNode(command.text) ? "" : whyNotShown(command.text);

        case Kind::ExpectNot:
            if (engine::Node* node = shownNode(command.text)) {
                return "node " + quoted(command.text) + " is shown at " +
                       point(NodeFinder::centreInWorld(node));
            }
            return {};

        case Kind::State:
            std::fprintf(out_, "%s\n", host_.describeState().c_str());
            // Flushed so that a program reading the output through a pipe gets the line while the
            // script is still running.
            std::fflush(out_);
            return {};

        case Kind::Shot: {
            std::string error;
            return host_.writeShot(command.text, error) ? "" : error;
        }

        case Kind::Background:
            host_.enterBackground();
            return {};

        case Kind::Foreground:
            host_.enterForeground();
            return {};

        case Kind::Seed:
            host_.seed(command.seed);
            return {};

        case Kind::Inspect: {
            LayoutInspector inspector = inspectorOf(host_);
            // The findings become the problem text, so an empty description passes and anything
            // else fails the script.
            return LayoutInspector::describe(inspector.inspect());
        }

        case Kind::Clock:
            std::fprintf(out_, "{\"clock\":%.2f}\n", frames_.getGameSeconds());
            return {};

        case Kind::Labels: {
            LayoutInspector inspector = inspectorOf(host_);
            for (const auto& label : inspector.labels()) {
                std::fprintf(out_, "%s\n", LayoutInspector::toJson(label).c_str());
            }
            std::fflush(out_);
            return {};
        }

        case Kind::Quit:
            // Just raises the flag; run leaves its loop after this command returns.
            quit = true;
            return {};
    }
    return {};
}

}  // namespace desktop
