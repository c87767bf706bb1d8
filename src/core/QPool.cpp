/*
 * Hands out copies of a template and queues returned ones for reuse. Get takes from the front of
 * the queue and falls back to MakeCopy, while Recovery appends at the back, so the copy idle
 * longest goes out first. The marker's idle flag, cleared on the way out and set on the way in,
 * keeps a copy from being queued twice. Release drops the template, after which a Get with nothing
 * queued returns null.
 */
#include "core/QPool.h"

#include "core/QLog.h"
#include "core/Util.h"

QPool::QPool(std::string path, GameObject* prefab, GameObject* parent) : _path(std::move(path)), _prefab(prefab) {
    std::size_t slash = _path.rfind('/');
    _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
    _root = GameObject::Create(_path, parent);
}

GameObject* QPool::MakeCopy() {
    GameObject* prefab = _prefab.Get();
    if (!prefab) {
        QLog::LogError("pool {0} has no template", _path);
        return nullptr;
    }
    GameObject* copy = prefab->Clone();
    copy->SetName(_name);
    QPoolable* marker = copy->GetComponent<QPoolable>();
    if (!marker) marker = copy->AddComponent<QPoolable>();
    marker->path = _path;
    marker->idle = false;
    copy->SetActive(true);
    return copy;
}

GameObject* QPool::Get() {
    while (!_avaliable.empty()) {
        GameObject* copy = _avaliable.front().Get();
        _avaliable.pop_front();
        if (!copy) continue;
        if (QPoolable* marker = copy->GetComponent<QPoolable>()) marker->idle = false;
        copy->SetActive(true);
        return copy;
    }
    return MakeCopy();
}

void QPool::Preload(int count) {
    while (static_cast<int>(_avaliable.size()) < count) {
        GameObject* copy = MakeCopy();
        // Without a template the queue would never grow, so this return also ends the loop.
        if (!copy) return;
        Recovery(copy->GetComponent<QPoolable>());
    }
}

void QPool::Recovery(QPoolable* target) {
    if (!target || target->idle || !target->gameObject()) return;
    GameObject* obj = target->gameObject();
    target->idle = true;
    target->deactiveDate = Util::Now();
    _avaliable.emplace_back(obj);
    // After Release there is no root; the copy is still queued and switched off, but keeps its
    // parent.
    if (GameObject* root = _root.Get()) obj->SetParent(root);
    obj->SetActive(false);
}

void QPool::Release() {
    for (const GameObjectRef& ref : _avaliable)
        if (GameObject* copy = ref.Get()) GameObject::Destroy(copy);
    _avaliable.clear();
    if (GameObject* root = _root.Get()) {
        // Copies taken but not yet moved still hang under the root; they are in use, keep them.
        while (root->childCount() > 0) root->GetChild(root->childCount() - 1)->SetParent(nullptr, true);
        GameObject::Destroy(root);
    }
    _root = GameObjectRef();
    _prefab = GameObjectRef();
}
