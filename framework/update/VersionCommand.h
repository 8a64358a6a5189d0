#pragma once
// VersionCommand: the start-up check run for "CheckVersion". It reads the package's built-in
// "app.txt" and "manifest.json" through the download manager, registers the manifest with the
// asset bundle manager, preloads the script bundle and the two music bundles through the list
// loader, and then replies through its handle. A built-in file that can't be read, is empty or
// holds no record stops the check without a reply, with the reason in the log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/BaseCommand.h"
#include "framework/update/AppSolidData.h"
#include "framework/update/records/AssetName.h"
#include "framework/update/VersionView.h"

namespace M_Logic {

class VersionCommand : public M_Core::BaseCommand {
public:
    VersionCommand();
    ~VersionCommand() override;

    // Bundles loaded before the reply, in this order.
    static const std::vector<M_Core::AssetName>& PreloadList();

    // mPath unchanged when it is a "jar:file://" URL, else "file://" + mPath.
    static std::string GetLocalLoadPath(const std::string& mPath);
    // Reads mStr as a version announcement and keeps nothing.
    void CheckVersionByAndroid(const std::string& mStr);

    // The application data read from "app.txt"; nothing before it has been read.
    const std::optional<M_Core::AppSolidData>& appData() const { return _appData; }
    // The update box once made.
    VersionView* UIVersion() const { return _UIVersion.get(); }

protected:
    void OnInit() override;
    void DefaultExecute(const M_Core::MessagePtr&) override {}

    virtual void __CheckVersion(const M_Core::MessagePtr& msg);
    void __InitLocalAppTxt(const M_Core::MessagePtr& msg);
    void __InitLocalAssetManifest(const M_Core::MessagePtr& msg);
    // Makes and shows the update box on the top layer once; every call refreshes it and makes
    // its template visible.
    void __InitVersionView();

private:
    void __Preload(const M_Core::MessagePtr& msg);
    // Fetches one built-in file; onText runs only for a non-empty text.
    void __ReadBuiltInFile(const std::string& mPath, std::function<void(const std::string&)> onText);

    std::unique_ptr<VersionView> _UIVersion;
    std::optional<M_Core::AppSolidData> _appData;
    // Callbacks handed to the managers may outlive the command: they check this first.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace M_Logic
