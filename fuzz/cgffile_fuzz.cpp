// The configuration file reader (".cgf"): a file is refused exactly when it
// is shorter than 128 bytes or a tag's first eight characters differ, with
// the block untouched; a file that is taken leaves every device setting in
// the range the settings dialog edits it in, every value of the data model
// within the range table and no current volume above its maximum; the document saves and loads again to the same document and bytes.
#include "ConfigFields.h"
#include "ConfigFileFormat.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using fuzzcheck::Check;

namespace {

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

void CheckRanges(const CVxDATA& d)
{
    for (const ConfigField& f : ConfigFields())
        Check(InRange(d.*f.value, f.lo, UpperBound(f, d)));
    // The bounds between fields, stated once more on their own.
    Check(d.mic_initvol <= d.mic_maxvol && d.eff_initvol <= d.eff_maxvol);
    Check(d.music_initvol <= d.music_maxvol && d.center_initvol <= d.center_maxvol);
    Check(d.sub_initvol <= d.sub_maxvol && d.sub_singvol <= d.sub_maxvol && d.sub_discvol <= d.sub_maxvol);
    Check(d.exc_threshold <= d.exc_limit && d.exc_threshold <= kExciterThresholdCap);
    Check(d.exc_on == 0 || d.exc_on == 1);
    Check(InRange(d.music_line, 0, 7) && (d.oper_mode == 0 || d.oper_mode == 1));
    Check(d.mic_vol <= d.mic_maxvol && d.eff_vol <= d.eff_maxvol && d.sub_vol <= d.sub_maxvol);
    Check(d.music_vol <= d.music_maxvol && d.center_directvol <= d.center_maxvol);
}

bool SameObject(const CVxDATA& a, const CVxDATA& b)
{
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(CVxDATA)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ConfigBlock block;
    block.fill(0xA5);
    const bool good = size >= CGF_FILE_LEN && std::memcmp(data, kCgfTag, CGF_TAG_CHECKED) == 0 &&
                      std::memcmp(data + CGF_TAIL_TAG_AT, kCgfTag, CGF_TAG_CHECKED) == 0;
    const bool taken = ParseConfigImage(bytes, block);
    Check(taken == good);
    if (!taken) {
        for (BYTE b : block)
            Check(b == 0xA5);
        return 0;
    }
    Check(std::memcmp(block.data(), data + CGF_BLOCK_AT, CGF_BLOCK_LEN) == 0);

    CVxDATA a;
    ApplyConfigBlock(a, block);
    CheckRanges(a);
    fuzzcheck::CheckModelRanges(a);

    ConfigBlock saved{};
    a.Config2Buf(saved.data());
    const QByteArray image = BuildConfigImage(saved);
    Check(image.size() == CGF_FILE_LEN);
    ConfigBlock again{};
    Check(ParseConfigImage(image, again) && again == saved);
    CVxDATA b;
    ApplyConfigBlock(b, again);
    Check(SameObject(a, b));
    ConfigBlock savedAgain{};
    b.Config2Buf(savedAgain.data());
    Check(savedAgain == saved);
    return 0;
}
