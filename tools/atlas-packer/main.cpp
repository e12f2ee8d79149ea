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
#include <cstdio>   // Required for: fprintf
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

int pack(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        throw atlas::Error("pack needs OUT_DIR PAGE PICTURE.png...");
    }
    const std::string& outDir = args[0];
    const std::string& pageName = args[1];
    std::vector<std::string> pictures;
    std::set<std::string> outlined;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] != "--outlined") {
            pictures.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            outlined.insert(args[++i]);
        } else {
            throw atlas::Error("--outlined needs a frame name");
        }
    }
    if (pictures.empty()) {
        throw atlas::Error("pack needs OUT_DIR PAGE PICTURE.png...");
    }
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
    return 0;
}

// A skeleton's regions are placed by the skeleton file at their drawn size, so they are neither
// trimmed nor turned.
int skeleton(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        throw atlas::Error("skeleton needs OUT_DIR NAME PART.png...");
    }
    const std::string& outDir = args[0];
    const std::string& name = args[1];
    std::vector<atlas::Source> sources;
    for (size_t i = 2; i < args.size(); ++i) {
        sources.push_back({baseName(args[i]), atlas::readPng(args[i])});
    }
    atlas::PackOptions options;
    options.trim = false;
    options.allowRotation = false;
    atlas::Page page = atlas::packPage(sources, options);
    atlas::writePng(page.texture, outDir + "/" + name + ".png");
    writeText(atlas::skeletonAtlasText(page, name + ".png", name), outDir + "/" + name + ".atlas");
    return 0;
}

int image(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        throw atlas::Error("image needs IN.png OUT.png|OUT.jpg");
    }
    atlas::Image picture = atlas::readPng(args[0]);
    if (endsWith(args[1], ".jpg")) {
        atlas::writeJpeg(picture, args[1], kJpegQuality);
    } else {
        atlas::bleedTransparent(picture);
        atlas::writePng(picture, args[1]);
    }
    return 0;
}

int contact(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        throw atlas::Error("contact needs OUT.png INPUT...");
    }
    std::vector<atlas::Image> pictures;
    for (size_t i = 1; i < args.size(); ++i) {
        const bool page = endsWith(args[i], ".plist"), skeletonPage = endsWith(args[i], ".atlas");
        if (page || skeletonPage) {
            const atlas::PageInfo info =
                page ? atlas::readPagePlist(args[i]) : atlas::readSkeletonAtlas(args[i]);
            const atlas::Image texture =
                atlas::readPng(directoryOf(args[i]) + "/" + info.textureFileName);
            for (const atlas::Frame& frame : info.frames) {
                pictures.push_back(atlas::extractFrame(texture, frame));
            }
        } else {
            pictures.push_back(atlas::readPng(args[i]));
        }
    }
    atlas::writePng(atlas::contactSheet(pictures, kContactCell, kContactColumns), args[0]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: veyrun-atlas pack|skeleton|image|contact ...\n");
        return 1;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "pack") {
            return pack(args);
        }
        if (command == "skeleton") {
            return skeleton(args);
        }
        if (command == "image") {
            return image(args);
        }
        if (command == "contact") {
            return contact(args);
        }
        throw atlas::Error("unknown command " + command);
    } catch (const atlas::Error& error) {
        std::fprintf(stderr, "veyrun-atlas: error: %s\n", error.what());
        return 1;
    }
}
