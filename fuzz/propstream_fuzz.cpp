// The control property stream reader, through the exchange every control
// uses to load its properties. The input names an exchange order (up to 16
// fields of the four kinds) and then carries the stream. A stream is read
// whole, or refused with a reason, the fields before the fault read and the
// ones after it untouched; flags load as 0 or 1; a stream that reads writes
// back, and that reads to the same header and values and writes to the same
// bytes again. A control with that exchange order loads the same streams
// (and refuses stock properties), keeps its whole state when it refuses one,
// and saves a loaded one back to a stream it loads to the same state.
#include "FuzzCheck.h"
#include "activex/ActiveXControl.h"
#include "activex/PropertyStream.h"

#include <QApplication>
#include <array>
#include <cstdint>
#include <cstdlib>

using fuzzcheck::Check;

namespace {

enum class Kind {
    Long,
    Short,
    Bool,
    String
};

constexpr int kMaxFields = 16;
constexpr std::int32_t kUnsetLong = 0x5A5A5A5A;
constexpr std::int16_t kUnsetShort = 0x5A5A;
constexpr std::int32_t kUnsetBool = 7;  // neither value a flag loads as

struct Fields {
    int count = 0;
    std::array<Kind, kMaxFields> kind{};
    std::array<std::int32_t, kMaxFields> longs{};
    std::array<std::int16_t, kMaxFields> shorts{};
    std::array<std::int32_t, kMaxFields> bools{};
    std::array<QByteArray, kMaxFields> strings{};

