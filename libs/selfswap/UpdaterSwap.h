#pragma once
#include "libs/selfswap/ProcessKiller.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace vh::selfswap {

// The web updater's program and the new copy it has downloaded, both in the current folder.
inline constexpr char UpdaterProgram[] = "patchfetch.exe";
inline constexpr char UpdaterDownload[] = "patchfetch.exe.$$$";

// Ends the running updater, puts the downloaded program in place of the old one and starts it.
class UpdaterSwap {
public:
    using MessageSink = std::function<void(const QString &text)>;

    struct Waits {
        std::chrono::milliseconds afterKill{1000};
        std::chrono::milliseconds afterMoveAside{500};
    };

    UpdaterSwap(std::filesystem::path folder, ProcessKiller &killer, MessageSink showMessage);
    virtual ~UpdaterSwap() = default;

    // 0 on success, -1 on any failure after at most one message.
    int Run();

    std::string programName = UpdaterProgram;
    std::string downloadName = UpdaterDownload;
    Waits waits;

protected:
    virtual std::error_code RenameFile(const std::filesystem::path &from, const std::filesystem::path &to);
    // Empty on success, otherwise the reason.
    virtual QString StartProgram(const std::filesystem::path &program);

private:
    int Fail(const QString &text);
    int Fail(const std::error_code &error);

    std::filesystem::path m_folder;
    ProcessKiller &m_killer;
    MessageSink m_showMessage;
};

} // namespace vh::selfswap
