#pragma once
// Interface texts for screen tests: ids 1 to 400 read "T<id>" in every language, except
// the ids `textFor` gives a text of its own (placeholders the test reads back).
#include <functional>
#include <string>

namespace test {

// `textFor` returns the text of an id, or empty for "T<id>".
void loadUiTexts(const std::function<std::string(int id)>& textFor);

}  // namespace test
