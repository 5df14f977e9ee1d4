// Base class of every skinned control: a widget with dispatch properties by
// id, numbered events with 32-bit arguments delivered synchronously, and a
// persisted property stream.
#pragma once

#include "AxTypes.h"
#include "ModuleInfo.h"
#include "PropertyStream.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>

namespace ax {

class PropertyPage;

// A control's picture as a disabled control shows it: without colour and
// faded towards the page's dark ground.
QImage disabledFace(const QImage& face);

class ActiveXControl : public QWidget {
    Q_OBJECT
public:
    // `identity` must outlive the control (modules keep theirs as static data).
    explicit ActiveXControl(const ModuleIdentity& identity, QWidget* parent = nullptr);
    ~ActiveXControl() override;

    const ModuleIdentity& identity() const { return identity_; }

    // --- Dispatch -----------------------------------------------------------
    // Puts a property by dispatch id; the value is converted to the property's
    // own type (a 16-bit value put into a 32-bit property comes through, a
    // boolean becomes 0 or 1). DISP_E_MEMBERNOTFOUND for an unknown id,
    // DISP_E_TYPEMISMATCH when the value does not convert.
    HResult putProperty(int dispid, const QVariant& value);
    HResult getProperty(int dispid, QVariant& value) const;
    // Convenience: invalid QVariant for an unknown id.
    QVariant getProperty(int dispid) const;
    HResult putPropertyByName(const QString& name, const QVariant& value);
    QVariant getPropertyByName(const QString& name) const;
    // Invokes a method: DISPID_ABOUTBOX shows the About box modally.
    HResult invoke(int dispid);

    // --- Persistence --------------------------------------------------------
    // New instance: every persisted property takes its default. Resetting and
    // loading leave the control unmodified.
    void resetState();
    // Loads a whole stream (header and properties). On a short or malformed
    // stream the control keeps its previous state and the error says why.
    HResult loadStream(const QByteArray& bytes, QString* error = nullptr);
    QByteArray saveStream();
    QSize extentHimetric() const { return extent_; }
    void setExtentHimetric(QSize extent) { extent_ = extent; }
    bool isModified() const { return modified_; }
    void setModifiedFlag(bool modified);

    // --- Events -------------------------------------------------------------
    using EventSink = std::function<void(int dispid, const QList<qint32>& args)>;
    // Returns a cookie for unadvise. Sinks run before the firing call returns.
    int advise(EventSink sink);
    void unadvise(int cookie);

public slots:
    void aboutBox();
    // The standard properties verb: a sheet with the module's single page.
    void showProperties();

signals:
    // Emitted synchronously for every fired event, after the advised sinks.
    void eventFired(int dispid, const QList<qint32>& args);
    void modifiedChanged(bool modified);

protected:
    // The control's persisted properties, in exchange order.
    virtual void doPropExchange(PropExchange& px) = 0;
    // Runs after every exchange (load, reset, save): recompute computed state.
    virtual void onExchangeDone(PropExchange::Mode mode);
    // The module's property page; the plain page unless the module has fields.
    virtual PropertyPage* createPropertyPage(QWidget* parent);
    // Extent a new instance reports, in pixels.
    virtual QSize defaultExtentPixels() const { return {100, 50}; }

    // Accessor table; `dispid` must name a property of the identity.
    void bindLong(int dispid, std::function<std::int32_t()> get, std::function<void(std::int32_t)> set);
    void bindShort(int dispid, std::function<std::int16_t()> get, std::function<void(std::int16_t)> set);
    void bindBool(int dispid, std::function<bool()> get, std::function<void(bool)> set);
    void bindString(int dispid, std::function<QString()> get, std::function<void(const QString&)> set);

    void fireEvent(int dispid, std::initializer_list<qint32> args);
    // Tells the container the persisted state changed.
    void setModified() { setModifiedFlag(true); }
    void invalidateControl() { update(); }
    // Paints the control's composed picture at the origin; while the window
    // is disabled (EnableWindow off) the picture is shown greyed out.
    void paintFace(const QImage& face);

private:
    struct Accessor {
        VarType type;
        std::function<QVariant()> get;
        std::function<HResult(const QVariant&)> set;
    };
    const ModuleIdentity& identity_;
    std::map<int, Accessor> accessors_;
    std::map<int, EventSink> sinks_;
    int nextCookie_ = 1;
    QSize extent_;
    bool modified_ = false;
};

}  // namespace ax
