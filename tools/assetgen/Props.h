// Small shared props: the gold coin (run sprite, coin skeleton, icons).
#pragma once

#include "Draw.h"

namespace art {

void PaintCoin(cairo_t* cr, double cx, double cy, double r);

}  // namespace art
