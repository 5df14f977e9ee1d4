/*
 * Emulates the unit's side of the serial protocol as a state machine fed with received bytes and
 * the current time. Receive collects a frame after a request byte, HandleFrame lets a registered
 * handler fill a script of steps, and further bytes from the PC then run those steps one by one.
 * Replies pass through Answer, which applies the configured faults and queues them with a due
 * time. The caller must poll TakeDue to get them, and NextDue tells when the next one is ready. No
 * clock is read here, so the times passed in must come from one source.
 */
#include "UnitSim.h"

#include "OpsBlocks.h"
#include "Transaction.h"

#include <cstdio>
#include <iterator>

namespace unitsim {

namespace {

constexpr int64_t kStallResetMs = 5000;  // a transaction idle this long is over

// The header of one of the PC's device types.
bool KnownHeader(uint8_t h1, uint8_t h2, uint8_t m)
{
    BYTE a, b, c;
    // The types are numbered from 0 without gaps as far as this loop is concerned; the first
    // number FrameHeader refuses ends the search.
    for (int type = 0; FrameHeader(type, a, b, c); ++type)
        if (a == h1 && b == h2 && c == m)
            return true;
    return false;
}

// Bytes that none of the PC's recognisers looks for.
constexpr uint8_t kNoise[] = {0x00, 0x13, 0x37, 0xC3, 0x21, 0x44};

}  // namespace

std::string Hex(const Bytes& b)
{
    std::string s;
    char buf[4];
    for (uint8_t v : b) {
        std::snprintf(buf, sizeof buf, "%02X", v);
        s += buf;
    }
    return s;
}

// Characters that are not hex digits are skipped, even between the two digits of a byte, and an
// odd last digit is dropped: "0A 1b3" gives 0A 1B.
Bytes FromHex(const std::string& s)
{
    Bytes out;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    int hi = -1;
    for (char c : s) {
        const int v = nibble(c);
        if (v < 0)
            continue;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<uint8_t>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

UnitEngine::UnitEngine()
{
    for (auto& m : state.memories)
        m = Bytes{0x00, 0x00};
    RegisterAllHandlers(*this);
}

// A sub of -1 stands for every second byte of that letter without a handler of its own.
// Registering the same pair again replaces the earlier handler.
void UnitEngine::Register(uint8_t letter, int sub, Handler h)
{
    handlers_[{letter, sub}] = std::move(h);
}

// Parameter values, settings, the running transaction and queued output all stay.
void UnitEngine::ClearRecord()
{
    received.clear();
    sent.clear();
    frames.clear();
    events.clear();
    state.paramLog.clear();
}

void UnitEngine::Event(int64_t now, const std::string& text)
{
    events.push_back(std::to_string(now) + " " + text);
}

// Ends the transaction but keeps pending_ and lastScheduled_, so replies already queued still go
// out. This matters because Receive calls it right after queuing the last reply.
void UnitEngine::Reset()
{
    phase_ = Phase::Idle;
    frameBuf_.clear();
    rawBuf_.clear();
    script_ = Script{};
    stepIndex_ = 0;
    txStep_ = 0;
}

void UnitEngine::Answer(const Bytes& bytes, bool isAck, int64_t now)
{
    // Replies are numbered within a transaction, and an empty one uses up a number too. The
    // request's acknowledgement is 0, the frame reply 1 and the first step's reply 2, which keeps
    // withholdStep pointing at the same place whether or not a frame reply exists.
    const int step = txStep_++;
    if (bytes.empty())
        return;
    bool withhold = faults.silent;
    if (step == faults.withholdStep && faults.withholdTimes != 0) {
        withhold = true;
        // A positive count runs down to 0 and then lets replies through, so with a count of 1 the
        // PC's retry succeeds. A negative count is never used up.
        if (faults.withholdTimes > 0)
            --faults.withholdTimes;
    }
    if (withhold) {
        Event(now, "WITHHELD " + Hex(bytes));
        return;
    }
    Bytes out;
    // Noise goes only before acknowledgements, because extra bytes in front of a data block would
    // shift its contents.
    if (isAck)
        for (int i = 0; i < faults.noise; ++i)
            out.push_back(kNoise[(noiseSeed_++) % sizeof kNoise]);
    out.insert(out.end(), bytes.begin(), bytes.end());

    int64_t at = now + faults.delayMs;
    // Keeps the queue in time order, which TakeDue and NextDue rely on. If a reply is due at 1100
    // and the delay is then set to 0, an answer made at 1050 also waits until 1100.
    if (at < lastScheduled_)
        at = lastScheduled_;
    if (faults.bytewiseGapMs > 0) {
        for (uint8_t b : out) {
            pending_.push_back({at, Bytes{b}});
            at += faults.bytewiseGapMs;
        }
        lastScheduled_ = at;
    } else {
        pending_.push_back({at, out});
        lastScheduled_ = at;
    }
}

void UnitEngine::StartTransaction(int64_t now)
{
    Reset();
    phase_ = Phase::Frame;
    Answer(Bytes(std::begin(ACK_REQUEST), std::end(ACK_REQUEST)), true, now);
}

// Stores the value under a 16-bit id, logs the whole message and updates the matching device
// setting. The bytes 01 02 05 give id 0x0102 with value 05.
void UnitEngine::ApplyParam(const Bytes& msg)
{
    if (msg.size() < 2)
        return;
    int id;
    Bytes value;
    if (msg[0] == cmd::kEffect && msg.size() == 4) {
        // Effect messages carry the effect select in place of the low id byte.
        id = (cmd::kEffect << 8) | msg[2];
        // The first select and the last byte form the value, since the id already holds the letter
        // and the byte at index 2.
        value = Bytes{msg[1], msg[3]};
    } else {
        id = (msg[0] << 8) | msg[1];
        value.assign(msg.begin() + 2, msg.end());
    }
    state.params[id] = value;
    state.paramLog.push_back(msg);
    ops::ApplySettingParam(state.model, id, value);
}

// Looks for a handler of the first two bytes, then for one of the letter alone, and otherwise
// treats the frame as a parameter message. The data is not empty, because Receive rejects frames
// of length 0. A handler that returns false ends the transaction without a reply.
void UnitEngine::HandleFrame(const Frame& f, int64_t now)
{
    frames.push_back(f.data);
    Event(now, "FRAME " + Hex(f.data));
    Handler* h = nullptr;
    if (f.data.size() >= 2) {
        auto it = handlers_.find({f.data[0], f.data[1]});
        if (it != handlers_.end())
            h = &it->second;
    }
    if (!h) {
        auto it = handlers_.find({f.data[0], -1});
        if (it != handlers_.end())
            h = &it->second;
    }
    script_ = Script{};
    bool understood;
    if (h) {
        understood = (*h)(state, f, script_);
    } else {
        // A parameter message: taken when the PC commits it.
        const Bytes msg = f.data;
        // The message is captured by value because the frame no longer exists when the PC's
        // continue runs this step. An abort before then leaves the parameter unchanged.
        Step commit;
        commit.reply = [this, msg](UnitState&, const Bytes&) {
            ApplyParam(msg);
            return Bytes{ACK_BYTE};
        };
        script_.steps.push_back(commit);
        understood = true;
    }
    if (!understood) {
        Event(now, "UNKNOWN " + Hex(f.data));
        Reset();
        return;
    }
    phase_ = Phase::Steps;
    stepIndex_ = 0;
    Answer(script_.frameReply, true, now);
    // Phase::Steps needs at least one step, as Receive indexes the script without checking.
    if (script_.steps.empty())
        phase_ = Phase::Idle;
}

// Input may be split or joined at any point, since all progress is kept in members between calls.
void UnitEngine::Receive(const uint8_t* p, size_t n, int64_t now)
{
    if (n == 0)
        return;
    // Checked before the new bytes are read, so a request that comes after a long silence starts
    // afresh instead of being taken as part of an old frame or raw block.
    if (phase_ != Phase::Idle && now - lastRx_ > kStallResetMs) {
        Event(now, "STALLED");
        Reset();
    }
    lastRx_ = now;
    received.insert(received.end(), p, p + n);
    Event(now, "RX " + Hex(Bytes(p, p + n)));

    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = p[i];
        switch (phase_) {
        case Phase::Idle:
            if (b == CTL_REQUEST || b == CTL_PROBE)
                StartTransaction(now);
            else if (b == CTL_CONTINUE && faults.rejectFrames)
                Answer(Bytes{ACK_BYTE}, true, now);
            break;

        case Phase::Frame:
            // Control values count only before the first frame byte; after that the same values
            // are ordinary frame contents.
            if (frameBuf_.empty()) {
                if (b == CTL_ABORT) {
                    Event(now, "ABORT");
                    Reset();
                    break;
                }
                if (b == CTL_REQUEST || b == CTL_PROBE) {
                    // The PC asks again (a late or missed acknowledgement).
                    StartTransaction(now);
                    break;
                }
            }
            frameBuf_.push_back(b);
            if (frameBuf_.size() == 3 && !KnownHeader(frameBuf_[0], frameBuf_[1], frameBuf_[2])) {
                Event(now, "BADFRAME " + Hex(frameBuf_));
                Reset();
                break;
            }
            if (frameBuf_.size() >= 5) {
                const size_t len = frameBuf_[4];
                // Five bytes precede the data (three header bytes, address, length) and five
                // follow it (sum, the header again, end byte), so 3 data bytes make a frame of 13.
                if (frameBuf_.size() == len + 10) {
                    const Bytes& fb = frameBuf_;
                    // The sum covers the data alone and wraps at 256: F0 + 20 gives 10.
                    uint8_t sum = 0;
                    for (size_t k = 0; k < len; ++k)
                        sum = static_cast<uint8_t>(sum + fb[5 + k]);
                    const bool ok = len > 0 && fb[5 + len] == sum && fb[6 + len] == fb[0] &&
                                    fb[7 + len] == fb[1] && fb[8 + len] == fb[2] && fb[9 + len] == FRAME_END;
                    if (!ok) {
                        Event(now, "BADFRAME " + Hex(fb));
                        Reset();
                        break;
                    }
                    Frame f;
                    f.h1 = fb[0];
                    f.h2 = fb[1];
                    f.m = fb[2];
                    f.addr = fb[3];
                    f.data.assign(fb.begin() + 5, fb.begin() + 5 + static_cast<long>(len));
                    // fb refers to this buffer, so everything needed from it has to be copied into
                    // f first.
                    frameBuf_.clear();
                    if (faults.rejectFrames) {
                        Event(now, "REJECTED " + Hex(f.data));
                        Reset();
                        break;
                    }
                    HandleFrame(f, now);
                }
            }
            break;

        case Phase::Steps: {
            Step& step = script_.steps[stepIndex_];
            // A step without a raw length waits for the continue byte and ignores other values,
            // apart from abort and a new request. A raw step counts every byte as data, even those
            // with control values, so only the stall timeout can break it off.
            if (step.rawLen == 0) {
                if (b == CTL_ABORT) {
                    Event(now, "ABORT");
                    Reset();
                    break;
                }
                if (b == CTL_REQUEST || b == CTL_PROBE) {
                    StartTransaction(now);
                    break;
                }
                if (b != CTL_CONTINUE)
                    break;
            } else {
                rawBuf_.push_back(b);
                if (rawBuf_.size() < step.rawLen)
                    break;
            }
            const Bytes raw = rawBuf_;
            rawBuf_.clear();
            const bool isAck = step.isAck;
            const Bytes reply = step.reply ? step.reply(state, raw) : Bytes{};
            ++stepIndex_;
            Answer(reply, isAck, now);
            // Resetting after the last step also makes the rest of this input start from Idle, so
            // one call can finish a transaction and open the next.
            if (stepIndex_ >= script_.steps.size())
                Reset();
            break;
        }
        }
    }
}

// Removes and returns the output due by now. Bytes enter the sent record here and not when queued,
// so the record shows when they were handed over.
std::vector<Output> UnitEngine::TakeDue(int64_t now)
{
    std::vector<Output> due;
    size_t k = 0;
    while (k < pending_.size() && pending_[k].atMs <= now)
        ++k;
    due.assign(pending_.begin(), pending_.begin() + static_cast<long>(k));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(k));
    for (const Output& o : due) {
        sent.insert(sent.end(), o.bytes.begin(), o.bytes.end());
        Event(now, "TX " + Hex(o.bytes));
    }
    return due;
}

// Gives the due time of the oldest queued output, or -1 when nothing waits.
int64_t UnitEngine::NextDue() const
{
    return pending_.empty() ? -1 : pending_.front().atMs;
}

}  // namespace unitsim
