// Wrapper of the pitch selector.
#pragma once

#include "CHfader.h"

// Dispatch ids are per class: 2 is Ctrlenable here but the minimum in CHfader.
class CKeyshift : public CAxWrapper {
public:
    QUuid ClassId() const override;

    void SetPitval(std::int32_t v) { put(1, i4(v)); }
    // Reads 0 when detached, as an invalid QVariant converts to 0.
    std::int32_t GetPitval() const { return get(1).toInt(); }
    void SetCtrlenable(std::int32_t v) { put(2, i4(v)); }
    std::int32_t GetCtrlenable() const { return get(2).toInt(); }
};
