#pragma once
// What the host calls each scene id in its lines: "the hub", "the tutorial hub".
#include <string>

std::string sceneName(int sceneId);
