/*
 * Builds and drives a page of 48 key codes, each held as hexadecimal text in its own edit. The
 * edits are the page's working copy: Change and Save both get a block from BuildBlock, which the
 * derived page supplies, then send it or wrap it as a file. Load runs the other way, from file
 * bytes through ParseCodeFile to TakeFileBlock. Controls are not kept as members but found again
 * by id through their object names, so BuildCodeGrid has to run before codes or labels are shown
 * or read.
 */
#include "CodeTablePage.h"

#include "CHEXEdit.h"
#include "AppHost.h"
#include "DialogPlace.h"
#include "FileDialogs.h"
#include "Sonlink.h"
#include "MessageBox.h"
#include "PcFile.h"
#include "SaveReport.h"
#include "StringTable.h"
#include "UnitText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

// Built-in texts, the same in both languages.
const char* const kReceiveError = "Receive Error";
const char* const kCannotOpen = "Can't open file.";
const char* const kFormatError = "File format error.";
const char* const kErrorCaption = "Error";

// Code columns: codes 1..32, eleven to a column.
constexpr int kRowsPerColumn = 11;
constexpr int kColumnWidth = 85;
constexpr int kRowHeight = 14;
constexpr int kLeft = 7;
constexpr int kLabelWidth = 58;
constexpr int kEditWidth = 20;
constexpr int kEditHeight = 12;
// The small edits of the user-program and preset rows.
constexpr int kSmallPitch = 24;
constexpr int kFirstUserCode = 33;
constexpr int kFirstPresetCode = 43;

QString Text(const char* s)
{
    return QString::fromUtf8(s);
}

// Every path and message in one place: the owner is the page.
void Box(QWidget* owner, const QString& text, const QString& caption, unsigned style)
{
    plat::ShowMessageBox(owner, text, caption, style);
}

}  // namespace

