/*
 * Reads the node's dynamic type and demangles it through the C++ ABI, falling back to the raw
 * mangled name on failure.
 */
#include "NodeClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"

std::string className(const engine::Node* node) {
  if (!node) return "none";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}
