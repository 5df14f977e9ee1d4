// Pictures painted on worker threads before they are first asked for. At
// start the program paints the first window's pictures this way while it
// builds the window on the main thread; the art painters ask here before
// painting a picture themselves, so each picture is painted once either way
// and comes out the same.
#pragma once

#include <QPixmap>

#include <memory>
#include <vector>

struct ModelProfile;

class PaintedAhead {
public:
    using Painter = QPixmap (*)(const ModelProfile& profile, int id);
    struct Job {
        const ModelProfile* profile;
        int id;
        Painter paint;
    };

    // Starts up to `threads` workers painting `jobs` in their order. One set
    // at a time: while one is alive, a second paints nothing ahead.
    PaintedAhead(std::vector<Job> jobs, int threads);
    // Lets the pictures being painted end; those nobody took are dropped.
    ~PaintedAhead();
    PaintedAhead(const PaintedAhead&) = delete;
    PaintedAhead& operator=(const PaintedAhead&) = delete;

    // Ids of the jobs nobody has asked for yet.
    std::vector<int> Untaken() const;

    // Picture `id` of `profile` as a worker painted it with `paint`, handed
    // out once; waits while a worker is still painting it. Painted here by `paint`
    // when it was not painted ahead, was handed out already, or no worker
    // has begun it yet.
    static QPixmap TakeOrPaint(const ModelProfile& profile, int id, Painter paint);

    struct Shared;

private:
    std::unique_ptr<Shared> m_shared;
};
