// The atlas of a skeleton: which rectangle of which picture each named image is.
//
// Ownership: a plain value; it names its pictures by asset path and loads none of them.
//
//   std::string error;
//   std::optional<engine::SkeletonAtlas> atlas =
//       engine::SkeletonAtlas::parse(text, "gui/anims/", &error);
//   const engine::SkeletonAtlas::Region* head = atlas->findRegion("head");
//
// The file is text, one statement a line (format in engine/extras/SKELETON_FORMAT.md):
//
//   # lothia
//   page lothia.png 512 256          picture (beside the atlas), its width and height in pixels
//   region head 0 0 128 128          name, x, y (from the picture's top-left), width, height
//   region body 128 0 200 256
//
// Strict: an unknown statement, a missing or non-numeric field, a region before any page, a
// rectangle outside its page or a repeated region name refuses the whole file.
#pragma once

#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

#include "engine/core/Geometry.h"

namespace engine {

class SkeletonAtlas {
public:
    struct Page {
        std::string imagePath;  // asset path
        Size size;              // pixels
    };
    struct Region {
        std::string name;
        size_t page = 0;  // index into getPages()
        Rect rect;        // pixels, origin at the picture's top-left
    };

    // `folder` is the atlas file's folder ("gui/anims/"): page pictures are found beside it.
    static std::optional<SkeletonAtlas> parse(std::string_view text, const std::string& folder,
                                              std::string* error = nullptr);

    const std::vector<Page>& getPages() const { return pages_; }
    const std::vector<Region>& getRegions() const { return regions_; }
    // nullptr when there is none of that name.
    const Region* findRegion(const std::string& name) const;

private:
    std::vector<Page> pages_;
    std::vector<Region> regions_;
};

}  // namespace engine
