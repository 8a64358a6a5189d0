/*
 * Brings the data folder up to date from a file list, as a chain of routines spread over frames.
 * CheckExtractResource picks the entry: unpacking the built-in files first, or going straight to
 * the server's list. The update compares each listed MD5 with the local file, hands mismatches to
 * the thread manager and polls the shared DownloadList until the file is reported. _running counts
 * live routines and blocks a second start, while _updateMessage carries progress or the failure
 * text. The first failure ends the run, so later lines are not processed.
 */
#include "framework/update/GameMgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/http/UrlTransfer.h"
#include "engine/http/WebRequest.h"
#include "engine/lua/LuaClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/PackageReader.h"
#include "framework/core/FileUtil.h"
#include "framework/core/G.h"
#include "framework/core/Log.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Message.h"
#include "framework/core/ThreadEvent.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"
#include "framework/core/_GPath.h"
#include "framework/update/LoggableUrl.h"

namespace M_Logic {

namespace fs = std::filesystem;
using M_Core::LoggableReason;
using M_Core::LoggableUrl;

namespace {

const std::string kListName = "files.txt";

// Blanks, tabs and carriage returns around a field.
std::string Trim(const std::string& s) {
    // For "  ab\r" start is 2 and end is 3, giving length 2 and "ab". Text of blanks alone has no
    // start and gives an empty string.
    auto start = s.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(start, end - start + 1);
}

// Empty parts are kept and there is at least one part, so callers may index [0] without a test:
// "a||b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = s.find(separator, at)) != std::string::npos; at = next + 1)
        parts.push_back(s.substr(at, next - at));
    parts.push_back(s.substr(at));
    return parts;
}

bool DebugMode() {
    auto* setting = _G::setting.Get();
    // With no setting object the mode counts as off.
    return setting && setting->debugMode;
}

bool UpdateMode() {
    auto* setting = _G::setting.Get();
    return setting && setting->updateMode;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty string, the same as an empty file, so callers
    // that care must check for it beforehand.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same folder, whatever the trailing slash or the way there.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    // Both error codes are read after both calls have run; a path that can't be resolved makes the
    // folders count as different.
    return fs::weakly_canonical(a, ec1) == fs::weakly_canonical(b, ec2) && !ec1 && !ec2;
}

// Counts a running routine for isUpdating while alive.
struct Running {
    // A reference to the manager's counter, lowered again on every co_return without code at each
    // exit.
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
};

}  // namespace

void GameMgr::Init() {
    tw::Screen::SetSleepTimeout(tw::Screen::kNeverSleep);
}

void GameMgr::OnDestroy() {
    Log::Show("GameManager was destroyed");
    __OnRemove();
}

std::string GameMgr::UpdateStamp(const std::tm& mTime) {
    // Hours 0 and 12 both become 12, and 13 becomes 1.
    int hour12 = mTime.tm_hour % 12 == 0 ? 12 : mTime.tm_hour % 12;
    char text[32];
    // For 5 March 2024, 14:07:09 this gives "20240705020709": the minute 07 follows the year, and
    // 14 becomes 02.
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", mTime.tm_year + 1900, mTime.tm_min, mTime.tm_mday,
                  hour12, mTime.tm_min, mTime.tm_sec);
    return text;
}

bool GameMgr::IsSafeListPath(const std::string& mPath) {
    if (mPath.empty() || mPath.front() == '/') return false;
    // Unsigned, so that UTF-8 bytes above 0x7F don't turn negative and fall under the 0x20 test.
    for (unsigned char c : mPath)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    // Split keeps empty parts, so "lua//a" and a trailing slash as in "lua/" are refused, as is
    // "lua/../a".
    for (const std::string& segment : Split(mPath, '/'))
        if (segment.empty() || segment == "." || segment == "..") return false;
    return true;
}

void GameMgr::CheckExtractResource() {
    if (_running > 0) return;
    const std::string dataPath = Util::DataPath();
    std::error_code ec;
    // The error_code overloads report a failed lookup as false instead of throwing, which leads to
    // unpacking.
    bool isExists = fs::is_directory(dataPath, ec) && fs::is_directory(dataPath + "lua/", ec) &&
                    fs::exists(dataPath + kListName, ec);
    // Debug mode skips unpacking even when the data folder is incomplete.
    if (isExists || DebugMode()) {
        StartRoutine(OnUpdateResource());
        return;
    }
    StartRoutine(OnExtractResource());
}

