#include "basecamp/BasecampHomeCollection.h"

BasecampHomeCollection* BasecampHomeCollection::refresh(bool /*reorder*/) {
  setVisible(true);
  return this;
}
