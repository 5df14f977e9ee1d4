// A clock for the link that the test drives (Clock.h). While one is alive
// the link's waits take no real time: a wait moves the clock on by its length
// at once, and an action the test set for a moment runs, on the waiting
// thread, when the clock reaches it. Fits where nothing but the clock can end
// a wait: a silent unit, or a change the test itself makes at a set moment.
#pragma once

#include "Clock.h"
#include "Transaction.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

class TestClock final : public linkclock::Clock {
public:
    using ms = std::chrono::milliseconds;

    TestClock() : linked_(true), previous_(linkclock::Use(this)) { }
    // A clock handed to the program's own pauses alone: the link keeps the
    // clock it has.
    struct Detached { };
    explicit TestClock(Detached) : linked_(false), previous_(nullptr) { }
    ~TestClock() override
    {
        if (!linked_)
            return;
        linkclock::Use(previous_);
        // The link waits only inside a transaction: once none is in flight,
        // no thread (the send queue's, say) still holds this clock.
        std::lock_guard<std::recursive_mutex> transaction(TransactionMutex());
    }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Time since this clock was put in use.
    ms Now() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return now_;
    }

    void Sleep(ms d) override
    {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            now_ += d;
            sleeps_.push_back(d);
            // Earliest first; those set for one moment in the order set.
            std::stable_sort(actions_.begin(), actions_.end(),
                             [](const Action& a, const Action& b) { return a.at < b.at; });
            auto firstLater =
                std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.at > now_; });
            for (auto it = actions_.begin(); it != firstLater; ++it)
                due.push_back(std::move(it->run));
            actions_.erase(actions_.begin(), firstLater);
        }
        for (auto& run : due)
            run();
    }

    // Runs `run` once the clock has reached `at`.
    void At(ms at, std::function<void()> run)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        actions_.push_back({at, std::move(run)});
    }

    // Every wait asked for, in order.
    std::vector<ms> Sleeps()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return sleeps_;
    }

private:
    struct Action {
        ms at;
        std::function<void()> run;
    };
    std::mutex mutex_;
    ms now_{0};
    std::vector<ms> sleeps_;
    std::vector<Action> actions_;
    const bool linked_;
    linkclock::Clock* previous_;
};
