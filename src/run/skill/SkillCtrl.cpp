/*
 * Builds the list of skill entries, turns building hits into energy or a played effect, and drives
 * the current effect. PrepareAll has to fill the list first, since lookups, sums and playing all
 * search it. HitBuilding and CheckNextSkill lead to TryToPlaySkill, which picks the effect class
 * and makes it current; Process then starts it, steps it and drops it once it is over. A final
 * phase ends with the same event whether or not a rush was played.
 */
#include "run/skill/SkillCtrl.h"

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "run/BattleCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/RunAudio.h"
#include "run/city/BuildingBase.h"
#include "run/city/StageRoot.h"
#include "run/skill/Accelerate.h"
#include "run/skill/BananaPeel.h"
#include "run/skill/BarbetteBomb.h"
#include "run/skill/FinalRush.h"
#include "run/skill/SpringJump.h"
#include "run/skill/TurnGiant.h"
#include "run/skill/ZRush.h"
#include "table/DataCache.h"

#include <algorithm>

namespace {

// A range check on the enum's numeric order, so it holds only while the skill buildings lie
// between these two values.
bool IsSkillBuilding(BuildingType type) { return type >= BuildingType::OBSTACLE && type <= BuildingType::ACCELERATE; }

// The energy skills read their strength from the gene; without one they cannot play.
bool NeedsGene(SkillType type) { return type == SkillType::GIANT || type == SkillType::Z_RUSH; }

}  // namespace

SkillCtrl::~SkillCtrl() = default;

void SkillCtrl::PrepareAll(const TableMap* cityCfg) {
    _isPlaying = false;
    _isFinal = false;
    _currentSkill = nullptr;
    _allDatas.clear();
    AddGeneEntries();
    AddTrapEntries(cityCfg);
    // The dash comes first so that a full dash plays before a full giant; the rest keep their order.
    std::stable_partition(_allDatas.begin(), _allDatas.end(),
                          [](const auto& s) { return s->skType == SkillType::Z_RUSH; });
}

// Adds one entry per owned monster that has both a table row and a gene row for its exact level;
// others are skipped. Two monsters with the same gene type give two entries, which SumValueByType
// adds up.
void SkillCtrl::AddGeneEntries() {
    const DataCache& data = DataCache::I();
    for (const MonsterInfo& owned : ClientData::I().monsterDic) {
        const TableMonster* monster = data.GetById<TableMonster>(owned.id);
        if (!monster) continue;
        const TableGene* gene = data.GetTableData<TableGene>(
            [&](const TableGene& g) { return g.id == monster->gene && g.level == owned.level; });
        if (!gene) continue;
        _allDatas.push_back(std::make_shared<SkillStruct>(static_cast<SkillType>(gene->type), gene));
    }
}

void SkillCtrl::AddTrapEntries(const TableMap* cityCfg) {
    if (!cityCfg) return;
    for (const TableBuild& row : DataCache::I().GetTable<TableBuild>()) {
        const auto type = static_cast<BuildingType>(row.type);
        if (row.cityid != cityCfg->id || row.istrap != 1 || !IsSkillBuilding(type)) continue;
        const SkillType skill = GetSkillTypeFromBuildingType(type);
        // An energy skill cannot play from an entry without a gene. The second check keeps one
        // entry per trap type, and lets a gene entry added earlier stand, so that its effect gets
        // the gene.
        if (NeedsGene(skill) || GetSkillByType(skill)) continue;
        _allDatas.push_back(std::make_shared<SkillStruct>(skill, nullptr));
    }
}

void SkillCtrl::ResetData() {
    // The effect has to undo its changes to the monster before it is dropped. The entries stay;
    // only their energy returns to 0.
    if (_currentSkill) _currentSkill->StopAll();
    for (auto& s : _allDatas) s->curEnergy = 0;
    _isPlaying = false;
    _isFinal = false;
    _currentSkill = nullptr;
}

// Does one thing per run step: a new effect is started in one call, gets its own Process from the
// next, and is cleared in a later call once it reports being over. The next charged skill is
// therefore looked for one step after the clearing at the earliest.
void SkillCtrl::Process() {
    if (_isPlaying && _currentSkill) {
        if (_currentSkill->IsOver()) {
            _isPlaying = false;
            _currentSkill = nullptr;
            if (_isFinal) QEventMgr::I().dispatchEvent(GameEvent::GAME_FINAL_RUSH_OVER);
            return;
        }
        if (_currentSkill->Started()) _currentSkill->Process();
        else _currentSkill->Start();
        return;
    }
    if (!_isFinal) CheckNextSkill();
}

void SkillCtrl::HitBuilding(BuildingBase* building) {
    if (!building || (_currentSkill && _isFinal)) return;
    if (!IsSkillBuilding(building->_type)) return;
    RunRefs run = RunRefs::Take();
    if (building->_type == BuildingType::BANANA && run.ctrl && !run.ctrl->_rushOver) return;
    SkillStruct* skill = GetSkillByType(GetSkillTypeFromBuildingType(building->_type));
    if (!skill) return;
    // AddEnergy is false for skills that need none, so traps go on to TryToPlaySkill. An energy
    // building only charges its skill here; CheckNextSkill plays it later from Process.
    if (skill->AddEnergy() && skill->monsterGene) {
        RunAudio::Play(City::MUSIC_GAIN_ENERGY);
        Vector3 world;
        if (run.map && run.stage) {
            const Vector3 corner =
                run.stage->ChangeGridPosToMapPos(building->_belongStage, building->_gridX, building->_gridY);
            // Half the building's size moves the point from the grid corner to the middle, e.g. a
            // width of 80 adds 40.
            world =
                run.map->gameObject()->LocalToWorld(corner + Vector3{building->_width / 2, building->_height / 2, 0});
        }
        SendEnergy(*skill, true, world);
        return;
    }
    TryToPlaySkill(skill);
}

