#pragma once
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace vh::selfswap {

struct KillTiming {
    std::chrono::milliseconds termWait{5000}; // after SIGTERM, before SIGKILL
    std::chrono::milliseconds killWait{5000}; // after SIGKILL, before giving up
    std::chrono::milliseconds poll{50};
};

// Ends running programs by their file name, found through /proc.
class ProcessKiller {
public:
    explicit ProcessKiller(KillTiming timing = {});
    virtual ~ProcessKiller() = default;

    // Ends every process whose program file name equals fileName (compared in upper case);
    // true when all of them have ended, also when there were none.
    bool KillProcessByName(const QString &fileName);

    // The processes whose program file has that name; none when /proc cannot be read.
    static std::optional<std::vector<pid_t>> FindProcesses(const QString &fileName);

protected:
    // false when the signal could not be sent.
    virtual bool SendSignal(pid_t pid, int signal);

private:
    bool EndProcess(pid_t pid);
    bool WaitForEnd(pid_t pid, std::chrono::milliseconds limit) const;

    KillTiming m_timing;
};

// Gone, or a zombie that has finished running.
bool HasEnded(pid_t pid);

} // namespace vh::selfswap
