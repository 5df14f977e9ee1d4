// The serial code page of the system sheet (dialog 285): the settings record
// of the unit's extended serial protocol (frame head and tail, request and
// response commands, checksum switch, baud index) and the 47 command codes,
// read from the unit when the page is first shown, sent with Change, kept in
// .scd files.
#pragma once

#include "CodeTablePage.h"

class CDlgCRS : public CodeTablePage {
    Q_OBJECT
public:
    enum : int {
        IDD = 285,
        IDC_CHECKSUM = 1358,
        IDC_BAUD_FIRST = 1359,  // 1359..1362, hidden
        IDC_REQUEST = 1363,
        IDC_RESPONSE = 1366,
        IDC_HEAD1 = 1367,
        IDC_TAIL1 = 1368,
        IDC_FRAME_COMMAND = 1380,
        IDC_FRAME_CHECKSUM = 1381,
        IDC_FRAME_FIXED = 1383,
        IDC_RESPONSE_MIRROR = 1388,
    };
    explicit CDlgCRS(const QString& title, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Fills the page from crs_set and crs_code.
    void ShowCrsData();
    // The 64-byte block from the page; false when codes repeat (reported).
    bool CheckCrsCodes(std::uint8_t* block);

protected:
    bool BuildBlock(std::uint8_t* block) override { return CheckCrsCodes(block); }
    bool SendBlock(const std::uint8_t* block) override;
    void TakeFileBlock(const std::uint8_t* block) override;

private:
    void BuildSettings();
    void OnChecksumClicked();
    void OnResponseChanged();
};
