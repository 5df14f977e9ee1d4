// The unit's current state, DSP data and user memories.
#include "OpsBlocks.h"
#include "OpsState.h"

#include "DeviceBlocks.h"

#include <memory>

namespace unitsim {

namespace {

using namespace ops;

Bytes EmptyImage(int k)
{
    return Bytes{static_cast<uint8_t>(k), 0x00};
}

// Takes a recalled memory into the unit's current settings.
void ApplyMemory(UnitState& u, const Bytes& image)
{
    BYTE dsp[DSP_BLOCK_LEN] = {};
    std::copy(image.begin() + MEMREC_DSP1, image.begin() + MEMREC_DSP1 + 64, dsp);
    std::copy(image.begin() + MEMREC_DSP2, image.begin() + MEMREC_DSP2 + 64, dsp + DSP_PART2_OFFSET);
    std::copy(image.begin() + MEMREC_DSP3, image.begin() + MEM_IMAGE_LEN, dsp + DSP_PART3_OFFSET);
    UnpackDspBlock(u.model, dsp);
    BYTE eff[EFFECT_RX_FIELD_LEN] = {};
    std::copy(image.begin() + MEMREC_EFFECT, image.begin() + MEMREC_EFFECT + EFFECT_BLOCK_LEN, eff);
    UnpackMemoryEffectBlock(u.model, eff);
}

// A memory store: chunks 1-4 of the PC become one image.
struct StoreState {
    int k = 0;
    Bytes dsp1, dsp2, effectAndName, dsp3;
};

// A memory-file write: records come as one 92-byte block (or 2 bytes for an
// empty memory) and two more blocks of 64 and 94 bytes; each is acknowledged.
struct LoadState {
    bool all = false;
    int single = 0;
    int record = 0;  // records taken so far
    Bytes image;
    Script* script = nullptr;
};

void AddRecordSteps(const std::shared_ptr<LoadState>& ls);

void FinishRecord(UnitState& u, const std::shared_ptr<LoadState>& ls)
{
    const int k = ls->all ? ls->record : ls->single;
    Bytes image = ls->image;
    image[MEMREC_INDEX] = static_cast<uint8_t>(k);
    u.memories[k] = image;
    ls->image.clear();
    ++ls->record;
    if (ls->all && ls->record < MEM_COUNT)
        AddRecordSteps(ls);
}

void AddRecordSteps(const std::shared_ptr<LoadState>& ls)
{
    // Head of a record: index and used flag decide how much follows.
    Step head;
    head.rawLen = MEM_EMPTY_IMAGE_LEN;
    head.reply = [ls](UnitState& u, const Bytes& raw) -> Bytes {
        ls->image = raw;
        if (raw[MEMREC_USED] == 0) {
            FinishRecord(u, ls);
            return Bytes{ACK_BYTE};
        }
        ls->script->steps.push_back(AckStep(
            [ls](UnitState&, const Bytes& r) { ls->image.insert(ls->image.end(), r.begin(), r.end()); },
            size_t(MEMREC_DSP1) - size_t(MEM_EMPTY_IMAGE_LEN)));
        ls->script->steps.push_back(AckStep(
            [ls](UnitState&, const Bytes& r) { ls->image.insert(ls->image.end(), r.begin(), r.end()); },
            MEMREC_DSP2 - MEMREC_DSP1));
        ls->script->steps.push_back(AckStep(
            [ls](UnitState& u2, const Bytes& r) {
                ls->image.insert(ls->image.end(), r.begin(), r.end());
                FinishRecord(u2, ls);
            },
            size_t(MEM_IMAGE_LEN) - size_t(MEMREC_DSP2)));
        return Bytes{};  // the rest of the first block follows at once
    };
    ls->script->steps.push_back(head);
}

}  // namespace

void RegisterMemoryHandlers(UnitEngine& e)
{
    // Current state.
    e.Register(cmd::kCurrentRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) { return PackCurrentState(u); }));
        return true;
    });
    // DSP data.
    e.Register(cmd::kDspRead, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(BlockStep([](UnitState& u) { return PackDsp(u.model); }));
        return true;
    });
    // Recall memory k: its effect (or "empty"), the three DSP
    // parts, then a closing acknowledgement.
    e.Register(cmd::kMemoryRecall, [](UnitState& u, const Frame& f, Script& s) {
        if (f.data.size() < 3 || f.data[2] >= MEM_COUNT)
            return false;
        const int k = f.data[2];
        const Bytes image = u.memories[k];
        const bool used = MemoryUsed(image);
        if (used)
            ApplyMemory(u, image);
        const Bytes dsp = used ? Bytes(image.begin() + MEMREC_DSP1, image.end()) : PackDsp(u.model);
        const size_t p2 = used ? 64 : DSP_PART2_OFFSET;
        const size_t p3 = used ? 128 : DSP_PART3_OFFSET;
        s.steps.push_back(BlockStep([image, used](UnitState&) {
            if (!used)
                return Bytes{REPLY_EMPTY[0], REPLY_EMPTY[1], 0x00};
            Bytes b(image.begin() + MEMREC_EFFECT, image.begin() + MEMREC_EFFECT + EFFECT_BLOCK_LEN);
            b.resize(EFFECT_RX_FIELD_LEN, 0);
            return b;
        }));
        s.steps.push_back(BlockStep([dsp](UnitState&) { return Bytes(dsp.begin(), dsp.begin() + 64); }));
        s.steps.push_back(BlockStep([dsp, p2](UnitState&) {
            return Bytes(dsp.begin() + static_cast<long>(p2), dsp.begin() + static_cast<long>(p2) + 64);
        }));
        s.steps.push_back(BlockStep([dsp, p3](UnitState&) {
            return Bytes(dsp.begin() + static_cast<long>(p3), dsp.begin() + static_cast<long>(p3) + 30);
        }));
        s.steps.push_back(AckStep());
        return true;
    });
    // Store the current settings as a memory, four raw chunks.
    e.Register(cmd::kMemoryStore, [](UnitState&, const Frame&, Script& s) {
        auto st = std::make_shared<StoreState>();
        s.steps.push_back(AckStep());
        auto take = [st](Bytes StoreState::*part) {
            return [st, part](UnitState&, const Bytes& raw) {
                st->k = raw[0];
                (*st).*part = Bytes(raw.begin() + 1, raw.end());
            };
        };
        s.steps.push_back(AckStep(take(&StoreState::dsp1), MEM_CHUNK1_LEN));
        s.steps.push_back(AckStep(take(&StoreState::dsp2), MEM_CHUNK2_LEN));
        s.steps.push_back(AckStep(take(&StoreState::effectAndName), MEM_CHUNK3_LEN));
        s.steps.push_back(AckStep(
            [st, take](UnitState& u, const Bytes& raw) {
                take (&StoreState::dsp3)(u, raw);
                if (st->k >= MEM_COUNT)
                    return;
                Bytes image{static_cast<uint8_t>(st->k), 0x01};
                image.insert(image.end(), st->effectAndName.begin(), st->effectAndName.end());
                image.insert(image.end(), st->dsp1.begin(), st->dsp1.end());
                image.insert(image.end(), st->dsp2.begin(), st->dsp2.end());
                image.insert(image.end(), st->dsp3.begin(), st->dsp3.end());
                u.memories[st->k] = image;
            },
            MEM_CHUNK4_LEN));
        return true;
    });
    // Erase memory k; erase all.
    e.Register(cmd::kMemoryErase, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 3 || f.data[2] >= MEM_COUNT)
            return false;
        const int k = f.data[2];
        s.steps.push_back(AckStep([k](UnitState& u, const Bytes&) { u.memories[k] = EmptyImage(k); }));
        return true;
    });
    e.Register(cmd::kEraseAll, [](UnitState&, const Frame&, Script& s) {
        s.steps.push_back(AckStep([](UnitState& u, const Bytes&) {
            for (int k = 0; k < MEM_COUNT; ++k)
                u.memories[k] = EmptyImage(k);
        }));
        return true;
    });
    // The directory, one 22-byte entry per continue, then an
    // acknowledgement.
    e.Register(cmd::kDirectoryRead, [](UnitState&, const Frame&, Script& s) {
        for (int k = 0; k < MEM_COUNT; ++k) {
            s.steps.push_back(BlockStep([k](UnitState& u) {
                Bytes entry(DIR_ENTRY_LEN, ' ');
                entry[0] = static_cast<uint8_t>(k);
                entry[1] = MemoryUsed(u.memories[k]) ? 1 : 0;
                if (entry[1]) {
                    const Bytes name = MemoryName(u.memories[k]);
                    std::copy(name.begin(), name.end(), entry.begin() + 2);
                }
                return entry;
            }));
        }
        s.steps.push_back(AckStep());
        return true;
    });
    // Memory images (all or memory k) for a memory file, one per continue; the
    // closing acknowledgement follows the last image.
    e.Register(cmd::kMemFileRead, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 3 || (f.data[2] != cmd::kAllMemories && f.data[2] >= MEM_COUNT))
            return false;
        const bool all = f.data[2] == cmd::kAllMemories;
        const int first = all ? 0 : f.data[2];
        const int count = all ? MEM_COUNT : 1;
        for (int i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            s.steps.push_back(BlockStep([k = first + i, last](UnitState& u) {
                Bytes image = u.memories[k];
                image[MEMREC_INDEX] = static_cast<uint8_t>(k);
                if (last)
                    image.push_back(ACK_BYTE);
                return image;
            }));
        }
        return true;
    });
    // Memory records (all or memory k) from a memory file.
    e.Register(cmd::kMemFileWrite, [](UnitState&, const Frame& f, Script& s) {
        if (f.data.size() < 3 || (f.data[2] != cmd::kAllMemories && f.data[2] >= MEM_COUNT))
            return false;
        auto ls = std::make_shared<LoadState>();
        ls->all = f.data[2] == cmd::kAllMemories;
        ls->single = ls->all ? 0 : f.data[2];
        ls->script = &s;
        // Steps are added while the records come; no reallocation may move
        // the step that is running.
        s.steps.reserve(2 + MEM_COUNT * 4);
        s.steps.push_back(StreamAckStep());
        AddRecordSteps(ls);
        return true;
    });
}

}  // namespace unitsim
