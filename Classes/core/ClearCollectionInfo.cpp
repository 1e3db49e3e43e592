/*
 * Rebuilds the set of collection ids from a reply.
 */
#include "core/ClearCollectionInfo.h"

#include "core/ReplyRows.h"
#include "core/TableRow.h"

void ClearCollectionInfo::set(const Json::Value& rows) {
  // A null value leaves the earlier ids standing.
  if (rows.isNull()) return;
  Clear();
  forEachReplyRow(rows, [this](int, const Json::Value& row) {
    collectionIds.insert(TableRow(row).integer("collection_id"));
  });
}
