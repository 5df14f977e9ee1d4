/*
 * Shows the unit's infrared codes as hexadecimal edits and moves them between the model's ir_code,
 * the page, the unit and files. OnInitDialog builds the controls, asks a connected unit for its
 * codes and then shows whatever the model holds. BuildBlock, SendBlock and TakeFileBlock are the
 * overrides through which the base page gets, sends and loads the raw block.
 */
#include "CDlgIRDA.h"

#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "DialogPlace.h"
#include "ModelProfile.h"
#include "StringTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cstring>

namespace {

// Template labels of codes 33..47: user-program keys, then preset keys.
const char* const kKeyTexts[15] = {"1", "2",  "3", "4", "5", "6", "7", "8",
                                   "9", "14", "1", "2", "3", "4", "5"};

const CodeTablePage::Layout kLayout{
    CDlgIRDA::IDD, 319, 319, 50, true, false, true, kKeyTexts, &kIrdaCodeFile,
};

// The preset frame's title: one profile names it in Chinese.
QString PresetFrameTitle()
{
    return &CurrentProfile() == &kProfileVeltro12 ? QStringLiteral("预设效果")
                                                  : QStringLiteral("Reservation");
}

}  // namespace

CDlgIRDA::CDlgIRDA(const QString& title, QWidget* parent) : CodeTablePage(title, kLayout, parent) { }

void CDlgIRDA::OnInitDialog()
{
    // The grid comes first, because CodeEdit(0) is connected further down.
    BuildCodeGrid();
    auto* note = PlaceControl<QLabel>(this, IDC_PROTOCOL_NOTE, 7, 7, 250, 10);
    // Room for the English label ("User complement Code") beside its edit.
    auto* complementLabel =
        PlaceControl<QLabel>(this, IDC_COMPLEMENT_LABEL, 90, layout().gridTop - 18, 96, 8);
    auto* complement = PlaceControl<QLineEdit>(this, IDC_COMPLEMENT, 188, layout().gridTop - 20, 20, 12);
    complement->setReadOnly(true);
    if (auto* frame = findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        frame->setTitle(PresetFrameTitle());
    connect(CodeEdit(0), &QLineEdit::textChanged, this, &CDlgIRDA::OnCustomCodeChanged);

    CVxDATA* d = Data();
    // Offline the read is skipped. A failed read is reported, and the page is still filled from
    // the model.
    if (d && d->connected && d->ReceiveIRDA() == 0)
        ReportReceiveError();
    ShowFunctionNames(0, 32);
    ShowCodesFromData();
    note->setText(LangStr(IDS_PROTOCOL_NOTE));
    complementLabel->setText(LangStr(IDS_COMPLEMENT));
}

void CDlgIRDA::ShowCodesFromData()
{
    if (CVxDATA* d = Data()) {
        ShowCodes(d->ir_code, 0);
        Edit(IDC_COMPLEMENT)->setText(Hex(255 - d->ir_code[0]));
    }
}

void CDlgIRDA::OnCustomCodeChanged()
{
    // Code 0x12 is 18, so the complement is 255 - 18 = 237, shown as ED.
    Edit(IDC_COMPLEMENT)->setText(Hex(255 - HexByte(CodeEdit(0)->text())));
}

bool CDlgIRDA::CheckIrCodes(std::uint8_t* buffer)
{
    // The buffer is filled before the check, so it is overwritten even when the result is false.
    ReadCodes(buffer);
    return CheckCodes(buffer);
}

bool CDlgIRDA::SendBlock(const std::uint8_t* block)
{
    CVxDATA* d = Data();
    return d && d->SendIRDA(block) != 0;
}

void CDlgIRDA::TakeFileBlock(const std::uint8_t* block)
{
    if (CVxDATA* d = Data()) {
        // Copies IR_BLOCK_LEN bytes, so the block must be at least that long.
        std::memcpy(d->ir_code, block, IR_BLOCK_LEN);
        ShowCodesFromData();
    }
}
