// Item icons drawn from the item's name.
#pragma once

#include "Catalog.h"
#include "Draw.h"

namespace art {

void PaintItem(cairo_t* cr, const ItemRow& item, double w, double h);

}  // namespace art
