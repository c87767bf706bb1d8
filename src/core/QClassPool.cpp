/*
 * Lends out objects by type and takes them back for reuse. GetFromPool makes the pool on first use
 * and stamps a new object with the pool's key, which RemoveToPool later uses to find the pool
 * again. The isInnerActive flag marks an object as out, so a return without it is ignored.
 */
#include "core/QClassPool.h"

#include "core/TypeName.h"

std::unordered_map<std::string, QClassPool>& QClassPool::Pools() {
    static std::unordered_map<std::string, QClassPool> pools;
    return pools;
}

std::shared_ptr<ClassPoolObj> QClassPool::GetFromPool(const std::type_info& type, const CreateFunc& createFunc) {
    std::string key = FullTypeName(type);
    auto it = Pools().find(key);
    if (it == Pools().end()) it = Pools().emplace(key, QClassPool(createFunc, key)).first;
    QClassPool& pool = it->second;
    if (pool._useables.empty()) {
        if (!pool._func) return nullptr;
        std::shared_ptr<ClassPoolObj> created = pool._func();
        if (!created) return nullptr;
        created->poolKey = key;
        created->isInnerActive = true;
        return created;
    }
    std::shared_ptr<ClassPoolObj> reused = std::move(pool._useables.back());
    pool._useables.pop_back();
    reused->isInnerActive = true;
    reused->OnActive();
    return reused;
}

void QClassPool::RemoveToPool(const std::shared_ptr<ClassPoolObj>& poolObj) {
    if (!poolObj || !poolObj->isInnerActive) return;
    // After ClearAll the pool may be gone; the object is then deactivated but not stored.
    if (auto it = Pools().find(poolObj->poolKey); it != Pools().end()) it->second._useables.push_back(poolObj);
    poolObj->isInnerActive = false;
    poolObj->OnDeactive();
}

void QClassPool::ClearAll() { Pools().clear(); }
