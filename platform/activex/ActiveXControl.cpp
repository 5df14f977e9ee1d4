/*
 * Gives a control its property table, its saved state and its events. The bind functions fill
 * `accessors_` with getter and setter pairs by dispatch id, and access by name first looks up the
 * id in the identity. Reset, load and save all run the derived class's doPropExchange in a
 * different mode and then onExchangeDone, where computed state is rebuilt. Events go to the
 * advised sinks first and to the Qt signal last, all before fireEvent returns. Since
 * doPropExchange is pure virtual here, reset, load and save must wait until the derived object is
 * constructed.
 */
#include "ActiveXControl.h"

#include "AxDialogs.h"

#include <QPainter>

#include <limits>

namespace ax {

ActiveXControl::ActiveXControl(const ModuleIdentity& identity, QWidget* parent)
    : QWidget(parent), identity_(identity)
{
    // In-place active from creation: own window, focus on click and Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Qt goes on filling the background before each paint, which shows wherever a face is
    // transparent or does not cover the widget.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ActiveXControl::~ActiveXControl() = default;

void ActiveXControl::onExchangeDone(PropExchange::Mode) { }

PropertyPage* ActiveXControl::createPropertyPage(QWidget* parent)
{
    return new PropertyPage(identity_, parent);
}

// --- Dispatch -----------------------------------------------------------------

namespace {

// Common number conversion of the long, short and boolean setters; `out` is meaningful only when
// the result is true.
bool toInt64(const QVariant& v, qint64& out)
{
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool) {
        out = v.toBool() ? 1 : 0;
        return true;
    }
    bool ok = false;
    out = v.toLongLong(&ok);
    // Text with a fraction fails as an integer and is read as a double instead: "2.7" becomes 2,
    // because the cast drops the fraction.
    if (!ok && v.canConvert<double>()) {
        const double d = v.toDouble(&ok);
        if (ok)
            out = qint64(d);
    }
    return ok;
}

}  // namespace

void ActiveXControl::bindLong(int dispid, std::function<std::int32_t()> get,
                              std::function<void(std::int32_t)> set)
{
    // Binding an id again replaces its earlier accessor. The setter runs only after both checks
    // pass, so a refused value leaves the property as it was.
    accessors_[dispid] = Accessor{VarType::I4, [get] { return QVariant(qint32(get())); },
                                  [set](const QVariant& v) -> HResult {
                                      qint64 n;
                                      if (!toInt64(v, n))
                                          return DISP_E_TYPEMISMATCH;
                                      // The upper limit is the unsigned one, so colours and masks
                                      // written as unsigned numbers pass: 4294967295 is stored as
                                      // -1, while 4294967296 overflows.
                                      if (n < std::numeric_limits<std::int32_t>::min() ||
                                          n > std::numeric_limits<std::uint32_t>::max())
                                          return DISP_E_OVERFLOW;
                                      set(static_cast<std::int32_t>(n));
                                      return S_OK;
                                  }};
}

void ActiveXControl::bindShort(int dispid, std::function<std::int16_t()> get,
                               std::function<void(std::int16_t)> set)
{
    accessors_[dispid] = Accessor{VarType::I2, [get] { return QVariant::fromValue<short>(get()); },
                                  [set](const QVariant& v) -> HResult {
                                      qint64 n;
                                      if (!toInt64(v, n))
                                          return DISP_E_TYPEMISMATCH;
                                      // Unlike bindLong, only the signed range passes: 32767 is
                                      // taken, 65535 is an overflow and does not wrap to -1.
                                      if (n < std::numeric_limits<std::int16_t>::min() ||
                                          n > std::numeric_limits<std::int16_t>::max())
                                          return DISP_E_OVERFLOW;
                                      set(static_cast<std::int16_t>(n));
                                      return S_OK;
                                  }};
}

void ActiveXControl::bindBool(int dispid, std::function<bool()> get, std::function<void(bool)> set)
{
    accessors_[dispid] = Accessor{VarType::Bool, [get] { return QVariant(get()); },
                                  [set](const QVariant& v) -> HResult {
                                      // Any non-zero number counts as true, so -1 works as well as
                                      // 1; a text such as "true" is no number and gives a type
                                      // mismatch.
                                      qint64 n;
                                      if (!toInt64(v, n))
                                          return DISP_E_TYPEMISMATCH;
                                      set(n != 0);
                                      return S_OK;
                                  }};
}

void ActiveXControl::bindString(int dispid, std::function<QString()> get,
                                std::function<void(const QString&)> set)
{
    accessors_[dispid] = Accessor{VarType::BStr, [get] { return QVariant(get()); },
                                  [set](const QVariant& v) -> HResult {
                                      // Numbers are accepted too and arrive as their text, 12 as
                                      // "12"; an invalid variant is refused, not taken as an empty
                                      // string.
                                      if (!v.isValid() || !v.canConvert<QString>())
                                          return DISP_E_TYPEMISMATCH;
                                      set(v.toString());
                                      return S_OK;
                                  }};
}

HResult ActiveXControl::putProperty(int dispid, const QVariant& value)
{
    auto it = accessors_.find(dispid);
    if (it == accessors_.end())
        return DISP_E_MEMBERNOTFOUND;
    // Neither the modified flag nor a repaint is handled here; both are left to the bound setter.
    return it->second.set(value);
}

HResult ActiveXControl::getProperty(int dispid, QVariant& value) const
{
    // For an unknown id `value` stays untouched, which is how the overload below comes to return
    // an invalid variant.
    auto it = accessors_.find(dispid);
    if (it == accessors_.end())
        return DISP_E_MEMBERNOTFOUND;
    value = it->second.get();
    return S_OK;
}

QVariant ActiveXControl::getProperty(int dispid) const
{
    QVariant v;
    getProperty(dispid, v);
    return v;
}

HResult ActiveXControl::putPropertyByName(const QString& name, const QVariant& value)
{
    // A name the identity lists but no bind call covered also ends in DISP_E_MEMBERNOTFOUND, from
    // putProperty.
    const PropertyInfo* p = identity_.findProperty(name);
    return p ? putProperty(p->dispid, value) : DISP_E_MEMBERNOTFOUND;
}

QVariant ActiveXControl::getPropertyByName(const QString& name) const
{
    const PropertyInfo* p = identity_.findProperty(name);
    return p ? getProperty(p->dispid) : QVariant();
}

HResult ActiveXControl::invoke(int dispid)
{
    if (dispid != DISPID_ABOUTBOX)
        return DISP_E_MEMBERNOTFOUND;
    aboutBox();
    return S_OK;
}

// --- Persistence --------------------------------------------------------------

void ActiveXControl::resetState()
{
    const QSize px = defaultExtentPixels();
    extent_ = QSize(pixelsToHimetric(px.width()), pixelsToHimetric(px.height()));
    PropExchange px2 = PropExchange::forReset();
    doPropExchange(px2);
    onExchangeDone(PropExchange::Mode::Reset);
    // Cleared after the exchange and the hook, so a flag raised by either does not survive the
    // reset.
    setModifiedFlag(false);
    invalidateControl();
}

HResult ActiveXControl::loadStream(const QByteArray& bytes, QString* error)
{
    PropertyStreamReader r(bytes);
    StreamHeader h;
    if (!r.readHeader(h)) {
        if (error)
            *error = r.error();
        return E_FAIL;
    }
    // Checked before any exchange runs, so values and extent are still the old ones on this
    // return.
    if (h.stockMask != 0) {
        if (error)
            *error = QStringLiteral("property stream persists stock properties (mask 0x%1)")
                         .arg(h.stockMask, 0, 16);
        return E_FAIL;
    }
    // Keep the current values so a short stream cannot leave half of them changed.
    PropertyStreamWriter backup;
    {
        // The backup holds properties alone, without a header, so the restore below starts its
        // exchange directly and must not call readHeader.
        PropExchange save = PropExchange::forSave(backup);
        doPropExchange(save);
    }
    PropExchange load = PropExchange::forLoad(r);
    doPropExchange(load);
    if (!load.ok()) {
        // The message comes from the reader of the incoming stream, not from the one that restores
        // the backup.
        if (error)
            *error = r.error();
        PropertyStreamReader back(backup.bytes());
        PropExchange restore = PropExchange::forLoad(back);
        doPropExchange(restore);
        // The hook runs again on the restored values, so computed state matches them and not the
        // half-loaded ones.
        onExchangeDone(PropExchange::Mode::Load);
        return E_FAIL;
    }
    // Taken over only once all properties have loaded, so a failed load keeps the old extent. The
    // widget itself is not resized.
    extent_ = QSize(h.extentCx, h.extentCy);
    onExchangeDone(PropExchange::Mode::Load);
    setModifiedFlag(false);  // the state now matches what the container holds
    invalidateControl();
    return S_OK;
}

QByteArray ActiveXControl::saveStream()
{
    PropertyStreamWriter w;
    StreamHeader h;
    h.extentCx = extent_.width();
    h.extentCy = extent_.height();
    // The header must come first, as loadStream reads it before the properties.
    w.writeHeader(h);
    PropExchange px = PropExchange::forSave(w);
    doPropExchange(px);
    onExchangeDone(PropExchange::Mode::Save);
    invalidateControl();
    return w.bytes();
}

void ActiveXControl::setModifiedFlag(bool modified)
{
    // Compared before the store and emitted after it: setting the same value again is silent, and
    // a slot calling isModified() already sees the new one.
    const bool changed = modified != modified_;
    modified_ = modified;
    if (changed)
        emit modifiedChanged(modified_);
}

// --- Events -------------------------------------------------------------------

int ActiveXControl::advise(EventSink sink)
{
    // Cookies count up from 1 and are not reused after unadvise, so the map's order is also the
    // order of advising.
    const int cookie = nextCookie_++;
    sinks_[cookie] = std::move(sink);
    return cookie;
}

void ActiveXControl::unadvise(int cookie)
{
    sinks_.erase(cookie);
}

void ActiveXControl::fireEvent(int dispid, std::initializer_list<qint32> args)
{
    const QList<qint32> list(args);
    // A sink may unadvise itself; iterate over a copy of the cookies.
    std::vector<int> cookies;
    for (const auto& kv : sinks_)
        cookies.push_back(kv.first);
    for (int c : cookies) {
        // Looked up afresh because an earlier sink may have removed this one. A sink added during
        // the event is not in the copied list and first hears the next event.
        auto it = sinks_.find(c);
        if (it != sinks_.end() && it->second)
            it->second(dispid, list);
    }
    emit eventFired(dispid, list);
}

// --- Dialogs ------------------------------------------------------------------

void ActiveXControl::aboutBox()
{
    AboutBox box(identity_, this);
    // Blocks until the box is closed, so invoke returns S_OK only then.
    box.exec();
}

void ActiveXControl::showProperties()
{
    PropertySheet sheet(createPropertyPage(nullptr), {this}, this);
    sheet.exec();
}

QImage disabledFace(const QImage& face)
{
    if (face.isNull())
        return face;
    // Grey levels pressed into the lower half of the range: the face stays
    // readable but reads as out of use on the dark pages.
    QImage out = face.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        // The cast relies on the conversion above, which gives one 32-bit QRgb per pixel.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Black becomes 30 and white 255 * 45 / 100 + 30 = 144 in whole numbers, so the result
            // needs no clamping; alpha is kept.
            const int grey = qGray(line[x]) * 45 / 100 + 30;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return out;
}

void ActiveXControl::paintFace(const QImage& face)
{
    if (face.isNull())
        return;
    // Painting on the widget itself works only inside its paintEvent, so derived classes call this
    // from there. The grey copy is made anew on each paint while disabled.
    QPainter p(this);
    p.drawImage(0, 0, isEnabled() ? face : disabledFace(face));
}

}  // namespace ax
