/*
 * Paints a set of pictures on worker threads and hands each one to whoever asks for it. A job
 * moves from Waiting through Painting and Done to Taken, or straight from Waiting to Taken when
 * the caller gets there first and paints it itself. One mutex guards these states, while the
 * painting runs outside it. The constructor publishes the set through g_active, TakeOrPaint looks
 * there, and the destructor joins the workers before clearing it.
 */
#include "PaintedAhead.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

enum class State {
    Waiting,   // no worker has begun it
    Painting,  // a worker paints it
    Done,      // painted, not handed out
    Taken      // handed out, or left to the one who asked
};

struct Slot {
    PaintedAhead::Job job;
    State state = State::Waiting;
    QPixmap picture;
};

// Guards every set's jobs and the active set.
std::mutex g_mutex;
std::condition_variable g_painted;
PaintedAhead::Shared* g_active = nullptr;

}  // namespace

struct PaintedAhead::Shared {
    std::vector<Slot> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;

    void Work()
    {
        for (;;) {
            Slot* slot = nullptr;
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                if (stopping)
                    break;
                const auto next = std::find_if(jobs.begin(), jobs.end(),
                                               [](const Slot& s) { return s.state == State::Waiting; });
                if (next == jobs.end())
                    break;
                // The pointer stays good after the lock is released because the jobs vector isn't
                // resized once the workers run. Marking the slot Painting under the lock keeps
                // other workers off it.
                slot = &*next;
                slot->state = State::Painting;
            }
            QPixmap picture = slot->job.paint(*slot->job.profile, slot->job.id);
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                slot->picture = std::move(picture);
                slot->state = State::Done;
            }
            g_painted.notify_all();
        }
    }

    // Once every picture is handed out the workers have ended: what their
    // own heaps held (the pictures' and fonts' scratch memory) is given back
    // rather than kept for the whole run.
    void EndWhenAllTaken(std::unique_lock<std::mutex>& lock)
    {
        if (workers.empty() ||
            std::any_of(jobs.begin(), jobs.end(), [](const Slot& s) { return s.state != State::Taken; }))
            return;
        std::vector<std::thread> ending = std::move(workers);
        workers.clear();
        // Joining with the mutex held would deadlock, since a worker must lock it once more to
        // find that no job is left. Moving the threads out first leaves the vector empty, so the
        // destructor doesn't join them again.
        lock.unlock();
        for (std::thread& t : ending)
            t.join();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        lock.lock();
    }
};

PaintedAhead::PaintedAhead(std::vector<Job> jobs, int threads) : m_shared(std::make_unique<Shared>())
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The second set keeps no jobs, so the count below is zero and no thread starts.
        if (g_active)
            return;
        for (Job& job : jobs)
            m_shared->jobs.push_back(Slot{job, State::Waiting, QPixmap()});
        g_active = m_shared.get();
    }
    const int count = std::min<int>(threads, static_cast<int>(m_shared->jobs.size()));
    for (int i = 0; i < count; ++i) {
        try {
            m_shared->workers.emplace_back([shared = m_shared.get()] { shared->Work(); });
        } catch (...) {
            // Fewer workers; what none begins is painted where it is asked for.
            break;
        }
    }
}

PaintedAhead::~PaintedAhead()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        m_shared->stopping = true;
    }
    for (std::thread& t : m_shared->workers)
        t.join();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_active == m_shared.get())
        g_active = nullptr;
}

std::vector<int> PaintedAhead::Untaken() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<int> ids;
    for (const Slot& s : m_shared->jobs) {
        if (s.state != State::Taken)
            ids.push_back(s.job.id);
    }
    return ids;
}

QPixmap PaintedAhead::TakeOrPaint(const ModelProfile& profile, int id, Painter paint)
{
    {
        std::unique_lock<std::mutex> lock(g_mutex);
        if (g_active) {
            for (Slot& s : g_active->jobs) {
                if (s.job.profile != &profile || s.job.id != id || s.job.paint != paint ||
                    s.state == State::Taken)
                    continue;
                // Taken keeps the workers away from this job; the break then leads to the paint
                // call at the end, made without the lock.
                if (s.state == State::Waiting) {
                    s.state = State::Taken;
                    g_active->EndWhenAllTaken(lock);
                    break;
                }
                // Waiting releases the mutex so the worker can store its picture; the test is
                // repeated on every wake-up, as the signal may be for another job.
                g_painted.wait(lock, [&s] { return s.state == State::Done; });
                s.state = State::Taken;
                QPixmap picture = std::move(s.picture);
                g_active->EndWhenAllTaken(lock);
                return picture;
            }
        }
    }
    return paint(profile, id);
}
