// What the five channel pages share: the band editor and band list, the
// response graph with its draggable markers, feedback suppression, the EQ
// bypass switch, enabling by the panel-lock bytes, the keyboard rules and
// page switching through the page's own tab bar. A page holds no channel
// state: every value comes from the document's data model, every edit is
// written there first and then sent at once.
#pragma once

#include "ChannelPageBase.h"
#include "CHfader.h"
#include "CTlStatic.h"
#include "CVfader.h"
#include "CVxDATA.h"
#include "CZelList.h"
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
struct ModelProfile;
namespace ax {
class ActiveXControl;
}

// Control ids every channel page holds under the same id.
enum : int {
    IDC_SET0DB = 1454,
    IDC_GAIN_EDIT = 1453,
    IDC_BW_EDIT = 1457,
    IDC_FREQ_EDIT = 1458,
    IDC_RANGE_MIN = 1470,
    IDC_RANGE_MAX = 1471,
    IDC_BYPASS_LABEL = 1780,
    IDC_FEEDBACK_COMBO = 1760,
    IDC_FEEDBACK_LAMP = 1812,
};

// Frequency indexes of the editor's ranges: 19.7 Hz, 1.0 kHz, 20.2 kHz.
enum : int { FREQ_INDEX_LOW = 35, FREQ_INDEX_KHZ = 238, FREQ_INDEX_TOP = 394 };

// One row of the per-page table.
struct ChannelPageSpec {
    int pageIndex;        // container index (tab number - 1)
    int dialogId;
    int tabNumber;        // the tab bar's btntype
    int tabBarId;
    int eqChannel;        // EQ_MIC ... EQ_CENTER
    int bandMessage;      // PARAM_..._EQ_BAND
    int CVxDATA::*bypass; // the page's bypass switch
    int bypassId;
    int bypassMessage;
    bool levelsOnMicLock; // lock byte of levels and EQ: mic_lockmask, else music_lockmask
    bool listFollowsEqLock;
    int bandListId;
    int typeComboId;
    int graphFrameId;
    int gainFaderId;
    int freqFaderId;
    int bwFaderId;
    int backgroundChs;
    int backgroundEng;
};

// Built-in texts of the channel pages in one model profile.
struct ChannelPageTexts {
    QStringList feedbackItems;
    QString bypassLabel;
    QString muteText;
};
ChannelPageTexts PageTextsOf(const ModelProfile& profile);
const ChannelPageTexts& PageTexts();  // of the build's profile

// One hosted control of a page's dialog template.
struct PageControlTemplate {
    int id;
    QUuid clsid;
    QRect rect;
};

// Where the host dialogs' initialisation records are read from: the folder
// in SONVARA_DLGINIT_DIR when set, else the records kept with the sources.
// The set ("zh" or "en") follows the language of the build's built-in texts.
QString PageDlgInitDir();

// Observer of every message a page sends (id, then the message bytes the
// data model built for it). For diagnostics and tests; empty by default.
using PageSendObserver = std::function<void(int id, const BYTE* msg, int len)>;
void SetPageSendObserver(PageSendObserver observer);
// Sends `id` (index 0) with `data` and shows the message to the observer:
// how the pages and their dialogs send.
void SendPageParam(CVxDATA& data, int id);

// Typed-value parsing of the pages: the leading decimal number of the text
// (leading blanks, sign, digits, point, exponent), 0 when there is none.
double PageNumber(const QString& text);
// C-style integer prefix (leading blanks, sign, digits), 0 when there is none;
// values beyond the int range are limited to it.
int PageInteger(const QString& text);

class CChannelPageTemplate : public CChannelPage {
    Q_OBJECT
public:
    explicit CChannelPageTemplate(const ChannelPageSpec& spec);
    ~CChannelPageTemplate() override;

    const ChannelPageSpec& Spec() const { return m_spec; }

    bool OnSetActive() override;

    // Reloads parts of the page from the data model.
    void UpdateBandControls(int fromList);
    void UpdateBandList();
    virtual void UpdateLevelControls() = 0;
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

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // Page additions: the level controls' hosted controls and widgets, their
    // rectangles, their events and Enter commits.
    virtual std::vector<PageControlTemplate> LevelControlTemplates() const = 0;
    virtual void CreateLevelWidgets() = 0;
    virtual void ArrangeLevelControls() = 0;
    virtual void ConnectLevelControls() = 0;
    virtual bool CommitLevelEdit(int id) = 0;
    // Page differences in the editor's handlers.
    virtual void AfterInitialArrange() {}
    virtual void RepaintGainAtOnce() {}

    void ArrangeControls();
    // Sends `id` (index 0) with the document's data model.
    void Send(int id);
    CVxDATA* Data() const;
    QLineEdit* MakeEdit(int id, int maxLength);
    ax::ActiveXControl* HostedControl(int id) const;
    // Calls `handler` (code, pos) for every ClickIn of the hosted control `id`.
    void SinkClickIn(int id, std::function<void(int, int)> handler);
    void SetPlace(int id, const QRect& r);

    QLineEdit* m_gainEdit = nullptr;
    QLineEdit* m_bwEdit = nullptr;
    QLineEdit* m_freqEdit = nullptr;

private:
    void CreateHostedControls();
    void SetFreqRange(int type);
    void SetFullFreqRange();
    void SetRangeLabels(const char* lo, const char* hi);
    // Clamps and writes back a band's code under the by-filter-type rule.
    int ShelfAwareCode(int type, int code) const;
    void ApplyBandwidthRuleToFader(int type);
    int CurrentBand() const;

    ChannelPageSpec m_spec;
    QPixmap m_backChs;
    QPixmap m_backEng;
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
