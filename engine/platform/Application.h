#pragma once
// The app's place on the machine: its data folder, device id, network, URLs and frame rate.
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/dressup, else ~/.local/share/dressup.
    // Created on first use.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // The built-in data folder (content/).
    static std::string ContentPath();
    static void SetContentPath(const std::string& path);

    // Made once and kept in the data folder.
    static std::string DeviceUniqueIdentifier();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability r);

    // Only http and https; recorded, and on a desktop handed to xdg-open without a shell.
    static bool OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void SetLaunchUrls(bool launch);

    // -1 until someone asks for a rate: the platform's own pace.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // False on Linux; tests switch them to reach the Android-only paths.
    static bool IsAndroid();
    static bool IsEditorOnWindows();
    static void SetIsAndroid(bool value);
    static void SetIsEditorOnWindows(bool value);

    static void Reset();
};

} // namespace engine
