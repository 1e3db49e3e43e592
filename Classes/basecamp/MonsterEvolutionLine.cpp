/*
 * Follows the previous and next links of monster rows to list an evolution line. wholeLine walks
 * back to the first form and from there forward again, and shownForms trims that list to fit a
 * display.
 */
#include "basecamp/MonsterEvolutionLine.h"

#include <algorithm>

#include "core/MonData.h"

namespace MonsterEvolutionLine {
namespace {

bool contains(const std::vector<const monData*>& forms, const monData* form) {
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// `from`, then the forms each link leads to, up to the end or a form met before.
std::vector<const monData*> walk(const monData& from, const monData* monData::*link) {
  std::vector<const monData*> forms{&from};
  for (const monData* next = from.*link; next && !contains(forms, next); next = next->*link)
    forms.push_back(next);
  return forms;
}

}  // namespace

std::vector<const monData*> wholeLine(const monData& form) {
  const monData& first = *walk(form, &monData::evoPrevData).back();
  return walk(first, &monData::evoNextData);
}

const monData& lastForm(const monData& form) { return *walk(form, &monData::evoNextData).back(); }

std::vector<const monData*> shownForms(const monData& shown, std::size_t count) {
  std::vector<const monData*> forms = wholeLine(shown);
  // With forms A, B, C, D and a count of 3, showing C drops A and leaves B, C, D; showing A drops
  // D instead.
  while (forms.size() > count) {
    if (forms.front() == &shown) {
      forms.pop_back();
    } else {
      forms.erase(forms.begin());
    }
  }
  return forms;
}

}  // namespace MonsterEvolutionLine
