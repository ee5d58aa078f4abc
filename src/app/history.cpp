#include "app/history.h"

#include "store/table.h"

namespace holvane::app {

void AddHistory(store::Table &history, const store::Cursor &source)
{
    static const char *const copied[] = { "CID", "ParentID", "CName", "CFrame", "COrder", "Ctable", "CMemo", "Cimage" };
    if (!history.isOpen())
        history.open();
    // Dropping the oldest record and adding the new one are one transaction.
    history.beginBatch();
    try {
        if (history.recordCount() > kHistoryCapacity - 1) {
            history.first();
            history.remove();
        }
        history.append();
        for (const char *field : copied)
            history.setValue(field, source.value(field));
        history.post();
        history.endBatch();
    } catch (...) {
        // Closing inside the batch undoes it: the history stays as it was.
        history.close();
        throw;
    }
    history.close();
}

} // namespace holvane::app