tw::Routine GameMgr::OnExtractResource() {
    Running running(_running);
    const std::string dataPath = Util::DataPath();
    const std::string resPath = _GPath::GetStreamingAssetsPath();
    // Android keeps the built-in folder inside the package: it is read by a request there.
    const bool byRequest = tw::Application::Platform() == tw::RuntimePlatform::Android || resPath.starts_with("jar:");

    // Unpacking into the built-in folder itself would delete what it is about to copy.
    if (SameFolder(dataPath, resPath)) {
        Log::Error("GameMgr", "the data folder is the built-in folder; nothing unpacked", dataPath);
        co_return;
    }
    std::error_code ec;
    if (fs::exists(dataPath, ec)) fs::remove_all(dataPath, ec);
    fs::create_directories(dataPath, ec);
    if (ec) {
        Log::Error("GameMgr", "can't make the data folder", dataPath, ec.message());
        co_return;
    }

    // The list goes first because the loop below reads its copy in the data folder to learn which
    // files to unpack.
    std::string infile = resPath + kListName;
    std::string outfile = dataPath + kListName;
    if (fs::exists(outfile, ec)) fs::remove(outfile, ec);
    Log::Show(infile, outfile);

    bool copied = false;
    co_await __CopyStep(infile, outfile, byRequest, copied);
    if (!copied) {
        OnUpdateFailed(kListName);
        co_return;
    }

    for (const std::string& rawLine : Split(ReadFile(outfile), '\n')) {
        std::string line = Trim(rawLine);
        if (line.empty()) continue;
        // Only the path counts here: "lua/a.lua|ab12" gives "lua/a.lua", and the digest is left to
        // the update.
        std::string path = Split(line, '|')[0];
        if (!IsSafeListPath(path)) {
            Log::Error("GameMgr", "the built-in list names an unsafe path", path);
            OnUpdateFailed(path);
            co_return;
        }
        infile = resPath + path;
        outfile = dataPath + path;
        Log::Show("正在解包文件:>" + infile);
        fs::create_directories(fs::path(outfile).parent_path(), ec);
        // Reset for each file, since __CopyStep leaves the flag alone on failure and would
        // otherwise leave the previous file's true in place.
        copied = false;
        co_await __CopyStep(infile, outfile, byRequest, copied);
        if (!copied) {
            OnUpdateFailed(path);
            co_return;
        }
    }
    co_await tw::WaitSeconds{0.1f};
    StartRoutine(OnUpdateResource());
}

// The strings are taken by value so that they live in the routine's own frame across its waits.
// mCopied refers to a variable of the awaiting routine, which stays suspended until this one ends.
tw::Routine GameMgr::__CopyStep(std::string mSource, std::string mTarget, bool mByRequest, bool& mCopied) {
    if (mByRequest) {
        auto www = tw::UrlTransfer::Start(mSource);
        co_await tw::WaitFor(www);
        if (www->Error().empty()) {
            mCopied = __WriteFile(mTarget, www->Text());
        } else {
            Log::Error("GameMgr", "can't read", mSource, www->Error());
        }
        co_await tw::NextFrame{};
        co_await tw::EndOfFrame{};
        co_return;
    }
    std::error_code ec;
    // Without this test a missing source would be read as an empty string and written out as a
    // successful empty file.
    if (!fs::is_regular_file(mSource, ec)) {
        Log::Error("GameMgr", "can't read", mSource, "no such file");
    } else {
        mCopied = __WriteFile(mTarget, ReadFile(mSource));
    }
    co_await tw::EndOfFrame{};
}

bool GameMgr::__WriteFile(const std::string& mPath, const std::string& mBytes) {
    // Turns an exception from the file writer into a result the routines can test.
    try {
        FileUtil::CreateFile(mPath, mBytes);
        return true;
    } catch (const std::exception& e) {
        Log::Error("GameMgr", e.what());
        return false;
    }
}

