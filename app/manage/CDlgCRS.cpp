/*
 * Edits the serial codes and frame settings held in CVxDATA. OnInitDialog builds the controls,
 * asks a connected unit for its data and lets ShowCrsData fill the controls from crs_set and
 * crs_code. CheckCrsCodes goes the other way and gathers the controls into one block, the
 * CRS_SET_LEN settings bytes first and the codes after them. SendBlock hands such a block to the
 * unit, and TakeFileBlock reads the same layout back into CVxDATA and shows it.
 */
#include "CDlgCRS.h"

#include "CHEXEdit.h"
#include "CVxDATA.h"
#include "DeviceBlocks.h"
#include "DialogPlace.h"
#include "StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>

namespace {

// Template labels of codes 33..47: user-program keys, then preset keys.
const char* const kKeyTexts[15] = {"1", "2",  "3", "4", "5", "6", "7", "8",
                                   "9", "10", "1", "2", "3", "4", "5"};

const CodeTablePage::Layout kLayout{
    CDlgCRS::IDD, 325, 349, 108, false, true, false, kKeyTexts, &kSerialCodeFile,
};

// Settings bytes 1..10 and their edits.
constexpr int kSettingEdits[10] = {
    CDlgCRS::IDC_REQUEST,
    CDlgCRS::IDC_RESPONSE,
    CDlgCRS::IDC_HEAD1,
    1374,
    1375,
    1376,  // frame head
    CDlgCRS::IDC_TAIL1,
    1377,
    1378,
    1379,  // frame tail
};

// Settings byte 0 holds the checksum switch in its top bit and the baud index in its two lowest:
// 0x82 is checksum on with index 2, "19.2k".
constexpr std::uint8_t kChecksumOn = 0x80;
constexpr std::uint8_t kBaudMask = 0x03;

// Texts by control: id, string id.
struct TextOf {
    int control;
    int stringId;
};
constexpr TextOf kTexts[] = {
    {1626, 1597},
    {1625, 1598},
    {1627, 1599},
    {1628, 1600},
    {1629, 1601},
    {1630, 1602},
    {1631, 1603},
    {1632, 1604},
    {1369, 1605},
    {1364, 1606},
    {1365, 1607},
    {1382, 1608},
    {CDlgCRS::IDC_CHECKSUM, 1609},
};

}  // namespace

CDlgCRS::CDlgCRS(const QString& title, QWidget* parent) : CodeTablePage(title, kLayout, parent) { }

void CDlgCRS::BuildSettings()
{
    auto label = [this](int id, int x, int y, int w) { return PlaceControl<QLabel>(this, id, x, y, w, 8); };
    auto hexEdit = [this](int id, int x, int y) {
        auto* e = PlaceControl<QLineEdit>(this, id, x, y, 18, 12);
        (new CHEXEdit(e))->SubclassWindow(e);
        return e;
    };

    label(1626, 7, 7, 40);
    label(1625, 50, 7, 160);
    label(1627, 7, 19, 160);
    auto* baud = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // The ids run on from IDC_BAUD_FIRST in index order; ShowCrsData and CheckCrsCodes find
        // the buttons by that sum.
        auto* r = PlaceControl<QRadioButton>(this, IDC_BAUD_FIRST + i, 215 + i * 25, 7, 24, 10);
        static const char* const names[] = {"4.8k", "9.6k", "19.2k", "38.4k"};
        r->setText(QString::fromLatin1(names[i]));
        baud->addButton(r, i);
        r->hide();  // the unit runs at one rate; the index travels as it was read
    }

    // Master to slave: request and response commands.
    label(1628, 7, 35, 28);
    label(1364, 36, 35, 44);
    hexEdit(IDC_REQUEST, 82, 33);
    label(1365, 104, 35, 82);
    hexEdit(IDC_RESPONSE, 188, 33);
    label(1629, 210, 35, 30);

    // The frame, left to right.
    label(1369, 7, 52, 84);
    label(1630, 98, 52, 44);
    label(1632, 154, 52, 84);
    label(1382, 250, 52, 70);
    const int y = 62;
    hexEdit(IDC_HEAD1, 7, y);
    hexEdit(1374, 27, y);
    hexEdit(1375, 47, y);
    hexEdit(1376, 67, y);
    auto* fixed = PlaceControl<QLineEdit>(this, IDC_FRAME_FIXED, 93, y, 18, 12);
    fixed->setReadOnly(true);
    hexEdit(IDC_FRAME_COMMAND, 113, y);
    hexEdit(IDC_FRAME_CHECKSUM, 133, y);
    hexEdit(IDC_TAIL1, 157, y);
    hexEdit(1377, 177, y);
    hexEdit(1378, 197, y);
    hexEdit(1379, 217, y);
    label(-1, 238, y + 2, 14)->setText(QStringLiteral("-->"));
    auto* mirror = PlaceControl<QLineEdit>(this, IDC_RESPONSE_MIRROR, 254, y, 18, 12);
    mirror->setReadOnly(true);

    auto* checksum = PlaceControl<QCheckBox>(this, IDC_CHECKSUM, 7, 80, 172, 10);
    label(1631, 180, 81, 140);
    connect(checksum, &QCheckBox::clicked, this, &CDlgCRS::OnChecksumClicked);
    // textChanged also fires when the program sets the text, so loading data updates the mirror
    // too.
    connect(Edit(IDC_RESPONSE), &QLineEdit::textChanged, this, &CDlgCRS::OnResponseChanged);
}

