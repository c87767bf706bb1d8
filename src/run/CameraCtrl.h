#pragma once
// How many grid columns the main camera shows (the visible width; the height follows the screen's
// aspect) and how it climbs with the monster.
class CameraCtrl {
public:
    // Show `col` columns, at once (aniTime <= 0) or over aniTime seconds.
    void SetCameraColumn(int col, float aniTime);
    void Move(float distance, float time);
    void Reset(int col);

    float _width = 0;
    float _height = 0;
    int _curColNum = 0;
};
