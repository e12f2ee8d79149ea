#include "tools/atlas-packer/Atlas.h"

#include <algorithm>  // Required for: std::sort, std::max
#include <set>        // Required for: std::set
#include <sstream>    // Required for: std::ostringstream

#include "tools/atlas-packer/MaxRects.h"

namespace atlas {

namespace {

struct Trimmed {
    const Source* source;
    Rect bounds;  // trimmed rectangle inside the source
    Image picture;
};

// Rows a page is cut in steps of when it is made no higher than its pictures need.
constexpr int kRowStep = 8;

// Candidate page sizes, smallest area first; equal areas prefer the squarer, then the wider page.
std::vector<std::pair<int, int>> pageSizes(int maxSize) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSize; w *= 2) {
        for (int h = 16; h <= maxSize; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second;
        const long areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const int sideA = std::max(a.first, a.second), sideB = std::max(b.first, b.second);
        if (sideA != sideB) {
            return sideA < sideB;
        }
        return a.first > b.first;
    });
    return sizes;
}

// Pixels between a picture's cell and its rectangle: the extrusion, or an outlined frame's empty
// page (its own transparent room is inside the rectangle; its extrusion is transparent too).
int inset(const Trimmed& t, const PackOptions& options) {
    return t.source->outlined ? std::max(options.outlineRoom, options.extrusion)
                              : options.extrusion;
}

// Places every picture in a page of the given size, or returns false.
//
//   cell:  |inset| rectangle |inset|padding|      the padding after the last column and row
//                                                 may fall outside the page; an outlined
//                                                 frame still keeps a whole inset inside it
// Cells of whole blocks start on block edges: every free corner MaxRects offers is the bin's
// or another cell's edge. The bin is cut down to whole blocks, so a cell never reaches past the
// page but by its padding.
int alignedUp(int pixels, const PackOptions& options) {
    const int block = std::max(1, options.blockAlign);
    return (pixels + block - 1) / block * block;
}

int alignedDown(int pixels, const PackOptions& options) {
    const int block = std::max(1, options.blockAlign);
    return pixels / block * block;
}

bool tryPack(const std::vector<Trimmed>& pictures, int width, int height,
             const PackOptions& options, std::vector<Placement>& placements) {
    MaxRects bin(alignedDown(width + options.padding, options),
                 alignedDown(height + options.padding, options));
    placements.clear();
    for (const Trimmed& t : pictures) {
        const int border = 2 * inset(t, options) + options.padding;
        auto spot = bin.insert(alignedUp(t.bounds.w + border, options),
                               alignedUp(t.bounds.h + border, options), options.allowRotation);
        if (!spot) {
            return false;
        }
        placements.push_back(*spot);
    }
    return true;
}

// The trimmed rectangle of an outlined picture: its opaque pixels and `outlineRoom` transparent
// pixels on every side. Throws Error when the source has less room than that on a side.
Rect withOutlineRoom(const Source& source, const PackOptions& options) {
    const Rect opaque = opaqueBounds(source.image);
    const int room = options.outlineRoom;
    const struct {
        const char* side;
        int pixels;
    } sides[] = {{"left", opaque.x},
                 {"top", opaque.y},
                 {"right", source.image.width() - opaque.x - opaque.w},
                 {"bottom", source.image.height() - opaque.y - opaque.h}};
    for (const auto& side : sides) {
        if (side.pixels < room) {
            throw Error("outlined picture " + source.name + " is opaque " +
                        std::to_string(side.pixels) + " px from its " + side.side +
                        " edge; the outline needs " + std::to_string(room) +
                        ": draw it on a larger canvas");
        }
    }
    if (!options.trim) {
        return Rect{0, 0, source.image.width(), source.image.height()};
    }
    return Rect{opaque.x - room, opaque.y - room, opaque.w + 2 * room, opaque.h + 2 * room};
}

std::string formatHalf(int twice) {
    const int magnitude = twice < 0 ? -twice : twice;
    std::string text = (twice < 0 ? "-" : "") + std::to_string(magnitude / 2);
    if (magnitude % 2 != 0) {
        text += ".5";
    }
    return text;
}

}  // namespace

