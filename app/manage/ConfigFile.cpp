#include "ConfigFile.h"

#include "FileDialogs.h"
#include "DeviceOps.h"
#include "MessageBox.h"
#include "PcFile.h"
#include "SaveReport.h"
#include "StringTable.h"

namespace {

const QString kFilter = QStringLiteral("Config File(*.cgf)");
const QString kSuffix = QStringLiteral("cgf");

void Box(QWidget* owner, const QString& text, const QString& caption, unsigned style)
{
    plat::ShowMessageBox(owner, text, caption, style);
}

}  // namespace

void SaveConfigFile(QWidget* owner, CVxDATA& d)
{
    // The dialog is given the extension so that its overwrite question is
    // about the file that will really be written.
    const QString path = plat::GetSaveFileName(owner, QString(), QString(), kFilter, kSuffix);
    if (path.isEmpty())
        return;

    // The block first: a unit that does not deliver leaves the file alone.
    ConfigBlock block{};
    if (!d.FunSaveConfigFile(block.data())) {
        Box(owner, LangStr(IDS_NO_RESPONSE), LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
        return;
    }
    const plat::FileResult written = plat::WriteFileBytes(path, BuildConfigImage(block));
    if (!written) {
        Box(owner, plat::WriteFailureText(LangStr(IDS_CANT_OPEN), written), LangStr(IDS_ERROR_CAPTION),
            plat::MbOk | plat::MbIconError);
        return;
    }
    if (!ReportUnconfirmedSave(owner, written))
        Box(owner, LangStr(IDS_OK_RESULT), LangStr(IDS_RESULT_CAPTION), plat::MbOk | plat::MbIconInformation);
}

bool OpenConfigFile(QWidget* owner, CVxDATA& d, const std::function<void()>& reload)
{
    const QString path = plat::GetOpenFileName(owner, QString(), QString(), kFilter);
    if (path.isEmpty())
        return false;

    QByteArray bytes;
    if (const plat::FileResult read = plat::ReadFileBytes(path, bytes, CGF_FILE_LEN); !read) {
        Box(owner, plat::ReadFailureText(QStringLiteral("Can't open file."), read), QString(),
            plat::MbOk | plat::MbIconNone);
        return false;
    }
    ConfigBlock block{};
    if (!ParseConfigImage(bytes, block)) {
        Box(owner, QStringLiteral("File format error."), QStringLiteral("Error"),
            plat::MbOk | plat::MbIconError);
        return false;
    }

    // The document takes the file whatever the unit answers, each value
    // limited to its range; the unit gets the settings as the document keeps
    // them, so the two never disagree.
    TakeConfigBlock(d, block);
    const ConfigBlock kept = KeptConfigBlock(d, block);
    const int sent = d.FunOpenConfigFile(kept.data());
    ClampVolumesToMaxima(d);
    if (reload)
        reload();

    if (sent == LINK_OK) {
        Box(owner, LangStr(IDS_OK_RESULT), LangStr(IDS_RESULT_CAPTION), plat::MbOk | plat::MbIconInformation);
    } else {
        // The file is applied all the same; the user learns the unit did not take it.
        const int code = sent == LINK_NOT_ACKED ? LINK_NOT_ACKED : LINK_NO_ANSWER;
        Box(owner, LangStr(IDS_OK_RESULT + code), LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
    }
    return true;
}
