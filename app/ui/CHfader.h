// Wrappers of the hosted skinned controls: a host dialog keeps one wrapper
// per control instance, attaches it to the control its template created (by
// dialog id) and puts properties by dispatch id. CAxWrapper is their common
// part; CHfader wraps the horizontal fader.
#pragma once

#include "activex/ActiveXControl.h"

#include <QPointer>
#include <QUuid>
#include <QVariant>

#include <cstdint>

class CAxWrapper {
public:
    CAxWrapper() = default;
    virtual ~CAxWrapper() = default;
    CAxWrapper(const CAxWrapper&) = delete;
    CAxWrapper& operator=(const CAxWrapper&) = delete;

    // Attaches to the control created for dialog id `id` inside `dialog`
    // (the control widget carries the id as its object name). False when the
    // dialog holds no such control.
    bool Attach(QWidget* dialog, int id);
    void Attach(ax::ActiveXControl* control) { m_control = control; }
    void Detach() { m_control = nullptr; }
    ax::ActiveXControl* control() const { return m_control; }
    bool IsAttached() const { return !m_control.isNull(); }

    // Creates the control by class id as a child of `parent`, with dialog id
    // `id`, and attaches to it. The program's dialogs create their controls
    // from their templates instead; this is for a host without one.
    bool CreateControl(QWidget* parent, int id, const QByteArray* stream = nullptr);
    virtual QUuid ClassId() const = 0;

    void AboutBox();

protected:
    // Put and get by dispatch id; calls on a detached wrapper do nothing and
    // read as an invalid value.
    ax::HResult put(int dispid, const QVariant& value);
    QVariant get(int dispid) const;

    static QVariant i2(std::int16_t v) { return QVariant::fromValue<short>(v); }
    static QVariant i4(std::int32_t v) { return QVariant::fromValue<qint32>(v); }
    static QVariant boolean(bool v) { return QVariant(v); }

private:
    QPointer<ax::ActiveXControl> m_control;
};

class CHfader : public CAxWrapper {
public:
    QUuid ClassId() const override;

    void SetPos(std::int32_t v) { put(1, i4(v)); }
    std::int32_t GetPos() const { return get(1).toInt(); }
    void SetMin(std::int32_t v) { put(2, i4(v)); }
    std::int32_t GetMin() const { return get(2).toInt(); }
    void SetMax(std::int32_t v) { put(3, i4(v)); }
    std::int32_t GetMax() const { return get(3).toInt(); }
    void SetCtrltype(std::int16_t v) { put(4, i2(v)); }
    std::int16_t GetCtrltype() const { return static_cast<std::int16_t>(get(4).toInt()); }
    void SetCtrlenable(std::int16_t v) { put(5, i2(v)); }
    std::int16_t GetCtrlenable() const { return static_cast<std::int16_t>(get(5).toInt()); }
};
