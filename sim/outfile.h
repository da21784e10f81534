// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessarin::sim {

// A file the simulator writes, or its standard output. Opened before any game
// is played, so that a file that cannot be written stops the run at once; the
// first failed write is remembered with its reason and reported at close.
class OutFile
{
public:
    OutFile() = default;
    OutFile(const OutFile &) = delete;
    OutFile &operator=(const OutFile &) = delete;
    ~OutFile()
    {
        if (m_file != nullptr && m_file != stdout)
            std::fclose(m_file);
    }

    // Standard output.
    void open_stdout()
    {
        m_file = stdout;
        m_name = "standard output";
    }

    // Throws std::runtime_error naming the file and the reason.
    void open(const std::string &path)
    {
        m_name = path;
        m_file = std::fopen(path.c_str(), "wb");
        if (m_file == nullptr)
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    }

    bool is_open() const { return m_file != nullptr; }

    void write(std::string_view text)
    {
        if (m_file == nullptr || m_errno != 0 || text.empty())
            return;
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
            m_errno = errno != 0 ? errno : EIO;
    }

    // Flushes and closes (standard output stays open); throws when any write
    // failed.
    void close()
    {
        if (m_file == nullptr)
            return;
        errno = 0;
        if (std::fflush(m_file) != 0 && m_errno == 0)
            m_errno = errno != 0 ? errno : EIO;
        if (m_file != stdout) {
            if (std::fclose(m_file) != 0 && m_errno == 0)
                m_errno = errno != 0 ? errno : EIO;
        }
        m_file = nullptr;
        if (m_errno != 0)
            throw std::runtime_error("cannot write " + m_name + ": " + std::strerror(m_errno));
    }

private:
    std::FILE *m_file = nullptr;
    std::string m_name;
    int m_errno = 0;
};

} // namespace tessarin::sim
