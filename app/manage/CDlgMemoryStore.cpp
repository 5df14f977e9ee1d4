#include "CDlgMemoryStore.h"

#include "CVxDATA.h"

namespace {
enum : int {
    IDS_STORE_CAPTION = 1174
};
}

CDlgMemoryStore::CDlgMemoryStore(QWidget* parent)
    : NamePrompt({IDD_DLG_MEMORY_STORE, IDC_MEMSTORE_LABEL, IDC_MEMSTORE_NAME, IDS_STORE_CAPTION,
                  MEM_NAME_LEN, true},
                 parent)
{ }
