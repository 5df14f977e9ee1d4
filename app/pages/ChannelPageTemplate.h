// What the five channel pages share: the band editor and band list, the
// response graph with its draggable markers, feedback suppression, the EQ
// bypass switch, enabling by the panel-lock bytes, the keyboard rules and
// page switching through the page's own tab bar. A page holds no channel
// state: every value comes from the document's data model, every edit is
// written there first and then sent at once.
//
// Adding a page: give it a row in ChannelPageTable.cpp (its ids, messages,
// locks, colours, reload order and the rectangle of every control, its own
// level controls included: hosted faders are made from the dialog's records
// by the kind in that row, plain widgets by the page). Then subclass
// CChannelPageTemplate in the page's own files (CDlg1701<Name>.h/.cpp):
//  - CreateLevelWidgets: make the page's plain widgets (MakeLevelEdit, buttons),
//    each named by its dialog id; the table places them;
//  - ConnectLevelControls: attach the fader wrappers and sink their ClickIn
//    events (SinkClickIn), connect the buttons;
//  - UpdateLevelControls (and UpdatePageStep for steps beyond the template's):
//    reload from the data model, enabling by the page's lock bits
//    (EnableFader for faders);
//  - CommitLevelEdit: the Enter commit of the page's own edits;
//  - handlers ignore fader events while their lock bit is set.
// Finally give MakeTemplatePage (ChannelPages.cpp) the page's case.
#pragma once

#include "BandRules.h"
#include "ChannelPageBase.h"
#include "ChannelPageTable.h"
#include "CHfader.h"
#include "CTlStatic.h"
#include "CVfader.h"
#include "CVxDATA.h"
#include "CZelList.h"
#include "ModelProfile.h"
#include "PackedPicture.h"
#include "PageTexts.h"
#include "TypedNumbers.h"
#include "ResponseCurve.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ax {
class ActiveXControl;
}

// One volume level of a page: a vertical fader and its value box. The model
// holds 0..top; the fader shows value - offset; 0 shows the mute text.
struct PageLevel {
    int faderId;
    int editId;
    int CVxDATA::*field;
    int offset;
    int faderMax;            // the fader runs from -offset to faderMax
    int CVxDATA::*topField;  // the model's upper limit, or null for `top`
    int top;
    int message;
};

// Sends `id` (index 0) with `data`: how the pages and their dialogs send.
void SendPageParam(CVxDATA& data, int id);

// The pages' names of the program's one typed-number reading (TypedNumbers.h).
inline double PageNumber(const QString& text)
{
    return TextNumber(text);
}
inline int PageInteger(const QString& text)
{
    return TextInteger(text);
}

class CChannelPageTemplate : public CChannelPage {
    Q_OBJECT
public:
    // A page of the table's row `spec` as model profile `profile` builds it.
    explicit CChannelPageTemplate(const ChannelPageSpec& spec, const ModelProfile& profile = kCurrentProfile);
    ~CChannelPageTemplate() override;

    const ChannelPageSpec& Spec() const { return m_spec; }
    const ModelProfile& Profile() const { return m_profile; }
    const ChannelPageTexts& Texts() const { return m_texts; }
    // The reload steps the last OnSetActive ran, in order.
    const std::vector<PageStep>& LastActivation() const { return m_lastActivation; }

    bool OnSetActive() override;

    // Reloads parts of the page from the data model.
    void UpdateBandControls(int fromList);
    void UpdateBandList();
    virtual void UpdateLevelControls() { }
    void UpdateFeedbackCombo();
    // Draws the response graph (and the bypass button's state) from the model.
    void DrawEqCurve();
    void CalcBandMarkers();

    // Handlers (the controls' events lead here; tests call them too).
    void OnClickInBandList(int row);
    void OnSelChangeBandType();
    void OnClickInGain(int code, int pos);
    void OnClickInFreq(int code, int pos);
    void OnClickInBandwidth(int code, int pos);
    void OnBnClickedSet0dB();
    void OnSelChangeFeedback();
    void OnBnClickedBypass();
    void OnClickInTabBar(int btntype, int tab);
    // Enter in one of the page's edits: true when `id` is an edit it commits.
    bool CommitEdit(int id);

    // State the graph and the editor keep.
    int FreqMin() const { return m_freqMin; }
    int FreqMax() const { return m_freqMax; }
    QRect GraphRect() const { return m_graphRect; }
    QPoint GraphOrigin() const { return m_origin; }
    const QRect* MarkerRects() const { return m_markers; }
    const QImage& GraphImage() const { return m_graph; }

    // The page's band set in the document (count 0 without a document).
    EqBandSet Bands() const;
    bool EqUnlocked() const;
    bool LevelsUnlocked() const;
    bool FeedbackUnlocked() const;

