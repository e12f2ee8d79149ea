/*
 * Turns script text into a list of checked commands, stopping at the first bad line. The file
 * loader hands the whole text to the parser, which cuts comments, splits each line into words and
 * looks the first word up in a grammar table. The table row then drives the argument reader, which
 * checks the count and converts each word by its shape letter. Problems travel back as strings,
 * empty for success, and the parser puts file and line in front. The script runner indexes the
 * numbers unchecked, so it relies on these shapes.
 */
#include "desktop/PlayScript.h"

#include <cerrno>    // Required for: errno
#include <cmath>     // Required for: std::isfinite
#include <cstdlib>   // Required for: std::strtof, std::strtoull
#include <fstream>   // Required for: std::ifstream
#include <optional>  // Required for: std::optional
#include <sstream>   // Required for: splitting lines into words

namespace desktop {

namespace {

using Kind = PlayCommand::Kind;

// What each argument of a command is: N a name or path, F a file, X a coordinate, S seconds,
// s optional seconds, U an unsigned 32-bit number.
struct Grammar {
    const char* word;
    Kind kind;
    // One letter for each argument, in script order. Optional ones must come last, since words are
    // matched to letters by position.
    const char* arguments;
    // Used for an s the script leaves out; without effect on shapes that have none.
    float defaultSeconds;
};

// The order of X and S letters fixes the order of PlayCommand::numbers, which the runner reads by
// index: "XXXXS" puts x1, y1, x2, y2 and the seconds at 0 to 4.
constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, "S", 0},
    {"scene", Kind::Scene, "Ns", 60},
    {"waitfor", Kind::WaitFor, "Ns", 30},
    {"tap", Kind::Tap, "N", 0},
    {"tapif", Kind::TapIf, "N", 0},
    {"tapxy", Kind::TapXY, "XX", 0},
    {"tapuntil", Kind::TapUntil, "Ns", 60},
    {"hold", Kind::Hold, "NS", 0},
    {"drag", Kind::Drag, "XXXXS", 0},
    {"expect", Kind::Expect, "N", 0},
    {"expectnot", Kind::ExpectNot, "N", 0},
    {"state", Kind::State, "", 0},
    {"shot", Kind::Shot, "F", 0},
    {"background", Kind::Background, "", 0},
    {"foreground", Kind::Foreground, "", 0},
    {"seed", Kind::Seed, "U", 0},
    {"inspect", Kind::Inspect, "", 0},
    {"labels", Kind::Labels, "", 0},
    {"clock", Kind::Clock, "", 0},
    {"quit", Kind::Quit, "", 0},
};

// Matches the exact spelling, case included. The result points into the static table, so it stays
// valid; null means an unknown command.
const Grammar* grammarOf(const std::string& word) {
    for (const Grammar& grammar : kGrammar) {
        if (word == grammar.word) {
            return &grammar;
        }
    }
    return nullptr;
}