bool SkillCtrl::TryToPlaySkill(SkillStruct* skill) {
    if (!skill) return false;
    if (NeedsGene(skill->skType) && !skill->monsterGene) return false;
    // An effect that refuses to stop plays on and the new skill is turned down; its energy is
    // kept, because only PlaySkill empties it.
    if (_currentSkill && !_currentSkill->ForceStop()) return false;
    switch (skill->skType) {
        case SkillType::PERFECT_START: PlaySkill<FinalRush>(skill); return true;
        case SkillType::GIANT: PlaySkill<TurnGiant>(skill); return true;
        case SkillType::Z_RUSH: PlaySkill<ZRush>(skill); return true;
        case SkillType::TRAP_BARBETTE: PlaySkill<BarbetteBomb>(skill); return true;
        case SkillType::TRAP_BANANA: PlaySkill<BananaPeel>(skill); return true;
        case SkillType::TRAP_SPRING: PlaySkill<SpringJump>(skill); return true;
        case SkillType::TRAP_ACCELERATE: PlaySkill<Accelerate>(skill); return true;
        default: return false;
    }
}

// Builds one effect object per class on first use and reuses it, so InitConfig has to reset it
// each time. Start is not called here but by the next Process.
template <class T>
void SkillCtrl::PlaySkill(SkillStruct* skill) {
    std::unique_ptr<SkillEffectBase>& effect = _allEffects[std::type_index(typeid(T))];
    if (!effect) effect = std::make_unique<T>();
    _isPlaying = true;
    if (skill->needEnergy > 0) {
        skill->curEnergy = 0;
        SendEnergy(*skill, false, {});
    }
    _currentSkill = effect.get();
    _currentSkill->InitConfig(skill->monsterGene);
    // The event carries a shared pointer, so the list is searched for the entry behind the raw
    // one.
    for (const auto& entry : _allDatas)
        if (entry.get() == skill) QEventMgr::I().dispatchEvent(GameEvent::GAME_SKILL_START, entry);
}

void SkillCtrl::SendEnergy(const SkillStruct& skill, bool isAdd, Vector3 worldPos) const {
    auto info = std::make_shared<SkillEnergyUpdateInfo>();
    info->skType = skill.skType;
    info->energy = skill.curEnergy;
    info->isAdd = isAdd;
    info->worldPos = worldPos;
    QEventMgr::I().dispatchEvent(GameEvent::GAME_SKILL_ENERGY, info);
}

void SkillCtrl::PlayFinalRush(bool isPerfect) {
    // A stopped effect is cleared here: left current, its end would close the run a second time.
    if (_currentSkill) {
        _currentSkill->StopAll();
        _currentSkill = nullptr;
        _isPlaying = false;
    }
    _isFinal = true;
    // With no current effect left, no refusal to stop can block the rush. If the start was not
    // perfect or no such entry exists, the event goes out at once; otherwise Process sends it when
    // the effect ends.
    if (isPerfect && TryToPlaySkill(GetSkillByType(SkillType::PERFECT_START))) return;
    QEventMgr::I().dispatchEvent(GameEvent::GAME_FINAL_RUSH_OVER);
}

bool SkillCtrl::CheckNextSkill() {
    // Only the first charged entry gets a try; if it is turned down, the others wait for a later
    // step.
    for (const auto& s : _allDatas)
        if (s->IsReady()) return TryToPlaySkill(s.get());
    return false;
}

bool SkillCtrl::SkillTickTimeAble() const { return !_currentSkill || _currentSkill->CanTickGameTime(); }

bool SkillCtrl::UserChangeMonsterDirAble() const { return !_currentSkill || _currentSkill->CanChangeMonsterDir(); }

SkillStruct* SkillCtrl::GetSkillByType(SkillType type) const {
    for (const auto& s : _allDatas)
        if (s->skType == type) return s.get();
    return nullptr;
}

std::vector<SkillStruct*> SkillCtrl::GetMonsterSkillList() const {
    std::vector<SkillStruct*> list;
    if (SkillStruct* giant = GetSkillByType(SkillType::GIANT)) list.push_back(giant);
    if (SkillStruct* dash = GetSkillByType(SkillType::Z_RUSH)) list.push_back(dash);
    return list;
}

// Entries without a gene add nothing; two genes of the type with values 5 and 10 give 15.
int SkillCtrl::SumValueByType(SkillType type) const {
    int sum = 0;
    for (const auto& s : _allDatas)
        if (s->skType == type && s->monsterGene) sum += s->monsterGene->value;
    return sum;
}

int SkillCtrl::GetSpeedAddByCityTime(int tp) const { return SumValueByType(SpeedSkillOfCityTime(tp)); }

int SkillCtrl::GetWeatherDefense(int weather) const { return SumValueByType(DefenseSkillOfWeather(weather)); }

int SkillCtrl::CurrentSkillType() const { return _currentSkill ? static_cast<int>(_currentSkill->skillType()) : 0; }

bool SkillCtrl::TryToPlaySkillOfType(int skillType) {
    return TryToPlaySkill(GetSkillByType(static_cast<SkillType>(skillType)));
}

bool SkillCtrl::ForceStopCurrent() { return !_currentSkill || _currentSkill->ForceStop(); }
