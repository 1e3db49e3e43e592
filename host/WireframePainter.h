#pragma once
// Draws wireframe shapes with cairo into a PNG file, on a dark ground as a screen
// would be: thin grey outlines for nodes, light blue ones with the file name inside
// for pictures, a label's text in its own colour from its outline's corner, and the current
// layer outlined thick in red.
#include <string>
#include <vector>

#include "Wireframe.h"

// False with `error` set when the picture cannot be made or written.
bool paintWireframe(const std::vector<WireframeShape>& shapes, int width, int height,
                    const std::string& pngFile, std::string& error);
