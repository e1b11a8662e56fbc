// The physics layer numbers of the game's scene objects, which trigger and contact handlers compare
// with the layer of whatever touched them. The numbers are fixed by the scene set-up; code only
// compares them, so they are constants.
#pragma once

class LayerManager {
public:
    LayerManager() = delete;

    static constexpr int PlayerLayer = 6;
    static constexpr int ObstacleLayer = 7;
    static constexpr int GroundLayer = 8;
    static constexpr int RagDollLayer = 9;
    static constexpr int FollowerAILayer = 10;
    static constexpr int SpankerLayer = 11;
    static constexpr int FatManLayer = 12;
    static constexpr int AI = 13;
};
