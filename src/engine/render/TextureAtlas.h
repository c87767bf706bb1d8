#pragma once
// Where loaded pictures go on the shared atlas pages: a shelf packer. Pictures drawn from one
// page batch together whatever their drawing order interleaving, which keeps a frame of
// depth-sorted buildings from different files at a handful of draw calls.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;  // the largest page; a page is only as big as it needs
    static constexpr int kMinPageSize = 64;
    static constexpr int kMaxPicture = 1024;  // larger pictures keep a texture of their own
    static constexpr int kPadding = 2;        // edge pixels repeated around each picture

    struct Placement {
        int page;  // index of the page, in the order pages were opened
        int x, y;  // top-left pixel of the picture itself (inside its padding)
    };

    static bool Fits(int width, int height) { return width <= kMaxPicture && height <= kMaxPicture; }
    // Room for a picture, opening a new page when the open one is full; none when it never fits.
    std::optional<Placement> Place(int width, int height);
    int pageCount() const { return int(shelves_.size()); }
    // Width and height a page needs for what it holds: powers of two, so uvs on it stay exact
    // fractions and a picture samples the same texels whatever the page's size.
    std::pair<int, int> PageSize(int page) const;

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    // The shelves of each page; only the last page takes new pictures.
    std::vector<std::vector<Shelf>> shelves_;
};
