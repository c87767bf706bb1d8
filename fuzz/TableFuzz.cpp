// The table loader: the first byte picks the table, the rest is its file's text.
#include "core/QLog.h"
#include "table/GameTable.h"
#include "table/TableBuild.h"
#include "table/TableEgg.h"
#include "table/TableGene.h"
#include "table/TableGift.h"
#include "table/TableItem.h"
#include "table/TableLottery.h"
#include "table/TableMap.h"
#include "table/TableMonster.h"
#include "table/TableShop.h"
#include "table/TableTip.h"
#include "table/TableUpgrade.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace {

using Rows = std::tuple<TableMap, TableBuild, TableMonster, TableGene, TableUpgrade, TableItem, TableEgg, TableShop,
                        TableGift, TableLottery, TableTip>;

// Turns a run-time number into a compile-time type: the fold visits each index of Rows, and just
// the one equal to `which` parses the text. With which = 2 that is TableMonster.
template <std::size_t... I>
void Load(std::size_t which, const std::string& text, std::index_sequence<I...>) {
    TableLoadLog log;
    ((which == I ? (void)GameTable<std::tuple_element_t<I, Rows>>::FromText(text, "fuzz", log) : void()), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLog::LOG_SWITCH = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick a table, and size - 1 below would wrap around.
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The modulo maps any byte onto the 11 tables: 255 % 11 is 2, so TableMonster.
    Load(data[0] % std::tuple_size_v<Rows>, text, std::make_index_sequence<std::tuple_size_v<Rows>>());
    return 0;
}
