#pragma once
// The animated title picture that every title scene shows behind its controls.
namespace engine {
class Node;
}

namespace TitleArt {

// Four looping parts of the "title" skeleton, back to front, added to `scene`.
void addTo(engine::Node* scene);

}  // namespace TitleArt
