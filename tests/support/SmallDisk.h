// A small file system of its own for full-disk tests: a tmpfs of a few pages
// mounted on a fresh folder (only where the test may mount one, as root
// can). Fill() takes every free page with 4 KiB filler files, so a test can
// give pages back one at a time. Unmounted and removed with the object.
#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class SmallDisk {
public:
    explicit SmallDisk(const char* size = "64k")
    {
        char tmpl[] = "/tmp/sonvara-smalldisk-XXXXXX";
        if (!mkdtemp(tmpl))
            return;
        m_path = tmpl;
        const std::string opts = std::string("size=") + size;
        m_mounted = mount("tmpfs", m_path.c_str(), "tmpfs", 0, opts.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_path.c_str(), MNT_DETACH);
        if (!m_path.empty())
            rmdir(m_path.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Path() const { return m_path; }

    // Takes every free page.
    void Fill()
    {
        const std::string page(4096, 'f');
        for (int i = 0;; ++i) {
            const std::string name = m_path + "/.filler" + std::to_string(i);
            FILE* f = std::fopen(name.c_str(), "wb");
            if (!f)
                break;
            const bool whole = std::fwrite(page.data(), 1, page.size(), f) == page.size();
            const bool closed = std::fclose(f) == 0;
            if (!whole || !closed) {
                std::remove(name.c_str());
                break;
            }
            m_fillers.push_back(name);
        }
    }
    // Gives `pages` filler pages back.
    void Free(int pages)
    {
        while (pages-- > 0 && !m_fillers.empty()) {
            std::remove(m_fillers.back().c_str());
            m_fillers.pop_back();
        }
    }
    void FreeAll() { Free(static_cast<int>(m_fillers.size())); }

private:
    std::string m_path;
    bool m_mounted = false;
    std::vector<std::string> m_fillers;
};
