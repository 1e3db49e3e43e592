#pragma once
// The forms of a monster's evolution line, read from the monster table's links. The
// table comes from outside, so a line that loops back on itself is cut at the first
// form met twice: every walk ends.
#include <cstddef>
#include <vector>

struct monData;

namespace MonsterEvolutionLine {

// Every form from the first to the last, `form` among them.
std::vector<const monData*> wholeLine(const monData& form);
// The last form reached from `form` along its evolutions (`form` itself at the end).
const monData& lastForm(const monData& form);
// At most `count` forms of the line around `shown`: while too many are left the last
// goes when the first is the shown form, else the first.
std::vector<const monData*> shownForms(const monData& shown, std::size_t count);

}  // namespace MonsterEvolutionLine
