/*
 * Supplies the shared name prompt with its ids, caption and length limit, MEM_NAME_LEN.
 */
#include "CDlgMemoryStore.h"

#include "CVxDATA.h"
#include "StringIds.h"

CDlgMemoryStore::CDlgMemoryStore(QWidget* parent)
    : NamePrompt({IDD_DLG_MEMORY_STORE, IDC_MEMSTORE_LABEL, IDC_MEMSTORE_NAME, IDS_STORE_CAPTION,
                  MEM_NAME_LEN, true},
                 parent)
{ }
