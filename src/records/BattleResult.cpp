/*
 * Moves a run's result to and from a JSON object member by member; absent or null members keep
 * their values, and wrong kinds throw RecordReadError.
 */
#include "records/BattleResult.h"

using RecordJson::Member;
using RecordJson::Put;

void BattleResult::Read(const OJson& j) {
    Member(j, "city", city);
    Member(j, "coin", coin);
    Member(j, "distance", distance);
    Member(j, "drops", drops);
    Member(j, "damages", damages);
}

OJson BattleResult::Write() const {
    OJson j = RecordJson::Object(5);
    Put(j, "city", city);
    Put(j, "coin", coin);
    Put(j, "distance", distance);
    Put(j, "drops", drops);
    Put(j, "damages", damages);
    return j;
}
