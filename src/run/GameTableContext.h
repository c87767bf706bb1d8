#pragma once
// What the table checker needs of the run's grid and art folders and of the assets.
#include "table/TableCheck.h"

TableContext GameTableContext();
