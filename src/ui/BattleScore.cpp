/*
 * Writes a distance into a marker and converts its height in the city to a y in the parent's
 * frame. UpdatePosition reads the map and camera afresh, so repeated calls keep the marker in
 * place as the view moves.
 */
#include "ui/BattleScore.h"

#include "engine/render/Camera.h"
#include "run/BattleMgr.h"
#include "run/CityMap.h"
#include "ui/CompLookup.h"

void BattleScore::OnConstruct() {
    lineIsVisible = CompLookup::Ctrl(this, "isVisible");
    score1 = CompLookup::Typed<GTextField>(this, "score1", "text field");
    score2 = CompLookup::Typed<GTextField>(this, "score2", "text field");
}

void BattleScore::UpdateScore(int distance, ScoreMode scoremode) {
    GTextField* field = nullptr;
    // Each mode has its own text field; any other value returns before the line is shown.
    if (scoremode == ScoreMode::NEW) field = score2;
    else if (scoremode == ScoreMode::PRE) field = score1;
    else return;
    if (field) field->SetText(std::to_string(distance));
    if (lineIsVisible) lineIsVisible->SetSelectedIndex(1);
}

void BattleScore::UpdatePosition(int distance) {
    _map = BattleMgr::I().GetMap();
    Camera* camera = Camera::main();
    if (!_map || !camera) return;
    const Vector3 screen = camera->WorldToScreen({0, _map->GetScoreTruePositionY(distance), 0});
    // Screen and root are both y down here, so the root y is the marker's height directly.
    yPosition = GObject::ScreenToRoot({screen.x, screen.y}).y;
    // Without a parent the root y is used unchanged.
    const float localY = parent() ? parent()->GlobalToLocal({0, yPosition}).y : yPosition;
    SetXY(x(), localY);
}
