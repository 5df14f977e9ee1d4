// Pictures of the memory manager in both modes and both languages, its
// prompts and the older manager, for review; and the list icons' pictures.
#include "ShellTestSupport.h"

#include "CDlgMemmanage.h"
#include "CDlgMemory.h"
#include "CDlgMemoryStore.h"
#include "CDlgPreset.h"
#include "CDlgRequest.h"
#include "CVxMICDoc.h"
#include "LinkGlobals.h"
#include "MemoryArt.h"
#include "TextCodec.h"

#include <QImage>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Saves pictures of the memory dialogs as PNG files and checks the list icons pixel by pixel. Save
// shows a widget, lets pending events run so that it is laid out and painted, then grabs it; only
// a failed write is an error, since the look is left to the eye. The dialogs are given no
// document, so the model is filled before they are built.
void Save(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString path = ArtifactsDir() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

TEST(MemoryScreens, ManagerInBothModesAndLanguages)
{
    EnsureQtApp();
    const APPLANG lang = ver_lang;
    CVxMICDoc doc;
    CVxDATA& d = doc.m_data;
    const char* names[] = {"Ballad", "Rock night", "Jazz club", "Duet"};
    for (int i = 0; i < 4; ++i) {
        d.mem_used[i * 3] = 1;
        // Names are padded with blanks over the full length and get no terminating zero here. The
        // four names land in memories 0, 3, 6 and 9, so used and empty rows alternate in the
        // picture.
        std::memset(d.mem_name[i * 3], ' ', MEM_NAME_LEN);
        std::memcpy(d.mem_name[i * 3], names[i], std::strlen(names[i]));
    }
    d.mem_cur = 3;
    d.preset_cur = 2;
    for (APPLANG l : {LANG_CHS, LANG_ENG}) {
        ver_lang = l;
        const QString tag = l == LANG_ENG ? QStringLiteral("eng") : QStringLiteral("chs");
        CDlgMemmanage dlg;
        Save(dlg, QStringLiteral("memory_manager_user_") + tag);
        dlg.OnPreset();
        Save(dlg, QStringLiteral("memory_manager_preset_") + tag);
        // The lock is set before a second manager is built, so that it opens locked, and is
        // cleared again for the next language.
        d.mic_lockmask = 0x04;
        CDlgMemmanage locked;
        Save(locked, QStringLiteral("memory_manager_locked_") + tag);
        d.mic_lockmask = 0;
        CDlgMemoryStore store;
        store.m_label = QStringLiteral("memory :4");
        Save(store, QStringLiteral("memory_store_prompt_") + tag);
        CDlgPreset preset;
        Save(preset, QStringLiteral("memory_preset_prompt_") + tag);
        CDlgRequest request;
        Save(request, QStringLiteral("memory_request_") + tag);
        CDlgMemory old;
        Save(old, QStringLiteral("memory_old_manager_") + tag);
    }
    ver_lang = lang;
}

TEST(MemoryScreens, IconsTwoImagesOnTheMaskColour)
{
    EnsureQtApp();
    struct Case {
        int id;
        int side;
    };
    for (const Case c : {Case{IDB_MEMORY_ICONS_LARGE, 32}, Case{IDB_MEMORY_ICONS_SMALL, 16}}) {
        const QImage strip = PaintMemoryBitmap(c.id).toImage();
        // Both images lie side by side: the large strip is 64 by 32, the small one 32 by 16.
        ASSERT_EQ(strip.size(), QSize(2 * c.side, c.side));
        EXPECT_EQ(strip.pixel(0, 0), kMemoryIconMask);
        EXPECT_EQ(strip.pixel(c.side, 0), kMemoryIconMask);
        // The two images differ, and each shows something besides the mask.
        EXPECT_NE(strip.copy(0, 0, c.side, c.side), strip.copy(c.side, 0, c.side, c.side));
        RegisterMemoryArt();
        for (int i : {0, 1}) {
            const QImage icon = MemoryIcon(c.id, i).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(icon.size(), QSize(c.side, c.side));
            // The corner held the mask colour in the strip and must be fully transparent in the
            // icon, while the centre stays opaque.
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(icon.pixel(c.side / 2, c.side / 2)), 255);
        }
        // Only indexes 0 and 1 exist; the next one gives a null picture.
        EXPECT_TRUE(MemoryIcon(c.id, 2).isNull());
    }
    EXPECT_TRUE(PaintMemoryBitmap(999).isNull());
}

}  // namespace
