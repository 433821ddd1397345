/*
 * Hands the ordering of Draws by DrawDate to the store's general row-ordering function.
 */
#include "draws/logic/DrawsInDateOrder.h"

#include "store/TableOrder.h"

void putDrawsInDateOrder(Database& db) {
    putRowsInOrderOf(db, QStringLiteral("Draws"), QStringLiteral("DrawDate"));
}