    // Wrappers of the hosted controls (detached when a control is missing).
    CZelList& BandList() { return m_bandList; }
    CVfader& GainFader() { return m_gainFader; }
    CHfader& FreqFader() { return m_freqFader; }
    CHfader& BwFader() { return m_bwFader; }

    // Its dialog initialisation never fails.
    bool WindowCanWait() const override { return true; }

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // Page additions (see the top of this file).
    virtual void CreateLevelWidgets() { }
    virtual void ConnectLevelControls() { }
    virtual bool CommitLevelEdit(int id)
    {
        Q_UNUSED(id);
        return false;
    }
    // The reload steps beyond the template's (PageStep::Balance, ::Limiter).
    virtual void UpdatePageStep(PageStep step) { Q_UNUSED(step); }
    // Page differences in the editor's handlers.
    virtual void AfterInitialArrange() { }
    virtual void RepaintGainAtOnce() { }

    // A fader's ctrlenable, and whether it can take the keyboard focus: a
    // control that is not enabled takes no keys.
    template <class Fader>
    static void EnableFader(Fader& fader, bool on)
    {
        fader.SetCtrlenable(on);
        if (QWidget* w = fader.control()) {
            w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
            if (!on && w->hasFocus())
                w->clearFocus();
        }
    }
    // A level's reload, fader event and Enter commit, as every page with
    // plain volume levels handles them.
    void LoadLevel(const PageLevel& level, CVfader& fader, QLineEdit* edit, bool unlocked);
    void OnLevelFader(const PageLevel& level, CVfader& fader, QLineEdit* edit, int pos);
    void CommitLevel(const PageLevel& level, CVfader& fader, QLineEdit* edit);
    // Whether `text` reads as mute: the profile's mute text, or any "m".
    bool IsMuteText(const QString& text) const;
    // "%ddB" of value - offset, or the mute text for 0.
    QString LevelText(int value, int offset) const;

    void ArrangeControls();
    // Sends `id` (index 0) with the document's data model.
    void Send(int id);
    CVxDATA* Data() const;
    // An edit with the pages' colours, named by its id; `maxLength` 0 for no limit.
    QLineEdit* MakeEdit(int id, int maxLength);
    ax::ActiveXControl* HostedControl(int id) const;
    // Calls `handler` (code, pos) for every ClickIn of the hosted control `id`.
    void SinkClickIn(int id, std::function<void(int, int)> handler);
    // Moves control `id` to `r`; a combo box keeps its closed height.
    void SetPlace(int id, const QRect& r);
    // Gives the keyboard focus to hosted control `id`.
    void FocusControl(int id);

    QLineEdit* m_gainEdit = nullptr;
    QLineEdit* m_bwEdit = nullptr;
    QLineEdit* m_freqEdit = nullptr;

private:
    void CreateHostedControls();
    void SetFreqRange(int type);
    void SetFullFreqRange();
    void SetRangeLabels(const char* lo, const char* hi);
    // The page's background in one language, painted the first time it is
    // asked for and kept packed: the whole picture is not kept.
    const plat::PackedPicture& Background(bool english);
    // Clamps and writes back a band's code under the by-filter-type rule.
    void ApplyBandwidthRuleToFader(int type);
    bool ByFilterType() const { return m_profile.bandWidthRule == BandWidthRule::ByFilterType; }
    bool BandwidthApplies(int type) const;
    int CurrentBand() const;

    const ChannelPageSpec& m_spec;
    const ModelProfile& m_profile;
    ChannelPageTexts m_texts;
    std::vector<PageStep> m_lastActivation;
    plat::PackedPicture m_backChs;
    plat::PackedPicture m_backEng;
    QPushButton* m_bypass = nullptr;
    QPushButton* m_set0dB = nullptr;
    QLabel* m_bypassLabel = nullptr;
    QLabel* m_rangeMin = nullptr;
    QLabel* m_rangeMax = nullptr;
    QLabel* m_feedbackLamp = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QComboBox* m_feedback = nullptr;
    QGroupBox* m_graphFrame = nullptr;
    CTlStatic m_rangeMinStatic;
    CTlStatic m_rangeMaxStatic;

    EqDragState m_drag;
    QRect m_markers[MAX_CURVE_BANDS];
    int m_markerCount = 0;
    QPoint m_origin{130, 64};
    int m_freqMax = FREQ_INDEX_TOP;
    int m_freqMin = FREQ_INDEX_LOW;
    QRect m_graphRect;
    QImage m_graph;

    CZelList m_bandList;
    CVfader m_gainFader;
    CHfader m_freqFader;
    CHfader m_bwFader;
};

// Class ids of the hosted controls.
QUuid PagebarClassId();
