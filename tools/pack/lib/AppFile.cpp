// app.txt, the fixed application data, from the source tree's app.json:
//   {"name": "hello", "platform": "Android", "channel": "dev", "tag": "main", "version": "1.0.0",
//    "params": {"CdnURL": "https://cdn.example.com/"}, "versionParams": {}}
// written by the application data record itself (AppSolidData::Write).
#include <array>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/SceneFile.h"
#include "framework/update/AppSolidData.h"
#include "tools/pack/lib/PackModel.h"
#include "tools/pack/lib/SourceFile.h"

namespace tw::pack {

namespace {

// The build parameter keys by their number.
constexpr std::array<const char*, 8> kParamNames = {
    "AndroidKeystorePath", "AndroidKeystorePass", "AndroidKeyaliasName", "AndroidKeyaliasPass", "CdnURL",
    "DownloadURL",         "ServerListURL",       "AccountCacheURL",
};
// Passwords of the signing keys belong to the packaging machine, never to the package.
bool IsSecret(size_t key) {
    // These are positions in kParamNames: AndroidKeystorePass and AndroidKeyaliasPass. They must
    // follow any change in that list's order.
    return key == 1 || key == 3;
}

// Reads one object of parameters into out. A missing field is fine and gives an empty list. A bad
// entry does not stop the loops, so one run reports all the problems of the field.
bool Params(const Json& in, const std::string& field, std::vector<M_Core::VersionParamPair>& out,
            Problems& problems) {
    out.clear();
    if (!in.contains(field)) return true;
    const Json& p = in[field];
    if (!p.is_object()) {
        problems.Error("app.json", "/" + field + ": expected an object of parameter names and texts");
        return false;
    }
    bool ok = true;
    // Written in key order, whatever the order in the file.
    for (size_t key = 0; key < kParamNames.size(); ++key) {
        if (!p.contains(kParamNames[key])) continue;
        const Json& v = p[kParamNames[key]];
        if (!v.is_string()) {
            problems.Error("app.json", "/" + field + "/" + kParamNames[key] + ": expected a string");
            ok = false;
            continue;
        }
        std::string value = v.get<std::string>();
        // Only a warning: the parameter is still written, with an empty value, and the result
        // stays true.
        if (IsSecret(key) && !value.empty()) {
            problems.Warning("app.json",
                             "/" + field + "/" + kParamNames[key] +
                                 ": a signing password never ships in the package; its value is left out");
            value.clear();
        }
        M_Core::VersionParamPair pair;
        // The position in kParamNames is used directly as the enum value, so the list must keep
        // the enum's order.
        pair.Key = static_cast<M_Core::VersionParamEnum>(key);
        pair.Value = value;
        out.push_back(std::move(pair));
    }
    // The loop above looks up known names only, so this second pass finds the others. Names are
    // compared exactly: "CdnUrl" is reported as unknown.
    for (auto& [name, v] : p.items()) {
        bool known = false;
        for (auto* n : kParamNames) known = known || name == n;
        if (!known) {
            problems.Error("app.json", "/" + field + "/" + name + ": unknown parameter");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// Sets appText only on success; otherwise it returns false with the reasons in problems. An
// unreadable or unparsable file ends the work at once, while mistakes in single keys are collected
// first.
bool WriteAppText(const std::filesystem::path& source, std::string& appText, Problems& problems) {
    std::string text, reason;
    if (!ReadSourceFile(source / "app.json", text, reason)) {
        problems.Error("app.json",
                       reason == "missing" ? "missing: the package needs it for assets/bundles/app.txt" : reason);
        return false;
    }
    Json j;
    try {
        j = ParseContentJson(text, "");
    } catch (const ContentError& e) {
        // The empty file name leaves the message starting with ": ", and those two characters are
        // cut off.
        problems.Error("app.json", std::string(e.what()).substr(2));  // "<file>: <reason>", with the file left empty
        return false;
    }
    if (!j.is_object()) {
        problems.Error("app.json", "expected an object");
        return false;
    }
    bool ok = true;
    static const char* known[] = {"name", "platform", "channel", "tag", "version", "params", "versionParams"};
    for (auto& [key, v] : j.items()) {
        bool k = false;
        for (auto* n : known) k = k || key == n;
        if (!k) {
            problems.Error("app.json", "/" + key + ": unknown key");
            ok = false;
        }
    }
    // A missing key gives an empty text without a report. A value of another type is reported and
    // clears ok, which is captured by reference.
    auto text0 = [&](const char* key) -> std::string {
        if (!j.contains(key)) return "";
        if (!j[key].is_string()) {
            problems.Error("app.json", std::string("/") + key + ": expected a string");
            ok = false;
            return "";
        }
        return j[key].get<std::string>();
    };
    std::string version = text0("version");
    std::smatch parts;
    // The whole text must match, so "1.2" and "1.2.3b" are errors, while an empty version is
    // allowed. The digit limits also keep std::stoi below from overflowing.
    if (!version.empty() &&
        !std::regex_match(version, parts, std::regex("([0-9]{1,4})\\.([0-9]{1,2})\\.([0-9]{1,2})"))) {
        problems.Error("app.json",
                       "/version: expected major.minor.patch (minor and patch 0-99), got '" + version + "'");
        ok = false;
    } else if (!version.empty()) {
        // The client writes a version as its three numbers, so the text is kept in that form.
        std::string normal = std::to_string(std::stoi(parts[1])) + "." + std::to_string(std::stoi(parts[2])) +
                             "." + std::to_string(std::stoi(parts[3]));
        // For example "1.02.0" becomes "1.2.0" with a warning. The matches in parts point into
        // version, so it may be replaced only after the numbers have been taken out.
        if (normal != version) {
            problems.Warning("app.json", "/version: '" + version + "' is written as '" + normal +
                                             "' (numbers without leading zeros)");
            version = normal;
        }
    }
    M_Core::AppSolidData app;
    // Params stands to the left of && so that it runs, and reports its problems, even when ok is
    // already false.
    ok = Params(j, "params", app.Params, problems) && ok;
    ok = Params(j, "versionParams", app.LiquidData.Params, problems) && ok;
    app.Name = text0("name");
    app.Platform = text0("platform");
    app.Channel = text0("channel");
    app.Tag = text0("tag");
    app.LiquidData.Version = version;
    // Must come after the last text0 call, since each of them can still clear ok.
    if (!ok) return false;
    appText = M_Core::AppSolidData::Write(app);
    return true;
}

}  // namespace tw::pack
