// veyrun-atlas: builds the game's sprite-frame atlases and loose pictures from rasterised sources.
//
//   veyrun-atlas pack OUT_DIR PAGE PICTURE.png... [--outlined NAME.png]...
//                                                    one page: OUT_DIR/PAGE.png +
//                                                    OUT_DIR/PAGE.plist; the named frames are drawn
//                                                    outlined by the game and keep room around them
//   veyrun-atlas image IN.png OUT.png|OUT.jpg        a loose picture, bled (PNG) or opaque (JPEG)
//   veyrun-atlas skeleton OUT_DIR NAME PART.png...   a skeleton's parts, untrimmed and upright:
//                                                    OUT_DIR/NAME.png + OUT_DIR/NAME.atlas
//   veyrun-atlas contact OUT.png INPUT...            review sheet of every frame of the given
//                                                    .plist pages, .atlas skeleton pages and .png
//                                                    pictures
//
// Frame names are the pictures' file names ("icon_bison.png"). The page format, the padding,
// extrusion and bleeding rules are described at the top of Atlas.h. Exit status 0 on success,
// 1 with a message on standard error otherwise.
#include <CLI/CLI.hpp>  // Required for: the command line

#include <cstdio>   // Required for: fprintf, fputs
#include <fstream>  // Required for: std::ofstream
#include <set>      // Required for: std::set
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "tools/atlas-packer/Atlas.h"
#include "tools/atlas-packer/ContactSheet.h"
#include "tools/atlas-packer/Edges.h"
#include "tools/atlas-packer/Image.h"
#include "tools/atlas-packer/Jpeg.h"
#include "tools/atlas-packer/PlistReader.h"
#include "tools/atlas-packer/SkeletonAtlasReader.h"

namespace {

const int kJpegQuality = 88;  // no visible blocks on the painted backgrounds at about a third of
                              // the PNG size
const int kContactCell = 160;
const int kContactColumns = 16;

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void writeText(const std::string& text, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        throw atlas::Error("cannot write " + path);
    }
}

void pack(const std::string& outDir, const std::string& pageName,
          const std::vector<std::string>& pictures, std::set<std::string> outlined) {
    std::vector<atlas::Source> sources;
    for (const std::string& path : pictures) {
        const std::string name = baseName(path);
        sources.push_back({name, atlas::readPng(path), outlined.erase(name) > 0});
    }
    if (!outlined.empty()) {
        // A misspelt mark would silently leave a frame without room for its outline.
        throw atlas::Error("--outlined names no picture of the page: " + *outlined.begin());
    }
    atlas::Page page = atlas::packPage(sources, atlas::PackOptions{});
    atlas::writePng(page.texture, outDir + "/" + pageName + ".png");
    writeText(atlas::plistText(page, pageName + ".png"), outDir + "/" + pageName + ".plist");
}

// A skeleton's regions are placed by the skeleton file at their drawn size, so they are neither
// trimmed nor turned.
void skeleton(const std::string& outDir, const std::string& name,
              const std::vector<std::string>& parts) {
    std::vector<atlas::Source> sources;
    for (const std::string& path : parts) {
        sources.push_back({baseName(path), atlas::readPng(path)});
    }
    atlas::PackOptions options;
    options.trim = false;
    options.allowRotation = false;
    atlas::Page page = atlas::packPage(sources, options);
    atlas::writePng(page.texture, outDir + "/" + name + ".png");
    writeText(atlas::skeletonAtlasText(page, name + ".png", name), outDir + "/" + name + ".atlas");
}

void image(const std::string& in, const std::string& out) {
    atlas::Image picture = atlas::readPng(in);
    if (endsWith(out, ".jpg")) {
        atlas::writeJpeg(picture, out, kJpegQuality);
    } else {
        atlas::bleedTransparent(picture);
        atlas::writePng(picture, out);
    }
}

void contact(const std::string& out, const std::vector<std::string>& inputs) {
    std::vector<atlas::Image> pictures;
    for (const std::string& input : inputs) {
        const bool page = endsWith(input, ".plist"), skeletonPage = endsWith(input, ".atlas");
        if (page || skeletonPage) {
            const atlas::PageInfo info =
                page ? atlas::readPagePlist(input) : atlas::readSkeletonAtlas(input);
            const atlas::Image texture =
                atlas::readPng(directoryOf(input) + "/" + info.textureFileName);
            for (const atlas::Frame& frame : info.frames) {
                pictures.push_back(atlas::extractFrame(texture, frame));
            }
        } else {
            pictures.push_back(atlas::readPng(input));
        }
    }
    atlas::writePng(atlas::contactSheet(pictures, kContactCell, kContactColumns), out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Builds the game's sprite-frame atlases and loose pictures from rasterised "
        "sources.",
        "veyrun-atlas");
    app.require_subcommand(1);
    std::string outDir, name, in, out;
    std::vector<std::string> pictures;
    std::vector<std::string> outlined;

    CLI::App* packCommand = app.add_subcommand("pack", "one page: OUT_DIR/PAGE.png + .plist");
    packCommand->add_option("OUT_DIR", outDir)->required();
    packCommand->add_option("PAGE", name)->required();
    packCommand->add_option("PICTURE.png", pictures)->required();
    packCommand->add_option("--outlined", outlined, "a frame the game draws outlined")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->option_text("NAME.png");

    CLI::App* skeletonCommand =
        app.add_subcommand("skeleton", "a skeleton's parts: OUT_DIR/NAME.png + .atlas");
    skeletonCommand->add_option("OUT_DIR", outDir)->required();
    skeletonCommand->add_option("NAME", name)->required();
    skeletonCommand->add_option("PART.png", pictures)->required();

    CLI::App* imageCommand =
        app.add_subcommand("image", "a loose picture, bled (PNG) or opaque (JPEG)");
    imageCommand->add_option("IN.png", in)->required();
    imageCommand->add_option("OUT", out, "OUT.png or OUT.jpg")->required();

    CLI::App* contactCommand =
        app.add_subcommand("contact", "review sheet of .plist pages, .atlas pages and .png files");
    contactCommand->add_option("OUT.png", out)->required();
    contactCommand->add_option("INPUT", pictures)->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // After a command, --help shows that command's own help.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "veyrun-atlas: error: %s\n", error.what());
        return 1;
    }
    try {
        if (*packCommand) {
            pack(outDir, name, pictures, std::set<std::string>(outlined.begin(), outlined.end()));
        } else if (*skeletonCommand) {
            skeleton(outDir, name, pictures);
        } else if (*imageCommand) {
            image(in, out);
        } else {
            contact(out, pictures);
        }
    } catch (const atlas::Error& error) {
        std::fprintf(stderr, "veyrun-atlas: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
