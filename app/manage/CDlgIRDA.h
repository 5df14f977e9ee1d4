// The infrared code page of the system sheet (dialog 107): the remote's own
// code with its complement and the 47 key codes, read from the unit when the
// page is first shown, sent with Change, kept in .icd files.
#pragma once

#include "CodeTablePage.h"

class CDlgIRDA : public CodeTablePage {
    Q_OBJECT
public:
    enum : int {
        IDD = 107,
        IDC_COMPLEMENT = 1382,
        IDC_COMPLEMENT_LABEL = 1511,
        IDC_PROTOCOL_NOTE = 1405,
    };
    explicit CDlgIRDA(const QString& title, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Reads the 48 edits into `buffer`; false when codes repeat (reported).
    bool CheckIrCodes(std::uint8_t* buffer);

protected:
    bool BuildBlock(std::uint8_t* block) override { return CheckIrCodes(block); }
    bool SendBlock(const std::uint8_t* block) override;
    void TakeFileBlock(const std::uint8_t* block) override;

private:
    void ShowCodesFromData();
    void OnCustomCodeChanged();
};