std::optional<float> number(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(word.c_str(), &end);
    // An empty word needs its own test, as strtof would leave end on the terminator and give 0.
    // Trailing letters as in "5s" stop end early, and isfinite refuses "inf" and "nan", which
    // strtof accepts.
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint32_t> unsignedNumber(const std::string& word) {
    // Digits are checked first because strtoull would take a sign and wrap "-1" to a huge value.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    errno = 0;
    unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
    // 4294967295 passes and 4294967296 does not; a number too long even for 64 bits is caught by
    // ERANGE.
    if (errno == ERANGE || value > 0xffffffffULL) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// Counts the letters other than s: "Ns" needs 1 argument, "XXXXS" needs 5.
size_t requiredCount(const char* arguments) {
    size_t count = 0;
    for (const char* a = arguments; *a; ++a) {
        count += *a != 's';
    }
    return count;
}

// Fills `command` from the words after the command word; an empty result means it is fine.
std::string readArguments(const Grammar& grammar, const std::vector<std::string>& words,
                          PlayCommand& command) {
    const std::string arguments = grammar.arguments;
    // The command word itself is not an argument. The caller skips empty lines, so words has at
    // least one entry and this cannot wrap.
    const size_t given = words.size() - 1;
    if (given < requiredCount(grammar.arguments) || given > arguments.size()) {
        // The usage hint is built from the shape, so it follows the table: a bare "scene" reports
        // "usage: scene NAME [SECONDS]".
        return std::string("wrong number of arguments to \"") + grammar.word +
               "\" (usage: " + grammar.word +
               [&] {
                   std::string shape;
                   for (char a : arguments) {
                       shape += a == 'N'   ? " NAME"
                                : a == 'F' ? " FILE"
                                : a == 'X' ? " NUMBER"
                                : a == 'S' ? " SECONDS"
                                : a == 's' ? " [SECONDS]"
                                           : " N";
                   }
                   return shape;
               }() +
               ")";
    }
    for (size_t i = 0; i < arguments.size(); ++i) {
        const char shape = arguments[i];
        // The count check has passed, so a missing word here can be just a trailing s. Its default
        // is stored like a written value, and the runner finds numbers[0] either way.
        if (i >= given) {
            command.numbers.push_back(grammar.defaultSeconds);
            continue;
        }
        const std::string& word = words[i + 1];
        if (shape == 'N' || shape == 'F') {
            command.text = word;
        } else if (shape == 'U') {
            std::optional<uint32_t> value = unsignedNumber(word);
            if (!value) {
                return "\"" + word + "\" is not a whole number from 0 to 4294967295";
            }
            command.seed = *value;
        } else {
            std::optional<float> value = number(word);
            if (!value) {
                return "\"" + word + "\" is not a number";
            }
            // Zero seconds are accepted. Coordinates may be negative here, since the screen size
            // is not known while parsing.
            if ((shape == 'S' || shape == 's') && *value < 0) {
                return "\"" + word + "\" seconds must not be negative";
            }
            command.numbers.push_back(*value);
        }
    }
    if (command.kind == Kind::Shot && command.text.empty()) {
        return "\"shot\" needs a file";
    }
    return {};
}

}  // namespace

// The script is emptied up front and again on failure, so a caller never gets the commands before
// the bad line. On success error is left as it was.
bool PlayScript::parse(const std::string& text, const std::string& fileName, PlayScript& script,
                       std::string& error) {
    script.fileName = fileName;
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so messages show the line number an editor shows.
        ++number;
        // Without a '#', find gives npos and the whole line stays. A '#' inside a word also starts
        // a comment: "tap a#b" becomes "tap a".
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        // Splitting on whitespace also drops the '\r' of Windows line endings, and means a name
        // cannot contain spaces.
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const Grammar* grammar = grammarOf(words[0]);
        if (!grammar) {
            error = where + "unknown command \"" + words[0] + "\"";
            script.commands.clear();
            return false;
        }
        PlayCommand command;
        command.kind = grammar->kind;
        command.line = number;
        command.word = grammar->word;
        std::string problem = readArguments(*grammar, words, command);
        if (!problem.empty()) {
            error = where + problem;
            script.commands.clear();
            return false;
        }
        script.commands.push_back(std::move(command));
    }
    return true;
}

// When the file does not open, script is left untouched. An empty file parses as a script with no
// commands.
bool PlayScript::load(const std::string& path, PlayScript& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, script, error);
}

// The default seconds are repeated here by hand and must be kept in step with kGrammar.
const char* PlayScript::usage() {
    return "  wait S               step S seconds of game time\n"
           "  scene NAME [S]       until the running scene is NAME (60 s)\n"
           "  waitfor NAME [S]     until node NAME is shown and touches are on (30 s)\n"
           "  tap NAME             touch the shown node NAME (or path a/b/c)\n"
           "  tapif NAME           touch it if it is shown and touches are on\n"
           "  tapxy X Y            touch a point in design coordinates (y up)\n"
           "  tapuntil SCENE [S]   touch the middle every 0.5 s until SCENE runs (60 s)\n"
           "  hold NAME S          press the node for S seconds\n"
           "  drag X1 Y1 X2 Y2 S   drag between two points over S seconds\n"
           "  expect NAME          fail unless node NAME is shown\n"
           "  expectnot NAME       fail if node NAME is shown\n"
           "  state                print the game's state as one JSON line\n"
           "  shot FILE            write a PNG of the frame (--offscreen or --window)\n"
           "  background           the application goes to the background (saves)\n"
           "  foreground           the application comes back\n"
           "  seed N               seed the random generator and the event picker (first\n"
           "                       line: before the game starts, so the run replays)\n"
           "  inspect              fail on the screen's layout faults: text out of its box,\n"
           "                       the screen or a clipper, covered, too small or faint;\n"
           "                       small or overlapping touch targets; undrawn screen\n"
           "  labels               print each shown label as one JSON line\n"
           "  clock                print the game seconds since the start as JSON\n"
           "  quit                 stop here\n";
}

}  // namespace desktop