// Reading stops at the first character that is no hexadecimal digit, so empty text or a leading
// space gives 0. Ten digits are at most 40 bits, which v holds without overflow. Only the low byte
// is returned: "1A5" becomes 0x1A5 and gives 0xA5.
std::uint8_t CodeTablePage::HexByte(const QString& text)
{
    std::uint64_t v = 0;
    for (QChar c : text.left(10)) {
        const char16_t u = c.unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else
            break;
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    return static_cast<std::uint8_t>(v & 0xFF);
}

// The mask cuts a large value to two digits and the zero fill pads a small one: 0x1A5 gives "A5",
// 10 gives "0A".
QString CodeTablePage::Hex(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// The layout struct is copied, but its keyTexts and file members stay pointers, so what they point
// to must outlive the page. No code controls are made here.
CodeTablePage::CodeTablePage(const QString& title, const Layout& layout, QWidget* parent)
    : PropertyPage(title, parent), m_layout(layout)
{
    setObjectName(QString::number(layout.dialogId));
    setFixedSize(DluX(layout.width), DluY(layout.height));
}

QWidget* CodeTablePage::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QLineEdit* CodeTablePage::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(Control(id));
}

CVxDATA* CodeTablePage::Data()
{
    return Host().DocumentData();
}

void CodeTablePage::BuildCodeGrid()
{
    auto codeEdit = [this](int code, int x, int y) {
        // The id formula of the other codes would give code 0 the id 1257, which is the Change
        // button's, so CodeEditId treats code 0 apart.
        auto* e = PlaceControl<QLineEdit>(this, CodeEditId(code), x, y, kEditWidth, kEditHeight);
        auto* hex = new CHEXEdit(e);
        hex->SubclassWindow(e);
        return e;
    };
    auto label = [this](int code, int x, int y, int w) {
        return PlaceControl<QLabel>(this, CodeLabelId(code), x, y, w, 8);
    };

    // The remote's own code in the first row.
    QLineEdit* code0 = codeEdit(0, kLeft + kLabelWidth + 2, m_layout.gridTop - 20);
    QLabel* label0 = label(0, kLeft, m_layout.gridTop - 18, kLabelWidth);
    // Both controls exist even when hidden, because ReadCodes reads edit 0 whatever the layout
    // shows.
    code0->setVisible(m_layout.code0Shown);
    label0->setVisible(m_layout.code0Shown);

    for (int code = 1; code < kFirstUserCode; ++code) {
        // Codes run down a column before moving right. Code 12 gives column 11 / 11 = 1 and row 0,
        // so x is 7 + 85 = 92 at the top of the grid; the 32 codes fill columns of 11, 11 and 10.
        const int column = (code - 1) / kRowsPerColumn;
        const int row = (code - 1) % kRowsPerColumn;
        const int x = kLeft + column * kColumnWidth;
        const int y = m_layout.gridTop + row * kRowHeight;
        label(code, x, y + 2, kLabelWidth);
        codeEdit(code, x + kLabelWidth + 2, y);
    }
    // Code 32 is free on both pages: nothing to edit.
    Control(CodeEditId(32))->hide();
    Control(CodeLabelId(32))->hide();

    // User-program keys, then preset keys: small edits with their key number above.
    const int userTop = m_layout.gridTop + kRowsPerColumn * kRowHeight + 4;
    auto* user = PlaceControl<QLabel>(this, IDC_USER_LABEL, kLeft, userTop, 80, 8);
    user->setText(LangStr(IDS_USER_MEMORY));
    for (int code = kFirstUserCode; code < kFirstPresetCode; ++code) {
        const int x = kLeft + (code - kFirstUserCode) * kSmallPitch;
        label(code, x, userTop + 11, kEditWidth)->setAlignment(Qt::AlignCenter);
        codeEdit(code, x, userTop + 20);
    }
    const int presetTop = userTop + 38;
    int presetLeft = kLeft;
    if (m_layout.presetFrame) {
        auto* frame = PlaceControl<QGroupBox>(this, -1, kLeft - 3, presetTop - 2, 5 * kSmallPitch + 10, 44);
        // Lowering the frame puts it behind its sibling controls, so it cannot cover the preset
        // edits or take their clicks.
        frame->lower();
        presetLeft += 4;
    }
    auto* presetLabel = PlaceControl<QLabel>(this, IDC_PRESET_LABEL, kLeft, presetTop, 80, 8);
    presetLabel->setVisible(!m_layout.presetFrame);
    presetLabel->setText(QStringLiteral("Reservation"));
    for (int code = kFirstPresetCode; code < kKeyCodeCount; ++code) {
        const int x = presetLeft + (code - kFirstPresetCode) * kSmallPitch;
        label(code, x, presetTop + 11, kEditWidth)->setAlignment(Qt::AlignCenter);
        codeEdit(code, x, presetTop + 20);
    }
    // The texts are indexed from code 33, so keyTexts must hold 15 entries: code 33 takes entry 0
    // and code 47 entry 14.
    for (int code = kFirstUserCode; code < kKeyCodeCount; ++code)
        qobject_cast<QLabel*>(Control(CodeLabelId(code)))
            ->setText(Text(m_layout.keyTexts[code - kFirstUserCode]));

    // The three buttons along the right edge; the template's Update button
    // takes no part.
    const int bx = m_layout.width - 57;
    struct Button {
        int id, textId, y;
        void (CodeTablePage::*handler)();
    };
    const Button buttons[] = {
        {IDC_LOADFILE, IDS_LOAD_CODE_FILE, m_layout.gridTop, &CodeTablePage::OnLoadFile},
        {IDC_SAVEFILE, IDS_SAVE_CODE_FILE, m_layout.gridTop + 20, &CodeTablePage::OnSaveFile},
        {IDC_CHANGE, IDS_CHANGE_CODE, m_layout.gridTop + 40, &CodeTablePage::OnChange},
    };
    for (const Button& b : buttons) {
        auto* button = PlaceControl<QPushButton>(this, b.id, bx, b.y, 50, 14);
        button->setText(LangStr(b.textId));
        // In a QDialog, Enter typed in an edit can press an auto-default button; without this,
        // finishing a code with Enter could start a load, save or send.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
    PlaceControl<QPushButton>(this, IDC_UPDATE, bx, m_layout.gridTop + 60, 50, 14)->hide();
}

// Both ends of the range are included. Without a document the labels keep the text they had.
void CodeTablePage::ShowFunctionNames(int first, int last)
{
    CVxDATA* d = Data();
    if (!d)
        return;
    for (int code = first; code <= last; ++code) {
        const char* name = ver_lang == LANG_ENG ? d->func_name_eng[code] : d->func_name_chs[code];
        if (auto* l = qobject_cast<QLabel*>(Control(CodeLabelId(code))))
            l->setText(FieldToDisplay(name, kFuncNameWidth));
    }
}

// The array is indexed by key code, not from `first`: with first = 1, edit 1 gets codes[1] and
// edit 0 keeps its text. It must therefore reach index 47 whatever `first` is.
void CodeTablePage::ShowCodes(const std::uint8_t* codes, int first)
{
    for (int code = first; code < kKeyCodeCount; ++code)
        CodeEdit(code)->setText(Hex(codes[code]));
}

// Hidden edits are read too, so the buffer needs room for all 48 bytes, and an edit left empty
// gives 0.
void CodeTablePage::ReadCodes(std::uint8_t* codes) const
{
    for (int code = 0; code < kKeyCodeCount; ++code)
        codes[code] = HexByte(CodeEdit(code)->text());
}

// Also false when there is no document, and then no box appears. The report takes its names from
// the Chinese table in either language.
bool CodeTablePage::CheckCodes(const std::uint8_t* codes)
{
    CVxDATA* d = Data();
    if (!d)
        return false;
    const QString report = DuplicateCodeReport(codes, d->func_name_chs, m_layout.compareCode32);
    if (report.isEmpty())
        return true;
    Box(this, report, Text(kErrorCaption), plat::MbOk | plat::MbIconNone);
    return false;
}

void CodeTablePage::ReportReceiveError()
{
    Box(this, Text(kReceiveError), QString(), plat::MbOk | plat::MbIconNone);
}

void CodeTablePage::OnChange()
{
    std::vector<std::uint8_t> block(static_cast<size_t>(m_layout.file->blockLen));
    if (!BuildBlock(block.data()))
        return;
    const bool sent = SendBlock(block.data());
    Box(this, LangStr(sent ? IDS_OK_RESULT : IDS_OPERATION_FAILED), QString(), plat::MbOk | plat::MbIconNone);
}

void CodeTablePage::OnLoadFile()
{
    const CodeFileFormat& format = *m_layout.file;
    const QString path = plat::GetOpenFileName(this, QString(), QString(), Text(format.filter));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Only the file's first bytes are the code file; whatever follows them
    // is not looked at.
    const plat::FileResult read = plat::ReadFileBytes(path, bytes, format.FileLen());
    if (!read) {
        Box(this, plat::ReadFailureText(Text(kCannotOpen), read), QString(), plat::MbOk | plat::MbIconNone);
        return;
    }
    std::vector<std::uint8_t> block(static_cast<size_t>(format.blockLen));
    // The file is parsed into a local block that is handed on only when the format matches, so a
    // rejected file never reaches TakeFileBlock.
    if (!ParseCodeFile(format, bytes, block.data())) {
        Box(this, Text(kFormatError), Text(kErrorCaption), plat::MbOk | plat::MbIconError);
        return;
    }
    TakeFileBlock(block.data());
}

void CodeTablePage::OnSaveFile()
{
    const CodeFileFormat& format = *m_layout.file;
    std::vector<std::uint8_t> block(static_cast<size_t>(format.blockLen));
    // The block is built before a file name is asked for, so duplicate codes stop the save before
    // the file dialog opens.
    if (!BuildBlock(block.data()))
        return;
    const QString path =
        plat::GetSaveFileName(this, QString(), QString(), Text(format.filter), Text(format.suffix));
    if (path.isEmpty())
        return;
    const plat::FileResult written = plat::WriteFileBytes(path, BuildCodeFile(format, block.data()));
    if (!written) {
        Box(this, plat::WriteFailureText(LangStr(IDS_CANT_OPEN), written), LangStr(IDS_ERROR_CAPTION),
            plat::MbOk | plat::MbIconError);
        return;
    }
    if (!ReportUnconfirmedSave(this, written))
        Box(this, LangStr(IDS_OK_RESULT), LangStr(IDS_RESULT_CAPTION), plat::MbOk | plat::MbIconInformation);
}
