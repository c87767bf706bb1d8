#pragma once
// The smallest skeleton that shows every channel: an arm with a hand, two regions to swap.
// "wave" (1 s): arm rotate 0 -> 90 linear, translate stepped to (5, 0) at 0.5, hand scale
// smooth 1 -> 3, slot colour white -> black, region "a" -> "b" at 0.5.
// "eased" (1 s): arm rotate 0 -> 100 on a symmetric Bezier.
inline constexpr const char* kFixtureSkeleton = R"({
  "size": {"width": 40, "height": 40},
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 10, "y": 0},
             {"name": "hand", "parent": "arm", "x": 20, "rotation": 0} ],
  "slots": [ {"name": "arm", "bone": "arm", "region": "a", "color": "ffffffff"},
             {"name": "hand", "bone": "hand", "region": "b"} ],
  "regions": { "a": {"x": 5, "y": 0, "width": 20, "height": 10},
               "b": {"width": 10, "height": 10} },
  "animations": {
    "wave": { "duration": 1,
      "bones": { "arm": { "rotate": [ {"time": 1, "angle": 90}, {"time": 0, "angle": 0} ],
                          "translate": [ {"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                         {"time": 0.5, "x": 5, "y": 0} ] },
                 "hand": { "scale": [ {"time": 0, "x": 1, "y": 1, "curve": "smooth"},
                                      {"time": 1, "x": 3, "y": 3} ] } },
      "slots": { "arm": { "color": [ {"time": 0, "color": "ffffffff"}, {"time": 1, "color": "000000ff"} ],
                          "region": [ {"time": 0.5, "name": "b"} ] } } },
    "eased": { "duration": 1,
      "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                                      {"time": 1, "angle": 100} ] } } }
  }
})";

inline constexpr const char* kFixtureAtlas = R"({
  "page": "fixture.png", "width": 64, "height": 32,
  "regions": { "a": {"x": 0, "y": 0, "width": 20, "height": 10},
               "b": {"x": 32, "y": 16, "width": 10, "height": 10} }
})";

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A 1 x 1 white picture: the page only has to exist for quads to be drawn.
inline constexpr uint8_t kFixturePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
    0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Writes the fixture as the resource "ani/test/fixture" below `root`.
inline void WriteFixtureFiles(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "ani" / "test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "fixture.json") << kFixtureSkeleton;
    std::ofstream(dir / "fixture.atlas") << kFixtureAtlas;
    std::ofstream(dir / "fixture.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kFixturePng), sizeof kFixturePng);
}