    void setUnset()
    {
        longs.fill(kUnsetLong);
        shorts.fill(kUnsetShort);
        bools.fill(kUnsetBool);
        strings.fill(QByteArrayLiteral("\x5A unset"));
    }
    bool unset(int i) const
    {
        switch (kind[size_t(i)]) {
        case Kind::Long: return longs[size_t(i)] == kUnsetLong;
        case Kind::Short: return shorts[size_t(i)] == kUnsetShort;
        case Kind::Bool: return bools[size_t(i)] == kUnsetBool;
        case Kind::String: return strings[size_t(i)] == QByteArrayLiteral("\x5A unset");
        }
        return false;
    }
    void exchange(ax::PropExchange& px, int i)
    {
        const auto k = size_t(i);
        switch (kind[k]) {
        case Kind::Long: px.exLong("l", longs[k], 0); break;
        case Kind::Short: px.exShort("s", shorts[k], 0); break;
        case Kind::Bool: px.exBool("b", bools[k], false); break;
        case Kind::String: px.exString("t", strings[k], QByteArray()); break;
        }
    }
    bool sameValues(const Fields& o) const
    {
        for (int i = 0; i < count; ++i) {
            const auto k = size_t(i);
            const bool same = longs[k] == o.longs[k] && shorts[k] == o.shorts[k] && bools[k] == o.bools[k] &&
                              strings[k] == o.strings[k];
            if (!same)
                return false;
        }
        return true;
    }
};

bool SameHeader(const ax::StreamHeader& a, const ax::StreamHeader& b)
{
    return a.reserved == b.reserved && a.version == b.version && a.extentCx == b.extentCx &&
           a.extentCy == b.extentCy && a.stockMask == b.stockMask;
}

QByteArray Save(const ax::StreamHeader& h, Fields& f)
{
    ax::PropertyStreamWriter w;
    w.writeHeader(h);
    ax::PropExchange px = ax::PropExchange::forSave(w);
    for (int i = 0; i < f.count; ++i)
        f.exchange(px, i);
    return w.bytes();
}

// Loads `bytes` into `f` (which starts unset); false when refused.
bool Load(const QByteArray& bytes, ax::StreamHeader& h, Fields& f, int* consumed = nullptr)
{
    ax::PropertyStreamReader r(bytes);
    if (!r.readHeader(h)) {
        Check(!r.ok() && !r.error().isEmpty() && bytes.size() < ax::kStreamHeaderSize);
        return false;
    }
    Check(r.position() == ax::kStreamHeaderSize);
    ax::PropExchange px = ax::PropExchange::forLoad(r);
    int failedAt = -1;
    for (int i = 0; i < f.count; ++i) {
        f.exchange(px, i);
        if (failedAt < 0 && !px.ok())
            failedAt = i;
        Check(r.position() >= 0 && r.remaining() >= 0);
    }
    for (int i = 0; i < f.count; ++i) {
        if (failedAt >= 0 && i >= failedAt)
            Check(f.unset(i));
        else if (f.kind[size_t(i)] == Kind::Bool)
            Check(f.bools[size_t(i)] == 0 || f.bools[size_t(i)] == 1);
    }
    if (failedAt >= 0) {
        Check(!r.ok() && !r.error().isEmpty());
        return false;
    }
    if (consumed)
        *consumed = r.position();
    return true;
}

const ax::ModuleIdentity& Identity()
{
    static const ax::ModuleIdentity id = [] {
        ax::ModuleIdentity i;
        i.name = QStringLiteral("Shape");
        i.controlClass = QStringLiteral("CShapeCtrl");
        return i;
    }();
    return id;
}

// A control whose persisted properties are the fields it is given.
class ShapeControl final : public ax::ActiveXControl {
public:
    ShapeControl() : ax::ActiveXControl(Identity()) { }
    Fields* fields = nullptr;

protected:
    void doPropExchange(ax::PropExchange& px) override
    {
        for (int i = 0; i < fields->count; ++i)
            fields->exchange(px, i);
    }
};

void CheckControlLoad(const Fields& shape, const QByteArray& stream, bool streamReads,
                      const ax::StreamHeader& h)
{
    static ShapeControl control;
    // A state no stream and no reset gives, so a refusal that resets is told
    // apart from one that keeps.
    Fields state = shape;
    state.setUnset();
    control.fields = &state;
    control.setExtentHimetric(QSize(123, 456));
    const QByteArray before = control.saveStream();

    QString error;
    const bool loaded = control.loadStream(stream, &error) == ax::S_OK;
    Check(loaded == (streamReads && h.stockMask == 0));
    if (!loaded) {
        Check(!error.isEmpty() && control.saveStream() == before);
        return;
    }
    Check(control.extentHimetric() == QSize(h.extentCx, h.extentCy));
    const QByteArray saved = control.saveStream();
    control.resetState();
    Check(control.loadStream(saved) == ax::S_OK && control.saveStream() == saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_propstream";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Fields shape;
    shape.count = data[0] % (kMaxFields + 1);
    const size_t kindBytes = size_t(shape.count + 3) / 4;
    if (size < 1 + kindBytes)
        return 0;
    for (int i = 0; i < shape.count; ++i)
        shape.kind[size_t(i)] = Kind((data[1 + i / 4] >> (2 * (i % 4))) & 3);
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1 + kindBytes,
                            static_cast<qsizetype>(size - 1 - kindBytes));

    Fields a = shape;
    a.setUnset();
    ax::StreamHeader h;
    const bool reads = Load(stream, h, a);
    CheckControlLoad(shape, stream, reads, h);
    if (!reads)
        return 0;

    // The extent a control keeps from the header comes back within half a
    // pixel through the 96 dpi conversion.
    for (std::int32_t e : {h.extentCx, h.extentCy}) {
        const long long back = ax::pixelsToHimetric(ax::himetricToPixels(e));
        Check(std::llabs(back - e) <= 14);
    }

    const QByteArray saved = Save(h, a);
    Fields b = shape;
    b.setUnset();
    ax::StreamHeader h2;
    int consumed = 0;
    Check(Load(saved, h2, b, &consumed) && consumed == saved.size());
    Check(SameHeader(h, h2) && a.sameValues(b));
    Check(Save(h2, b) == saved);
    return 0;
}
