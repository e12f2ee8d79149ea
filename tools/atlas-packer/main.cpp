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
//   veyrun-atlas etc1 IN OUT.pkm [--alpha OUT.alpha.pkm | --exact-alpha OUT.alpha8]
//                    [--preview SEEN.png]            a picture compressed to ETC1: its colours,
//                                                    and its alpha as a second picture (or kept
//                                                    exact, a byte a pixel); SEEN is what they
//                                                    decode to, for review
//   veyrun-atlas contact --etc1 OUT.png INPUT...     the sheet as the ETC1 pictures beside the
//                                                    pages' PNGs decode (what a phone samples)
//   veyrun-atlas compare A.png B.png [DIFF.png]      how two pictures of one size differ: pixels
//                                                    that differ, the largest channel difference,
//                                                    their bounds; DIFF shows them (x16) on grey
//
// Frame names are the pictures' file names ("icon_bison.png"). The page format, the padding,
// extrusion and bleeding rules are described at the top of Atlas.h. Exit status 0 on success,
// 1 with a message on standard error otherwise.
#include <CLI/CLI.hpp>  // Required for: the command line

#include <algorithm>  // Required for: std::min, std::max
#include <cstdio>     // Required for: fprintf, fputs
#include <fstream>    // Required for: std::ofstream, std::ifstream
#include <set>        // Required for: std::set
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "tools/atlas-packer/Atlas.h"
#include "tools/atlas-packer/ContactSheet.h"
#include "tools/atlas-packer/Edges.h"
#include "tools/atlas-packer/Etc1.h"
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

// The colours of a picture become OUT.pkm; its alpha, when asked for, a second picture.
void etc1(const std::string& in, const std::string& out, const std::string& alphaOut,
          const std::string& exactAlphaOut, const std::string& preview) {
    const atlas::Image picture = atlas::readPng(in);
    const atlas::Etc1Picture colour = atlas::encodeEtc1(picture, atlas::Etc1Plane::Colour);
    atlas::writePkm(colour, out);
    if (!exactAlphaOut.empty()) {
        const atlas::AlphaPlane alpha = atlas::alphaPlaneOf(picture);
        atlas::writeAlpha8(alpha, exactAlphaOut);
        if (!preview.empty()) {
            atlas::writePng(atlas::decodeEtc1(colour, alpha), preview);
        }
        return;
    }
    atlas::Etc1Picture alpha;
    if (!alphaOut.empty()) {
        alpha = atlas::encodeEtc1(picture, atlas::Etc1Plane::Alpha);
        atlas::writePkm(alpha, alphaOut);
    }
    if (!preview.empty()) {
        atlas::writePng(atlas::decodeEtc1(colour, alphaOut.empty() ? nullptr : &alpha), preview);
    }
}

// A PNG as it is, or (etc1) as the ETC1 pictures beside it decode: NAME.pkm and, when there is
// one, NAME.alpha.pkm or the exact NAME.alpha8.
atlas::Image readPicture(const std::string& path, bool etc1) {
    if (!etc1) {
        return atlas::readPng(path);
    }
    const std::string stem = path.substr(0, path.find_last_of('.'));
    const atlas::Etc1Picture colour = atlas::readPkm(stem + ".pkm");
    if (std::ifstream(stem + ".alpha.pkm").good()) {
        const atlas::Etc1Picture alpha = atlas::readPkm(stem + ".alpha.pkm");
        return atlas::decodeEtc1(colour, &alpha);
    }
    if (std::ifstream(stem + ".alpha8").good()) {
        return atlas::decodeEtc1(colour, atlas::readAlpha8(stem + ".alpha8"));
    }
    return atlas::decodeEtc1(colour);
}

