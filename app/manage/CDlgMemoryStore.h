// The name prompt of a memory store (dialog 223): at most 20 characters, and
// only the characters 32 to 127 can be typed or pasted.
#pragma once

#include "NamePrompt.h"

enum : int {
    IDD_DLG_MEMORY_STORE = 223,
    IDC_MEMSTORE_LABEL = 1103,
    IDC_MEMSTORE_NAME = 1104,
};

class CDlgMemoryStore : public NamePrompt {
    Q_OBJECT
public:
    explicit CDlgMemoryStore(QWidget* parent = nullptr);
};
