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