void contact(const std::string& out, const std::vector<std::string>& inputs, bool etc1) {
    std::vector<atlas::Image> pictures;
    for (const std::string& input : inputs) {
        const bool page = endsWith(input, ".plist"), skeletonPage = endsWith(input, ".atlas");
        if (page || skeletonPage) {
            const atlas::PageInfo info =
                page ? atlas::readPagePlist(input) : atlas::readSkeletonAtlas(input);
            const atlas::Image texture =
                readPicture(directoryOf(input) + "/" + info.textureFileName, etc1);
            for (const atlas::Frame& frame : info.frames) {
                pictures.push_back(atlas::extractFrame(texture, frame));
            }
        } else {
            pictures.push_back(readPicture(input, etc1));
        }
    }
    atlas::writePng(atlas::contactSheet(pictures, kContactCell, kContactColumns), out);
}

// Prints "N pixels differ (of M), largest channel difference D, in (x0,y0)-(x1,y1)"; the exit
// status says nothing of the difference, only of the files.
void compare(const std::string& first, const std::string& second, const std::string& diffPath) {
    const atlas::Image a = atlas::readPng(first);
    const atlas::Image b = atlas::readPng(second);
    if (a.width() != b.width() || a.height() != b.height()) {
        throw atlas::Error(first + " and " + second + " differ in size");
    }
    atlas::Image diff(a.width(), a.height());
    long long differing = 0;
    int largest = 0, x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    auto channel = [](uint8_t p, uint8_t q) { return p > q ? p - q : q - p; };
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const atlas::Pixel& p = a.at(x, y);
            const atlas::Pixel& q = b.at(x, y);
            const int d = std::max(std::max(channel(p.r, q.r), channel(p.g, q.g)),
                                   std::max(channel(p.b, q.b), channel(p.a, q.a)));
            const auto shown = static_cast<uint8_t>(std::min(255, 128 + d * 16));
            diff.at(x, y) =
                d == 0 ? atlas::Pixel{128, 128, 128, 255} : atlas::Pixel{shown, 0, 0, 255};
            if (d > 0) {
                ++differing;
                largest = std::max(largest, d);
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    std::printf("%lld pixels differ (of %lld), largest channel difference %d", differing,
                static_cast<long long>(a.width()) * a.height(), largest);
    if (differing > 0) {
        std::printf(", in (%d,%d)-(%d,%d)", x0, y0, x1, y1);
    }
    std::printf("\n");
    if (!diffPath.empty()) {
        atlas::writePng(diff, diffPath);
    }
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
    bool etc1Sheet = false;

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
    contactCommand->add_flag("--etc1", etc1Sheet, "the ETC1 pictures beside the PNGs, decoded");

    CLI::App* etc1Command = app.add_subcommand("etc1", "a picture compressed to ETC1 (PKM)");
    std::string alphaOut, exactAlphaOut, preview;
    etc1Command->add_option("IN", in, "IN.png or IN.jpg")->required();
    etc1Command->add_option("OUT.pkm", out)->required();
    CLI::Option* alphaOption =
        etc1Command->add_option("--alpha", alphaOut, "its alpha, as a second ETC1 picture");
    etc1Command->add_option("--exact-alpha", exactAlphaOut, "its alpha kept exact, a byte a pixel")
        ->excludes(alphaOption);
    etc1Command->add_option("--preview", preview, "what the ETC1 pictures decode to (PNG)");

    CLI::App* compareCommand = app.add_subcommand("compare", "how two pictures of one size differ");
    compareCommand->add_option("A.png", in)->required();
    compareCommand->add_option("B.png", name)->required();
    compareCommand->add_option("DIFF.png", out);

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
        } else if (*compareCommand) {
            compare(in, name, out);
        } else if (*etc1Command) {
            etc1(in, out, alphaOut, exactAlphaOut, preview);
        } else {
            contact(out, pictures, etc1Sheet);
        }
    } catch (const atlas::Error& error) {
        std::fprintf(stderr, "veyrun-atlas: error: %s\n", error.what());
        return 1;
    }
    return 0;
}
