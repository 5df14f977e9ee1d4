/*
 * Supplies texts in the language asked for and shows the notice for a save that went through
 * without confirmation. An ordinary success shows nothing.
 */
#include "SaveReport.h"

#include "MessageBox.h"
#include "ModelProfile.h"
#include "StringTable.h"

namespace { }  // namespace

plat::OwnFileReasons OwnFileReasonTexts(int lang)
{
    return {OwnText(lang, "没有文件名.", "No file name."),
            OwnText(lang, "不是普通文件.", "Not a regular file.")};
}

QString UnconfirmedSaveText(const plat::FileResult& r, int lang)
{
    return plat::WriteFailureText(
        OwnText(lang, "文件已保存并取代了原文件, 但系统未能确认它已安全写入磁盘.",
                "The file was saved in place of the previous one, but the system could "
                "not confirm that it is safely on the disk."),
        r);
}

bool ReportUnconfirmedSave(QWidget* owner, const plat::FileResult& r)
{
    // A failed write is turned away too: the notice says that the file was saved, which holds only
    // when `ok` is set.
    if (!r.ok || !r.unconfirmed)
        return false;
    plat::ShowMessageBox(owner, UnconfirmedSaveText(r, kCurrentProfile.builtinLang),
                         LangStr(IDS_WARNING_CAPTION), plat::MbOk | plat::MbIconWarning);
    return true;
}