tw::Routine GameMgr::OnUpdateResource() {
    // Leaves before the counter and the message are touched, so with updates off an earlier
    // failure text remains.
    if (!UpdateMode()) co_return;
    Running running(_running);
    _updateMessage.clear();
    const std::string dataPath = Util::DataPath();
    const std::string url = _GConst::WEB_URL;

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // One stamp serves the whole run: the list and all files are requested with the same "?v="
    // value.
    const std::string random = UpdateStamp(local);
    const std::string listUrl = url + kListName + "?v=" + random;
    Log::Warn("LoadUpdate---->>>" + LoggableUrl(listUrl));

    auto www = tw::WebRequest::Get(listUrl);
    www->SetTimeout(_timeOut > 0 ? _timeOut : 0);
    www->Send();
    co_await tw::WaitFor(www);
    // Anything but a whole 200 answer would replace the local list with nothing useful.
    if (!www->Error().empty() || www->ResponseCode() != 200) {
        Log::Error("GameMgr", LoggableUrl(listUrl),
                   www->Error().empty() ? "status " + std::to_string(www->ResponseCode())
                                        : LoggableReason(www->Error(), listUrl));
        OnUpdateFailed(std::string());
        co_return;
    }

    std::error_code ec;
    fs::create_directories(dataPath, ec);
    // The list is replaced before the files it names. A run that breaks off can still be repeated,
    // because each file is judged by its own MD5 and not by comparing lists.
    if (!__WriteFile(dataPath + kListName, www->Text())) {
        OnUpdateFailed(kListName);
        co_return;
    }
    // The parts are own copies of the text, so the request can be released before the downloads
    // begin.
    const std::vector<std::string> files = Split(www->Text(), '\n');
    www.reset();

    for (const std::string& file : files) {
        if (Trim(file).empty()) continue;
        std::vector<std::string> keyValue = Split(file, '|');
        // Trimming handles lists with Windows line ends: "a.lua | ab12\r" gives "a.lua" and
        // "ab12". A line without a separator gets an empty digest and is refused below.
        std::string f = Trim(keyValue[0]);
        std::string digest = keyValue.size() > 1 ? Trim(keyValue[1]) : std::string();
        // The server's list is outside input: it may only name files below the data folder, and
        // a file it names is only ever taken with the digest it gives.
        if (!IsSafeListPath(f) || digest.empty()) {
            Log::Error("GameMgr", "the server's list has a line without a safe path and a digest", file);
            OnUpdateFailed(f);
            co_return;
        }
        std::string localfile = Trim(dataPath + f);
        fs::create_directories(fs::path(localfile).parent_path(), ec);
        std::string fileUrl = url + f + "?v=" + random;

        if (fs::exists(localfile, ec)) {
            std::string md5;
            try {
                md5 = Util::md5file(localfile);
            } catch (const std::exception&) {
                // Unreadable: fetched again.
            }
            // An exact text comparison, so the list must write digests the way md5file does. An
            // unreadable file leaves md5 empty, which can't equal the digest already known to be
            // non-empty.
            if (md5 == digest) continue;
            fs::remove(localfile, ec);
        }

        // Fetched beside the file, checked, and only then given its real name.
        const std::string fetched = localfile + ".download";
        // A run that was cut short may have left this file behind.
        fs::remove(fetched, ec);
        // A report of an earlier run for the same file must not end this wait.
        _downloadFiles->Forget(fetched);
        _updateMessage = "downloading>>" + LoggableUrl(fileUrl);
        Log::Show(LoggableUrl(fileUrl));
        // Must come after Forget: in the other order a quick report could be erased and the wait
        // below would not end.
        BeginDownload(fileUrl, fetched);
        // Looks once per frame. The name must be the same string that was given to BeginDownload,
        // as reports are matched by plain equality.
        while (!IsDownOK(fetched)) {
            if (_downloadFiles->IsDownFailed(fetched)) {
                OnUpdateFailed(localfile);
                co_return;
            }
            co_await tw::EndOfFrame{};
        }
        // Stays empty when the file can't be read, so that case ends in the mismatch branch too.
        std::string got;
        try {
            got = Util::md5file(fetched);
        } catch (const std::exception& e) {
            Log::Error("GameMgr", e.what());
        }
        if (got != digest) {
            Log::Error("GameMgr", "the downloaded file does not have the listed digest; removed", localfile,
                       "listed " + digest, "got " + got);
            fs::remove(fetched, ec);
            OnUpdateFailed(localfile);
            co_return;
        }
        // Source and target share a folder, so this is a rename in place and not a copy across
        // file systems.
        fs::rename(fetched, localfile, ec);
        if (ec) {
            Log::Error("GameMgr", "can't replace", localfile, ec.message());
            fs::remove(fetched, ec);
            OnUpdateFailed(localfile);
            co_return;
        }
    }
    // Reached only when every line was handled; the failure exits return earlier and keep their
    // text.
    _updateMessage.clear();
    co_await tw::EndOfFrame{};
}

void GameMgr::BeginDownload(const std::string& url, const std::string& file) {
    M_Core::ThreadEvent ev;
    ev.Key = M_Core::MessageName::UPDATE_DOWNLOAD;
    // The order matters: the address first, then the target file.
    ev.Params.emplace_back(url);
    ev.Params.emplace_back(file);
    M_Core::ThreadManager* threads = __ThreadManager();
    // The list outlives this manager for a notification that arrives late.
    std::shared_ptr<M_Core::DownloadList> list = _downloadFiles;
    threads->AddEvent(ev, [list](const M_Core::EventData& data) { list->OnThreadCompleted(data); });
}

M_Core::ThreadManager* GameMgr::__ThreadManager() {
    if (auto* known = _threadManager.Get()) return known;
    M_Core::ThreadManager* found = Owner()->GetComponent<M_Core::ThreadManager>();
    if (!found && Owner()->Parent()) {
        // If several siblings have a thread manager, the first in child order is taken.
        for (const auto& sibling : Owner()->Parent()->Children()) {
            if ((found = sibling->GetComponent<M_Core::ThreadManager>())) break;
        }
    }
    if (!found) found = Owner()->AddComponent<M_Core::ThreadManager>();
    // Remembered so that later downloads skip the search.
    _threadManager = found;
    return found;
}

std::string GameMgr::OnUpdateFailed(const std::string& file) {
    // An empty name, as after a failed list request, still leaves the bare prefix, so the message
    // is not empty after a failure.
    std::string message = "更新失败!>" + file;
    _updateMessage = message;
    Log::Error(message);
    return message;
}

void GameMgr::OnEnterGame() {
    // Set before the script call, so "Game.Start" already sees it as true; it is also set when
    // there is no script client.
    initialize = true;
    if (tw::LuaClient* client = tw::LuaClient::Instance()) client->CallFunction("Game.Start", {});
}

}  // namespace M_Logic
