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

// Places every picture in a page of the given size, or returns false.
bool tryPack(const std::vector<Trimmed>& pictures, int width, int height,
             const PackOptions& options, std::vector<Placement>& placements) {
    const int border = 2 * options.extrusion + options.padding;
    // The padding after the last column and row may fall outside the page.
    MaxRects bin(width + options.padding, height + options.padding);
    placements.clear();
    for (const Trimmed& t : pictures) {
        auto spot = bin.insert(t.bounds.w + border, t.bounds.h + border, options.allowRotation);
        if (!spot) {
            return false;
        }
        placements.push_back(*spot);
    }
    return true;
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
    for (const auto& [width, height] : pageSizes(options.maxSize)) {
        if (!tryPack(pictures, width, height, options, placements)) {
            continue;
        }
        Page page;
        page.texture = Image(width, height);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Trimmed& t = pictures[i];
            const Placement& spot = placements[i];
            const Image stored = spot.rotated ? t.picture.rotatedClockwise() : t.picture;
            const int x = spot.x + options.extrusion, y = spot.y + options.extrusion;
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
