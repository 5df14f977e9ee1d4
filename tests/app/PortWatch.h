// The port functions of a running program's services, watched: every open
// and close with the port number it was for, passed on to the functions the
// program had. The program's own are back when the watch ends.
#pragma once

#include "AppServices.h"
#include "Sonlink.h"

#include <vector>

struct PortWatch {
    std::vector<int> opened;  // rs232_port at each open
    std::vector<int> closed;  // rs232_port at each close

    explicit PortWatch(AppServices& services) : m_services(services), m_saved(services.port)
    {
        const PortOps before = m_saved;
        m_services.port.openConnection = [this, before] {
            opened.push_back(rs232_port);
            return before.openConnection();
        };
        m_services.port.closeConnection = [this, before] {
            closed.push_back(rs232_port);
            return before.closeConnection();
        };
    }
    ~PortWatch() { m_services.port = m_saved; }
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

private:
    AppServices& m_services;
    PortOps m_saved;
};
