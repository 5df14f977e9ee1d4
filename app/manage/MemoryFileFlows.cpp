#include "MemoryFileFlows.h"

#include "AppHost.h"
#include "DeviceOps.h"
#include "FileDialogs.h"
#include "MemoryFile.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "ModelProfile.h"
#include "PcFile.h"
#include "PresetSlotFile.h"
#include "CDlgRequest.h"
#include "SaveReport.h"
#include "StringTable.h"
#include "WaitCursor.h"

#include <vector>

namespace {

// Tries of the erase, the load and the read, and the pause between them.
constexpr int kTries = 5;
constexpr int kRetryGapMs = 200;
// Pause between the erase and the load.
constexpr int kBeforeLoadMs = 300;

const QString kMemoryFilter = QStringLiteral("Memory File(*.mf);;all Memory File(*.amf)");
const QString kAllMemoryFilter = QStringLiteral("all Memory File(*.amf)");
const QString kOneMemoryFilter = QStringLiteral("Memory File(*.mf)");
const QString kPresetFilter = QStringLiteral("Effect Presets File(*.epf)");

// Runs `op` up to kTries times, kRetryGapMs apart, until `done` holds for its
// result; returns the last result.
int Retry(const std::function<int()>& op, const std::function<bool(int)>& done)
{
    int result = 0;
    for (int t = 0; t < kTries; ++t) {
        if (t > 0)
            Host().Pause(kRetryGapMs);
        result = op();
        if (done(result))
            break;
    }
    return result;
}

void ShowSuccess(QWidget* owner)
{
    plat::ShowMessageBox(owner, LangStr(IDS_OK_RESULT), LangStr(IDS_RESULT_CAPTION),
                         plat::MbOk | plat::MbIconInformation);
}

void ShowCodeFailure(QWidget* owner, int code)
{
    plat::ShowMessageBox(owner, LangStr(IDS_OK_RESULT + code), LangStr(IDS_ERROR_CAPTION),
                         plat::MbOk | plat::MbIconError);
}

void ShowCantOpen(QWidget* owner, const plat::FileResult& failure)
{
    plat::ShowMessageBox(owner, plat::ReadFailureText(CantOpenFileText(), failure), QString(), plat::MbOk);
}

void ShowWriteFailure(QWidget* owner, const plat::FileResult& failure)
{
    plat::ShowMessageBox(owner, plat::WriteFailureText(LangStr(IDS_CANT_OPEN), failure),
                         LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
}

// The bytes, at most `maxBytes`, of the file the user picks with `filter`;
// false when the user cancels or the file cannot be read (and is told).
bool ReadChosenFile(QWidget* owner, const QString& filter, qint64 maxBytes, QByteArray& bytes)
{
    const QString path = plat::GetOpenFileName(owner, QString(), QString(), filter);
    if (path.isEmpty())
        return false;
    if (const plat::FileResult read = plat::ReadFileBytes(path, bytes, maxBytes); !read) {
        ShowCantOpen(owner, read);
        return false;
    }
    return true;
}

// The end of a load into the unit: the list shows what the data model now
// holds, then the unit's answer is told.
void FinishLoad(QWidget* owner, int result, const RefillList& refill)
{
    if (refill)
        refill();
    if (result == LINK_OK)
        ShowSuccess(owner);
    else
        ShowCodeFailure(owner, result);
}

// The end of a save: only once the unit gave its data is the file that
// `build` makes written; the outcome is told.
void FinishSave(QWidget* owner, int result, const QString& path, const std::function<QByteArray()>& build)
{
    if (result != LINK_OK) {
        ShowCodeFailure(owner, result);
        return;
    }
    const plat::FileResult written = plat::WriteFileBytes(path, build());
    if (!written) {
        ShowWriteFailure(owner, written);
        return;
    }
    if (!ReportUnconfirmedSave(owner, written))
        ShowSuccess(owner);
}

}  // namespace

QString CantOpenFileText()
{
    return QStringLiteral("Can't open file.");
}

QString FileFormatErrorText()
{
    return QStringLiteral("File format error.");
}

void ReadMemoryFile(QWidget* owner, CVxDATA& d, const RefillList& refill)
{
    if (plat::ShowMessageBox(owner, LangStr(IDS_OVERWRITE_MEMORIES), LangStr(IDS_WARNING_CAPTION),
                             plat::MbOkCancel | plat::MbIconQuestion) != plat::IdOk)
        return;
    QByteArray bytes;
    if (!ReadChosenFile(owner, kMemoryFilter, MEMFILE_READ_MAX, bytes))
        return;
    const MemoryFileContent file = ParseMemoryFile(bytes);
    if (!file.ok) {
        plat::ShowMessageBox(owner, FileFormatErrorText(), QStringLiteral("Error"),
                             plat::MbOk | plat::MbIconError);
        return;
    }

    WaitCursor wait(d.connected != 0);
    // The file's own count byte says whether it replaces every memory; its
    // name says nothing.
    if (file.all) {
        const int erased = Retry([&] { return d.SendMemoryErase(-1); }, [](int r) { return r != 0; });
        if (erased == 0) {
            wait.Restore();
            plat::ShowMessageBox(owner, LangStr(IDS_DELETE_ALL_FAILED), LangStr(IDS_RESULT_CAPTION),
                                 plat::MbOk);
            return;
        }
    }
    Host().Pause(kBeforeLoadMs);
    const BYTE* records = reinterpret_cast<const BYTE*>(file.records.constData());
    const int result = Retry([&] { return d.MEM_LOAD_FILE_PC_TO_MCU(records, file.all ? 1 : 0); },
                             [](int r) { return r == LINK_OK; });
    wait.Restore();
    FinishLoad(owner, result, refill);
}

void WriteMemoryFile(QWidget* owner, CVxDATA& d)
{
    CDlgRequest request(owner);
    const bool all = request.DoModal() != plat::DlgOk;
    const QString path =
        plat::GetSaveFileName(owner, QString(), QString(), all ? kAllMemoryFilter : kOneMemoryFilter,
                              all ? QStringLiteral("amf") : QStringLiteral("mf"));
    if (path.isEmpty())
        return;

    // Everything the file holds is read before the file is touched.
    std::vector<BYTE> records(static_cast<size_t>(MEMFILE_RECORD_LEN) * MEM_COUNT, 0);
    WaitCursor wait(d.connected != 0);
    const int result = Retry(
        [&] {
            std::fill(records.begin(), records.end(), 0);
            return d.MEM_SAVE_FILE_MCU_TO_PC(records.data(), all ? 1 : 0);
        },
        [](int r) { return r == LINK_OK; });
    wait.Restore();
    FinishSave(owner, result, path, [&] { return BuildMemoryFile(records.data(), all); });
}

void ReadPresetSlotFile(QWidget* owner, CVxDATA& d, const RefillList& refill)
{
    QByteArray bytes;
    if (!ReadChosenFile(owner, kPresetFilter, SLOTFILE_READ_MAX, bytes))
        return;
    if (!IsPresetSlotFile(bytes, ModelName)) {
        plat::ShowMessageBox(owner, LangStr(IDS_UNKNOWN_PRESET_FILE), QStringLiteral("Error"),
                             plat::MbOk | plat::MbIconError);
        return;
    }
    LoadPresetSlotFile(bytes, d);
    WaitCursor wait(d.connected != 0);
    const int result = d.UpdateDefaultEffectPreset();
    wait.Restore();
    // The data model holds the file's presets whatever the unit answered.
    FinishLoad(owner, result, refill);
}

void WritePresetSlotFile(QWidget* owner, CVxDATA& d)
{
    const QString path =
        plat::GetSaveFileName(owner, QString(), QString(), kPresetFilter, QStringLiteral("epf"));
    if (path.isEmpty())
        return;
    WaitCursor wait(d.connected != 0);
    const int result = d.MCUToPCSaveEffectPreset();
    wait.Restore();
    FinishSave(owner, result, path, [&] { return BuildPresetSlotFile(d, ModelName); });
}
