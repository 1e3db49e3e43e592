#pragma once
// Whether the back key may act now: never while the busy indicator counts or a popup
// is open; otherwise always without a layer, else only for a layer whose touch is on
// and that is visible. (The back-key gate GameUtil::keyBackClickedEnable.)
namespace engine {
class Layer;
}

bool keyBackClickedEnable(const engine::Layer* layer);