void CDlgCRS::OnInitDialog()
{
    // Both builders come first because ShowCrsData uses the controls without checking that they
    // exist.
    BuildCodeGrid();
    BuildSettings();

    CVxDATA* d = Data();
    // A failed read is reported, and the page still opens with what CVxDATA holds.
    if (d && d->connected && d->ReceiveCRS() == 0)
        ReportReceiveError();
    // Stops at 32 because codes 33 to 47 carry the labels of kKeyTexts.
    ShowFunctionNames(1, 32);
    ShowCrsData();
    for (const TextOf& t : kTexts) {
        QWidget* w = Control(t.control);
        // Labels and buttons share no setText in a common base, so each class is tried in turn; a
        // null widget fails both casts and is passed over.
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(LangStr(t.stringId));
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(LangStr(t.stringId));
    }
}

void CDlgCRS::ShowCrsData()
{
    CVxDATA* d = Data();
    if (!d)
        return;
    ShowCodes(d->crs_code, 1);
    Edit(IDC_FRAME_FIXED)->setText(QStringLiteral("31"));
    for (int i = 0; i < 10; ++i)
        Edit(kSettingEdits[i])->setText(Hex(d->crs_set[1 + i]));
    // The mask limits the index to 0 to 3, so it always names one of the four buttons.
    qobject_cast<QRadioButton*>(Control(IDC_BAUD_FIRST + (d->crs_set[0] & kBaudMask)))->setChecked(true);
    qobject_cast<QCheckBox*>(Control(IDC_CHECKSUM))->setChecked((d->crs_set[0] & kChecksumOn) != 0);
    // setChecked does not emit clicked, so the checksum edit's enabled state has to be updated
    // here.
    OnChecksumClicked();
}

void CDlgCRS::OnChecksumClicked()
{
    Control(IDC_FRAME_CHECKSUM)->setEnabled(qobject_cast<QCheckBox*>(Control(IDC_CHECKSUM))->isChecked());
}

void CDlgCRS::OnResponseChanged()
{
    // Going through HexByte and back shows the byte that CheckCrsCodes would store, not the raw
    // typing.
    Edit(IDC_RESPONSE_MIRROR)->setText(Hex(HexByte(Edit(IDC_RESPONSE)->text())));
}

// Fills the block before checking it, so it is written even when the result is false. The result
// covers the codes only, not the settings.
bool CDlgCRS::CheckCrsCodes(std::uint8_t* block)
{
    CVxDATA* d = Data();
    // Bytes 11..15 belong to no control: they carry what the unit last gave.
    if (d)
        std::memcpy(block, d->crs_set, CRS_SET_LEN);
    else
        std::memset(block, 0, CRS_SET_LEN);
    ReadCodes(block + CRS_SET_LEN);
    // Nothing fills code 0's edit: it travels as 0.
    block[CRS_SET_LEN] = 0;
    std::uint8_t baud = 0;
    // With no button checked the index stays 0.
    for (int i = 0; i < 4; ++i) {
        if (qobject_cast<QRadioButton*>(Control(IDC_BAUD_FIRST + i))->isChecked())
            baud = static_cast<std::uint8_t>(i);
    }
    block[0] = static_cast<std::uint8_t>(
        baud | (qobject_cast<QCheckBox*>(Control(IDC_CHECKSUM))->isChecked() ? kChecksumOn : 0));
    // Overwrites bytes 1 to 10 of the copied settings, in the order ShowCrsData showed them: the
    // request edit goes to byte 1.
    for (int i = 0; i < 10; ++i)
        block[1 + i] = HexByte(Edit(kSettingEdits[i])->text());
    return CheckCodes(block + CRS_SET_LEN);
}

bool CDlgCRS::SendBlock(const std::uint8_t* block)
{
    CVxDATA* d = Data();
    // Without a data object the result is false, the same as for a failed send.
    return d && d->SendCRS(block) != 0;
}

void CDlgCRS::TakeFileBlock(const std::uint8_t* block)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    // The settings are taken whole, bytes 11 to 15 included, so a later CheckCrsCodes passes the
    // file's values on.
    std::memcpy(d->crs_set, block, CRS_SET_LEN);
    // Code 0 is not taken from the file.
    std::memcpy(d->crs_code + 1, block + CRS_SET_LEN + 1, CODE_TRAVEL - 1);
    // CheckCrsCodes reads the codes from the edits, so the new values must be shown to be part of
    // the next block.
    ShowCrsData();
}
