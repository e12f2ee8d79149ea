// A play script: the commands a scripted player runs, one a line, `#` starting a comment.
//
//   wait S | scene NAME [S] | waitfor NAME [S] | tap NAME | tapif NAME | tapxy X Y |
//   tapuntil SCENE [S] | hold NAME S | drag X1 Y1 X2 Y2 S | expect NAME | expectnot NAME |
//   state | shot FILE | background | foreground | seed N | inspect | labels | quit
//
//   PlayScript script;
//   std::string error;
//   if (!PlayScript::parse(text, "menu.play", script, error)) {
//       std::fprintf(stderr, "%s\n", error.c_str());   // "menu.play:3: unknown command "tapp""
//   }
//
// The whole script is checked before anything runs, so a typo on the last line does not cost
// a whole play-through. Ownership: a script owns its commands.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <string>   // Required for: names, files, messages
#include <vector>   // Required for: the commands

namespace desktop {

struct PlayCommand {
    enum class Kind {
        Wait,
        Scene,
        WaitFor,
        Tap,
        TapIf,
        TapXY,
        TapUntil,
        Hold,
        Drag,
        Expect,
        ExpectNot,
        State,
        Shot,
        Background,
        Foreground,
        Seed,
        Inspect,
        Labels,
        Clock,
        Quit,
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string word;  // the command as written, for messages
    // A node name or path, a scene name, or a file.
    std::string text;
    // Coordinates, then seconds (the default filled in when the script left it out).
    std::vector<float> numbers;
    uint32_t seed = 0;
};

struct PlayScript {
    std::string fileName;
    std::vector<PlayCommand> commands;

    // False with "FILE:LINE: what is wrong" in `error` at the first bad line.
    static bool parse(const std::string& text, const std::string& fileName, PlayScript& script,
                      std::string& error);
    // Reads the file, then parses it.
    static bool load(const std::string& path, PlayScript& script, std::string& error);
    // One line per command, for the usage text.
    static const char* usage();
};

}  // namespace desktop
