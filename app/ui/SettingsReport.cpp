/*
 * Turns the result of a settings write into text for the user and decides whether to show it. A
 * failure gives an error box, and a success may still give a warning, about a repaired file or an
 * unconfirmed write. Automatic writes take the same path behind a filter that keeps a repeated
 * failure quiet. The box itself is passed in as a callable, and the overloads with an owner supply
 * the real message box.
 */
#include "SettingsReport.h"

#include "MessageBox.h"
#include "ModelProfile.h"
#include "StringTable.h"

namespace {

using Problem = plat::ProfileResult::Problem;

// The reason of `r`, in whole sentences.
QString Reason(const plat::ProfileResult& r, int lang)
{
    // Holds its own line break, or nothing at all, so the cases below can append it without a
    // test.
    const QString sys = r.reason.isEmpty() ? QString() : QStringLiteral("\n") + r.reason;
    switch (r.problem) {
    case Problem::None: return {};
    case Problem::NoHome:
        return OwnText(lang, "没有设置用户主目录 (HOME), 无处保存设置.",
                       "No home folder is set (HOME), so there is no folder to keep the settings in.");
    // The system's text is added after arg() has run, so a percent sign in it is not taken for a
    // place marker.
    case Problem::NoFolder:
        return OwnText(lang, "无法创建设置文件夹 %1.", "The settings folder %1 cannot be made.").arg(r.path) +
               sys;
    case Problem::Unreadable:
        return OwnText(lang, "无法读取设置文件 %1.", "The settings file %1 cannot be read.").arg(r.path) +
               sys;
    // No system text follows here, since the two sizes are the reason.
    case Problem::TooLarge:
        return OwnText(lang,
                       "设置文件 %1 有 %2 字节, 超过设置文件的上限 (%3 字节). 该文件未被读取, 保持原样.",
                       "The settings file %1 is %2 bytes long, more than a settings file can be (%3 bytes). "
                       "It was not read and is left as it is.")
            .arg(r.path)
            .arg(r.size)
            .arg(plat::Profile::kMaxFileBytes);
    case Problem::ReadOnlyFile:
        return OwnText(lang, "设置文件 %1 是只读的.", "The settings file %1 is read-only.").arg(r.path) + sys;
    case Problem::WriteFailed:
        return OwnText(lang, "无法写入设置文件 %1, 原文件保持不变.",
                       "The settings file %1 cannot be written; the previous file is as it was.")
                   .arg(r.path) +
               sys;
    case Problem::NotKept:
        return OwnText(lang, "写入后的设置文件 %1 未能保存全部设置, 原文件保持不变.",
                       "The new settings file %1 did not hold every setting; the previous file is as it was.")
            .arg(r.path);
    }
    return {};
}

// The text of the last automatic failure, empty after an automatic success. Writes reported
// directly through ReportSettingsWrite() leave it alone.
QString g_lastAutomatic;

// The notice for a write that rewrote a file the program could not read whole.
QString Repaired(const plat::ProfileResult& r, int lang)
{
    // Both values go in with one arg() call, so a "%2" inside the first path is left as it is.
    return OwnText(
               lang, "设置文件 %1 含有无法读取的内容. 其中可读的设置已保留, 文件已重新写入; 原文件另存为 %2.",
               "The settings file %1 held text that could not be read. The settings it held were kept and "
               "the file was written anew; the unreadable file was kept as %2.")
        .arg(plat::Profile::FilePath(), r.unreadableCopy);
}

}  // namespace

QString SettingsProblemText(const plat::ProfileResult& r, int lang)
{
    // Empty text stands for success, and ReportAutomaticSettingsWrite() relies on that.
    if (r.Ok())
        return {};
    return OwnText(lang, "设置未能保存.", "The setting could not be kept.") + QStringLiteral("\n\n") +
           Reason(r, lang);
}

QString SettingsRepairText(const plat::ProfileResult& r, int lang)
{
    // Both notices belong to a write that succeeded; a failed one is covered by
    // SettingsProblemText().
    if (!r.Ok() || (r.unreadableCopy.isEmpty() && r.unconfirmed.isEmpty()))
        return {};
    QString text;
    if (!r.unreadableCopy.isEmpty())
        text = Repaired(r, lang);
    if (!r.unconfirmed.isEmpty()) {
        // The blank line is wanted only between two notices, when the file was repaired and the
        // write is also unconfirmed.
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += OwnText(lang, "设置已写入设置文件 %1, 但系统未能确认其已存入磁盘.",
                        "The settings were written to the settings file %1, but the system did not confirm "
                        "that they reached the disk.")
                    .arg(plat::Profile::FilePath()) +
                QStringLiteral("\n") + r.unconfirmed;
    }
    return text;
}

// The result says whether the settings were written, not whether a box appeared: a warning still
// returns true.
bool ReportSettingsWrite(const plat::ProfileResult& r, const SettingsBox& show)
{
    const int lang = kCurrentProfile.builtinLang;
    if (!r.Ok()) {
        show(SettingsProblemText(r, lang), LangStr(IDS_ERROR_CAPTION), plat::MbOk | plat::MbIconError);
        return false;
    }
    const QString notice = SettingsRepairText(r, lang);
    if (!notice.isEmpty())
        show(notice, LangStr(IDS_WARNING_CAPTION), plat::MbOk | plat::MbIconWarning);
    return true;
}

bool ReportSettingsWrite(QWidget* owner, const plat::ProfileResult& r)
{
    return ReportSettingsWrite(r, [owner](const QString& text, const QString& caption, unsigned style) {
        plat::ShowMessageBox(owner, text, caption, style);
    });
}

bool ReportAutomaticSettingsWrite(const plat::ProfileResult& r, const SettingsBox& show)
{
    const QString text = SettingsProblemText(r, kCurrentProfile.builtinLang);
    // If the same write fails twice with the same text, the first shows a box and the second
    // returns false in silence. Another path or reason makes another text and is shown.
    if (!text.isEmpty() && text == g_lastAutomatic)
        return false;
    // A success stores the empty text, so the same failure is shown again if it comes back later.
    // Storing before `show` also keeps a repeat quiet when it is reported while the box is up.
    g_lastAutomatic = text;
    return ReportSettingsWrite(r, show);
}

// Shares the remembered text with the overload above, so a failure shown through one is not
// repeated through the other, even for another owner.
bool ReportAutomaticSettingsWrite(QWidget* owner, const plat::ProfileResult& r)
{
    return ReportAutomaticSettingsWrite(r,
                                        [owner](const QString& text, const QString& caption, unsigned style) {
                                            plat::ShowMessageBox(owner, text, caption, style);
                                        });
}