Page packPage(const std::vector<Source>& sources, const PackOptions& options) {
    std::set<std::string> names;
    std::vector<Trimmed> pictures;
    for (const Source& source : sources) {
        if (source.image.empty()) {
            throw Error("empty picture " + source.name);
        }
        if (!names.insert(source.name).second) {
            throw Error("frame name given twice: " + source.name);
        }
        Trimmed t{&source,
                  options.trim ? opaqueBounds(source.image)
                               : Rect{0, 0, source.image.width(), source.image.height()},
                  {}};
        if (source.outlined) {
            t.bounds = withOutlineRoom(source, options);
        }
        t.picture = source.image.crop(t.bounds.x, t.bounds.y, t.bounds.w, t.bounds.h);
        bleedTransparent(t.picture);
        pictures.push_back(std::move(t));
    }
    // Big pictures first: the usual order for this method; names break ties for reproducibility.
    std::sort(pictures.begin(), pictures.end(), [](const Trimmed& a, const Trimmed& b) {
        const int sideA = std::max(a.bounds.w, a.bounds.h),
                  sideB = std::max(b.bounds.w, b.bounds.h);
        if (sideA != sideB) {
            return sideA > sideB;
        }
        const long areaA = static_cast<long>(a.bounds.w) * a.bounds.h;
        const long areaB = static_cast<long>(b.bounds.w) * b.bounds.h;
        if (areaA != areaB) {
            return areaA > areaB;
        }
        return a.source->name < b.source->name;
    });

    std::vector<Placement> placements;
    for (const auto& [pageWidth, pageHeight] : pageSizes(options.maxSize)) {
        if (!tryPack(pictures, pageWidth, pageHeight, options, placements)) {
            continue;
        }
        // Then the page is cut to what it holds: the fewest rows (in steps of kRowStep) that
        // still take every picture, and the columns the frames reach. Every decoded page costs
        // its whole area in memory; GL ES 2 samples a page of any size as the game does
        // (clamped to its edge, no mipmaps).
        int fits = pageHeight, fails = 0;
        while (fits - fails > kRowStep) {
            const int middle = (fails + fits) / 2 / kRowStep * kRowStep;
            if (middle <= fails) {
                break;
            }
            if (tryPack(pictures, pageWidth, middle, options, placements)) {
                fits = middle;
            } else {
                fails = middle;
            }
        }
        tryPack(pictures, pageWidth, fits, options, placements);
        int width = 0, height = 0;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Trimmed& t = pictures[i];
            const Placement& spot = placements[i];
            const int w = spot.rotated ? t.bounds.h : t.bounds.w;
            const int h = spot.rotated ? t.bounds.w : t.bounds.h;
            width = std::max(width, spot.x + w + 2 * inset(t, options));
            height = std::max(height, spot.y + h + 2 * inset(t, options));
        }
        width = std::min(alignedUp(width, options), pageWidth);
        height = std::min(alignedUp(height, options), fits);
        Page page;
        page.texture = Image(width, height);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Trimmed& t = pictures[i];
            const Placement& spot = placements[i];
            const Image stored = spot.rotated ? t.picture.rotatedClockwise() : t.picture;
            const int x = spot.x + inset(t, options), y = spot.y + inset(t, options);
            page.texture.paste(stored, x, y);
            extrude(page.texture, {x, y, stored.width(), stored.height()}, options.extrusion);
            Frame frame;
            frame.name = t.source->name;
            frame.rect = {x, y, t.bounds.w, t.bounds.h};
            frame.rotated = spot.rotated;
            frame.sourceW = t.source->image.width();
            frame.sourceH = t.source->image.height();
            frame.offsetX2 = 2 * t.bounds.x + t.bounds.w - frame.sourceW;
            frame.offsetY2 = frame.sourceH - 2 * t.bounds.y - t.bounds.h;
            page.frames.push_back(frame);
        }
        std::sort(page.frames.begin(), page.frames.end(),
                  [](const Frame& a, const Frame& b) { return a.name < b.name; });
        return page;
    }
    throw Error("the pictures do not fit in one page of " + std::to_string(options.maxSize) +
                " x " + std::to_string(options.maxSize));
}

std::string plistText(const Page& page, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Frame& f : page.frames) {
        out << "\t\t<key>" << f.name << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.rect.x << "," << f.rect.y << "},{"
            << f.rect.w << "," << f.rect.h << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << formatHalf(f.offsetX2) << ","
            << formatHalf(f.offsetY2) << "}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t" << (f.rotated ? "<true/>" : "<false/>") << "\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << f.sourceW << "," << f.sourceH
            << "}</string>\n\t\t</dict>\n";
    }
    out << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>1</integer>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << page.texture.width() << ","
        << page.texture.height() << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << textureFileName << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    return out.str();
}

std::string skeletonAtlasText(const Page& page, const std::string& textureFileName,
                              const std::string& title) {
    std::ostringstream out;
    out << "# " << title << "\n"
        << "page " << textureFileName << " " << page.texture.width() << " " << page.texture.height()
        << "\n";
    const std::string extension = ".png";
    for (const Frame& f : page.frames) {
        if (f.rotated || f.rect.w != f.sourceW || f.rect.h != f.sourceH) {
            throw Error("a skeleton region can be neither turned nor trimmed: " + f.name);
        }
        std::string name = f.name;
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            name.resize(name.size() - extension.size());
        }
        if (name.find_first_of(" \t\r\n") != std::string::npos) {
            throw Error("a skeleton region name cannot hold a space: " + f.name);
        }
        out << "region " << name << " " << f.rect.x << " " << f.rect.y << " " << f.rect.w << " "
            << f.rect.h << "\n";
    }
    return out.str();
}

Image extractFrame(const Image& texture, const Frame& frame) {
    const int storedW = frame.rotated ? frame.rect.h : frame.rect.w;
    const int storedH = frame.rotated ? frame.rect.w : frame.rect.h;
    Image stored = texture.crop(frame.rect.x, frame.rect.y, storedW, storedH);
    Image upright(frame.rect.w, frame.rect.h);
    for (int y = 0; y < upright.height(); ++y) {
        for (int x = 0; x < upright.width(); ++x) {
            // Undo the clockwise turn: stored (h - 1 - y, x) holds upright (x, y).
            upright.at(x, y) = frame.rotated ? stored.at(frame.rect.h - 1 - y, x) : stored.at(x, y);
        }
    }
    Image source(frame.sourceW, frame.sourceH);
    const int left = (frame.offsetX2 + frame.sourceW - frame.rect.w) / 2;
    const int top = (frame.sourceH - frame.rect.h - frame.offsetY2) / 2;
    source.paste(upright, left, top);
    return source;
}

}  // namespace atlas
