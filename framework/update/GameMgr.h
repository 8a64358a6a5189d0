#pragma once
// GameMgr (_G.gameMgr): keeps the screen awake for the life of the process and logs its end. It
// also holds the older file-list update, which nothing in the start-up calls: a caller starts it
// with CheckExtractResource() and enters the game with OnEnterGame().
//
// The update: on a first run every file the built-in "files.txt" names is unpacked from the
// built-in folder into the data folder; then (with the settings' updateMode) the server's
// "files.txt" replaces the local list and every file whose MD5 differs from its line is fetched,
// one at a time in list order, through the thread manager. A fetched file is checked against its
// line's digest before it takes its real name; a mismatch, a failed download, an unsafe path or a
// failed list request ends the update with the failure text "更新失败!>" and the file. Every file
// is written through a temporary file and a rename, so a crash never leaves a half-written file
// under its real name.
//
// The thread manager: the one on GameMgr's own object or on a sibling under the manager root; when
// there is none, GameMgr adds one to its own object at the first download.
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/core/EventData.h"
#include "framework/core/ThreadManager.h"
#include "framework/update/DownloadList.h"

namespace M_Logic {

class GameMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.GameMgr")

    // False until OnEnterGame has run.
    static inline bool initialize = false;

    // Starts the update when the data folder holds "lua/" and "files.txt" (or in debug mode),
    // otherwise the extraction, which then starts the update. Nothing while one is running.
    void CheckExtractResource();
    // Sets initialize and calls the script function "Game.Start".
    void OnEnterGame();
    void ShowStartView() {}
    void OnResourceInited() {}

    // Whether the extraction or the update is running.
    bool isUpdating() const { return _running > 0; }
    // "downloading>>" and the URL while a file is fetched, the failure text after a failure,
    // otherwise empty.
    const std::string& updateMessage() const { return _updateMessage; }
    // Seconds the list request may take (40 by default; 0 or less waits without limit).
    float timeOut() const { return _timeOut; }
    void setTimeOut(float seconds) { _timeOut = seconds; }

    // The request stamp "yyyymmddhhmmss" in which mm is the minute and hh the hour of the 12-hour
    // clock: year, minute, day, hour, minute, second.
    static std::string UpdateStamp(const std::tm& mTime);
    // Whether a path of a list line may be used below the data folder: relative, "/"-separated,
    // no empty, "." or ".." segment, no back slash, colon or control character.
    static bool IsSafeListPath(const std::string& mPath);

protected:
    void OnCreate() override { Init(); }
    void OnDestroy() override;

private:
    void Init();
    tw::Routine OnExtractResource();
    tw::Routine OnUpdateResource();
    void BeginDownload(const std::string& url, const std::string& file);
    bool IsDownOK(const std::string& file) const { return _downloadFiles->IsDownOK(file); }
    std::string OnUpdateFailed(const std::string& file);
    M_Core::ThreadManager* __ThreadManager();
    // Copies a built-in file to the target (through a temporary file), read by a request where
    // the built-in folder needs one; mCopied tells whether it worked (failures are logged).
    tw::Routine __CopyStep(std::string mSource, std::string mTarget, bool mByRequest, bool& mCopied);
    // Replaces the file through a temporary file; false (logged) on failure.
    static bool __WriteFile(const std::string& mPath, const std::string& mBytes);

    // The thread manager's callback is the list's OnThreadCompleted.
    std::shared_ptr<M_Core::DownloadList> _downloadFiles = std::make_shared<M_Core::DownloadList>();
    tw::Ref<M_Core::ThreadManager> _threadManager;
    std::string _updateMessage;
    float _timeOut = 40.0f;
    int _running = 0;
};

}  // namespace M_Logic
